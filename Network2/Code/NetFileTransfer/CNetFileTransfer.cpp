// File transfer's life, its evaluators, the sender's side and the handles.
#include "NetFileTransfer/CNetFileTransfer.h"

#include "NetFileTransfer/CNetFileEvaluator.h"
#include "NetFileTransfer/CNetFileRequest.h"
#include "NetMessages/CNetFileTransferMessages.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
const char* Name(u32 id) { return GetStringFromSysID(id); }
}  // namespace

// The reason given to CancelTransfer can travel to the peer in the cancel message as a plain
// number, so both consoles must agree on these values.
const u32 CNetFileTransfer::REASON_NO_SLOTS = 0x4AEA0BD8;
const u32 CNetFileTransfer::REASON_NO_EVALUATOR = SYSID("NoEvaluator");
const u32 CNetFileTransfer::REASON_FILE_TOO_LARGE = SYSID("FileTooLarge");
const u32 CNetFileTransfer::REASON_NO_MEMORY = SYSID("NoMemory");
const u32 CNetFileTransfer::REASON_HANDLE_CLOSED = SYSID("HandleClosed");
const u32 CNetFileTransfer::REASON_EVALUATOR_UNREGISTERED = SYSID("EvaluatorUnregistered");
const u32 CNetFileTransfer::REASON_DISCONNECTED = SYSID("Disconnected");
const u32 CNetFileTransfer::REASON_PLAYER_LEFT = SYSID("PlayerLeft");
const u32 CNetFileTransfer::REASON_HOST_MIGRATION = SYSID("HostMigration");
const u32 CNetFileTransfer::REASON_CLOSED = 0x6607DD3E;

// STATUS_UNKNOWN marks a slot as free. The handle set here is a placeholder until Init gives each
// slot its index.
CNetFileTransfer::TransferSlot::TransferSlot()
    : eStatus(STATUS_UNKNOWN),
      iHandle(0),
      iName(0),
      iType(0),
      iPeer(CNetGamePeer::INVALID_PEER_ID),
      pBuffMem(nullptr),
      iBuffMemSize(0),
      iStartTime(0),
      iLastSendTime(0),
      iChunksSent(0),
      iChunksAcked(0),
      iTimePerChunk(0) {}

// Frees the slot but leaves iHandle as it is, so that the next TakeSlot moves on to a new handle
// and old ones stop matching. The receive memory is only dropped here, not released: CloseHandle
// gives it back to the evaluator first.
void CNetFileTransfer::TransferSlot::Clear() {
  eStatus = STATUS_UNKNOWN;
  iName = 0;
  iType = 0;
  iPeer = CNetGamePeer::INVALID_PEER_ID;
  buffer.Close();
  pBuffMem = nullptr;
  iBuffMemSize = 0;
  iStartTime = 0;
  iLastSendTime = 0;
  iChunksSent = 0;
  iChunksAcked = 0;
  iTimePerChunk = 0;
}

// Life cycle.

CNetFileTransfer& CNetFileTransfer::Get() {
  static CNetFileTransfer s_transfer;
  return s_transfer;
}

// The handlers are bound to this object here but receive nothing until Init adds them. With both
// maxima at 0, the search loops find nothing before Init and after Close.
CNetFileTransfer::CNetFileTransfer()
    : m_ppEvaluators(nullptr),
      m_iMaxFileTypes(0),
      m_pTransfers(nullptr),
      m_iMaxTransfers(0),
      m_bPauseSending(false),
      m_pGamePeer(nullptr),
      m_connectHandler(this, &CNetFileTransfer::OnConnectionEvent),
      m_playerHandler(this, &CNetFileTransfer::OnPlayerEvent),
      m_migrationHandler(this, &CNetFileTransfer::OnHostMigrationEvent),
      m_messageHandler(this, &CNetFileTransfer::OnMessageEvent) {}

CNetFileTransfer::~CNetFileTransfer() {
  Close();
  DetachObservers();
}

