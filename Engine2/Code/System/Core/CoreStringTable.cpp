/*
 * Packs strings one after another into fixed-size buffers, each string ended by a NUL and the last
 * one followed by a second NUL as end mark. When the next string does not fit, a new buffer is
 * started, up to the limit given to the constructor. Stored strings are not moved, so their
 * pointers hold until the table is destroyed. The walk relies on the end mark to pass from one
 * buffer to the next.
 */
#include "System/Core/CoreStringTable.h"

#include <cstring>

#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
const int g_iGlobalStringTableSize = 14336;
const int kDebugBufferSize = 65536;
const int kDebugNumBuffers = 1024;
// Without extra memory the debug table holds nothing.
const int kNoDebugBufferSize = 2;

// Rounds up: 1024 bytes give 1 and 1025 give 2.
int RoundUpToKilobytes(s64 bytes) { return static_cast<int>((bytes + 1023) / 1024); }
}  // namespace

CCoreStringTable* CCoreStringTable::g_pGlobalStringTable = nullptr;
CCoreStringTable* CCoreStringTable::g_pDebugStringTable = nullptr;

bool CCoreStringTable::Instantiate() {
  if (g_pGlobalStringTable == nullptr) {
    g_pGlobalStringTable = new CCoreStringTable(g_iGlobalStringTableSize, 1);
  }
  if (g_pDebugStringTable == nullptr) {
    // The heap stays pushed for the whole construction, so it covers the table object, its buffer
    // array and its first buffer.
    MemPushHeap(SYSID("HeapDebug"));
    if (g_cEngineConfig.m_bGotExtraMemory) {
      g_pDebugStringTable = new CCoreStringTable(kDebugBufferSize, kDebugNumBuffers);
    } else {
      g_pDebugStringTable = new CCoreStringTable(kNoDebugBufferSize, 1);
    }
    MemPopHeap();
  }
  return g_pGlobalStringTable != nullptr && g_pDebugStringTable != nullptr;
}

char* CCoreStringTable::AllocBuffer(int size) {
  char* buffer = static_cast<char*>(MemMalloc(static_cast<u32>(size)));
  SysAssert(buffer != nullptr, "CCoreStringTable - Unable to allocate a buffer of %d bytes!\n", size);
  // The first NUL makes a new buffer read as empty in GetNextString. Two bytes are written, hence
  // the constructor's minimum size of 2.
  buffer[0] = '\0';
  buffer[1] = '\0';
  return buffer;
}

CCoreStringTable::CCoreStringTable(int bufferSize, int numBuffers)
    : m_iBufferOffset(0),
      m_iBufferSize(bufferSize),
      m_iBufferNumber(0),
      m_iLastBuffer(numBuffers - 1),
      m_iNumStrings(0),
      m_iIteratorBufferOffset(0),
      m_iIteratorBufferNumber(0),
      m_aBuffers(nullptr) {
  SysAssert(bufferSize >= 2 && numBuffers > 0, "CCoreStringTable - Bad size %d x %d!\n", bufferSize,
            numBuffers);
  // There is a slot for each permitted buffer, but only the first is filled here; slots above
  // m_iBufferNumber must not be read.
  m_aBuffers = static_cast<char**>(MemMalloc(sizeof(char*) * numBuffers));
  SysAssert(m_aBuffers != nullptr, "CCoreStringTable - Unable to allocate the buffer array!\n");
  m_aBuffers[0] = AllocBuffer(bufferSize);
}

CCoreStringTable::~CCoreStringTable() {
  for (int i = 0; i <= m_iBufferNumber; ++i) {
    MemFree(m_aBuffers[i]);
  }
  MemFree(m_aBuffers);
}

