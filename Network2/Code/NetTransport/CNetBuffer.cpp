/*
 * Reads and writes values at two positions in memory the buffer does not own. Writes append at the
 * filled size, and reads move the read position up towards it, so data can be read only once it
 * has been written or declared with AddFilledSize. The read position never passes the filled size,
 * nor the filled size the capacity, which is why the free and unread sizes can be plain unsigned
 * subtractions. Integers, floats and booleans share one pair of big-endian helpers.
 */
#include "NetTransport/CNetBuffer.h"

#include <cstring>

#include "System/Core/SysAssert.h"

CNetBuffer::CNetBuffer()
    : m_pBuffer(nullptr),
      m_pConstBuffer(nullptr),
      m_bIsWritable(0),
      m_iBufferSize(0),
      m_iFilledSize(0),
      m_iReadSize(0),
      m_bWriteError(0),
      m_bReadError(0) {}

// The default constructor runs first and leaves m_pConstBuffer null, which the assertion in Init
// requires.
CNetBuffer::CNetBuffer(u8* pBuffer, u32 size) : CNetBuffer() { Init(pBuffer, size); }

CNetBuffer::CNetBuffer(const u8* pBuffer, u32 size) : CNetBuffer() { Init(pBuffer, size); }

void CNetBuffer::Init(u8* pBuffer, u32 size) {
  // A buffer that already has memory must go through Close first; Clear is not enough, as it keeps
  // the pointer.
  SysAssert(m_pConstBuffer == nullptr, "Buffer already initialized!");
  // The low two address bits must be 0: an address ending in 0x6 leaves 2 and fails.
  SysAssert((reinterpret_cast<uintptr_t>(pBuffer) & 3) == 0, "CNetBuffer - buffer is not 4-byte aligned!");
  Clear();
  m_pBuffer = pBuffer;
  m_pConstBuffer = pBuffer;
  m_bIsWritable = 1;
  m_iBufferSize = size;
}

void CNetBuffer::Init(const u8* pBuffer, u32 size) {
  SysAssert(m_pConstBuffer == nullptr, "Buffer already initialized!");
  SysAssert((reinterpret_cast<uintptr_t>(pBuffer) & 3) == 0, "CNetBuffer - buffer is not 4-byte aligned!");
  Clear();
  // Stays null so that the const memory cannot be written; reads go through m_pConstBuffer for
  // both kinds.
  m_pBuffer = nullptr;
  m_pConstBuffer = pBuffer;
  m_bIsWritable = 0;
  m_iBufferSize = size;
}

void CNetBuffer::Clear() {
  m_iFilledSize = 0;
  m_iReadSize = 0;
  m_bWriteError = 0;
  m_bReadError = 0;
}

void CNetBuffer::Close() {
  Clear();
  m_pBuffer = nullptr;
  m_pConstBuffer = nullptr;
  m_bIsWritable = 0;
  m_iBufferSize = 0;
}

bool CNetBuffer::Write(const u8* pData, u32 size) {
  if (!m_bIsWritable) {
    SysWarning("CNetBuffer::Write - Error: Trying to write to a const buffer.\n");
    m_bWriteError = 1;
    return false;
  }
  const u32 free = m_iBufferSize - m_iFilledSize;
  if (size > free) {
    SysWarning(
        "CNetBuffer::Write - Error: Not enough free space in the buffer to write data, data is %d, buffer is %d.\n",
        static_cast<int>(size), static_cast<int>(free));
    m_bWriteError = 1;
    return false;
  }
  // memcpy must not be given a null pointer even for 0 bytes, so an empty write skips it and still
  // succeeds.
  if (size != 0) {
    std::memcpy(m_pBuffer + m_iFilledSize, pData, size);
  }
  m_iFilledSize += size;
  return true;
}