// Every check comes before the first change to a member, so a refused call leaves the object as it
// was. A null pGamePeer selects the global game peer.
bool CNetFileTransfer::Init(u32 iMaxFileTypes, u32 iMaxTransfers, CNetGamePeer* pGamePeer) {
  CNetGamePeer* pPeer = pGamePeer != nullptr ? pGamePeer : &CNetGamePeer::Get();
  if (IsInitialized()) {
    SysWarning("CNetFileTransfer::Init - ERROR! Object already initialized!\n");
    return false;
  }
  if (iMaxFileTypes == 0) {
    SysWarning("CNetFileTransfer::Init - ERROR! At least 1 file type must be allowed to initialize this object!\n");
    return false;
  }
  if (iMaxTransfers == 0) {
    SysWarning(
        "CNetFileTransfer::Init - ERROR! At least 1 concurrent transfer must be allowed to initialize this object!\n");
    return false;
  }
  if (iMaxTransfers > MAX_TRANSFERS) {
    SysWarning("CNetFileTransfer::Init - ERROR! At most %u concurrent transfers can be named by handles!\n",
               MAX_TRANSFERS);
    return false;
  }
  if (pPeer->GetConnStatus() == CNetGamePeer::NOT_INITIALIZED) {
    SysWarning("CNetFileTransfer::Init - ERROR! CNetGamePeer must be initialized before this object!\n");
    return false;
  }
  m_pGamePeer = pPeer;
  m_iMaxFileTypes = iMaxFileTypes;
  m_ppEvaluators = new CNetFileEvaluator*[iMaxFileTypes];
  for (u32 i = 0; i < iMaxFileTypes; ++i) {
    m_ppEvaluators[i] = nullptr;
  }
  m_iMaxTransfers = iMaxTransfers;
  m_pTransfers = new TransferSlot[iMaxTransfers];
  for (u32 i = 0; i < iMaxTransfers; ++i) {
    // The low bits of a handle are the slot's index, which FindSlot relies on; TakeSlot changes
    // only the bits above them.
    m_pTransfers[i].iHandle = i;
  }
  m_bPauseSending = false;
  pPeer->AddEventHandler(&m_connectHandler);
  pPeer->AddEventHandler(&m_playerHandler);
  pPeer->AddEventHandler(&m_migrationHandler);
  CNetMsgRegistry::Get().AddMessageHandler(&m_messageHandler);
  return true;
}

void CNetFileTransfer::Close() {
  if (!IsInitialized()) {
    return;
  }
  // Must come first: cancelling sends messages through m_pGamePeer, and closing the handles
  // returns receive memory through the evaluators, so both still have to be in place.
  CloseTransfers(nullptr, REASON_CLOSED);
  // The evaluators belong to their creators and are not deleted. Clearing their link lets them be
  // registered again, and keeps their destructors from warning or calling back here.
  for (u32 i = 0; i < m_iMaxFileTypes; ++i) {
    if (m_ppEvaluators[i] != nullptr) {
      m_ppEvaluators[i]->m_bIsRegistered = false;
      m_ppEvaluators[i]->m_pFileTransfer = nullptr;
    }
  }
  delete[] m_ppEvaluators;
  m_ppEvaluators = nullptr;
  m_iMaxFileTypes = 0;
  delete[] m_pTransfers;
  m_pTransfers = nullptr;
  m_iMaxTransfers = 0;
  DetachObservers();
  m_pGamePeer = nullptr;
}

// Works without m_pGamePeer, so the destructor can call it even when Close returned early or has
// already reset that pointer.
void CNetFileTransfer::DetachObservers() {
  CNetGamePeer::DetachObserver<CNetGamePeer::CConnectionEvent>(m_connectHandler);
  CNetGamePeer::DetachObserver<CNetGamePeer::CPlayerEvent>(m_playerHandler);
  CNetGamePeer::DetachObserver<CNetGamePeer::CHostMigrationEvent>(m_migrationHandler);
  CNetGamePeer::DetachObserver<CNetMsgRegistry::CMsgEvent>(m_messageHandler);
}

// Evaluators.

