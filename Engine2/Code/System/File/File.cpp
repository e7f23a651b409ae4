/*
 * Forwards file operations to the m_File handle, which the global pak manager fills in at open and
 * closes again.
 */
#include "System/File/File.h"

#include "System/Core/SysID.h"
#include "System/File/PakManager.h"

namespace {
const u32 kHeapTemp = SYSID("HeapTemp");
}  // namespace

CFile::CFile() : m_iTemporaryHeap(kHeapTemp) {}

CFile::~CFile() {}

bool CFile::Open(const char* name, const char* mode) { return PAK->OpenFile(name, &m_File, mode, false, false); }

bool CFile::Close() {
  // Going through the manager rather than calling fclose directly also gives up the block-offset
  // list of a compressed member. The result is true in every case.
  PAK->CloseFile(&m_File);
  return true;
}

u32 CFile::Read(void* dest, u32 size, u32 count) { return m_File.fread(dest, size, count); }

u32 CFile::ReadAndSwap(void* dest, u32 size, u32 count) { return m_File.fread_swap(dest, size, count); }

u32 CFile::Write(const void* src, u32 size, u32 count) { return m_File.fwrite(src, size, count); }

u32 CFile::Tell() { return m_File.ftell(); }

bool CFile::Seek(s32 offset, int origin) {
  CSystemFile::SeekWhence whence = CSystemFile::SET;
  // An origin other than 1 or 2 counts as the start.
  if (origin == 1) {
    whence = CSystemFile::CUR;
  } else if (origin == 2) {
    whence = CSystemFile::END;
  }
  return m_File.fseek(offset, whence) == 0;
}

u32 CFile::GetLength() { return m_File.length(); }

bool CFile::IsAtEOF() { return m_File.ftell() >= m_File.length(); }
