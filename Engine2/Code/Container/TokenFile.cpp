/*
 * Supplies the file handling and the sliding window beneath a scanner that derived classes provide
 * as ScanForToken. Open pushes a status holding the file, the window and the scan positions; Close
 * pops and deletes it, and Exit closes until none is left. ReadNextToken runs the scanner and
 * hands out the bytes between m_pToken and m_pCursor. FillBuffer makes room by dropping what lies
 * before m_pToken, so a scanner must keep that pointer at the first byte it still needs.
 */
#include "Container/TokenFile.h"

#include <cstdlib>
#include <cstring>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

namespace {
const u32 kHeapTemp = SYSID("HeapTemp");

// p moved back by shift, but not before the window's start.
u8* MovedBack(u8* p, size_t shift, u8* pStart) {
  // With a shift of 300, a position at offset 100 has been dropped and becomes the start, while
  // offset 350 becomes 50.
  return (p == nullptr || static_cast<size_t>(p - pStart) < shift) ? pStart : p - shift;
}
}  // namespace

CTokenFile::CTokenStatus::CTokenStatus(CTokenStatus* pLink)
    : m_pLink(pLink),
      m_iLineNumber(1),
      m_iToken(0),
      m_pToken(nullptr),
      m_pCursor(nullptr),
      m_pBufferStart(nullptr),
      m_pBufferLine(nullptr),
      m_pBufferMark(nullptr),
      m_pBufferFill(nullptr),
      m_pBufferEnd(nullptr),
      m_pBufferEOF(nullptr) {}

CTokenFile::CTokenStatus::~CTokenStatus() { MemFree(m_pBufferStart); }

// Moves the bytes from m_pToken on to the front and reads new ones into the space behind them. The
// caller must go on with the returned cursor, as the old one points at moved data.
u8* CTokenFile::CTokenStatus::FillBuffer(u8* pCursor) {
  if (m_pBufferEOF != nullptr) {
    return pCursor;
  }
  if (m_pBufferStart == nullptr) {
    MemPushHeap(kHeapTemp);
    m_pBufferStart = static_cast<u8*>(MemMalloc(kWindowSize));
    MemPopHeap();
    m_pBufferEnd = m_pBufferStart + kWindowSize;
    // All positions start at the window's end, so the first fill is an ordinary refill whose shift
    // is the whole window.
    m_pToken = m_pBufferLine = m_pBufferMark = m_pBufferFill = pCursor = m_pBufferEnd;
  }
  const size_t shift = static_cast<size_t>(m_pToken - m_pBufferStart);
  // A token already at the front leaves nothing to drop, so nothing is read and the cursor stays
  // where it was.
  if (shift != 0) {
    std::memmove(m_pBufferStart, m_pToken, kWindowSize - shift);
    m_pBufferLine = MovedBack(m_pBufferLine, shift, m_pBufferStart);
    m_pBufferMark = MovedBack(m_pBufferMark, shift, m_pBufferStart);
    m_pToken -= shift;
    pCursor -= shift;
    u8* pFresh = m_pBufferEnd - shift;
    const u32 got = m_cFile.Read(pFresh, 1, static_cast<u32>(shift));
    // A short read is taken as the end of the file. As got is below shift, the line feed has room:
    // with 10 bytes read it goes to pFresh[10] and the end mark to pFresh + 11.
    if (got < shift) {
      pFresh[got] = '\n';
      m_pBufferEOF = pFresh + got + 1;
    }
  }
  m_pBufferFill = m_pBufferEnd - kRefillMargin;
  return pCursor;
}

CTokenFile::CTokenFile() : m_bInitialized(false), m_bOpen(false), m_pStatus(nullptr) {}

CTokenFile::~CTokenFile() {
  if (m_bInitialized) {
    Exit();
  }
}

bool CTokenFile::Init() {
  SysAssert(!m_bInitialized, "CTokenFile::Init - Already initialized!\n");
  m_bInitialized = true;
  m_bOpen = false;
  m_pStatus = nullptr;
  return true;
}

