// Tables in a CNetBuffer: the byte count, the pad to a word boundary and the image.
#include <cstring>

#include "NetTransport/CNetBuffer.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"
#include "Table/TableImage.h"

namespace {
// Bytes from the address to the next 4-byte boundary.
u32 PadAt(const u8* p) { return static_cast<u32>((4 - (reinterpret_cast<uintptr_t>(p) & 3)) & 3); }
}  // namespace

// The image goes in past the filled bytes first, and its count and the new filled size follow once
// it fits, so a failed image leaves the filled size where it was and sets the write flag. An empty
// table is a zero count with no image.
CNetBuffer& CNetBuffer::operator<<(const CTable& table) {
  if (table.m_iNumItems == 0) {
    return *this << static_cast<u32>(0);
  }
  if (!m_bIsWritable || m_iBufferSize - m_iFilledSize < 4) {
    return *this << static_cast<u32>(0);  // reports and sets the write flag
  }
  const u32 w = m_iFilledSize;
  u8* afterCount = m_pBuffer + w + 4;
  const u32 pad = PadAt(afterCount);
  const u32 free = m_iBufferSize - w - 4;
  if (free < pad) {
    SysWarning("CNetBuffer::operator<< - ERROR! Could not open a memory stream with the amount of buffer!\n");
    m_bWriteError = 1;
    return *this;
  }
  // Whole words only: with 23 bytes free and a pad of 2, 21 remain and the image may use 20.
  const u32 room = (free - pad) & ~3u;
  u32 imageSize = 0;
  if (!WriteTableImage(table, afterCount + pad, room, imageSize)) {
    SysWarning("CNetBuffer::operator<< - ERROR! Could not write all of a table's contents to a buffer!\n");
    m_bWriteError = 1;
    return *this;
  }
  std::memset(afterCount, 0, pad);
  const u32 n = pad + imageSize;
  *this << n;
  AddFilledSize(n);
  return *this;
}

CNetBuffer& CNetBuffer::operator>>(CTable& table) {
  // Emptied first, so a read error or a zero count leaves an empty table, not the old items.
  table.DeleteAllItems();
  u32 n = 0;
  *this >> n;
  if (m_bReadError) {
    return *this;
  }
  if (n > GetUnreadSize()) {
    SysWarning(
        "CNetBuffer::operator>> - The data size specified for the table in the buffer is larger than unread data in "
        "buffer!\n");
    m_bReadError = 1;
    return *this;
  }
  if (n == 0) {
    return *this;
  }
  const u8* at = m_pConstBuffer + m_iReadSize;
  const u32 pad = PadAt(at);
  u32 used = 0;
  // The pad is tested first because n - pad is unsigned: n = 2 with a pad of 3 would wrap.
  if (pad >= n || !ReadTableImage(at + pad, (n - pad) & ~3u, table, used)) {
    SysWarning("CNetBuffer::operator>> - ERROR! Failed to open a table memory stream!\n");
    m_bReadError = 1;
  }
  // Moves past all n bytes even when the image was refused.
  AdvanceReadPos(static_cast<int>(n));
  return *this;
}
