// File transfer's messages from peers and its reactions to the game peer's events.
#include "NetFileTransfer/CNetFileEvaluator.h"
#include "NetFileTransfer/CNetFileTransfer.h"
#include "NetMessages/CNetFileTransferMessages.h"
#include "NetTransport/NetClock.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
const char* Name(u32 id) { return GetStringFromSysID(id); }
}  // namespace

// The message registry is shared by the whole process, so with several consoles in it this handler
// also hears messages meant for other game peers. Comparing the receiving peer with m_pGamePeer
// lets only this console's own messages through.
void CNetFileTransfer::OnMessageEvent(const CNetMsgRegistry::CMsgEvent& event) {
  if (IsInitialized() && &CNetGamePeer::Receiving() == m_pGamePeer) {
    HandleMessage(event.iSendingPeer, event.pMessage);
  }
}

// Routes by id alone, and the casts below trust that id to match the object's type. The range test
// needs the file transfer ids to be consecutive, with REQUEST first and CANCEL last.
void CNetFileTransfer::HandleMessage(u32 sender, const CNetMessage* pMessage) {
  const u32 id = pMessage->m_iMsgID;
  if (id < NETMSG_FILE_TRANSFER_REQUEST || id > NETMSG_FILE_TRANSFER_CANCEL || !IsInitialized()) {
    return;
  }
  // Only players of the game transfer files.
  if (sender == CNetGamePeer::INVALID_PEER_ID || sender == m_pGamePeer->GetLocalPeerID()) {
    SysWarning("CNetFileTransfer::HandleMessage - WARNING! Message %u from a console that is not a player, ignored!\n",
               id);
    return;
  }
  switch (id) {
    case NETMSG_FILE_TRANSFER_REQUEST:
      ProcessRequest(sender, static_cast<const CNetMsg_FileTransferRequest*>(pMessage));
      break;
    case NETMSG_FILE_TRANSFER_RESPONSE:
      ProcessResponse(sender, static_cast<const CNetMsg_FileTransferResponse*>(pMessage));
      break;
    case NETMSG_FILE_TRANSFER_CHUNK:
      ProcessChunk(sender, static_cast<const CNetMsg_FileTransferChunk*>(pMessage));
      break;
    case NETMSG_FILE_TRANSFER_CHUNK_ACK:
      ProcessChunkAck(sender, static_cast<const CNetMsg_FileTransferChunkAck*>(pMessage));
      break;
    // The range test above leaves only CANCEL for this branch. A new id placed inside the range
    // needs its own case, or it would be cast to a cancel message.
    default:
      ProcessCancel(sender, static_cast<const CNetMsg_FileTransferCancel*>(pMessage));
      break;
  }
}