bool CNetFileTransfer::RegisterFileEvaluator(CNetFileEvaluator* pEvaluator) {
  if (!IsInitialized()) {
    SysWarning("CNetFileTransfer::RegisterFileEvaluator - ERROR! CNetFileTransfer is not initialized!\n");
    return false;
  }
  // An evaluator has a single m_pFileTransfer link, so one that is registered anywhere is refused
  // until it is unregistered there.
  if (pEvaluator == nullptr || pEvaluator->m_bIsRegistered) {
    SysWarning("CNetFileTransfer::RegisterFileEvaluator - ERROR! Invalid pointer to an evaluator specified!\n");
    return false;
  }
  // One evaluator per type: slots store only the type and look their evaluator up again when they
  // need it. An evaluator's m_iType must therefore stay the same while it is registered.
  if (GetEvaluatorByType(pEvaluator->m_iType) != nullptr) {
    SysWarning("CNetFileTransfer::RegisterFileEvaluator - ERROR! Evaluator for file type '%s' already registered!\n",
               Name(pEvaluator->m_iType));
    return false;
  }
  for (u32 i = 0; i < m_iMaxFileTypes; ++i) {
    if (m_ppEvaluators[i] == nullptr) {
      m_ppEvaluators[i] = pEvaluator;
      pEvaluator->m_bIsRegistered = true;
      pEvaluator->m_pFileTransfer = this;
      return true;
    }
  }
  SysWarning("CNetFileTransfer::RegisterFileEvaluator - ERROR! No room for the evaluator of file type '%s'!\n",
             Name(pEvaluator->m_iType));
  return false;
}

bool CNetFileTransfer::UnregisterFileEvaluator(CNetFileEvaluator* pEvaluator) {
  if (!IsInitialized()) {
    SysWarning("CNetFileTransfer::UnregisterFileEvaluator - ERROR! CNetFileTransfer is not initialized!\n");
    return false;
  }
  if (pEvaluator == nullptr) {
    SysWarning("CNetFileTransfer::UnregisterFileEvaluator - ERROR! Evaluator specified is not valid!\n");
    return false;
  }
  if (!pEvaluator->m_bIsRegistered) {
    SysWarning("CNetFileTransfer::UnregisterFileEvaluator - WARNING! Evaluator specified is not registered!\n");
    return false;
  }
  // An evaluator can be marked as registered and still be missing here, when it belongs to another
  // CNetFileTransfer; it is then left untouched.
  const u32 place = FindEvaluatorPlace(pEvaluator);
  if (place == m_iMaxFileTypes) {
    return false;
  }
  // Done while the evaluator is still in the table, because OnTransferCancelled and FreeFileBuffer
  // are reached through a lookup by type.
  CloseTransfers(pEvaluator, REASON_EVALUATOR_UNREGISTERED);
  pEvaluator->m_bIsRegistered = false;
  pEvaluator->m_pFileTransfer = nullptr;
  m_ppEvaluators[place] = nullptr;
  return true;
}

// The path taken from the evaluator's own destructor. By then its derived part is gone and
// FreeFileBuffer is pure virtual, so none of its virtual methods may be called: peers get their
// cancel message directly and the slots are cleared without CancelTransfer or CloseHandle.
void CNetFileTransfer::ForgetFileEvaluator(CNetFileEvaluator* pEvaluator) {
  const u32 place = IsInitialized() ? FindEvaluatorPlace(pEvaluator) : m_iMaxFileTypes;
  if (place == m_iMaxFileTypes) {
    return;
  }
  for (u32 i = 0; i < m_iMaxTransfers; ++i) {
    TransferSlot& slot = m_pTransfers[i];
    if (slot.eStatus != STATUS_UNKNOWN && slot.iType == pEvaluator->m_iType) {
      if (IsActive(slot.eStatus)) {
        SendCancel(slot, REASON_EVALUATOR_UNREGISTERED);
      }
      slot.Clear();
    }
  }
  pEvaluator->m_bIsRegistered = false;
  pEvaluator->m_pFileTransfer = nullptr;
  m_ppEvaluators[place] = nullptr;
}

// Returns m_iMaxFileTypes, one past the last place, when the evaluator is not found; callers
// compare with that value.
u32 CNetFileTransfer::FindEvaluatorPlace(const CNetFileEvaluator* pEvaluator) const {
  for (u32 i = 0; i < m_iMaxFileTypes; ++i) {
    if (m_ppEvaluators[i] == pEvaluator) {
      return i;
    }
  }
  return m_iMaxFileTypes;
}

CNetFileEvaluator* CNetFileTransfer::GetEvaluatorByType(u32 type) const {
  for (u32 i = 0; i < m_iMaxFileTypes; ++i) {
    if (m_ppEvaluators[i] != nullptr && m_ppEvaluators[i]->m_iType == type) {
      return m_ppEvaluators[i];
    }
  }
  return nullptr;
}

