// The transfer of custom heads and room textures between the consoles of a network game:
// the game's evaluator of "CustomObjects" files in the file-transfer service. It announces
// which peers have a custom head (message 501), accepts only the head it asked for (502),
// one at a time, and hands the host's room textures to the personal room. Only the receiving
// side exists on this platform: nothing sends 502 or a room-texture file, and no received
// head is loaded.
#pragma once

#include "CEventDispatcher.h"
#include "Console/Types.h"
#include "NetFileTransfer/CNetFileEvaluator.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "System/Core/SysID.h"

class CNetFileRequest;
class CNetFileTransfer;
class CNetMsg_TransferStart;

class CCustomObjTransfer : public CNetFileEvaluator {
 public:
  static constexpr u32 CUSTOM_OBJ_FILE_TYPE = 0x807B008B;  // "CustomObjects"
  static constexpr u32 kDigiMaskHead = 0xC4D00C24;         // "DigiMaskHead"
  static constexpr u32 kCustomRoomTextures = 0xAA931C40;   // "CustomRoomTextures"
  static constexpr u32 kReasonBusy = 0xEFE093A2;
  static constexpr u32 kReasonNotRequested = 0x079CCE9B;  // "NotRequested"
  static constexpr u32 kReasonNotFromHost = SYSID("NotFromHost");
  static constexpr u32 kReasonTooLarge = SYSID("TooLarge");
  static constexpr u32 kReasonTableChange = 0x396C203B;  // "TableChange"
  static constexpr u32 kReasonPlayerLeft = 0xB5D2404E;   // "PlayerLeft"
  static constexpr u32 kHosted = 0xC9DFC6AA;             // "Hosted"
  static constexpr u32 kNone = 0xFFFFFFFF;
  static constexpr int MAX_PEERS = 21;
  static constexpr int NUM_REMOTE_DIGIMASK_HEAPS = 9;
  // The largest head a remote head heap takes, and the largest room-texture file.
  static constexpr u32 kMaxHeadSize = 256u << 10;
  static constexpr u32 kMaxRoomTexturesSize = 1u << 20;

  // "HeapRemoteDigiMask1" to "HeapRemoteDigiMask9".
  static constexpr u32 ms_digiMaskAssetHeapNames[NUM_REMOTE_DIGIMASK_HEAPS] = {
      0x6FDF1AAB, 0xF6D64B11, 0x81D17B87, 0x1FB5EE24, 0x68B2DEB2, 0xF1BB8F08, 0x86BCBF9E, 0x1603A20F, 0x61049299};

  enum EDMHeapUsage { NOT_CREATED = 0, NOT_IN_USE = 1, LOADING = 2, IN_USE = 3 };
  struct PeerInfo {
    u32 iID = kNone;
    bool bIsStarted = false;
    bool bHasDMHead = false;
    bool bHeadAllowed = false;
    s32 sessionPlayerIndex = -1;
  };
  struct DMHeap {
    EDMHeapUsage eUsage = NOT_CREATED;
    void* pHeapMem = nullptr;
    void* pHeapMemGPU = nullptr;
    u32 iPeerID = kNone;
    char fakeFileName[50] = {};
    u32 headID = 0;
    u32 accID = 0;
  };

  // The console's instance, over the console's game peer and file transfer.
  static CCustomObjTransfer* Get();
  CCustomObjTransfer();
  ~CCustomObjTransfer() override;
  CCustomObjTransfer(const CCustomObjTransfer&) = delete;
  CCustomObjTransfer& operator=(const CCustomObjTransfer&) = delete;

  // Registers the evaluator and attaches the observers; the peer must be initialised (null:
  // the console's peer and file transfer).
  bool Init(CNetGamePeer* pGamePeer = nullptr, CNetFileTransfer* pFileTransfer = nullptr);
  // Frees the outgoing textures, detaches and unregisters.
  void Close();
  static void InitDigimaskTransferBuffer() {}
  // Once per frame: initialises itself once the console's game peer exists.
  void Update();
  void AllocateRemoteDigiMaskHeaps() { m_bRemoteHeapsInitialized = true; }
  void DestroyRemoteDigiMaskHeaps() { m_bRemoteHeapsInitialized = false; }
  // A networked game's session has started: announces the local player.
  void Start();
  void ChangeFocusedTable(int table);

  bool ValidateTransferRequest(u32 peer, const CNetFileRequest& request, u32& reason) override;
  u8* AllocateFileBuffer(u32 name, u32 size) override;
  void FreeFileBuffer(u32 name, u8* pBuffer, u32 size) override;
  void OnTransferStarted(u32 handle, u32 name, CNetFileTransfer::EStatus eStatus) override;
  void OnTransferFinished(u32 handle, u32 name) override;
  void OnTransferCancelled(u32 handle, u32 name, u32 reason, bool bRemote) override;

  void OnConnectionEvent(const CNetGamePeer::CConnectionEvent& event);
  void OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event);
  void OnMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event);
  void OnMessageEvent(const CNetMsgRegistry::CMsgEvent& event);
  void HandleMessage(u32 sender, const CNetMessage* pMessage);

  // The peer's entry, or null.
  PeerInfo* FindPeerInfo(u32 id);

  bool m_bInitialized = false;
  bool m_bInGame = false;
  bool m_bStarted = false;
  bool m_bHasDMHead = false;
  bool m_bSendCustomTex = false;
  bool m_bReceivingCustomTex = false;
  bool m_bCustomTexReceived = false;
  u8* m_pTexBuffOut = nullptr;
  u32 m_iTexBuffSize = 0;
  const u8* m_pLocalDigiBuffer = nullptr;
  u32 m_iLocalDigiUsedSize = 0;
  u8* m_pRemoteDigiBuffer = nullptr;
  u32 m_iRemoteDigiUsedSize = 0;
  u32 m_hCurrentDigiTransfer = kNone;
  u32 m_iCurrentDigiTransferPeer = kNone;
  CEventForwarder<CCustomObjTransfer, CNetGamePeer::CConnectionEvent> m_connectHandler;
  CEventForwarder<CCustomObjTransfer, CNetGamePeer::CPlayerEvent> m_playerHandler;
  CEventForwarder<CCustomObjTransfer, CNetGamePeer::CHostMigrationEvent> m_migrationHandler;
  CEventForwarder<CCustomObjTransfer, CNetMsgRegistry::CMsgEvent> m_messageHandler;
  PeerInfo m_peerInfo[MAX_PEERS];
  bool m_bRemoteHeapsInitialized = false;
  DMHeap m_remoteDMHeaps[NUM_REMOTE_DIGIMASK_HEAPS];
  DMHeap m_localDMHeap;
  bool m_bCancellingCurrentLoad = false;
  s32 m_iFocusedTable = -1;
  void* m_pDMHeapMem = nullptr;
  CNetGamePeer* m_pGamePeer = nullptr;

 private:
  // Builds and sends a 501: a relayed announcement with an entry, the local one without.
  void SendStarted(const PeerInfo* pInfo, u32 target);
  void ClearPeerInfo(PeerInfo& info);
  void HandleTransferStart(u32 sender, const CNetMsg_TransferStart& message);
};
