/*
 * Tracks which peers of a network game have started and have a custom head, and decides which
 * custom files the transfer service may deliver. Update calls Init once the peer and the service
 * are up; a connection event then marks the game as joined, and Start announces the local player.
 * Announcements go through the host, which fills in the session index and sends them on, and the
 * receivers store them in m_peerInfo. For incoming heads, m_iCurrentDigiTransferPeer names the
 * peer whose head is awaited and m_hCurrentDigiTransfer the transfer under way.
 */
#include "Game/Code/CustomObjTransfer.h"

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/PersonalRoomComponent.h"
#include "Game/Code/CustomObjMessages.h"
#include "Game/Code/Globals.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/PokerHUD.h"
#include "NetFileTransfer/CNetFileRequest.h"
#include "NetFileTransfer/CNetFileTransfer.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {
const u32 kRoomObject = 0x409C4068;
const u32 kHeadBitrate = 256;  // kbit/s

// The custom player has the custom head.
bool LocalPlayerHasCustomHead() {
  const CTable* blueprint = CTable::s_pGlobalTable->GetTable(SYSID("CustomPlayerBlueprint"), false);
  u32 digiHead = 0;
  u32 head = 0;
  // Both settings have to match: a blueprint with Custom_Head under Digi_Head but another HEAD
  // counts as having no custom head, and so does a missing table or key.
  return blueprint != nullptr && blueprint->TryToGetSysID(SYSID("Digi_Head"), digiHead) &&
         digiHead == SYSID("Custom_Head") && blueprint->TryToGetSysID(SYSID("HEAD"), head) && head == SYSID("DigiHead");
}
}  // namespace

CCustomObjTransfer* CCustomObjTransfer::Get() {
  static CCustomObjTransfer s_Transfer;
  return &s_Transfer;
}

CCustomObjTransfer::CCustomObjTransfer()
    : CNetFileEvaluator(CUSTOM_OBJ_FILE_TYPE, kMaxRoomTexturesSize),
      m_connectHandler(this, &CCustomObjTransfer::OnConnectionEvent),
      m_playerHandler(this, &CCustomObjTransfer::OnPlayerEvent),
      m_migrationHandler(this, &CCustomObjTransfer::OnMigrationEvent),
      m_messageHandler(this, &CCustomObjTransfer::OnMessageEvent) {}

// Close returns at once when the object is not initialised, so the handlers are detached here as
// well and cannot outlive the object they forward to.
CCustomObjTransfer::~CCustomObjTransfer() {
  Close();
  CNetGamePeer::DetachObserver(m_connectHandler);
  CNetGamePeer::DetachObserver(m_playerHandler);
  CNetGamePeer::DetachObserver(m_migrationHandler);
  CNetGamePeer::DetachObserver(m_messageHandler);
}

bool CCustomObjTransfer::Init(CNetGamePeer* pGamePeer, CNetFileTransfer* pFileTransfer) {
  CNetGamePeer* peer = pGamePeer != nullptr ? pGamePeer : &CNetGamePeer::Get();
  CNetFileTransfer* transfer = pFileTransfer != nullptr ? pFileTransfer : &CNetFileTransfer::Get();
  if (m_bInitialized) {
    SysWarning("CCustomObjTransfer::Init - ERROR! Already initialized!\n");
    return false;
  }
  if (peer->GetConnStatus() == CNetGamePeer::NOT_INITIALIZED) {
    SysWarning("CCustomObjTransfer::Init - ERROR! CNetGamePeer must first be initialized!\n");
    return false;
  }
  // The evaluator is registered before any handler is attached, so a refusal here leaves nothing
  // to undo and Init can be tried again.
  if (!transfer->RegisterFileEvaluator(this)) {
    SysWarning("CCustomObjTransfer::Init - ERROR! Failed to register file evaluator!\n");
    return false;
  }
  // Set before the handlers are attached, because OnPlayerEvent uses m_pGamePeer without a null
  // check.
  m_pGamePeer = peer;
  peer->AddEventHandler(&m_connectHandler);
  peer->AddEventHandler(&m_playerHandler);
  peer->AddEventHandler(&m_migrationHandler);
  CNetMsgRegistry::Get().AddMessageHandler(&m_messageHandler);
  m_bInitialized = true;
  return true;
}