// Slots.

bool CNetFileTransfer::IsActive(EStatus eStatus) {
  // These are the states that can still be cancelled. A sent, received or cancelled transfer is
  // over, but holds its slot until its handle is closed.
  return eStatus == STATUS_REQUESTING_SEND || eStatus == STATUS_SENDING || eStatus == STATUS_RECEIVING;
}

// The low bits pick the slot, and the comparison of the whole handle then rejects one left over
// from an earlier use of that slot. A free slot is rejected too, since it keeps its last handle.
CNetFileTransfer::TransferSlot* CNetFileTransfer::FindSlot(u32 handle) {
  const u32 index = handle & SLOT_INDEX_MASK;
  if (index >= m_iMaxTransfers) {
    return nullptr;
  }
  TransferSlot& slot = m_pTransfers[index];
  return slot.iHandle == handle && slot.eStatus != STATUS_UNKNOWN ? &slot : nullptr;
}

const CNetFileTransfer::TransferSlot* CNetFileTransfer::FindSlot(u32 handle) const {
  return const_cast<CNetFileTransfer*>(this)->FindSlot(handle);
}

CNetFileTransfer::TransferSlot* CNetFileTransfer::FindFreeSlot() {
  for (u32 i = 0; i < m_iMaxTransfers; ++i) {
    if (m_pTransfers[i].eStatus == STATUS_UNKNOWN) {
      return &m_pTransfers[i];
    }
  }
  return nullptr;
}

// STATUS_UNKNOWN as eStatus means a transfer in any state; it cannot be mistaken for a search for
// free slots, which are skipped.
CNetFileTransfer::TransferSlot* CNetFileTransfer::FindTransfer(u32 peer, u32 type, u32 name, EStatus eStatus) {
  for (u32 i = 0; i < m_iMaxTransfers; ++i) {
    TransferSlot& slot = m_pTransfers[i];
    if (slot.eStatus != STATUS_UNKNOWN && slot.iPeer == peer && slot.iType == type && slot.iName == name &&
        (eStatus == STATUS_UNKNOWN || slot.eStatus == eStatus)) {
      return &slot;
    }
  }
  return nullptr;
}

// Closes the transfers of one evaluator's type, or all of them when pEvaluator is null. Finished
// ones are closed without a cancel message, as CancelTransfer ignores them.
void CNetFileTransfer::CloseTransfers(const CNetFileEvaluator* pEvaluator, u32 reason) {
  for (u32 i = 0; i < m_iMaxTransfers; ++i) {
    const TransferSlot& slot = m_pTransfers[i];
    if (slot.eStatus != STATUS_UNKNOWN && (pEvaluator == nullptr || slot.iType == pEvaluator->m_iType)) {
      // Copied because the evaluator's callback may close the handle and take the slot again; the
      // old value then no longer matches, and the new transfer is not closed by mistake.
      // Cancelling before CloseHandle also makes the peer see this reason instead of
      // REASON_HANDLE_CLOSED.
      const u32 handle = slot.iHandle;
      CancelTransfer(handle, reason, true, false);
      CloseHandle(handle);
    }
  }
}

void CNetFileTransfer::TakeSlot(TransferSlot& slot) {
  // Adds one to the part above the index bits. Slot 3, for example, starts at 3 and is first used
  // as 3 + (1 << SLOT_INDEX_NUM_BITS). Overflow wraps around without touching the index.
  slot.iHandle += 1u << SLOT_INDEX_NUM_BITS;
  // A second step skips the value reserved for failure and still keeps the index bits.
  if (slot.iHandle == INVALID_HANDLE) {
    slot.iHandle += 1u << SLOT_INDEX_NUM_BITS;
  }
}

// Sending.

