/*
 * Serves file calls from one heap buffer described by four pointers. When reading, the whole file
 * is loaded at open, so the data end and the buffer end coincide. When writing, m_pMrk starts at
 * the buffer's beginning and rises with the furthest byte written; the underlying file receives
 * the data only in Close.
 */
#include "System/File/MemoryFile.h"

#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/File/ItemSwap.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kWriteBufferSize = 0x400000;
const u32 kReadBufferAlign = 32;

// Whole items of size that fit in the bytes left.
u32 ItemsThatFit(u32 size, u32 count, size_t left) {
  if (size == 0) {
    return 0;
  }
  // With size 4, count 10 and 18 bytes left, 4 items fit.
  const u64 fit = left / size;
  return fit < count ? static_cast<u32>(fit) : count;
}

// A position may be moved outside the buffer (reads and writes then do nothing), so it is
// moved as a number.
u8* Moved(u8* p, s32 offset) { return reinterpret_cast<u8*>(reinterpret_cast<uintptr_t>(p) + offset); }
}  // namespace

CMemoryFile::CMemoryFile()
    : m_bIsOpen(false), m_bIsRead(false), m_pBuf(nullptr), m_pCur(nullptr), m_pMrk(nullptr), m_pEnd(nullptr) {}

CMemoryFile::~CMemoryFile() {
  if (m_bIsOpen) {
    Close();
  }
}

bool CMemoryFile::Open(const char* name, const char* mode) {
  SysAssert(!m_bIsOpen, "CMemoryFile::Open - %s: the file is already open\n", name);
  m_bIsRead = !(mode != nullptr && (mode[0] == 'w' || mode[0] == 'W'));
  if (!CFile::Open(name, mode)) {
    return false;
  }
  // Only the buffer is meant to come from this heap, so each branch pops right after allocating,
  // before the read that may return early.
  MemPushHeap(m_iTemporaryHeap);
  if (m_bIsRead) {
    const u32 length = CFile::GetLength();
    // An empty file opens successfully without a buffer: the pointers stay null, and reads return
    // 0.
    m_pBuf = length != 0 ? static_cast<u8*>(MemMallocAligned(length, kReadBufferAlign)) : nullptr;
    MemPopHeap();
    if (length != 0 && CFile::Read(m_pBuf, 1, length) != length) {
      FreeBuffer();
      CFile::Close();
      return false;
    }
    m_pCur = m_pBuf;
    m_pMrk = m_pEnd = m_pBuf + length;
  } else {
    m_pBuf = static_cast<u8*>(MemMalloc(kWriteBufferSize));
    MemPopHeap();
    m_pCur = m_pMrk = m_pBuf;
    m_pEnd = m_pBuf + kWriteBufferSize;
  }
  m_bIsOpen = true;
  return true;
}

bool CMemoryFile::Close() {
  SysAssert(m_bIsOpen, "CMemoryFile::Close - the file is not open\n");
  if (!m_bIsRead) {
    // Counts up to the furthest byte written, not to m_pCur, so seeking back before closing loses
    // nothing. A short write leaves only a trace; the result comes from CFile::Close.
    const u32 bytes = static_cast<u32>(m_pMrk - m_pBuf);
    if (CFile::Write(m_pBuf, 1, bytes) != bytes) {
      SysMessage("CMemoryFile::Close - Failed to write all the data!\n");
    }
  }
  FreeBuffer();
  m_bIsOpen = false;
  return CFile::Close();
}

void CMemoryFile::FreeBuffer() {
  MemFree(m_pBuf);
  m_pBuf = m_pCur = m_pMrk = m_pEnd = nullptr;
}

u32 CMemoryFile::Read(void* dest, u32 size, u32 count) {
  SysAssert(m_bIsOpen && m_bIsRead, "CMemoryFile::Read - the file is not open for reading\n");
  // Seek accepts any position, so the range is checked here before memory is touched.
  if (m_pCur < m_pBuf || m_pCur >= m_pMrk) {
    return 0;
  }
  const u32 items = ItemsThatFit(size, count, static_cast<size_t>(m_pMrk - m_pCur));
  std::memcpy(dest, m_pCur, static_cast<size_t>(items) * size);
  // A trailing part of an item stays unread: with 18 bytes and size 4 the position stops at 16,
  // and IsAtEOF remains false.
  m_pCur += static_cast<size_t>(items) * size;
  return items;
}

u32 CMemoryFile::ReadAndSwap(void* dest, u32 size, u32 count) {
  const u32 items = Read(dest, size, count);
  SwapItemsFromLittleEndian(dest, size, items);
  return items;
}

u32 CMemoryFile::Write(const void* src, u32 size, u32 count) {
  SysAssert(m_bIsOpen && !m_bIsRead, "CMemoryFile::Write - the file is not open for writing\n");
  if (m_pCur < m_pBuf || m_pCur >= m_pEnd) {
    return 0;
  }
  const size_t room = static_cast<size_t>(m_pEnd - m_pCur);
  const u64 wanted = static_cast<u64>(size) * count;
  // The cut is made at a byte, not at an item: with 6 bytes of room, two items of 4 store 6 bytes
  // and return 1.
  const size_t bytes = wanted < room ? static_cast<size_t>(wanted) : room;
  std::memcpy(m_pCur, src, bytes);
  m_pCur += bytes;
  // Overwriting earlier bytes leaves the length as it is.
  if (m_pCur > m_pMrk) {
    m_pMrk = m_pCur;
  }
  return size != 0 ? static_cast<u32>(bytes / size) : 0;
}

u32 CMemoryFile::Tell() { return static_cast<u32>(m_pCur - m_pBuf); }

bool CMemoryFile::Seek(s32 offset, int origin) {
  SysAssert(m_bIsOpen, "CMemoryFile::Seek - the file is not open\n");
  if (origin == 0) {
    m_pCur = Moved(m_pBuf, offset);
  } else if (origin == 1) {
    m_pCur = Moved(m_pCur, offset);
  } else if (origin == 2) {
    // Relative to the end of the data, which when writing is usually well before the end of the
    // buffer.
    m_pCur = Moved(m_pMrk, offset);
  }
  return true;
}

u32 CMemoryFile::GetLength() { return static_cast<u32>(m_pMrk - m_pBuf); }

bool CMemoryFile::IsAtEOF() { return m_pCur >= m_pMrk; }
