// Hosting, joining, the introduction of players and the links between clients.
#include "NetGamePeer/CNetGamePeer.h"
#include "NetGamePeer/NetText.h"
#include "NetMessages/CNetSysMessages.h"
#include "NetTransport/CNetAbstractionLayer.h"
#include "NetTransport/CNetTransport.h"
#include "NetTransport/NetClock.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
// The two texts (each in an array of size bytes) are equal. Both arrays are read to the
// end without a branch on their contents, so the time tells nothing of where they differ;
// what follows a text's NUL counts as zero.
bool PasswordsMatch(const char* pTyped, const char* pExpected, u32 size) {
  // Each mask starts at 0xFF and drops to zero after its text's NUL, so leftovers behind the end
  // don't count: "ab", NUL, "x" matches "ab", NUL, "y". Differing bits pile up in one word that is
  // tested only once, at the end.
  u32 difference = 0;
  u32 typedMask = 0xFF;
  u32 expectedMask = 0xFF;
  for (u32 i = 0; i < size; ++i) {
    const u32 a = static_cast<u8>(pTyped[i]) & typedMask;
    const u32 b = static_cast<u8>(pExpected[i]) & expectedMask;
    difference |= a ^ b;
    // A nonzero character gives 0u - 1, all ones, and keeps the mask. The NUL gives 0 and clears
    // the mask for the rest of the array.
    typedMask &= 0u - static_cast<u32>(a != 0);
    expectedMask &= 0u - static_cast<u32>(b != 0);
  }
  return difference == 0;
}

u32 LocalPlatform() { return static_cast<u32>(g_cEngineConfig.m_eMajorPlatform); }

// The host's introduction of a player.
void DescribePlayer(const CNetGamePeer::CPeerInfo& entry, bool bNewcomer, CNetMsg_PlayerJoined& joined) {
  joined.m_iPeerID = entry.iID;
  joined.m_iPlatform = entry.iPlatform;
  joined.m_bNewcomer = bNewcomer;
  joined.SetNickname(entry.nickName);
  joined.m_iNumConnections = entry.iNumConnections;
  joined.m_conInfo = entry.conInfo;
}
}  // namespace

// Hosting and joining.

void CNetGamePeer::HostGame() {
  // Hosting needs no exchange with anyone, so the state goes straight to IN_GAME. State and local
  // ID are set before the first event, so observers already see a running game.
  SysAssert(m_eConnStatus == NOT_CONNECTED, "CNetGamePeer::HostGame - Cannot start hosting a game when connected!");
  AttachTransportHandlers();
  m_bIsHost = 1;
  m_eConnStatus = IN_GAME;
  m_iLocalPeerID = HOST_PEER_ID;
  SysMessage("CNetGamePeer::HostGame - Hosting game '%s'!\n", m_pCurParams->m_gameName);
  m_connectionEventDispatcher.Dispatch(CConnectionEvent(EVENT_CONNECTED, HOST_PEER_ID, REASON_HOSTED));
  // A connection observer may have ended the game during the dispatch, so the state is tested
  // again before the player is announced. A null entry in a player event stands for the local
  // player.
  if (m_eConnStatus == IN_GAME) {
    m_playerEventDispatcher.Dispatch(CPlayerEvent(EVENT_PLAYER_JOINED, HOST_PEER_ID, 0, nullptr));
  }
}