// s needs no NUL, as exactly length bytes are copied. In a 2-byte table the longest permitted
// length works out at -1, so nothing is stored.
const char* CCoreStringTable::AddPString(const char* s, int length) {
  SysAssert(length >= 0, "CCoreStringTable::AddPString - Negative length %d!\n", length);
  // A string needs its NUL and the end mark, and one byte is kept spare.
  if (length == 0 || length > m_iBufferSize - 3) {
    return nullptr;
  }
  // With 16-byte buffers and offset 6, length 7 still fits (13 < 14): text in 6 to 12, NUL in 13,
  // end mark in 14. Length 8 starts a new buffer, and the rest of the old one stays unused.
  if (m_iBufferOffset + length >= m_iBufferSize - 2) {
    // Nothing has changed at this point, so a shorter string may still fit later.
    if (m_iBufferNumber == m_iLastBuffer) {
      return nullptr;
    }
    MemPushHeap(SYSID("HeapOverflow"));
    m_aBuffers[m_iBufferNumber + 1] = AllocBuffer(m_iBufferSize);
    MemPopHeap();
    ++m_iBufferNumber;
    m_iBufferOffset = 0;
  }
  char* copy = m_aBuffers[m_iBufferNumber] + m_iBufferOffset;
  std::memcpy(copy, s, static_cast<size_t>(length));
  copy[length] = '\0';
  copy[length + 1] = '\0';
  // Steps over the string's own NUL only and so stands on the end mark, which the next string
  // overwrites.
  m_iBufferOffset += length + 1;
  ++m_iNumStrings;
  return copy;
}

const char* CCoreStringTable::AddCString(const char* s) {
  return AddPString(s, static_cast<int>(std::strlen(s)));
}

bool CCoreStringTable::IsWithinTable(const char* p) const {
  for (int i = 0; i <= m_iBufferNumber; ++i) {
    if (p >= m_aBuffers[i] && p < m_aBuffers[i] + m_iBufferSize) {
      return true;
    }
  }
  return false;
}

const char* CCoreStringTable::GetFirstString(int* pLength) {
  m_iIteratorBufferNumber = 0;
  m_iIteratorBufferOffset = 0;
  return GetNextString(pLength);
}

// The position stays on the end mark after the last string, so a string added later is returned by
// the next call.
const char* CCoreStringTable::GetNextString(int* pLength) {
  const char* s = m_aBuffers[m_iIteratorBufferNumber] + m_iIteratorBufferOffset;
  // AddPString refuses length 0, so a NUL at the start of a string is taken as the buffer's end
  // mark.
  while (*s == '\0' && m_iIteratorBufferNumber < m_iBufferNumber) {
    ++m_iIteratorBufferNumber;
    m_iIteratorBufferOffset = 0;
    s = m_aBuffers[m_iIteratorBufferNumber];
  }
  if (*s == '\0') {
    return nullptr;
  }
  int length = static_cast<int>(std::strlen(s));
  m_iIteratorBufferOffset += length + 1;
  if (pLength != nullptr) {
    *pLength = length;
  }
  return s;
}

void CCoreStringTable::ShowTableStatistics(const char* title) const {
  // This is the limit, not the memory allocated: 1024 buffers of 65536 bytes show as 65536K even
  // while one exists.
  s64 size = static_cast<s64>(m_iBufferSize) * (m_iLastBuffer + 1);
  // Earlier buffers count as full, including their unused ends.
  s64 used = static_cast<s64>(m_iBufferNumber) * m_iBufferSize + m_iBufferOffset;
  SysMessage("%s %5dK Size, %5dK Used, %5d Strings.\n", title, RoundUpToKilobytes(size),
             RoundUpToKilobytes(used), m_iNumStrings);
}

void CCoreStringTable::ShowStatistics() {
  if (g_pGlobalStringTable != nullptr) {
    g_pGlobalStringTable->ShowTableStatistics("GlobalStringTable -");
  }
  if (g_pDebugStringTable != nullptr) {
    g_pDebugStringTable->ShowTableStatistics("DebugStringTable  -");
  }
}
