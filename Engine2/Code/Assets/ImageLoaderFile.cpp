/*
 * Lets a loader read the same way from a file handed in or one opened here. m_pFile tells them
 * apart: it points at m_Opened only when the open here succeeded, and is null when it failed.
 */
#include "Assets/ImageLoaderFile.h"

#include "System/Core/SysID.h"
#include "System/File/ItemSwap.h"
#include "System/File/PakManager.h"

CImageLoaderFile::CImageLoaderFile(const char* fileName, CCachedFile* given) : m_pFile(given) {
  if (m_pFile == nullptr && PAK != nullptr && PAK->OpenFile(fileName, &m_Opened, "rb", false, false)) {
    m_pFile = &m_Opened;
  }
}

CImageLoaderFile::~CImageLoaderFile() {
  // A file that was handed in stays open for its caller.
  if (m_pFile == &m_Opened) {
    PAK->CloseFile(&m_Opened);
  }
}

u32 CImageLoaderFile::BytesLeft() const {
  const u32 length = m_pFile->length();
  const u32 position = m_pFile->ftell();
  return position < length ? length - position : 0;
}

bool CImageLoaderFile::Read(void* dest, u32 size) { return size == 0 || m_pFile->fread(dest, 1, size) == size; }

bool CImageLoaderFile::ReadWords(u32* dest, u32 count) {
  if (!Read(dest, count * 4)) {
    return false;
  }
  SwapItemsFromLittleEndian(dest, 4, count);
  return true;
}

u32 gImageHeap() { return SYSID("HeapRwPngImage"); }
