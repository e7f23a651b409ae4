// The names of SysIDs that must be shown again: static strings of the caller or
// copies in the global core string table. One id never carries two names.
#pragma once

#include "Console/Types.h"
#include "System/Core/CoreHashTable.h"

class CSysIdStringTable : public CCoreHashTable {
 public:
  CSysIdStringTable();

  // The name of id, or null.
  const char* GetString(u32 id);
  // Registers name (never copied) unless id has a name already, which must be the same.
  void AddStaticString(u32 id, const char* name);
  // Keeps a copy of name; a static name of id is replaced by a copy.
  void RememberCString(u32 id, const char* name);
  void RememberPString(u32 id, const char* name, int length);
};
