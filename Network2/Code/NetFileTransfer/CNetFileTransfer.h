// Sends in-memory files between the consoles of a network game: the sender offers a file,
// the receiver's evaluator for the file's type accepts or declines it, and the file then goes
// out in chunks of 1,024 bytes, one in flight at a time, paced to the offer's bit rate.
// Transfers are named by handles (slot index in the low 16 bits, a use counter above); a
// slot stays taken until its owner calls CloseHandle.
//
// Get() serves the console's game peer. A process that runs several consoles (the tests)
// makes one per peer; each handles only the messages its own peer receives.
#pragma once

#include "CEventDispatcher.h"
#include "Console/Types.h"
#include "NetGamePeer/CNetGamePeer.h"
#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"

class CNetFileEvaluator;
class CNetFileRequest;
class CNetMessage;
class CNetMsg_FileTransferCancel;
class CNetMsg_FileTransferChunk;
class CNetMsg_FileTransferChunkAck;
class CNetMsg_FileTransferRequest;
class CNetMsg_FileTransferResponse;

class CNetFileTransfer {
 public:
  enum EStatus {
    STATUS_UNKNOWN = 0,  // free slot
    STATUS_REQUESTING_SEND = 1,
    STATUS_SENDING = 2,
    STATUS_SENT = 3,
    STATUS_RECEIVING = 4,
    STATUS_RECEIVED = 5,
    STATUS_CANCELLED = 6,
  };

  static constexpr u32 BYTES_PER_CHUNK = 1024;
  static constexpr u32 MIN_TARGET_BITRATE = 16;   // kbit/s
  static constexpr u32 MAX_TARGET_BITRATE = 512;  // kbit/s
  static constexpr u32 INVALID_HANDLE = 0xFFFFFFFF;
  static constexpr u32 SLOT_INDEX_NUM_BITS = 16;
  static constexpr u32 SLOT_INDEX_MASK = 0xFFFF;
  static constexpr u32 MAX_TRANSFERS = 1u << SLOT_INDEX_NUM_BITS;

  // Cancel reasons.
  static const u32 REASON_NO_SLOTS;
  static const u32 REASON_NO_EVALUATOR;
  static const u32 REASON_FILE_TOO_LARGE;
  static const u32 REASON_NO_MEMORY;
  static const u32 REASON_HANDLE_CLOSED;
  static const u32 REASON_EVALUATOR_UNREGISTERED;
  static const u32 REASON_DISCONNECTED;
  static const u32 REASON_PLAYER_LEFT;
  static const u32 REASON_HOST_MIGRATION;
  static const u32 REASON_CLOSED;

  class TransferSlot {
   public:
    TransferSlot();
    virtual ~TransferSlot() = default;
    // Free again; the handle keeps its use counter.
    void Clear();

    EStatus eStatus;
    u32 iHandle;
    u32 iName;
    u32 iType;
    u32 iPeer;
    // Sender: a view over the caller's file (read position: what has been sent). Receiver:
    // a view over pBuffMem (filled size: what has arrived).
    CNetBuffer buffer;
    u8* pBuffMem;  // receiver only
    u32 iBuffMemSize;
    u32 iStartTime;
    u32 iLastSendTime;
    u32 iChunksSent;
    u32 iChunksAcked;
    u32 iTimePerChunk;  // ms
  };

  static CNetFileTransfer& Get();

  CNetFileTransfer();
  virtual ~CNetFileTransfer();

  // Room for iMaxFileTypes evaluators and iMaxTransfers slots, serving a game peer that is
  // initialised (null: CNetGamePeer::Get()).
  bool Init(u32 iMaxFileTypes, u32 iMaxTransfers, CNetGamePeer* pGamePeer = nullptr);
  bool IsInitialized() const { return m_ppEvaluators != nullptr; }
  // Cancels and closes every slot, forgets the evaluators and detaches.
  void Close();
  // Once per frame: sends the next chunk of each transfer whose last one was acknowledged
  // and whose interval has passed.
  void Update();