void CTokenFile::Exit() {
  if (!m_bInitialized) {
    SysMessage("CTokenFile::Exit - Not initialized!\n");
    return;
  }
  while (m_pStatus != nullptr) {
    Close();
  }
  m_bInitialized = false;
}

bool CTokenFile::Open(const char* fileName) {
  if (!m_bInitialized) {
    Init();
  }
  // A file still open is closed first, not nested under the new one.
  if (m_bOpen) {
    SysMessage("CTokenFile::Open - Already open!\n");
    if (!Close()) {
      SysError("CTokenFile::Open - Unable to close already open file!\n");
    }
  }
  MemPushHeap(kHeapTemp);
  m_pStatus = new CTokenStatus(m_pStatus);
  MemPopHeap();
  if (m_pStatus->m_cFile.Open(fileName, "r")) {
    m_bOpen = true;
    return true;
  }
  // Pops the status just pushed, whose file never opened.
  Close();
  return false;
}

bool CTokenFile::Close() {
  if (!m_bInitialized) {
    SysMessage("CTokenFile::Close - Not initialized!\n");
    return false;
  }
  CTokenStatus* pStatus = m_pStatus;
  if (pStatus == nullptr) {
    return true;
  }
  if (pStatus->m_cFile.m_bIsOpen) {
    pStatus->m_cFile.Close();
  }
  m_pStatus = pStatus->m_pLink;
  delete pStatus;
  m_bOpen = false;
  return true;
}

// The text points into the window without a terminating null and holds only until the next read,
// which may move it. Once the end is reached it is reported again without another scan.
int CTokenFile::ReadNextToken(int& iTokenLen, const char*& pTokenStr) {
  if (!m_bOpen || m_pStatus == nullptr) {
    iTokenLen = 0;
    pTokenStr = "";
    return TOK_EOF;
  }
  CTokenStatus& cStatus = *m_pStatus;
  if (cStatus.m_iToken != TOK_EOF) {
    cStatus.m_iToken = ScanForToken();
  }
  if (cStatus.m_iToken == TOK_EOF) {
    iTokenLen = 0;
    pTokenStr = "";
    return TOK_EOF;
  }
  iTokenLen = static_cast<int>(cStatus.m_pCursor - cStatus.m_pToken);
  pTokenStr = reinterpret_cast<const char*>(cStatus.m_pToken);
  return cStatus.m_iToken;
}

int CTokenFile::GetLineNumber() const { return (m_bOpen && m_pStatus != nullptr) ? m_pStatus->m_iLineNumber : 0; }

// dest needs iLength + 1 bytes; a negative length gives an empty string.
void CTokenFile::CopyToken(char* dest, const char* pToken, int iLength) {
  if (iLength > 0) {
    std::memcpy(dest, pToken, static_cast<size_t>(iLength));
  } else {
    iLength = 0;
  }
  dest[iLength] = '\0';
}

bool CTokenFile::GetIntValue(int iTokenLen, const char* pTokenStr, int& iValue) {
  // Strictly below the limit, which leaves a byte for the terminating null.
  SysAssert(iTokenLen < kMaxValueTokenLength, "CTokenFile::GetIntValue - Token too long (%d characters)!\n", iTokenLen);
  char aText[kMaxValueTokenLength];
  CopyToken(aText, pTokenStr, iTokenLen);
  // atoi, with its wrap-around made explicit.
  iValue = static_cast<int>(static_cast<u32>(std::strtol(aText, nullptr, 10)));
  return true;
}

bool CTokenFile::GetFloatValue(int iTokenLen, const char* pTokenStr, float& fValue) {
  SysAssert(iTokenLen < kMaxValueTokenLength, "CTokenFile::GetFloatValue - Token too long (%d characters)!\n",
            iTokenLen);
  char aText[kMaxValueTokenLength];
  CopyToken(aText, pTokenStr, iTokenLen);
  // atof stops at a suffix, so "1.5f" reads as 1.5.
  fValue = static_cast<float>(std::atof(aText));
  return true;
}