void CCustomObjTransfer::Close() {
  if (!m_bInitialized) {
    return;
  }
  delete[] m_pTexBuffOut;
  m_pTexBuffOut = nullptr;
  m_iTexBuffSize = 0;
  // The handlers go before m_pGamePeer is cleared below, for the same reason that Init sets it
  // before attaching them.
  CNetGamePeer::DetachObserver(m_connectHandler);
  CNetGamePeer::DetachObserver(m_playerHandler);
  CNetGamePeer::DetachObserver(m_migrationHandler);
  CNetGamePeer::DetachObserver(m_messageHandler);
  if (m_pFileTransfer != nullptr) {
    m_pFileTransfer->UnregisterFileEvaluator(this);
  }
  m_pGamePeer = nullptr;
  m_bInitialized = false;
}

// The conditions are tested here first so that Init does not log a warning each frame while the
// services are still down. After a Close, the next Update initialises the object again if both
// services are up.
void CCustomObjTransfer::Update() {
  if (!m_bInitialized && CNetGamePeer::Get().GetConnStatus() != CNetGamePeer::NOT_INITIALIZED &&
      CNetFileTransfer::Get().IsInitialized()) {
    Init();
  }
}

CCustomObjTransfer::PeerInfo* CCustomObjTransfer::FindPeerInfo(u32 id) {
  for (PeerInfo& info : m_peerInfo) {
    // kNone marks a free slot. Without the second test a search for kNone, which is also the value
    // of m_iCurrentDigiTransferPeer when no head is awaited, would return the first free slot as
    // if it were a peer.
    if (info.iID == id && id != kNone) {
      return &info;
    }
  }
  return nullptr;
}

// A default entry has the ID kNone, so clearing an entry also frees its slot for the next peer
// that joins.
void CCustomObjTransfer::ClearPeerInfo(PeerInfo& info) { info = PeerInfo(); }

// Works once per connection: m_bStarted stays set until OnConnectionEvent sees the connection end.
// The custom head is looked up here and remembered, so a head chosen later is not announced in
// this game.
void CCustomObjTransfer::Start() {
  if (!m_bInitialized) {
    SysMessage("CCustomObjTransfer::Start - ERROR! Not Initialized!\n");
    return;
  }
  if (m_bStarted) {
    SysMessage("CCustomObjTransfer::Start - ERROR! Already started!\n");
    return;
  }
  if (!m_bInGame) {
    SysMessage("CCustomObjTransfer::Start - ERROR! Not in net game!\n");
    return;
  }
  SysAssert(m_bRemoteHeapsInitialized,
            "CCustomObjTransfer::Start - ERROR! AllocateRemoteDigiMaskHeaps must be called first!\n");
  m_iFocusedTable = gs_Poker.GetFocusedGameIndex();
  m_bHasDMHead = LocalPlayerHasCustomHead();
  m_bStarted = true;
  SendStarted(nullptr, kNone);
}

// On a client both arguments are ignored: it reports itself to the host with index -1, since the
// host looks the index up. For example, peer 3 sends (3, head, -1); the host finds it as session
// player 2, stores that and sends out (3, head, 2). On the host, a null pInfo means the host's own
// announcement, and a target of kNone means no single receiver.
void CCustomObjTransfer::SendStarted(const PeerInfo* pInfo, u32 target) {
  CNetMsg_TransferStart message;
  if (!m_pGamePeer->IsHost()) {
    message.m_iStartingPeer = m_pGamePeer->GetLocalPeerID();
    message.m_bHasDMHead = m_bHasDMHead;
    message.m_sessionPlayerIndex = -1;
    m_pGamePeer->SendMessageTo(CNetGamePeer::HOST_PEER_ID, &message, true);
    return;
  }
  if (pInfo != nullptr) {
    message.m_iStartingPeer = pInfo->iID;
    message.m_bHasDMHead = pInfo->bHasDMHead;
    message.m_sessionPlayerIndex = pInfo->sessionPlayerIndex;
  } else {
    const CPokerPlayer* key = gs_Poker.GetKeyPlayer();
    message.m_iStartingPeer = CNetGamePeer::HOST_PEER_ID;
    message.m_bHasDMHead = m_bHasDMHead;
    message.m_sessionPlayerIndex = key != nullptr ? key->m_SessionPlayerIndex : -1;
  }
  if (target == kNone) {
    m_pGamePeer->SendMessage(&message, true);
  } else {
    m_pGamePeer->SendMessageTo(target, &message, true);
  }
}

void CCustomObjTransfer::OnMessageEvent(const CNetMsgRegistry::CMsgEvent& event) {
  // A process running several consoles: only the messages this console's peer receives.
  if (m_pGamePeer != nullptr && &CNetGamePeer::Receiving() == m_pGamePeer) {
    HandleMessage(event.iSendingPeer, event.pMessage);
  }
}

