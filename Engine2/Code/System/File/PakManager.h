// The open pak archives, newest first: a path opens from the first archive that holds it,
// else as a loose file from the disc.
#pragma once

#include "Console/Types.h"

class CCachedFile;
class CPakFile;

struct SPakList {
  u32 name;  // SysID of the name the archive was opened with
  CPakFile* pak;
  SPakList* next;
};

class CPakManager {
 public:
  CPakManager() : m_ListBegin(nullptr) {}
  // Closes and deletes every open archive.
  ~CPakManager();

  // Opens an archive (from length bytes at pAddress when given) in front of the others.
  bool OpenPak(const char* fileName, bool preload, const void* pAddress, u32 length);
  // Closes the first open archive of that name, if any.
  void ClosePak(const char* fileName);
  // The path is in an open archive, or (only when not running from the disc) on the disc.
  bool Exists(const char* fileName);
  // From the newest archive that holds the path, else the loose file; on failure the trace
  // "PakManager: File %s could not be opened.\n".
  bool OpenFile(const char* pathName, CCachedFile* file, const char* accessMode, bool, bool preload);
  // Gives up the file's block-offset list, then closes it.
  void CloseFile(CCachedFile* file);

  SPakList* m_ListBegin;
};

// The one pak manager.
extern CPakManager* PAK;