// Each request gets one response, accepted or not. The checks run from slot to evaluator to size,
// then the evaluator decides, and memory is allocated last so that no refusal leaves a buffer to
// give back.
void CNetFileTransfer::ProcessRequest(u32 sender, const CNetMsg_FileTransferRequest* pMessage) {
  SysMessage("CNetFileTransfer::HandleMessage - handled msg: NETMSG_FILE_TRANSFER_REQUEST\n");
  const CNetFileRequest& request = pMessage->m_request;
  CNetMsg_FileTransferResponse response;
  response.m_iType = request.m_iType;
  response.m_iName = request.m_iName;
  response.m_bAccepted = false;
  response.m_iReason = 0;
  TransferSlot* pSlot = FindFreeSlot();
  CNetFileEvaluator* pEvaluator = GetEvaluatorByType(request.m_iType);
  u8* pMemory = nullptr;
  if (pSlot == nullptr) {
    SysWarning(
        "CNetFileTransfer::HandleMessage - WARNING! Refused file transfer of file '%s' (type '%s') from peer %d "
        "because "
        "no slots were available!\n",
        Name(request.m_iName), Name(request.m_iType), static_cast<int>(sender));
    response.m_iReason = REASON_NO_SLOTS;
  } else if (pEvaluator == nullptr) {
    SysWarning(
        "CNetFileTransfer::HandleMessage - WARNING! Refused file transfer of file '%s' (type '%s') from peer %d "
        "because "
        "no evaluator for the type was registered!\n",
        Name(request.m_iName), Name(request.m_iType), static_cast<int>(sender));
    response.m_iReason = REASON_NO_EVALUATOR;
  } else if (request.m_iFileSize == 0 || request.m_iFileSize > pEvaluator->m_iMaxFileSize) {
    SysWarning(
        "CNetFileTransfer::HandleMessage - WARNING! Refused file '%s' (type '%s') of %u bytes from peer %d: the type "
        "allows 1 to %u bytes!\n",
        Name(request.m_iName), Name(request.m_iType), request.m_iFileSize, static_cast<int>(sender),
        pEvaluator->m_iMaxFileSize);
    response.m_iReason = REASON_FILE_TOO_LARGE;
  } else {
    // Stays 0 if the evaluator declines without giving a reason.
    u32 reason = 0;
    response.m_bAccepted = pEvaluator->ValidateTransferRequest(sender, request, reason);
    response.m_iReason = reason;
    if (response.m_bAccepted) {
      // Allocating before the response goes out lets a failed allocation still turn the acceptance
      // into a refusal.
      pMemory = pEvaluator->AllocateFileBuffer(request.m_iName, request.m_iFileSize);
      if (pMemory == nullptr) {
        SysWarning("CNetFileTransfer::HandleMessage - WARNING! Failed to allocate %d bytes for file buffer!\n",
                   static_cast<int>(request.m_iFileSize));
        response.m_bAccepted = false;
        response.m_iReason = REASON_NO_MEMORY;
      }
    }
  }
  m_pGamePeer->SendMessageTo(sender, &response, true);
  // Nothing has been written to the slot yet, so after a refusal it is simply still free.
  if (!response.m_bAccepted) {
    return;
  }
  pSlot->iBuffMemSize = request.m_iFileSize;
  pSlot->pBuffMem = pMemory;
  pSlot->iPeer = sender;
  // Gives the slot its new handle, which the evaluator is handed below.
  TakeSlot(*pSlot);
  pSlot->eStatus = STATUS_RECEIVING;
  pSlot->iStartTime = NetGetTime();
  pSlot->iLastSendTime = 0;
  pSlot->iName = request.m_iName;
  pSlot->iType = request.m_iType;
  // Only the sending side paces chunks, so a receiving slot has no interval.
  pSlot->iTimePerChunk = 0;
  pSlot->buffer.Init(pMemory, request.m_iFileSize);
  // Called last, so an evaluator that queries the handle from this callback finds the slot
  // completely filled in.
  pEvaluator->OnTransferStarted(pSlot->iHandle, pSlot->iName, STATUS_RECEIVING);
}

// Messages carry no handle, since handles belong to one console. The offer is found by peer, type,
// name and status instead, so a second response to the same offer no longer matches once the first
// has moved it on.
void CNetFileTransfer::ProcessResponse(u32 sender, const CNetMsg_FileTransferResponse* pMessage) {
  SysMessage("CNetFileTransfer::HandleMessage - handled msg: NETMSG_FILE_TRANSFER_RESPONSE\n");
  TransferSlot* pSlot = FindTransfer(sender, pMessage->m_iType, pMessage->m_iName, STATUS_REQUESTING_SEND);
  if (pSlot == nullptr) {
    SysWarning("CNetFileTransfer::HandleMessage - WARNING! Received unexpected response from peer %d!\n",
               static_cast<int>(sender));
    return;
  }
  if (!pMessage->m_bAccepted) {
    SysWarning("CNetFileTransfer::HandleMessge - WARNING! File '%s' (type '%s') was declined by peer %d! Reason: %s\n",
               Name(pSlot->iName), Name(pSlot->iType), static_cast<int>(sender), Name(pMessage->m_iReason));
    // The peer declined the file itself, so it is not sent a cancel in return.
    CancelTransfer(pSlot->iHandle, pMessage->m_iReason, false, true);
    return;
  }
  // From this status on, Update sends the chunks. The start time is taken again here, so it counts
  // from the acceptance and not from the offer.
  pSlot->eStatus = STATUS_SENDING;
  pSlot->iLastSendTime = 0;
  pSlot->iStartTime = NetGetTime();
  CNetFileEvaluator* pEvaluator = GetEvaluatorByType(pSlot->iType);
  if (pEvaluator != nullptr) {
    pEvaluator->OnTransferStarted(pSlot->iHandle, pSlot->iName, STATUS_SENDING);
  }
}