u32 CNetFileTransfer::SendFileTo(u32 peer, CNetFileRequest& request, const u8* pData) {
  if (!IsInitialized()) {
    SysWarning("CNetFileTransfer::SendFileTo - ERROR! CNetFileTransfer is not initialized!\n");
    return INVALID_HANDLE;
  }
  if (pData == nullptr) {
    SysWarning("CNetFileTransfer::SendFileTo - ERROR! invalid pointer to file buffer specified!\n");
    return INVALID_HANDLE;
  }
  if (m_pGamePeer->GetConnStatus() != CNetGamePeer::IN_GAME) {
    SysWarning("CNetFileTransfer::SendFileTo - ERROR! Not in a net game!\n");
    return INVALID_HANDLE;
  }
  const CNetGamePeer::CPeerInfo* pEntry = nullptr;
  if (!m_pGamePeer->FindPeerInfoByID(peer, pEntry)) {
    SysWarning("CNetFileTransfer::SendFileTo - ERROR! Peer %d is not in the game!\n", static_cast<int>(peer));
    return INVALID_HANDLE;
  }
  if (request.m_iFileSize == 0) {
    SysWarning("CNetFileTransfer::SendFileTo - ERROR! File size cannot be zero!\n");
    return INVALID_HANDLE;
  }
  // The sender needs an evaluator for the type as well, since it is told when the transfer
  // finishes or is cancelled.
  if (GetEvaluatorByType(request.m_iType) == nullptr) {
    SysWarning("CNetFileTransfer::SendFileTo - ERROR! Evaluator for file type '%s' not registered!\n",
               Name(request.m_iType));
    return INVALID_HANDLE;
  }
  // A completed send still counts here until its handle is closed, so the same file can go to the
  // same peer again only after CloseHandle.
  if (FindTransfer(peer, request.m_iType, request.m_iName, STATUS_SENDING) != nullptr ||
      FindTransfer(peer, request.m_iType, request.m_iName, STATUS_SENT) != nullptr) {
    SysWarning("CNetFileTransfer::SendFileTo - ERROR! File '%s' is already sent to or being sent to peer %d!\n",
               Name(request.m_iName), static_cast<int>(peer));
    return INVALID_HANDLE;
  }
  TransferSlot* pSlot = FindFreeSlot();
  if (pSlot == nullptr) {
    SysWarning("CNetFileTransfer::SendFileTo - ERROR! No available slots to send file '%s'!\n", Name(request.m_iName));
    return INVALID_HANDLE;
  }
  // Nothing below can refuse the call, so a slot is never left taken without its handle being
  // returned.
  TakeSlot(*pSlot);
  pSlot->iPeer = peer;
  pSlot->eStatus = STATUS_REQUESTING_SEND;
  pSlot->iType = request.m_iType;
  pSlot->iName = request.m_iName;
  pSlot->buffer.Init(pData, request.m_iFileSize);
  // The whole file counts as filled from the start; sending then moves the read position, and the
  // unread size is what remains to be sent.
  pSlot->buffer.AddFilledSize(request.m_iFileSize);
  // The limit is written back into the caller's request, so the peer is offered the same rate that
  // sets the pace here. At 64 kbit/s, if the limits allow it, a chunk takes 1024 * 8 / 64 = 128
  // ms.
  if (request.m_iBitrate < MIN_TARGET_BITRATE) {
    request.m_iBitrate = MIN_TARGET_BITRATE;
  } else if (request.m_iBitrate > MAX_TARGET_BITRATE) {
    request.m_iBitrate = MAX_TARGET_BITRATE;
  }
  // 1,024 bytes at rate kbit/s (125 bytes per ms at 1 kbit/s).
  pSlot->iTimePerChunk = BYTES_PER_CHUNK * 8 / request.m_iBitrate;

  CNetMsg_FileTransferRequest message;
  // Only the offer goes out now. Update sends no data while the slot is in STATUS_REQUESTING_SEND.
  message.m_request = request;
  m_pGamePeer->SendMessageTo(peer, &message, true);
  SysMessage("CNetFileTransfer::SendFileTo - Requesting to send file '%s' (type '%s') to peer %d\n",
             Name(request.m_iName), Name(request.m_iType), static_cast<int>(peer));
  return pSlot->iHandle;
}