// Only starts the connection; true means that an attempt is under way. OnConnect then sends the
// join request and ProcessJoinResponse finishes the join. Both failure paths put the status back
// to NOT_CONNECTED, so the call can be made again.
bool CNetGamePeer::ConnectToGame(const CNetConnectionInfo& host) {
  SysAssert(m_eConnStatus == NOT_CONNECTED, "CNetGamePeer::ConnectToGame - Cannot connect to game when connected!");
  AttachTransportHandlers();
  m_eConnStatus = CONNECTING;
  m_iLocalPeerID = INVALID_PEER_ID;
  // The host gets its entry before the link is up, because OnConnect finds the peer by the net
  // handle stored here.
  CPeerInfo* pHost = AddNewPeer(HOST_PEER_ID);
  if (pHost == nullptr) {
    SysWarning("CNetGamePeer::ConnectToGame - ERROR! Failed to allocate a peer slot for the host!?!?!?!\n");
    m_eConnStatus = NOT_CONNECTED;
    return false;
  }
  pHost->iNetHandle = m_pTransport->ConnectToPeer(host, true);
  if (pHost->iNetHandle == CNetTransport::INVALID_NET_HANDLE) {
    SysWarning("CNetGamePeer::ConnectToGame - ERROR! Failed to allocate a new peer connection!\n");
    pHost->Release();
    m_eConnStatus = NOT_CONNECTED;
    return false;
  }
  // The host's name, player limit and password flag are unknown until its game status arrives, so
  // old values are cleared. m_hostPassword is left alone, since SendJoinRequest sends it.
  // ProcessGameStatusUpdate writes through m_pCurParams, which therefore has to point here.
  m_remoteParams.m_iMaxPlayers = 0;
  m_remoteParams.SetGameName(nullptr);
  m_remoteParams.m_bRequiresPassword = 0;
  m_pCurParams = &m_remoteParams;
  SysMessage("CNetGamePeer::ConnectToGame - Beginning to connect to game.  Handle retrieved: %d\n",
             static_cast<int>(pHost->iNetHandle));
  return true;
}

void CNetGamePeer::SendJoinRequest() {
  CNetMsg_JoinRequest request(LocalPlatform(), m_nickName, m_remoteParams.m_hostPassword, m_pConPayload);
  SendMessageTo(HOST_PEER_ID, &request, true);
}

// Addressed by link and not by peer ID, because the other side may not know this player yet. The
// ID and nickname inside the message tell it whose link this is.
void CNetGamePeer::SendHandshake(u32 iNetHandle) {
  CNetMsg_PeerHandshake handshake;
  handshake.m_iMyID = m_iLocalPeerID;
  handshake.SetNickname(m_nickName);
  SendToNetHandle(iNetHandle, &handshake, true);
}

// Runs when a link comes up. A host does nothing here: it takes a player up only once the join
// request arrives. For a client the link is the migration's reconnect, the host's, or another
// client's, and they are tested in that order.
void CNetGamePeer::OnConnect(const CNetConnectionEvent& event) {
  if (m_bIsHost) {
    return;
  }
  if (m_eConnStatus == MIGRATING && event.m_iNetHandle != CNetTransport::INVALID_NET_HANDLE &&
      event.m_iNetHandle == m_iMigrateReconnectHandle) {
    OnMigrationConnect(event.m_iNetHandle);
    return;
  }
  CPeerInfo* pEntry = GetPeerInfoByNetHandle(event.m_iNetHandle);
  if (pEntry == nullptr) {
    return;
  }
  if (pEntry->iID == HOST_PEER_ID) {
    pEntry->iFlags = PEER_DIRECT | PEER_JOINED;
    // The request is sent only on the first connection to the host. The status moves on before
    // sending, since ProcessJoinResponse drops an answer in any state but AUTHENTICATING.
    if (m_eConnStatus == CONNECTING) {
      SysMessage("CNetGamePeer::OnConnect - Connection with host established.  Attempting to join game...\n");
      m_eConnStatus = AUTHENTICATING;
      m_pTransport->GetConnectionInfoByNetHandle(event.m_iNetHandle, pEntry->conInfo);
      SendJoinRequest();
    }
    return;
  }
  SysMessage("CNetGamePeer::OnConnect - Connection with peer %d (%s) established\n", static_cast<int>(pEntry->iID),
             pEntry->nickName);
  m_pTransport->GetConnectionInfoByNetHandle(event.m_iNetHandle, pEntry->conInfo);
  pEntry->iFlags |= PEER_DIRECT;
  m_bPeerStatusChanged = 1;
  // The side whose link comes up here speaks first. The other side answers from
  // ProcessPeerHandshake.
  SendHandshake(event.m_iNetHandle);
}

// The host's side of a join.