// Appends the chunk to the receiving buffer, acknowledges it and finishes the transfer once all
// bytes are there. For a file of 2,500 bytes the chunks are 1,024, 1,024 and 452; after two of
// them 452 bytes are free, so a third chunk of 1,024 would be dropped. Comparing with the free
// space avoids a sum that a huge size could overflow.
void CNetFileTransfer::ProcessChunk(u32 sender, const CNetMsg_FileTransferChunk* pMessage) {
  TransferSlot* pSlot = FindTransfer(sender, pMessage->m_iType, pMessage->m_iName, STATUS_RECEIVING);
  if (pSlot == nullptr) {
    SysWarning("CNetFileTransfer::HandleMessage - WARNING! Received unexpected chunk of file from peer %d!\n",
               static_cast<int>(sender));
    return;
  }
  // A chunk past the end of the offered size is not the offered file: it is not taken.
  if (pMessage->m_iSize > pSlot->iBuffMemSize - pSlot->buffer.GetFilledSize()) {
    SysWarning(
        "CNetFileTransfer::HandleMessage - WARNING! Chunk of %u bytes from peer %d overruns file '%s', dropped!\n",
        pMessage->m_iSize, static_cast<int>(sender), Name(pSlot->iName));
    // A dropped chunk changes neither the buffer nor the status, and no ack is sent for it.
    return;
  }
  pSlot->buffer.Write(pMessage->m_pData, pMessage->m_iSize);
  CNetMsg_FileTransferChunkAck ack;
  ack.m_iType = pSlot->iType;
  ack.m_iName = pSlot->iName;
  ack.m_iChunkSequence = pMessage->m_iSequence;
  // Sent before the evaluator hears of the end, because its callback may close the handle and free
  // the slot.
  m_pGamePeer->SendMessageTo(sender, &ack, true);
  // Equality is enough, as overrunning chunks were turned away above. An offer of 0 bytes is
  // refused in ProcessRequest, so a transfer cannot complete without data.
  if (pSlot->buffer.GetFilledSize() == pSlot->iBuffMemSize) {
    // Set before the callback, so the evaluator already sees a received file. The slot and its
    // memory stay taken until the handle is closed.
    pSlot->eStatus = STATUS_RECEIVED;
    CNetFileEvaluator* pEvaluator = GetEvaluatorByType(pSlot->iType);
    if (pEvaluator != nullptr) {
      pEvaluator->OnTransferFinished(pSlot->iHandle, pSlot->iName);
    }
  }
}

// Counts the ack, which lets Update send the next chunk. With one chunk in flight, iChunksSent is
// either equal to iChunksAcked or one more: 3 sent and 2 acknowledged becomes 3 and 3, and a
// further ack is then refused.
void CNetFileTransfer::ProcessChunkAck(u32 sender, const CNetMsg_FileTransferChunkAck* pMessage) {
  TransferSlot* pSlot = FindTransfer(sender, pMessage->m_iType, pMessage->m_iName, STATUS_SENDING);
  // Only the chunk in flight can be acknowledged.
  if (pSlot == nullptr || pSlot->iChunksAcked == pSlot->iChunksSent) {
    SysWarning("CNetFileTransfer::HandleMessage - ERROR! Received unexpected ack from peer %d!\n",
               static_cast<int>(sender));
    return;
  }
  ++pSlot->iChunksAcked;
}