// Has to be called regularly, as it is what sends the chunks. Each call sends at most one chunk
// per transfer, and pausing holds back new chunks without changing a transfer's state.
void CNetFileTransfer::Update() {
  if (!IsInitialized() || m_bPauseSending || m_pGamePeer->GetConnStatus() != CNetGamePeer::IN_GAME) {
    return;
  }
  for (u32 i = 0; i < m_iMaxTransfers; ++i) {
    TransferSlot& slot = m_pTransfers[i];
    // Equal counts mean that no chunk is waiting for its acknowledgement, so one is under way at a
    // time. The first goes at once; later ones also wait iTimePerChunk from the last send. With
    // 128 ms per chunk and an acknowledgement after 200 ms, the next waits the full 200 ms, so the
    // target rate is an upper limit.
    if (slot.eStatus == STATUS_SENDING && slot.iChunksSent == slot.iChunksAcked &&
        (slot.iChunksSent == 0 || NetTimeHasPassed(slot.iLastSendTime, slot.iTimePerChunk))) {
      SendChunk(slot);
    }
  }
}

// Splits the file into full chunks and a shorter last one: 2,500 bytes go out as 1,024, 1,024 and
// 452.
void CNetFileTransfer::SendChunk(TransferSlot& slot) {
  u32 size = slot.buffer.GetUnreadSize();
  if (size > BYTES_PER_CHUNK) {
    size = BYTES_PER_CHUNK;
  }
  // Counted before the message is filled in, so sequence numbers start at 1.
  ++slot.iChunksSent;
  CNetMsg_FileTransferChunk chunk;
  chunk.m_iType = slot.iType;
  chunk.m_iName = slot.iName;
  chunk.m_iSize = size;
  chunk.m_iSequence = slot.iChunksSent;
  // Points at the unread data, so the read position may advance only after the message has been
  // handed over.
  chunk.m_pData = slot.buffer.GetUnreadBuffer();
  m_pGamePeer->SendMessageTo(slot.iPeer, &chunk, true);
  slot.iLastSendTime = NetGetTime();
  slot.buffer.AdvanceReadPos(static_cast<int>(size));
  if (slot.buffer.GetUnreadSize() == 0) {
    // The send counts as finished once its last chunk is handed to the game peer, without waiting
    // for the acknowledgement. The state is set before the callback, so an evaluator that asks for
    // the status sees STATUS_SENT.
    slot.eStatus = STATUS_SENT;
    CNetFileEvaluator* pEvaluator = GetEvaluatorByType(slot.iType);
    if (pEvaluator != nullptr) {
      pEvaluator->OnTransferFinished(slot.iHandle, slot.iName);
    }
  }
}

// Handles.

CNetFileTransfer::EStatus CNetFileTransfer::GetTransferStatus(u32 handle, f32* pProgress) const {
  if (pProgress != nullptr) {
    *pProgress = 0.0f;
  }
  if (!IsInitialized()) {
    SysWarning("CNetFileTransfer::GetTransferStatus - ERROR! CNetFileTransfer is not initialized!\n");
    return STATUS_UNKNOWN;
  }
  const TransferSlot* pSlot = FindSlot(handle);
  if (pSlot == nullptr) {
    return STATUS_UNKNOWN;
  }
  if (pProgress != nullptr) {
    // A cancelled transfer keeps the progress it had reached. Its state no longer tells the
    // direction, but only a receiving slot has pBuffMem.
    const bool bReceiving =
        pSlot->eStatus == STATUS_RECEIVING || (pSlot->eStatus == STATUS_CANCELLED && pSlot->pBuffMem != nullptr);
    const bool bSending =
        pSlot->eStatus == STATUS_SENDING || (pSlot->eStatus == STATUS_CANCELLED && pSlot->pBuffMem == nullptr);
    // The full size is the allocated memory for a receiver and the filled size for a sender.
    // Receiving 3,072 of 8,192 bytes gives 0.375; having sent 2,048 of 4,096 gives 0.5. A send
    // still being requested stays at 0.
    const f32 size = static_cast<f32>(pSlot->pBuffMem != nullptr ? pSlot->iBuffMemSize : pSlot->buffer.GetFilledSize());
    if (pSlot->eStatus == STATUS_SENT || pSlot->eStatus == STATUS_RECEIVED) {
      *pProgress = 1.0f;
    } else if (bReceiving && size > 0.0f) {
      *pProgress = static_cast<f32>(pSlot->buffer.GetFilledSize()) / size;
    } else if (bSending && size > 0.0f) {
      *pProgress = static_cast<f32>(pSlot->buffer.m_iReadSize) / size;
    }
  }
  return pSlot->eStatus;
}