u32 CNetGamePeer::CheckJoinRequest(const CNetMsg_JoinRequest* pRequest) {
  // Returns 0 to admit, otherwise the reason of the first check that fails. Both the game's player
  // limit and the peer table's size must leave room; AdmitPeer relies on this, as it uses its new
  // entry without a null test.
  if (GetNumCurrentPlayers() >= m_pCurParams->m_iMaxPlayers || CountPeers(0xFFFFFFFF) >= m_iMaxPeers) {
    return REASON_GAME_FULL;
  }
  if (m_pCurParams->m_bRequiresPassword &&
      !PasswordsMatch(pRequest->m_password, m_pCurParams->m_hostPassword, sizeof(m_pCurParams->m_hostPassword))) {
    return REASON_INCORRECT_PASSWORD;
  }
  // Tested after room and password, so a joiner that fails those gets a final refusal and is not
  // told to try again after the migration.
  if (m_eConnStatus == MIGRATING) {
    return REASON_CURRENTLY_MIGRATING;
  }
  // RemovePeerEvaluator leaves null slots behind, so the list can have gaps that are skipped here.
  for (CPeerEvaluator* pEvaluator : m_pPeerEvaluators) {
    u32 reason = 0;
    if (pEvaluator != nullptr && !pEvaluator->ValidateNewPeer(pRequest->GetPayload(), reason)) {
      return reason;
    }
  }
  return 0;
}

void CNetGamePeer::ProcessJoinRequest(u32 iNetHandle, const CNetMsg_JoinRequest* pRequest) {
  if (!m_bIsHost) {
    SysWarning("CNetGamePeer::ProcessJoinRequest - Received join request when we're not the host!\n");
    return;
  }
  // This link already belongs to a player, so a repeated request is dropped and cannot admit the
  // same player twice.
  if (GetPeerInfoByNetHandle(iNetHandle) != nullptr) {
    return;
  }
  const u32 reason = CheckJoinRequest(pRequest);
  if (reason == REASON_CURRENTLY_MIGRATING) {
    m_pTransport->ConfirmPeer(iNetHandle);  // the joiner asks again on this link
  }
  if (reason != 0) {
    CNetMsg_JoinResponse response;
    response.m_bRequestGranted = false;
    response.m_iHostPlatform = LocalPlatform();
    response.m_iDenialReason = reason;
    response.m_iPeerID = INVALID_PEER_ID;
    SendToNetHandle(iNetHandle, &response, true);
    return;
  }
  AdmitPeer(iNetHandle, pRequest);
}

// The order of the messages matters. The grant goes first, because the client ignores
// introductions until it is IN_GAME. The game status and the players already present follow, and
// the newcomer's own introduction is last, sent to everyone.
void CNetGamePeer::AdmitPeer(u32 iNetHandle, const CNetMsg_JoinRequest* pRequest) {
  m_pTransport->ConfirmPeer(iNetHandle);
  // INVALID_PEER_ID leaves the choice of an ID to AddNewPeer; it is read back below and told to
  // the joiner in the response.
  CPeerInfo* pEntry = AddNewPeer(INVALID_PEER_ID);
  pEntry->iPlatform = pRequest->m_iPlatform;
  pEntry->iNetHandle = iNetHandle;
  // PEER_JOINED is held back until the other players have been described to the newcomer. Its one
  // connection so far is the link to this host.
  pEntry->iFlags = PEER_DIRECT;
  pEntry->iNumConnections = 1;
  NetCopyText(pEntry->nickName, pRequest->m_nickName, sizeof(pEntry->nickName));
  const bool bHasInfo = m_pTransport->GetConnectionInfoByNetHandle(iNetHandle, pEntry->conInfo);
  SysAssert(bHasInfo, "CNetGamePeer::ProcessJoinRequest - Unable to get connection info from peer!");
  SysAssert(m_pTransport->m_pLayer->GetConnectionContextByHandle(iNetHandle) != nullptr,
            "CNetGamePeer::ProcessJoinRequest - Unable to retrieve connection context!");
  const u32 newID = pEntry->iID;

  CNetMsg_JoinResponse response;
  response.m_bRequestGranted = true;
  response.m_iHostPlatform = LocalPlatform();
  response.m_iPeerID = newID;
  SendMessageTo(newID, &response, true);
  UpdateGameStatus(newID);
  // Free slots, the newcomer itself and entries not yet joined are passed over. The host needs no
  // introduction: the client announces it in ProcessJoinResponse and ignores a PlayerJoined that
  // names it.
  for (u32 i = 0; i < m_iMaxPeers; ++i) {
    const CPeerInfo& other = m_pPeerInfo[i];
    if (&other == pEntry || other.iID == INVALID_PEER_ID || (other.iFlags & PEER_JOINED) == 0) {
      continue;
    }
    CNetMsg_PlayerJoined joined;
    DescribePlayer(other, false, joined);
    SendMessageTo(newID, &joined, true);
  }
  pEntry->iFlags |= PEER_JOINED;
  CNetMsg_PlayerJoined newcomer;
  DescribePlayer(*pEntry, true, newcomer);
  SendMessage(&newcomer, true);
  m_bPeerStatusChanged = 1;
  m_playerEventDispatcher.Dispatch(CPlayerEvent(EVENT_PLAYER_JOINED, newID, 0, pEntry));
}

