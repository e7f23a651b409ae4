/*
 * Reads and writes nested chunks over one owned file object, keeping no chunk stack of its own:
 * the caller's CRiffInfo holds where a chunk's data starts and how long it is. Descend fills that
 * record from the file, and Ascend uses it to seek past the chunk from wherever reading stopped.
 * When writing, CreateChunk leaves the size at 0 and marks the record dirty, and Ascend later
 * derives the size from the file position. That is why inner chunks must be ascended before the
 * chunk around them.
 */
#include "Container/RiffFile.h"

#include "System/Core/SysAssert.h"
#include "System/File/File.h"
#include "System/File/ItemSwap.h"
#include "System/File/MemoryFile.h"
#include "System/Memory/Memory.h"

namespace {
const u8 s_uRiffPadding = 0;
const u32 kHeaderSize = 8;
const u32 kFormSize = 4;
// Seek takes a signed 32-bit offset, so a chunk end beyond this would turn negative in the cast.
const u64 kMaxSeekPosition = 0x7FFFFFFF;

bool HasForm(u32 uType) { return uType == CRiffFile::kRiff || uType == CRiffFile::kList; }
}  // namespace

CRiffFile::CRiffFile() : m_pFile(nullptr), m_bInMemory(false), m_bIsOpen(false), m_bIsRead(false) {}

CRiffFile::~CRiffFile() {
  if (m_bIsOpen) {
    Close();
  }
}

bool CRiffFile::Open(const char* name, const char* mode, bool bInMemory, u32 heap) {
  SysAssert(!m_bIsOpen && m_pFile == nullptr, "CRiffFile::Open - %s: already open!\n", name);
  MemPushHeap(heap);
  CFile* pFile = bInMemory ? new CMemoryFile : new CFile;
  MemPopHeap();
  if (pFile == nullptr) {
    return false;
  }
  pFile->m_iTemporaryHeap = heap;
  // A null mode counts as reading.
  m_bIsRead = !(mode != nullptr && (mode[0] == 'w' || mode[0] == 'W'));
  // The members are set only after the file opens, so a failed Open leaves this object closed and
  // ready for another try.
  if (!pFile->Open(name, mode)) {
    delete pFile;
    return false;
  }
  m_pFile = pFile;
  m_bInMemory = bInMemory;
  m_bIsOpen = true;
  return true;
}

bool CRiffFile::Attach(CFile* pFile, bool bRead) {
  SysAssert(!m_bIsOpen && m_pFile == nullptr, "CRiffFile::Attach - already open!\n");
  m_pFile = pFile;
  m_bInMemory = false;
  m_bIsRead = bRead;
  m_bIsOpen = true;
  return true;
}

bool CRiffFile::Close() {
  SysAssert(m_bIsOpen, "CRiffFile::Close - not open!\n");
  const bool bClosed = m_pFile->Close();
  delete m_pFile;
  m_pFile = nullptr;
  m_bIsOpen = false;
  return bClosed;
}

void CRiffFile::CheckReading() const { SysAssert(m_bIsOpen && m_bIsRead, "CRiffFile - not open for reading!\n"); }

u32 CRiffFile::Read(void* buffer, u32 length) {
  CheckReading();
  return m_pFile->Read(buffer, 1, length);
}

u32 CRiffFile::Read(void* buffer, u32 size, u32 count) {
  CheckReading();
  return m_pFile->Read(buffer, size, count);
}

u32 CRiffFile::ReadAndSwap(void* buffer, u32 size, u32 count) {
  CheckReading();
  return m_pFile->ReadAndSwap(buffer, size, count);
}

u32 CRiffFile::Write(const void* buffer, u32 length) {
  SysAssert(m_bIsOpen && !m_bIsRead, "CRiffFile - not open for writing!\n");
  return m_pFile->Write(buffer, 1, length);
}

u32 CRiffFile::Tell() {
  SysAssert(m_pFile != nullptr, "CRiffFile::Tell - no file!\n");
  return m_pFile->Tell();
}

bool CRiffFile::Seek(s32 offset, int origin) {
  SysAssert(m_pFile != nullptr, "CRiffFile::Seek - no file!\n");
  return m_pFile->Seek(offset, origin);
}