void CCustomObjTransfer::HandleMessage(u32 sender, const CNetMessage* pMessage) {
  if (pMessage->m_iMsgID == NETMSG_CUSTOM_OBJ_TRANSFER_START) {
    HandleTransferStart(sender, *static_cast<const CNetMsg_TransferStart*>(pMessage));
  } else if (pMessage->m_iMsgID == NETMSG_CUSTOM_OBJ_DIGI_HEAD_REQUEST) {
    CNetFileRequest request(CUSTOM_OBJ_FILE_TYPE, kDigiMaskHead, kHeadBitrate, m_iLocalDigiUsedSize);
    // Without a local head in memory the request goes unanswered; the asking peer is sent no
    // refusal.
    if (m_pFileTransfer != nullptr && m_pLocalDigiBuffer != nullptr && m_iLocalDigiUsedSize != 0) {
      m_pFileTransfer->SendFileTo(sender, request, m_pLocalDigiBuffer);
    }
  }
}

void CCustomObjTransfer::HandleTransferStart(u32 sender, const CNetMsg_TransferStart& message) {
  // The host's relay can bring a peer's own announcement back to it, and the local player has no
  // entry in m_peerInfo.
  if (message.m_iStartingPeer == m_pGamePeer->GetLocalPeerID()) {
    return;
  }
  // The announcement comes from the network: an unknown peer is logged and dropped.
  PeerInfo* info = FindPeerInfo(message.m_iStartingPeer);
  if (info == nullptr) {
    SysWarning("CCustomObjTransfer::HandleMessage - 501 from peer %u about unknown peer %u, dropped.\n", sender,
               message.m_iStartingPeer);
    return;
  }
  // The first announcement counts until the entry is cleared. On the host this also keeps a
  // repeated one from being relayed again.
  if (info->bIsStarted) {
    return;
  }
  s32 sessionIndex = message.m_sessionPlayerIndex;
  // The host ignores the index in the message and takes the first session player with this peer
  // ID. If there is none it returns before bIsStarted is set, so a later announcement from the
  // same peer can still be accepted.
  if (m_pGamePeer->IsHost()) {
    sessionIndex = -1;
    for (int i = 0; i < gs_Poker.GetMaxSessionPlayers() && sessionIndex < 0; ++i) {
      const CPokerPlayer* player = gs_Poker.GetSessionPlayer(i);
      if (player != nullptr && player->m_peerID == info->iID) {
        sessionIndex = i;
      }
    }
    if (sessionIndex < 0) {
      SysWarning("CCustomObjTransfer::HandleMessage - 501 about peer %u, who has no session player, dropped.\n",
                 info->iID);
      return;
    }
  }
  info->bIsStarted = true;
  info->bHasDMHead = message.m_bHasDMHead;
  info->bHeadAllowed = CLevelManager::Get()->m_bAllowDigiMask;
  info->sessionPlayerIndex = sessionIndex;
  // Relayed only after the entry is filled, because SendStarted builds the message from it.
  if (m_pGamePeer->IsHost()) {
    SendStarted(info, kNone);
  }
}

void CCustomObjTransfer::OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event) {
  if (event.m_iID == m_pGamePeer->GetLocalPeerID()) {
    return;
  }
  if (event.m_eType == CNetGamePeer::EVENT_PLAYER_JOINED) {
    PeerInfo* slot = FindPeerInfo(event.m_iID);
    // A peer that already has an entry keeps it; otherwise the first free slot is taken. With all
    // 21 slots in use the newcomer gets none, and its announcement is later dropped as coming from
    // an unknown peer.
    for (int i = 0; i < MAX_PEERS && slot == nullptr; ++i) {
      if (m_peerInfo[i].iID == kNone) {
        slot = &m_peerInfo[i];
        slot->iID = event.m_iID;
      }
    }
    if (slot == nullptr || !m_pGamePeer->IsHost()) {
      return;
    }
    // The newcomer missed the announcements made before it joined, so the host repeats them to it
    // alone. Peers that have not started are left out; their own announcement will still come.
    for (const PeerInfo& other : m_peerInfo) {
      if (other.iID != kNone && other.iID != event.m_iID && other.bIsStarted) {
        SendStarted(&other, event.m_iID);
      }
    }
    // The host has no entry for itself in m_peerInfo, so the loop above cannot cover its own
    // announcement.
    if (m_bStarted) {
      SendStarted(nullptr, event.m_iID);
    }
  } else if (event.m_eType == CNetGamePeer::EVENT_PLAYER_LEFT) {
    PeerInfo* info = FindPeerInfo(event.m_iID);
    if (info == nullptr) {
      return;
    }
    // Only the awaited peer is forgotten here; the transfer handle is left to the finish and
    // cancel callbacks.
    if (m_iCurrentDigiTransferPeer == info->iID) {
      SysMessage("CCustomObjTransfer::OnPlayerEvent - Cleared current transfer peer %d because they left\n",
                 static_cast<int>(info->iID));
      m_iCurrentDigiTransferPeer = kNone;
    }
    ClearPeerInfo(*info);
  }
}

