/*
 * Carries the engine's file calls over to a C stdio stream held in one pointer. That pointer is
 * null while no file is open, and the calls then return zero or false, except that IsAtEOF returns
 * true.
 */
#include "Tools/TableCompiler/HostFile.h"

#include "System/File/ItemSwap.h"

CHostFile::~CHostFile() {
  if (m_pHostFile != nullptr) {
    Close();
  }
}

bool CHostFile::Open(const char* name, const char* mode) {
  // A second Open fails and leaves the first file open.
  if (m_pHostFile != nullptr) {
    return false;
  }
  m_pHostFile = std::fopen(name, mode);
  return m_pHostFile != nullptr;
}

bool CHostFile::Close() {
  if (m_pHostFile == nullptr) {
    return false;
  }
  const bool bClosed = std::fclose(m_pHostFile) == 0;
  // Cleared even when fclose fails, as the stream is gone either way.
  m_pHostFile = nullptr;
  return bClosed;
}

u32 CHostFile::Read(void* dest, u32 size, u32 count) {
  return m_pHostFile != nullptr ? static_cast<u32>(std::fread(dest, size, count, m_pHostFile)) : 0;
}

u32 CHostFile::ReadAndSwap(void* dest, u32 size, u32 count) {
  const u32 items = Read(dest, size, count);
  // Swaps only the items actually read.
  SwapItemsFromLittleEndian(dest, size, items);
  return items;
}

u32 CHostFile::Write(const void* src, u32 size, u32 count) {
  return m_pHostFile != nullptr ? static_cast<u32>(std::fwrite(src, size, count, m_pHostFile)) : 0;
}

u32 CHostFile::Tell() {
  const long position = m_pHostFile != nullptr ? std::ftell(m_pHostFile) : -1;
  return position < 0 ? 0 : static_cast<u32>(position);
}

bool CHostFile::Seek(s32 offset, int origin) {
  const int whence = origin == 1 ? SEEK_CUR : (origin == 2 ? SEEK_END : SEEK_SET);
  return m_pHostFile != nullptr && std::fseek(m_pHostFile, offset, whence) == 0;
}

u32 CHostFile::GetLength() {
  if (m_pHostFile == nullptr) {
    return 0;
  }
  const long position = std::ftell(m_pHostFile);
  std::fseek(m_pHostFile, 0, SEEK_END);
  const long length = std::ftell(m_pHostFile);
  // Puts the position back, so asking for the length does not disturb reading.
  std::fseek(m_pHostFile, position, SEEK_SET);
  return length < 0 ? 0 : static_cast<u32>(length);
}

bool CHostFile::IsAtEOF() { return Tell() >= GetLength(); }