u32 CRiffFile::GetLength() {
  SysAssert(m_pFile != nullptr, "CRiffFile::GetLength - no file!\n");
  return m_pFile->GetLength();
}

bool CRiffFile::Descend(CRiffInfo* chunk, CRiffInfo* parent) {
  CheckReading();
  // The record is both request and result, so the wanted values are saved before the first header
  // overwrites them.
  const u32 uWantedType = chunk->m_uType;
  const u32 uWantedForm = chunk->m_uRiffType;
  // Makes the Ascend that skips a mismatch seek only, never write.
  chunk->m_bDirty = false;
  for (;;) {
    u8 aHeader[kHeaderSize];
    if (Read(aHeader, kHeaderSize) < kHeaderSize) {
      return false;
    }
    chunk->m_uType = LittleEndian32(aHeader);
    chunk->m_uSize = LittleEndian32(aHeader + 4);
    chunk->m_uDataOffset = Tell();
    // Compares the header's start with the parent's end: a parent with data at 12 and size 20 ends
    // at 32, so a header read at 32 (data offset 40) is already outside.
    if (parent != nullptr && static_cast<u64>(chunk->m_uDataOffset) - kHeaderSize >=
                                 static_cast<u64>(parent->m_uDataOffset) + parent->m_uSize) {
      return false;
    }
    chunk->m_uRiffType = 0;
    if (HasForm(chunk->m_uType)) {
      u8 aForm[kFormSize];
      if (Read(aForm, kFormSize) < kFormSize) {
        return false;
      }
      chunk->m_uRiffType = LittleEndian32(aForm);
    }
    const bool bTypeMatches = uWantedType == 0 || uWantedType == chunk->m_uType;
    // The wanted form counts only when the wanted id is "RIFF" or "LIST"; a search for id 0
    // ignores it.
    const bool bFormMatches = !HasForm(uWantedType) || uWantedForm == 0 || uWantedForm == chunk->m_uRiffType;
    if (bTypeMatches && bFormMatches) {
      return true;
    }
    if (!Ascend(chunk)) {
      return false;
    }
  }
}

bool CRiffFile::Ascend(CRiffInfo* chunk) {
  if (chunk->m_bDirty) {
    const u32 uPosition = Tell();
    if (uPosition < chunk->m_uDataOffset) {
      return false;
    }
    // The data offset lies before the form type, so a container's size includes those 4 bytes.
    const u32 uSize = uPosition - chunk->m_uDataOffset;
    // With 5 data bytes the pad makes 6 in the file, but the stored size stays 5.
    if ((uSize & 1) != 0 && Write(&s_uRiffPadding, 1) != 1) {
      return false;
    }
    if (uSize != chunk->m_uSize) {
      chunk->m_uSize = uSize;
      u8 aSize[4];
      PutLittleEndian32(aSize, uSize);
      // The size field is the 4 bytes just before the data.
      if (!Seek(static_cast<s32>(chunk->m_uDataOffset - 4), 0) || Write(aSize, 4) != 4) {
        return false;
      }
    }
  }
  // Done in 64 bits so that a huge size from the file cannot wrap round: data at 20 with size 5
  // ends at 20 + 5 + 1 = 26.
  const u64 uEnd = static_cast<u64>(chunk->m_uDataOffset) + chunk->m_uSize + (chunk->m_uSize & 1);
  return uEnd <= kMaxSeekPosition && Seek(static_cast<s32>(uEnd), 0);
}

bool CRiffFile::CreateChunk(CRiffInfo* chunk) {
  u8 aHeader[kHeaderSize + kFormSize];
  PutLittleEndian32(aHeader, chunk->m_uType);
  PutLittleEndian32(aHeader + 4, 0);
  PutLittleEndian32(aHeader + 8, chunk->m_uRiffType);
  const u32 uLength = HasForm(chunk->m_uType) ? kHeaderSize + kFormSize : kHeaderSize;
  // Taken before the header is written, hence the added header length.
  chunk->m_uDataOffset = Tell() + kHeaderSize;
  chunk->m_uSize = 0;
  if (Write(aHeader, uLength) != uLength) {
    return false;
  }
  chunk->m_bDirty = true;
  return true;
}
