/*
 * Writes and reads a file offer; both directions must keep the same field order, and failure shows
 * in the buffer's error flags.
 */
#include "NetFileTransfer/CNetFileRequest.h"

#include "NetTransport/CNetBuffer.h"

bool CNetFileRequest::Serialize(CNetBuffer& buffer) const {
  buffer << m_iType << m_iName << m_iBitrate << m_iFileSize;
  return !buffer.m_bWriteError;
}

bool CNetFileRequest::Deserialize(CNetBuffer& buffer) {
  buffer >> m_iType >> m_iName >> m_iBitrate >> m_iFileSize;
  return !buffer.m_bReadError;
}