void CCustomObjTransfer::OnConnectionEvent(const CNetGamePeer::CConnectionEvent& event) {
  if (event.m_eType == CNetGamePeer::EVENT_CONNECTED) {
    m_bInGame = true;
    m_bSendCustomTex = event.m_iReason == kHosted;
    return;
  }
  // Any event other than EVENT_CONNECTED is taken as the end of the game. The peer entries and
  // m_bStarted are reset so that Start works again in the next game and no peer ID carries over
  // into it.
  m_bSendCustomTex = false;
  m_bInGame = false;
  for (PeerInfo& info : m_peerInfo) {
    ClearPeerInfo(info);
  }
  delete[] m_pTexBuffOut;
  m_pTexBuffOut = nullptr;
  m_iTexBuffSize = 0;
  m_bStarted = false;
  m_iCurrentDigiTransferPeer = kNone;
  CPokerHUD::Get()->HideDigimaskDownloading();
  CPokerHUD::Get()->HidePPRTexturesDownloading();
}

void CCustomObjTransfer::OnMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event) {
  if (event.m_eType != CNetGamePeer::EVENT_MIGRATION_FINISHED) {
    return;
  }
  // The peer that had the old ID is now the host and goes by HOST_PEER_ID. The entry, the head
  // heaps and the awaited peer all refer to it by ID, so they have to change together: with the
  // old ID left in m_iCurrentDigiTransferPeer, a head from the new host would be refused as not
  // requested.
  const u32 old = event.m_iOldID;
  if (PeerInfo* info = FindPeerInfo(old)) {
    info->iID = CNetGamePeer::HOST_PEER_ID;
  }
  for (DMHeap& heap : m_remoteDMHeaps) {
    if (heap.iPeerID == old) {
      heap.iPeerID = CNetGamePeer::HOST_PEER_ID;
    }
  }
  if (m_iCurrentDigiTransferPeer == old) {
    m_iCurrentDigiTransferPeer = CNetGamePeer::HOST_PEER_ID;
  }
}

void CCustomObjTransfer::ChangeFocusedTable(int table) {
  m_iFocusedTable = table;
  // The handle is not reset here; OnTransferCancelled does that when it is called for this handle.
  // Clearing the awaited peer below means that a head offered afterwards is refused until another
  // peer is awaited.
  if (m_hCurrentDigiTransfer != kNone && m_pFileTransfer != nullptr) {
    m_pFileTransfer->CancelTransfer(m_hCurrentDigiTransfer, kReasonTableChange, true, false);
  }
  m_iCurrentDigiTransferPeer = kNone;
}

// The first reason that applies is the one reported: busy, then not requested, then too large. The
// size limit is inclusive: a requested head of 262144 bytes (256 << 10) passes and one of 262145
// is refused. While no head is awaited, m_iCurrentDigiTransferPeer is kNone and matches no real
// peer.
bool CCustomObjTransfer::ValidateTransferRequest(u32 peer, const CNetFileRequest& request, u32& reason) {
  reason = 0;
  if (request.m_iName == kDigiMaskHead) {
    if (m_hCurrentDigiTransfer != kNone) {
      reason = kReasonBusy;
    } else if (peer != m_iCurrentDigiTransferPeer) {
      reason = kReasonNotRequested;
    } else if (request.m_iFileSize > kMaxHeadSize) {
      reason = kReasonTooLarge;
    }
  } else if (request.m_iName == kCustomRoomTextures && (!m_bInGame || peer != CNetGamePeer::HOST_PEER_ID)) {
    // Room textures are the host's, offered while a game is joined.
    reason = kReasonNotFromHost;
  }
  if (reason != 0) {
    const char* why = reason == kReasonBusy            ? "another head is on its way"
                      : reason == kReasonNotRequested ? "a head that was not requested"
                      : reason == kReasonTooLarge     ? "larger than a head heap"
                                                      : "room textures not from the host of a joined game";
    SysWarning("CCustomObjTransfer - refused file %s of %u bytes from peer %u: %s\n",
               request.m_iName == kDigiMaskHead ? "DigiMaskHead" : "CustomRoomTextures", request.m_iFileSize, peer, why);
  }
  return reason == 0;
}