void CNetFileTransfer::ProcessCancel(u32 sender, const CNetMsg_FileTransferCancel* pMessage) {
  SysMessage("CNetFileTransfer::HandleMessage - handled msg: NETMSG_FILE_TRANSFER_CANCEL\n");
  // STATUS_UNKNOWN matches any status here, because a cancel can reach an offer, a sending or a
  // receiving transfer.
  TransferSlot* pSlot = FindTransfer(sender, pMessage->m_iType, pMessage->m_iName, STATUS_UNKNOWN);
  if (pSlot != nullptr) {
    // The peer is not notified, or the two consoles would answer each other's cancels.
    CancelTransfer(pSlot->iHandle, pMessage->m_iReason, false, true);
  }
}

// Events.

void CNetFileTransfer::CancelActive(u32 peer, u32 reason, bool bRemote) {
  // Cancels without telling the peers. The slots are not freed here; their owners still have to
  // close the handles.
  for (u32 i = 0; i < m_iMaxTransfers; ++i) {
    const TransferSlot& slot = m_pTransfers[i];
    if (IsActive(slot.eStatus) && (peer == CNetGamePeer::INVALID_PEER_ID || slot.iPeer == peer)) {
      CancelTransfer(slot.iHandle, reason, false, bRemote);
    }
  }
}

void CNetFileTransfer::OnConnectionEvent(const CNetGamePeer::CConnectionEvent& event) {
  if (event.m_eType == CNetGamePeer::EVENT_DISCONNECTED && IsInitialized()) {
    CancelActive(CNetGamePeer::INVALID_PEER_ID, REASON_DISCONNECTED, false);
    // A pause set during the old game must not hold back transfers in the next one.
    m_bPauseSending = false;
  }
}

void CNetFileTransfer::OnPlayerEvent(const CNetGamePeer::CPlayerEvent& event) {
  if (event.m_eType == CNetGamePeer::EVENT_PLAYER_LEFT && IsInitialized()) {
    CancelActive(event.m_iID, REASON_PLAYER_LEFT, true);
  }
}

void CNetFileTransfer::OnHostMigrationEvent(const CNetGamePeer::CHostMigrationEvent& event) {
  if (!IsInitialized()) {
    return;
  }
  if (event.m_eType == CNetGamePeer::EVENT_MIGRATION_STARTED) {
    SysMessage(
        "CNetFileTransfer::OnHostMigrationEvent - Migration started.  The following transfers are being cancelled:\n");
    // Logged before the cancelling, since afterwards no slot would count as active.
    for (u32 i = 0; i < m_iMaxTransfers; ++i) {
      const TransferSlot& slot = m_pTransfers[i];
      if (IsActive(slot.eStatus)) {
        SysMessage("\t'%s' (type '%s') %s peer %d\n", Name(slot.iName), Name(slot.iType),
                   slot.eStatus == STATUS_RECEIVING ? "from" : "to", static_cast<int>(slot.iPeer));
      }
    }
    CancelActive(CNetGamePeer::INVALID_PEER_ID, REASON_HOST_MIGRATION, true);
    return;
  }
  // On a client, the console that had the old id is now known by the host's id. Slots still taken,
  // such as finished ones, are renamed so that iPeer keeps naming the same console.
  if (!m_pGamePeer->IsHost()) {
    for (u32 i = 0; i < m_iMaxTransfers; ++i) {
      if (m_pTransfers[i].eStatus != STATUS_UNKNOWN && m_pTransfers[i].iPeer == event.m_iOldID) {
        m_pTransfers[i].iPeer = CNetGamePeer::HOST_PEER_ID;
      }
    }
  }
}