// The client's side of a join.

void CNetGamePeer::ProcessJoinResponse(u32 sender, const CNetMsg_JoinResponse* pResponse) {
  if (sender != HOST_PEER_ID) {
    SysWarning("CNetGamePeer::ProcessJoinResponse - Received response from non-host peer!\n");
    return;
  }
  if (m_eConnStatus != AUTHENTICATING) {
    SysWarning("CNetGamePeer::ProcessJoinResponse - Received response when not expecting it!\n");
    return;
  }
  if (!pResponse->m_bRequestGranted) {
    // Not a final refusal: the status stays AUTHENTICATING and the time of this answer is kept for
    // another attempt. Zero is kept out of m_iMigrateAttemptTime, so a clock reading of 0 is
    // stored as 1.
    if (pResponse->m_iDenialReason == REASON_CURRENTLY_MIGRATING) {
      m_iMigrateAttemptTime = NetGetLinkTime();
      if (m_iMigrateAttemptTime == 0) {
        m_iMigrateAttemptTime = 1;
      }
      return;
    }
    Disconnect(pResponse->m_iDenialReason, false);
    return;
  }
  m_iLocalPeerID = pResponse->m_iPeerID;
  CPeerInfo* pHost = GetPeerInfoByID(HOST_PEER_ID);
  pHost->iPlatform = pResponse->m_iHostPlatform;
  m_eConnStatus = IN_GAME;
  m_connectionEventDispatcher.Dispatch(CConnectionEvent(EVENT_CONNECTED, m_iLocalPeerID, REASON_JOINED));
  // An observer may have left the game during the dispatch. The host's entry is also looked up
  // afresh instead of reusing the earlier pointer. The local player is announced later, by its own
  // PlayerJoined.
  if (m_eConnStatus == IN_GAME) {
    m_playerEventDispatcher.Dispatch(CPlayerEvent(EVENT_PLAYER_JOINED, HOST_PEER_ID, 0, GetPeerInfoByID(HOST_PEER_ID)));
  }
}