  bool RegisterFileEvaluator(CNetFileEvaluator* pEvaluator);
  // Cancels and closes the evaluator's transfers first.
  bool UnregisterFileEvaluator(CNetFileEvaluator* pEvaluator);
  CNetFileEvaluator* GetEvaluatorByType(u32 type) const;
  // For an evaluator that is being destroyed: as UnregisterFileEvaluator, but the evaluator
  // is not called back and its memory is not given back (it goes with the evaluator).
  void ForgetFileEvaluator(CNetFileEvaluator* pEvaluator);

  // Offers a file to a player of the game; the rate is clamped to 16..512 kbit/s and written
  // back into the request. The data must stay unchanged until the transfer is sent or
  // cancelled. INVALID_HANDLE when refused.
  u32 SendFileTo(u32 peer, CNetFileRequest& request, const u8* pData);
  // STATUS_UNKNOWN for a handle that names no transfer; progress (optional) 0.0 to 1.0.
  EStatus GetTransferStatus(u32 handle, f32* pProgress) const;
  // A read-only view over the file's data that have arrived or are being sent.
  bool GetFileBuffer(u32 handle, CNetBuffer& out) const;
  // False for a transfer that is not active.
  bool CancelTransfer(u32 handle, u32 reason, bool bNotifyPeer, bool bRemote);
  // Cancels an active transfer, gives receiving memory back and frees the slot.
  void CloseHandle(u32 handle);

  // Acts on messages 24 to 28 from a player; ignores the rest.
  void HandleMessage(u32 sender, const CNetMessage* pMessage);

  CNetFileEvaluator** m_ppEvaluators;  // present once initialised
  u32 m_iMaxFileTypes;
  TransferSlot* m_pTransfers;
  u32 m_iMaxTransfers;
  bool m_bPauseSending;  // while set, Update sends nothing; a disconnection clears it
  CNetGamePeer* m_pGamePeer;

  CNetFileTransfer(const CNetFileTransfer&) = delete;
  CNetFileTransfer& operator=(const CNetFileTransfer&) = delete;

 private:
  template <class TEvent>
  using CForwarder = CEventForwarder<CNetFileTransfer, TEvent>;

  static bool IsActive(EStatus eStatus);
  TransferSlot* FindSlot(u32 handle);
  const TransferSlot* FindSlot(u32 handle) const;
  TransferSlot* FindFreeSlot();
  // The slot of a transfer with this peer, type and name in the given status (any status
  // when STATUS_UNKNOWN).
  TransferSlot* FindTransfer(u32 peer, u32 type, u32 name, EStatus eStatus);
  // Cancels (telling the peers) and closes the transfers of the evaluator's file type, or
  // every transfer when null.
  void CloseTransfers(const CNetFileEvaluator* pEvaluator, u32 reason);
  // Takes a free slot for a new use: its handle's counter goes up.
  void TakeSlot(TransferSlot& slot);
  void SendChunk(TransferSlot& slot);
  void SendCancel(const TransferSlot& slot, u32 reason);
  // The evaluator's place in the table, or m_iMaxFileTypes.
  u32 FindEvaluatorPlace(const CNetFileEvaluator* pEvaluator) const;
  // Cancels every active transfer (with one peer, or all when INVALID_PEER_ID).
  void CancelActive(u32 peer, u32 reason, bool bRemote);
  void DetachObservers();

  void ProcessRequest(u32 sender, const CNetMsg_FileTransferRequest* pMessage);
  void ProcessResponse(u32 sender, const CNetMsg_FileTransferResponse* pMessage);
  void ProcessChunk(u32 sender, const CNetMsg_FileTransferChunk* pMessage);
  void ProcessChunkAck(u32 sender, const CNetMsg_FileTransferChunkAck* pMessage);
  void ProcessCancel(u32 sender, const CNetMsg_FileTransferCancel* pMessage);

  void OnConnectionEvent(const CNetGamePeer::CConnectionEvent& event);
  void OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event);
  void OnHostMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event);
  void OnMessageEvent(const CNetMsgRegistry::CMsgEvent& event);

  CForwarder<CNetGamePeer::CConnectionEvent> m_connectHandler;
  CForwarder<CNetGamePeer::CPlayerEvent> m_playerHandler;
  CForwarder<CNetGamePeer::CHostMigrationEvent> m_migrationHandler;
  CForwarder<CNetMsgRegistry::CMsgEvent> m_messageHandler;
};