bool CNetBuffer::WriteString(const char* pString) {
  if (!m_bIsWritable) {
    SysWarning("CNetBuffer::WriteString - Error: Trying to write to a const buffer.\n");
    m_bWriteError = 1;
    return false;
  }
  if (pString == nullptr) {
    SysWarning("CNetBuffer::WriteString - NULL source string!\n");
    m_bWriteError = 1;
    return false;
  }
  // Counts the NUL, so "abc" needs 4 free bytes. The length stays a size_t until it has passed the
  // capacity check, so a huge one cannot be cut down to a small u32 first.
  const size_t bytes = std::strlen(pString) + 1;
  if (bytes > m_iBufferSize - m_iFilledSize) {
    SysWarning("CNetBuffer::WriteString - buffer overflow!\n");
    m_bWriteError = 1;
    return false;
  }
  std::memcpy(m_pBuffer + m_iFilledSize, pString, bytes);
  m_iFilledSize += static_cast<u32>(bytes);
  return true;
}

bool CNetBuffer::CanWriteValue(u32 n) {
  if (!m_bIsWritable) {
    SysWarning("CNetBuffer::operator<< - Error: Trying to write to a const buffer.\n");
    m_bWriteError = 1;
    return false;
  }
  if (n > m_iBufferSize - m_iFilledSize) {
    SysWarning("CNetBuffer::operator<< - buffer overflow!\n");
    m_bWriteError = 1;
    return false;
  }
  return true;
}

// Writes the n low bytes of the value, highest first. For 0x1234 and n = 2, the shifts are 8 and
// 0, giving the bytes 0x12 and 0x34. The order does not depend on the machine's own. Nothing is
// written unless all n bytes fit.
void CNetBuffer::WriteBigEndian(u32 value, u32 n) {
  if (!CanWriteValue(n)) {
    return;
  }
  for (u32 i = 0; i < n; ++i) {
    m_pBuffer[m_iFilledSize + i] = static_cast<u8>(value >> (8 * (n - 1 - i)));
  }
  m_iFilledSize += n;
}

CNetBuffer& CNetBuffer::operator<<(u32 value) {
  WriteBigEndian(value, 4);
  return *this;
}

CNetBuffer& CNetBuffer::operator<<(s32 value) {
  WriteBigEndian(static_cast<u32>(value), 4);
  return *this;
}

CNetBuffer& CNetBuffer::operator<<(u16 value) {
  WriteBigEndian(value, 2);
  return *this;
}

CNetBuffer& CNetBuffer::operator<<(u8 value) {
  WriteBigEndian(value, 1);
  return *this;
}

CNetBuffer& CNetBuffer::operator<<(f32 value) {
  u32 bits = 0;
  // Copies the bit pattern rather than converting the number, so 1.0f goes out as 0x3F800000.
  std::memcpy(&bits, &value, sizeof(bits));
  WriteBigEndian(bits, 4);
  return *this;
}

CNetBuffer& CNetBuffer::operator<<(bool value) {
  WriteBigEndian(value ? 1u : 0u, 1);
  return *this;
}

CNetBuffer& CNetBuffer::operator<<(const CSerializableObject& object) {
  // A false result only sets the flag; the filled size is not wound back here.
  if (!object.Serialize(*this)) {
    m_bWriteError = 1;
  }
  return *this;
}

void CNetBuffer::AddFilledSize(u32 n) {
  SysAssert(n <= m_iBufferSize - m_iFilledSize, "Buffer Overflow");
  m_iFilledSize += n;
}

bool CNetBuffer::Read(u8* pDest, u32 size) {
  const u32 unread = GetUnreadSize();
  if (size > unread) {
    SysWarning("CNetBuffer::Read - Not enough unread space in the buffer to write data, data is %d, buffer is %d.\n",
               static_cast<int>(size), static_cast<int>(unread));
    m_bReadError = 1;
    return false;
  }
  if (size != 0) {
    std::memcpy(pDest, m_pConstBuffer + m_iReadSize, size);
  }
  m_iReadSize += size;
  return true;
}

