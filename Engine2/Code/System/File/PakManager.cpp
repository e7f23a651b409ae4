/*
 * Keeps the open archives in a linked list that owns them, and resolves paths against it. Opening
 * adds at the head and searches start there, so a later archive hides the same path in earlier
 * ones. Paths that no archive opens are tried as loose files.
 */
#include "System/File/PakManager.h"

#include <cstring>

#include "System/Config/EngineConfig.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/CacheManager.h"
#include "System/File/CachedFile.h"
#include "System/File/PakFile.h"

namespace {
CPakManager s_PakManager;
}  // namespace

CPakManager* PAK = &s_PakManager;

CPakManager::~CPakManager() {
  while (m_ListBegin != nullptr) {
    SPakList* entry = m_ListBegin;
    m_ListBegin = entry->next;
    delete entry->pak;
    delete entry;
  }
}

bool CPakManager::OpenPak(const char* fileName, bool preload, const void* pAddress, u32 length) {
  CPakFile* pak = new CPakFile;
  if (!pak->OpenPak(fileName, preload, pAddress, length)) {
    delete pak;
    return false;
  }
  // Linked in only after a successful open. ClosePak finds the entry by this name's SysID, so it
  // needs the same spelling.
  m_ListBegin = new SPakList{CStringToID(fileName), pak, m_ListBegin};
  return true;
}

void CPakManager::ClosePak(const char* fileName) {
  const u32 name = CStringToID(fileName);
  // The link is the pointer that leads to the entry, so removing the head needs no special case.
  for (SPakList** link = &m_ListBegin; *link != nullptr; link = &(*link)->next) {
    SPakList* entry = *link;
    if (entry->name == name) {
      *link = entry->next;
      delete entry->pak;
      delete entry;
      return;
    }
  }
}

bool CPakManager::Exists(const char* fileName) {
  for (SPakList* entry = m_ListBegin; entry != nullptr; entry = entry->next) {
    if (entry->pak->GetFileOffset(fileName) != 0) {
      return true;
    }
  }
  return !g_cEngineConfig.m_bRunFromCD && CSystemFile::exists(fileName);
}

bool CPakManager::OpenFile(const char* pathName, CCachedFile* file, const char* accessMode, bool, bool preload) {
  // Any failure, not just a missing path, moves the search on to the next older archive. The
  // access mode plays no part here.
  for (SPakList* entry = m_ListBegin; entry != nullptr; entry = entry->next) {
    if (entry->pak->OpenFile(pathName, file, preload)) {
      return true;
    }
  }
  // Preloading a loose file gives "hm"; running from the disc without preloading gives "d ", even
  // if writing was asked for.
  char mode[3] = {'h', preload ? 'm' : ' ', '\0'};
  if (g_cEngineConfig.m_bRunFromCD) {
    mode[0] = 'd';
  } else if (accessMode != nullptr && std::strchr(accessMode, 'w') != nullptr) {
    mode[0] = 'w';
  }
  if (file->fopen(pathName, mode, preload)) {
    return true;
  }
  SysMessage("PakManager: File %s could not be opened.\n", pathName);
  return false;
}

void CPakManager::CloseFile(CCachedFile* file) {
  if (file->m_IsCompressed) {
    CCacheManager::GetDefaultCache()->ClearBlockOffsets(file->GetName());
  }
  file->fclose();
}