// Adds a player on the word of the host. The player is either new here or already holds an entry
// from an early handshake, which counts only if its address is the one the host names.
void CNetGamePeer::ProcessPlayerJoined(u32 sender, const CNetMsg_PlayerJoined* pMessage) {
  if (m_bIsHost) {
    SysWarning("CNetGamePeer::ProcessPlayerJoined - PlayerJoined received when WE are the host!\n");
    return;
  }
  if (sender != HOST_PEER_ID) {
    SysWarning("CNetGamePeer::ProcessPlayerJoined - PlayerJoined received by a non-host peer!\n");
    return;
  }
  if (m_eConnStatus != IN_GAME) {
    SysWarning("CNetGamePeer::ProcessPlayerJoined - PlayerJoined received before the join was granted!\n");
    return;
  }
  // The host sends this one after the players who were there before, so the local player is
  // announced behind them.
  if (pMessage->m_iPeerID == m_iLocalPeerID) {
    m_playerEventDispatcher.Dispatch(CPlayerEvent(EVENT_PLAYER_JOINED, m_iLocalPeerID, 0, nullptr));
    return;
  }
  // The host's entry exists since ConnectToGame, and an invalid ID would make AddNewPeer pick one
  // of its own.
  if (pMessage->m_iPeerID == HOST_PEER_ID || pMessage->m_iPeerID == INVALID_PEER_ID) {
    SysWarning("CNetGamePeer::ProcessPlayerJoined - PlayerJoined names peer %d, ignored.\n",
               static_cast<int>(pMessage->m_iPeerID));
    return;
  }
  CPeerInfo* pEntry = GetPeerInfoByID(pMessage->m_iPeerID);
  if (pEntry != nullptr && (pEntry->iFlags & PEER_EARLY_HANDSHAKE) == 0) {
    SysWarning(
        "CNetGamePeer::ProcessPlayerJoined - ERROR! Peer already in list but not marked as needing introduction!\n");
    return;
  }
  if (pEntry == nullptr) {
    pEntry = AddNewPeer(pMessage->m_iPeerID);
    if (pEntry == nullptr) {
      SysWarning(
          "CNetGamePeer::ProcessPlayerJoined - ERROR! Could not allocate a peer slot by request of host! "
          "Disconnecting...\n");
      // Without a slot this client could not follow the host's list of players, so it leaves the
      // game.
      Disconnect(REASON_ERROR, true);
      return;
    }
    pEntry->iFlags = PEER_JOINED;
    pEntry->conInfo = pMessage->m_conInfo;
  } else if (pEntry->conInfo == pMessage->m_conInfo) {
    // The statuses this console sent while the player was not introduced never went to it.
    pEntry->iFlags = PEER_DIRECT | PEER_JOINED;
    m_bPeerStatusChanged = 1;
  } else {
    // The early link does not come from the address the host admitted: not that player.
    SysWarning("CNetGamePeer::ProcessPlayerJoined - early handshake for peer %d came from another address, dropped.\n",
               static_cast<int>(pEntry->iID));
    // The entry lets go of the handle before the link is destroyed, so a lookup by that handle no
    // longer finds this player. Clearing the sequence discards the status heard on that link, and
    // the host's connection count is taken below.
    const u32 handle = pEntry->iNetHandle;
    pEntry->iNetHandle = CNetTransport::INVALID_NET_HANDLE;
    pEntry->iFlags = PEER_JOINED;
    pEntry->iLastUpdateSequence = 0;
    pEntry->conInfo = pMessage->m_conInfo;
    if (handle != CNetTransport::INVALID_NET_HANDLE) {
      m_pTransport->DestroyPeer(handle);
    }
  }
  pEntry->iPlatform = pMessage->m_iPlatform;
  if (pEntry->iLastUpdateSequence == 0) {
    pEntry->iNumConnections = pMessage->m_iNumConnections;  // else the player told its own
  }
  NetCopyText(pEntry->nickName, pMessage->m_nickName, sizeof(pEntry->nickName));
  RankHostCandidate(*pEntry);
  // Only the later arrival opens a link, which gives one link per pair. When 3 joins a game with 2
  // in it, 3 is told of 2 with m_bNewcomer false and connects, while 2 is told of 3 with it true
  // and waits.
  if (!pMessage->m_bNewcomer && (pEntry->iFlags & PEER_DIRECT) == 0) {
    SysMessage("CNetGamePeer::ProcessPlayerJoined - initiating connection to peer %d (%s)\n",
               static_cast<int>(pEntry->iID), pEntry->nickName);
    // Marks the link as opened from here, so ProcessPeerHandshake takes the other side's handshake
    // as an answer and sends none back.
    pEntry->iFlags |= PEER_WE_CONNECT;
    pEntry->iNetHandle = m_pTransport->ConnectToPeer(pEntry->conInfo, false);
  }
  m_playerEventDispatcher.Dispatch(CPlayerEvent(EVENT_PLAYER_JOINED, pEntry->iID, 0, pEntry));
}