bool CNetBuffer::ReadString(char* pDest, u32 size) {
  const u32 unread = GetUnreadSize();
  if (unread == 0) {
    SysWarning("CNetBuffer::ReadString - Read position is at the end of the buffer!\n");
    m_bReadError = 1;
    return false;
  }
  const u8* pStart = m_pConstBuffer + m_iReadSize;
  // The search is limited to the unread bytes, so a string without its NUL cannot lead the read
  // past the filled data.
  const void* pNul = std::memchr(pStart, 0, unread);
  if (pNul == nullptr) {
    SysWarning("CNetBuffer::ReadString - Read position is not at a null-terminated string!\n");
    m_bReadError = 1;
    return false;
  }
  const u32 bytes = static_cast<u32>(static_cast<const u8*>(pNul) - pStart) + 1;
  // The count includes the NUL, so "abc" needs a target of 4 bytes. If the target is too small,
  // nothing is copied, not even a shortened string, and the read position stays before the string.
  if (bytes > size) {
    SysWarning("CNetBuffer::ReadString - buffer provided is not large enough to accomodate the string in buffer!\n");
    m_bReadError = 1;
    return false;
  }
  std::memcpy(pDest, pStart, bytes);
  m_iReadSize += bytes;
  return true;
}

bool CNetBuffer::CanReadValue(u32 n) {
  if (n > GetUnreadSize()) {
    SysWarning("CNetBuffer::operator>> - buffer overflow!\n");
    m_bReadError = 1;
    return false;
  }
  return true;
}

// Has no bounds check of its own: callers must have had true from CanReadValue(n). Each step
// shifts the earlier bytes up, so 0x12 and 0x34 become 0x1234.
u32 CNetBuffer::ReadBigEndian(u32 n) {
  u32 value = 0;
  for (u32 i = 0; i < n; ++i) {
    value = (value << 8) | m_pConstBuffer[m_iReadSize + i];
  }
  m_iReadSize += n;
  return value;
}

CNetBuffer& CNetBuffer::operator>>(u32& value) {
  // When too few bytes are left, the caller's variable keeps its old value, so it should be
  // initialised or the read flag checked before use.
  if (CanReadValue(4)) {
    value = ReadBigEndian(4);
  }
  return *this;
}

CNetBuffer& CNetBuffer::operator>>(s32& value) {
  if (CanReadValue(4)) {
    value = static_cast<s32>(ReadBigEndian(4));
  }
  return *this;
}

CNetBuffer& CNetBuffer::operator>>(u16& value) {
  if (CanReadValue(2)) {
    value = static_cast<u16>(ReadBigEndian(2));
  }
  return *this;
}

CNetBuffer& CNetBuffer::operator>>(u8& value) {
  if (CanReadValue(1)) {
    value = static_cast<u8>(ReadBigEndian(1));
  }
  return *this;
}

CNetBuffer& CNetBuffer::operator>>(f32& value) {
  if (CanReadValue(4)) {
    const u32 bits = ReadBigEndian(4);
    std::memcpy(&value, &bits, sizeof(value));
  }
  return *this;
}

CNetBuffer& CNetBuffer::operator>>(bool& value) {
  if (CanReadValue(1)) {
    value = ReadBigEndian(1) != 0;
  }
  return *this;
}

CNetBuffer& CNetBuffer::operator>>(CSerializableObject& object) {
  if (!object.Deserialize(*this)) {
    m_bReadError = 1;
  }
  return *this;
}

const u8* CNetBuffer::GetUnreadBuffer() const {
  return m_iReadSize < m_iFilledSize ? m_pConstBuffer + m_iReadSize : nullptr;
}

void CNetBuffer::AdvanceReadPos(int n) {
  // Signed 64-bit arithmetic keeps a backward move from wrapping. With read position 4 and 10
  // bytes filled, n = -6 gives -2 and is clamped to 0, while n = 8 gives 12 and is clamped to 10.
  // Moving exactly to the end is not an error.
  const s64 position = static_cast<s64>(m_iReadSize) + n;
  if (position < 0) {
    SysWarning("CNetBuffer::AdvanceReadPos - Read buffer underrun!\n");
    m_iReadSize = 0;
    m_bReadError = 1;
  } else if (position > static_cast<s64>(m_iFilledSize)) {
    SysWarning("CNetBuffer::AdvanceReadPos - Read buffer overrun!\n");
    m_iReadSize = m_iFilledSize;
    m_bReadError = 1;
  } else {
    m_iReadSize = static_cast<u32>(position);
  }
}
