// The messages of file transfer, ids 24 to 28. Every field is a big-endian u32 but the
// response's accepted flag (one byte, 0 or 1). A message reads only when it is exactly its
// size: short, long or out-of-range messages do not read.
#pragma once

#include "Console/Types.h"
#include "NetFileTransfer/CNetFileRequest.h"
#include "NetMessages/CNetMessage.h"

enum ENetFileTransferMessageID : u32 {
  NETMSG_FILE_TRANSFER_REQUEST = 24,
  NETMSG_FILE_TRANSFER_RESPONSE = 25,
  NETMSG_FILE_TRANSFER_CHUNK = 26,
  NETMSG_FILE_TRANSFER_CHUNK_ACK = 27,
  NETMSG_FILE_TRANSFER_CANCEL = 28,
};

// 24: the request (type, name, bit rate, file size).
class CNetMsg_FileTransferRequest : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_FileTransferRequest)
  CNetMsg_FileTransferRequest() : CNetMessage(NETMSG_FILE_TRANSFER_REQUEST) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  CNetFileRequest m_request;
};

// 25: type; name; accepted (1 byte); reason.
class CNetMsg_FileTransferResponse : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_FileTransferResponse)
  CNetMsg_FileTransferResponse()
      : CNetMessage(NETMSG_FILE_TRANSFER_RESPONSE), m_iType(0), m_iName(0), m_bAccepted(false), m_iReason(0) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  u32 m_iType;
  u32 m_iName;
  bool m_bAccepted;
  u32 m_iReason;
};

// 26: type; name; size; sequence; then exactly size bytes (1 to MAX_DATA_SIZE). A received
// chunk's data point into the packet.
class CNetMsg_FileTransferChunk : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_FileTransferChunk)
  static constexpr u32 MAX_DATA_SIZE = 1024;
  CNetMsg_FileTransferChunk()
      : CNetMessage(NETMSG_FILE_TRANSFER_CHUNK), m_pData(nullptr), m_iSize(0), m_iType(0), m_iName(0), m_iSequence(0) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  const u8* m_pData;
  u32 m_iSize;
  u32 m_iType;
  u32 m_iName;
  u32 m_iSequence;
};

// 27: type; name; sequence of the acknowledged chunk.
class CNetMsg_FileTransferChunkAck : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_FileTransferChunkAck)
  CNetMsg_FileTransferChunkAck()
      : CNetMessage(NETMSG_FILE_TRANSFER_CHUNK_ACK), m_iType(0), m_iName(0), m_iChunkSequence(0) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  u32 m_iType;
  u32 m_iName;
  u32 m_iChunkSequence;
};

// 28: type; name; reason.
class CNetMsg_FileTransferCancel : public CNetMessage {
  NET_MESSAGE_CLASS(CNetMsg_FileTransferCancel)
  CNetMsg_FileTransferCancel() : CNetMessage(NETMSG_FILE_TRANSFER_CANCEL), m_iType(0), m_iName(0), m_iReason(0) {}
  bool CreateFromBuffer(CNetBuffer& buffer) override;
  bool WriteToBuffer(CNetBuffer& buffer) const override;
  u32 m_iType;
  u32 m_iName;
  u32 m_iReason;
};