u8* CCustomObjTransfer::AllocateFileBuffer(u32, u32 size) {
  // The push and pop must enclose just this allocation, or later ones would come from HeapTemp
  // too. The array form of new matches the delete[] in FreeFileBuffer.
  MemPushHeap(SYSID("HeapTemp"));
  u8* buffer = new u8[size];
  MemPopHeap();
  return buffer;
}

void CCustomObjTransfer::FreeFileBuffer(u32 name, u8* pBuffer, u32 size) {
  if (name == kDigiMaskHead) {
    // Stays with the received head.
    m_pRemoteDigiBuffer = pBuffer;
    m_iRemoteDigiUsedSize = size;
    return;
  }
  delete[] pBuffer;
}

void CCustomObjTransfer::OnTransferStarted(u32 handle, u32 name, CNetFileTransfer::EStatus eStatus) {
  // Sending the local head uses the same file name. Without this test an outgoing head would be
  // stored as the current transfer, and incoming heads would be refused as busy.
  if (eStatus != CNetFileTransfer::STATUS_RECEIVING) {
    return;
  }
  if (name == kDigiMaskHead) {
    m_hCurrentDigiTransfer = handle;
    CPokerHUD::Get()->ShowDigimaskDownloading();
  } else if (name == kCustomRoomTextures) {
    m_bReceivingCustomTex = true;
    CPokerHUD::Get()->ShowPPRTexturesDownloading();
  }
}

void CCustomObjTransfer::OnTransferFinished(u32 handle, u32 name) {
  if (m_pFileTransfer->GetTransferStatus(handle, nullptr) == CNetFileTransfer::STATUS_RECEIVED) {
    if (name == kCustomRoomTextures) {
      CNetBuffer file;
      SCustomRoomTextures textures;
      // A file is used only if its buffer can be fetched and all five blocks fit it exactly. A
      // malformed one leaves m_bCustomTexReceived as it was, but the receiving flag and the HUD
      // notice are still cleared below.
      if (!m_pFileTransfer->GetFileBuffer(handle, file) || !gReadCustomRoomTextures(file, textures)) {
        SysWarning("CCustomObjTransfer::OnTransferFinished - the room-texture file is malformed, dropped.\n");
      } else {
        CCompositeObject* room = CCompositeObjectManager::Instance()->GetCompositeObjectByID(kRoomObject);
        auto* component = room != nullptr ? static_cast<CPersonalRoomComponent*>(
                                                room->GetComponent(COMPONENT_PERSONAL_ROOM))
                                          : nullptr;
        if (component != nullptr) {
          component->SwapToNetworkCustomTextures();
        }
        m_bCustomTexReceived = true;
      }
      m_bReceivingCustomTex = false;
      CPokerHUD::Get()->HidePPRTexturesDownloading();
    } else if (name == kDigiMaskHead && handle == m_hCurrentDigiTransfer) {
      // The awaited peer may have left or been given up while the last bytes arrived, so its entry
      // is looked up again.
      if (FindPeerInfo(m_iCurrentDigiTransferPeer) == nullptr) {
        SysMessage("CCustomObjTransfer::OnTransferFinished - ERROR! Digimask finished transferring from peer %d, "
                   "but we have no info!\n",
                   static_cast<int>(m_iCurrentDigiTransferPeer));
        m_iCurrentDigiTransferPeer = kNone;
      }
      // With the handle back at kNone, ValidateTransferRequest no longer answers busy and the next
      // head can be accepted.
      m_hCurrentDigiTransfer = kNone;
    }
  }
  // Closed last, because the status and the file buffer above are fetched through this handle.
  m_pFileTransfer->CloseHandle(handle);
}

void CCustomObjTransfer::OnTransferCancelled(u32 handle, u32 name, u32 reason, bool bRemote) {
  m_pFileTransfer->CloseHandle(handle);
  if (name == kCustomRoomTextures) {
    m_bReceivingCustomTex = false;
    CPokerHUD::Get()->HidePPRTexturesDownloading();
  }
  if (handle == m_hCurrentDigiTransfer) {
    m_hCurrentDigiTransfer = kNone;
    // After a remote cancel the peer is no longer awaited, so its head would have to be requested
    // anew. When the reason is that the player left, OnPlayerEvent does the clearing; after a
    // local cancel it is up to the caller, as in ChangeFocusedTable.
    if (bRemote && reason != kReasonPlayerLeft) {
      SysMessage("CCustomObjTransfer::OnTransferCancelled - Clearing current transfer peer %d - cancelled remotely "
                 "with reason %s!\n",
                 static_cast<int>(m_iCurrentDigiTransferPeer), GetStringFromSysID(reason));
      m_iCurrentDigiTransferPeer = kNone;
    }
  }
}
