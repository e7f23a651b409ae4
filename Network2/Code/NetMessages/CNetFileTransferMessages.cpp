/*
 * Turns the file transfer messages into bytes and back, and registers their types under their ids
 * during static initialisation. Each CreateFromBuffer reads the fields in the order its
 * WriteToBuffer puts them, so the two must change together. A read ends in ReadWhole, which
 * refuses both missing and surplus bytes. Fields may already be overwritten when a read returns
 * false, so a message counts only after true.
 */
#include "NetMessages/CNetFileTransferMessages.h"

#include "NetMessages/CNetMsgRegistry.h"
#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"

namespace {
// Read without error and nothing left over.
bool ReadWhole(const CNetBuffer& buffer) { return !buffer.m_bReadError && buffer.GetUnreadSize() == 0; }

struct CNetFileTransferMessagesRegistration {
  CNetFileTransferMessagesRegistration() {
    // The results are joined with &=, which does not stop at a failure, so every type is still
    // registered and one assertion covers them all.
    bool ok = true;
    ok &= NetRegisterMessage<CNetMsg_FileTransferRequest>(NETMSG_FILE_TRANSFER_REQUEST);
    ok &= NetRegisterMessage<CNetMsg_FileTransferResponse>(NETMSG_FILE_TRANSFER_RESPONSE);
    ok &= NetRegisterMessage<CNetMsg_FileTransferChunk>(NETMSG_FILE_TRANSFER_CHUNK);
    ok &= NetRegisterMessage<CNetMsg_FileTransferChunkAck>(NETMSG_FILE_TRANSFER_CHUNK_ACK);
    ok &= NetRegisterMessage<CNetMsg_FileTransferCancel>(NETMSG_FILE_TRANSFER_CANCEL);
    SysAssert(ok, "CNetFileTransferMessages - a file transfer message id is already registered!");
  }
};

const CNetFileTransferMessagesRegistration s_registration;
}  // namespace

// 24

bool CNetMsg_FileTransferRequest::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID >> m_request;
  return ReadWhole(buffer);
}

bool CNetMsg_FileTransferRequest::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_request;
  return !buffer.m_bWriteError;
}

// 25

bool CNetMsg_FileTransferResponse::CreateFromBuffer(CNetBuffer& buffer) {
  u8 accepted = 0;
  buffer >> m_iMsgID >> m_iType >> m_iName >> accepted >> m_iReason;
  m_bAccepted = accepted != 0;
  // A flag byte of 2 would already have set m_bAccepted, but the message is refused here.
  return ReadWhole(buffer) && accepted <= 1;
}

bool CNetMsg_FileTransferResponse::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iType << m_iName << m_bAccepted << m_iReason;
  return !buffer.m_bWriteError;
}

// 26

bool CNetMsg_FileTransferChunk::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID >> m_iType >> m_iName >> m_iSize >> m_iSequence;
  m_pData = nullptr;
  // The stated size must be exactly what is left: 1000 stated with 900 bytes behind it is refused.
  // The size is zeroed to agree with the null data pointer.
  if (buffer.m_bReadError || m_iSize == 0 || m_iSize > MAX_DATA_SIZE || m_iSize != buffer.GetUnreadSize()) {
    m_iSize = 0;
    return false;
  }
  m_pData = buffer.GetUnreadBuffer();
  // Steps over the data, which is not copied, so that ReadWhole finds nothing unread.
  buffer.AdvanceReadPos(static_cast<int>(m_iSize));
  return ReadWhole(buffer);
}

bool CNetMsg_FileTransferChunk::WriteToBuffer(CNetBuffer& buffer) const {
  SysAssert(m_iSize <= MAX_DATA_SIZE && (m_pData != nullptr || m_iSize == 0),
            "CNetMsg_FileTransferChunk - a chunk of %u bytes cannot be sent!", m_iSize);
  buffer << m_iMsgID << m_iType << m_iName << m_iSize << m_iSequence;
  if (m_iSize != 0) {
    buffer.Write(m_pData, m_iSize);
  }
  return !buffer.m_bWriteError;
}

// 27

bool CNetMsg_FileTransferChunkAck::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID >> m_iType >> m_iName >> m_iChunkSequence;
  return ReadWhole(buffer);
}

bool CNetMsg_FileTransferChunkAck::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iType << m_iName << m_iChunkSequence;
  return !buffer.m_bWriteError;
}

// 28

bool CNetMsg_FileTransferCancel::CreateFromBuffer(CNetBuffer& buffer) {
  buffer >> m_iMsgID >> m_iType >> m_iName >> m_iReason;
  return ReadWhole(buffer);
}

bool CNetMsg_FileTransferCancel::WriteToBuffer(CNetBuffer& buffer) const {
  buffer << m_iMsgID << m_iType << m_iName << m_iReason;
  return !buffer.m_bWriteError;
}