bool CNetFileTransfer::GetFileBuffer(u32 handle, CNetBuffer& out) const {
  if (!IsInitialized()) {
    SysWarning("CNetFileTransfer::GetFileBuffer - ERROR! CNetFileTransfer is not initialized!\n");
    return false;
  }
  const TransferSlot* pSlot = FindSlot(handle);
  if (pSlot == nullptr) {
    SysWarning("CNetFileTransfer::GetFileBuffer - ERROR! Invalid handle 0x%.8x specified!\n", handle);
    return false;
  }
  if (out.m_pConstBuffer != nullptr) {
    out.Close();
  }
  // The filled size is also given as the buffer's size, so a file still being received shows just
  // the bytes that have arrived so far.
  const u32 filled = pSlot->buffer.GetFilledSize();
  out.Init(pSlot->buffer.m_pConstBuffer, filled);
  out.AddFilledSize(filled);
  return true;
}

// Ends an active transfer but keeps its slot, so the status can still be read; the owner must call
// CloseHandle afterwards. Returns false for a transfer that is already over.
bool CNetFileTransfer::CancelTransfer(u32 handle, u32 reason, bool bNotifyPeer, bool bRemote) {
  if (!IsInitialized()) {
    SysWarning("CNetFileTransfer::CancelTransfer - ERROR! CNetFileTransfer is not initialized!\n");
    return false;
  }
  TransferSlot* pSlot = FindSlot(handle);
  if (pSlot == nullptr) {
    SysWarning("CNetFileTransfer::CancelTransfer - ERROR! Invalid handle 0x%.8x specified!\n", handle);
    return false;
  }
  if (!IsActive(pSlot->eStatus)) {
    return false;
  }
  if (bNotifyPeer) {
    SendCancel(*pSlot, reason);
  }
  // Set before the callback, so that an evaluator which closes the handle from OnTransferCancelled
  // does not start a second cancellation.
  pSlot->eStatus = STATUS_CANCELLED;
  CNetFileEvaluator* pEvaluator = GetEvaluatorByType(pSlot->iType);
  if (pEvaluator != nullptr) {
    pEvaluator->OnTransferCancelled(handle, pSlot->iName, reason, bRemote);
  }
  return true;
}

// Names the transfer by type and name, because handles are numbered separately on each console.
void CNetFileTransfer::SendCancel(const TransferSlot& slot, u32 reason) {
  CNetMsg_FileTransferCancel cancel;
  cancel.m_iType = slot.iType;
  cancel.m_iName = slot.iName;
  cancel.m_iReason = reason;
  m_pGamePeer->SendMessageTo(slot.iPeer, &cancel, true);
}

void CNetFileTransfer::CloseHandle(u32 handle) {
  if (!IsInitialized()) {
    SysWarning("CNetFileTransfer::CloseHandle - ERROR! CNetFileTransfer is not initialized!\n");
    return;
  }
  TransferSlot* pSlot = FindSlot(handle);
  if (pSlot == nullptr) {
    SysWarning("CNetFileTransfer::CloseHandle - WARNING! Invalid handle 0x%.8x specified!\n", handle);
    return;
  }
  if (IsActive(pSlot->eStatus)) {
    SysWarning("CNetFileTransfer::CloseHandle - WARNING! Transfer in progress when closing! Transfer cancelled!\n");
    CancelTransfer(handle, REASON_HANDLE_CLOSED, true, false);
    // The evaluator may have closed the handle itself, and even taken the slot again.
    if (pSlot->iHandle != handle) {
      return;
    }
  }
  // If the evaluator closed the handle during the cancellation but did not take the slot again,
  // the handle still matches; pBuffMem is then already null, so the memory is not freed twice.
  if (pSlot->pBuffMem != nullptr) {
    u8* pMemory = pSlot->pBuffMem;
    // Cleared before FreeFileBuffer is called, so that a nested CloseHandle from there does not
    // free the same memory again.
    pSlot->pBuffMem = nullptr;
    CNetFileEvaluator* pEvaluator = GetEvaluatorByType(pSlot->iType);
    // Holds because unregistering an evaluator first closes every transfer of its type.
    SysAssert(pEvaluator != nullptr, "CNetFileTransfer::CloseHandle - receiving memory without an evaluator!");
    pEvaluator->FreeFileBuffer(pSlot->iName, pMemory, pSlot->iBuffMemSize);
  }
  pSlot->Clear();
}