// Ties a link between two clients to a player. Join requests and responses do this work between
// client and host, so a handshake that reaches the host or claims the host's ID is ignored.
void CNetGamePeer::ProcessPeerHandshake(u32 iNetHandle, const CNetMsg_PeerHandshake* pMessage) {
  if (m_bIsHost) {
    if (GetPeerInfoByID(pMessage->m_iMyID) != nullptr) {
      SysWarning(
          "CNetGamePeer::ProcessPeerHandshake - ERROR! Handshake received from peer %d when hosting! Look into "
          "this...\n",
          static_cast<int>(pMessage->m_iMyID));
    } else {
      SysWarning("CNetGamePeer::ProcessPeerHandshake - ERROR! Unknown peer attempting to handshake, ignored...\n");
    }
    return;
  }
  if (pMessage->m_iMyID == HOST_PEER_ID) {
    SysWarning("CNetGamePeer::ProcessPeerHandshake - ERROR! Host trying to handshake! Look into this...\n");
    return;
  }
  // Links between clients are also made again while a migration moves them.
  if (pMessage->m_iMyID == INVALID_PEER_ID || pMessage->m_iMyID == m_iLocalPeerID ||
      (m_eConnStatus != IN_GAME && m_eConnStatus != MIGRATING)) {
    SysWarning("CNetGamePeer::ProcessPeerHandshake - handshake naming peer %d ignored.\n",
               static_cast<int>(pMessage->m_iMyID));
    return;
  }
  const CPeerInfo* pOnHandle = GetPeerInfoByNetHandle(iNetHandle);
  // A link that already belongs to one player cannot speak for another.
  if (pOnHandle != nullptr && pOnHandle->iID != pMessage->m_iMyID) {
    return;
  }
  CNetConnectionInfo from;
  if (!m_pTransport->GetConnectionInfoByNetHandle(iNetHandle, from)) {
    return;
  }
  CPeerInfo* pEntry = GetPeerInfoByID(pMessage->m_iMyID);
  // The other client's link and the host's introduction travel separately, so the handshake can
  // come first. The entry waits without PEER_JOINED, and ProcessPlayerJoined later checks its
  // address.
  if (pEntry == nullptr) {
    SysWarning(
        "CNetGamePeer::ProcessPeerHandshake - WARNING! Received handshake from unknown peer ID %d. Allocating "
        "slot...\n",
        static_cast<int>(pMessage->m_iMyID));
    pEntry = AddNewPeer(pMessage->m_iMyID);
    if (pEntry == nullptr) {
      SysWarning(
          "CNetGamePeer::ProcessPeerHandshake - WARNING! Failed to allocate new peer slot. Handshake ignored...\n");
      return;
    }
    NetCopyText(pEntry->nickName, pMessage->m_nickName, sizeof(pEntry->nickName));
    pEntry->iFlags = PEER_EARLY_HANDSHAKE;
  } else if (pOnHandle == nullptr) {
    // An introduced player links once, from the address the host admitted.
    if ((pEntry->iFlags & (PEER_EARLY_HANDSHAKE | PEER_DIRECT | PEER_WE_CONNECT)) != 0 || !(pEntry->conInfo == from)) {
      SysWarning(
          "CNetGamePeer::ProcessPeerHandshake - handshake for peer %d from a link that is not its own, ignored.\n",
          static_cast<int>(pEntry->iID));
      return;
    }
  }
  SysMessage("CNetGamePeer::ProcessPeerHandshake - Direct connection with peer %d (%s) established!\n",
             static_cast<int>(pEntry->iID), pEntry->nickName);
  m_pTransport->ConfirmPeer(iNetHandle);
  pEntry->conInfo = from;
  pEntry->iFlags |= PEER_DIRECT;
  pEntry->iNetHandle = iNetHandle;
  // If this side opened the link, OnConnect has already sent its handshake. Answering only in the
  // other case ends the exchange after one message each way; otherwise the two clients would
  // answer each other without end.
  if ((pEntry->iFlags & PEER_WE_CONNECT) == 0) {
    m_bPeerStatusChanged = 1;
    SendHandshake(iNetHandle);
  }
}
