// The serialisation cursor of the networking layer, over memory its caller owns: values are
// written big-endian, booleans as one byte, strings with their NUL and no length. An
// operation that does not fit sets a sticky error flag, reports, and changes nothing else,
// so a message runs all its field operations and checks one flag at the end.
#pragma once

#include "Console/Types.h"
#include "NetTransport/CSerializableObject.h"

class CTable;

class CNetBuffer {
 public:
  CNetBuffer();
  // Writable, empty.
  CNetBuffer(u8* pBuffer, u32 size);
  // Read-only; nothing is readable until AddFilledSize.
  CNetBuffer(const u8* pBuffer, u32 size);

  // Either kind: the buffer must have no memory yet.
  void Init(u8* pBuffer, u32 size);
  void Init(const u8* pBuffer, u32 size);
  // Both positions 0 and both flags clear; memory and capacity stay.
  void Clear();
  // Clear, then no memory.
  void Close();

  // Writing: a failed write sets m_bWriteError and writes nothing.
  bool Write(const u8* pData, u32 size);
  bool WriteString(const char* pString);
  CNetBuffer& operator<<(u32 value);
  CNetBuffer& operator<<(s32 value);
  CNetBuffer& operator<<(u16 value);
  CNetBuffer& operator<<(u8 value);
  CNetBuffer& operator<<(f32 value);
  CNetBuffer& operator<<(bool value);
  // The object's Serialize; false sets the write flag.
  CNetBuffer& operator<<(const CSerializableObject& object);
  // A byte count N, then 0 to 3 zero pad bytes up to a 4-byte boundary and the table's
  // binary stream image; N = 0 for a table without items.
  CNetBuffer& operator<<(const CTable& table);

  // The bytes to send.
  const u8* GetFilledBuffer() const { return m_pConstBuffer; }
  u32 GetFilledSize() const { return m_iFilledSize; }
  // Makes n more bytes readable after the caller copied them in (fatal past the capacity).
  void AddFilledSize(u32 n);

  // Reading: a failed read sets m_bReadError, leaves the target unchanged and does not move.
  bool Read(u8* pDest, u32 size);
  // Takes a NUL-terminated string of at most size bytes with its NUL.
  bool ReadString(char* pDest, u32 size);
  CNetBuffer& operator>>(u32& value);
  CNetBuffer& operator>>(s32& value);
  CNetBuffer& operator>>(u16& value);
  CNetBuffer& operator>>(u8& value);
  CNetBuffer& operator>>(f32& value);
  // Any non-zero byte is true.
  CNetBuffer& operator>>(bool& value);
  // The object's Deserialize; false sets the read flag.
  CNetBuffer& operator>>(CSerializableObject& object);
  // Empties the table, then reads an image written by operator<< through the checked
  // reader: a damaged or hostile image sets the read flag and leaves the table empty.
  CNetBuffer& operator>>(CTable& table);

  // Null when everything has been read.
  const u8* GetUnreadBuffer() const;
  u32 GetUnreadSize() const { return m_iFilledSize - m_iReadSize; }
  // Moves the read position by n, clamped to the readable data (clamping sets the read flag).
  void AdvanceReadPos(int n);
  // Read position 0; the flags stay.
  void ResetReadPos() { m_iReadSize = 0; }

  u8* m_pBuffer;             // null for a read-only buffer
  const u8* m_pConstBuffer;  // the memory, either kind
  u8 m_bIsWritable;
  u32 m_iBufferSize;
  u32 m_iFilledSize;  // the write position and the end of the readable data
  u32 m_iReadSize;    // the read position
  u8 m_bWriteError;
  u8 m_bReadError;

 private:
  // Room for n more bytes; otherwise the write flag and the overflow report.
  bool CanWriteValue(u32 n);
  // n more readable bytes; otherwise the read flag and the overflow report.
  bool CanReadValue(u32 n);
  void WriteBigEndian(u32 value, u32 n);
  u32 ReadBigEndian(u32 n);
};
