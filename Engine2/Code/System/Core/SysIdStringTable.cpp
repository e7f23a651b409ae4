/*
 * Remembers the name behind each SysID in a hash table from id to string pointer. Static names are
 * stored as the pointer given, while remembered names are first copied into the global string
 * table. A name offered for an id already known is compared with the stored one, and a mismatch
 * stops the program.
 */
#include "System/Core/SysIdStringTable.h"

#include <cstring>

#include "System/Config/EngineConfig.h"
#include "System/Core/CoreStringTable.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysIDTables.h"
#include "System/Core/ThreadMutex.h"

namespace {
const int kNumBuckets = 1024;
const int kOwnPoolItemsPerChunk = 4096;
const int kOwnPoolMaxChunks = 16;

// Created with the first string table; never locked.
CThreadMutex* s_pCoreMutex = nullptr;

// Case-insensitive as the SysID folding, except that "\" and "/" differ.
u8 FoldCase(char c) {
  u8 b = static_cast<u8>(c);
  return b == '\\' ? b : s_aAnsiLowerCaseTable[b];
}

// True when the first length characters match, ignoring case (a NUL in both ends the match).
bool NamesMatch(const char* known, const char* name, int length) {
  for (int i = 0; i < length; ++i) {
    if (FoldCase(known[i]) != FoldCase(name[i])) {
      return false;
    }
    // Stops at the common end, so neither string is read past its NUL.
    if (known[i] == '\0') {
      return true;
    }
  }
  return true;
}
}  // namespace

CSysIdStringTable::CSysIdStringTable() {
  if (s_pCoreMutex == nullptr) {
    s_pCoreMutex = new CThreadMutex();
  }
  // RememberPString copies into the global string table, so that must exist before any name is
  // remembered.
  CCoreStringTable::Instantiate();
  // Null makes InitHashTable take the global pool, which must exist by then. A pool created here
  // is deleted by the base class.
  CCoreHashItemPool* pool = nullptr;
  if (g_cEngineConfig.m_bGotExtraMemory) {
    pool = new CCoreHashItemPool(kOwnPoolItemsPerChunk, kOwnPoolMaxChunks);
  }
  InitHashTable(kNumBuckets, pool);
}

const char* CSysIdStringTable::GetString(u32 id) { return static_cast<const char*>(GetItem(id)); }

void CSysIdStringTable::AddStaticString(u32 id, const char* name) {
  const char* known = GetString(id);
  if (known != nullptr) {
    // The extra character brings the NUL into the comparison, so a known "HeapTemp" does not match
    // "Heap".
    SysAssert(NamesMatch(known, name, static_cast<int>(std::strlen(name)) + 1),
              "CSysIdStringTable::AddStaticString - SysID 0x%08X is \"%s\", not \"%s\"!\n", id, known,
              name);
    return;
  }
  AddItem(id, const_cast<char*>(name));
}

void CSysIdStringTable::RememberCString(u32 id, const char* name) {
  RememberPString(id, name, static_cast<int>(std::strlen(name)));
}

void CSysIdStringTable::RememberPString(u32 id, const char* name, int length) {
  if (length <= 0) {
    return;
  }
  CCoreStringTable* strings = CCoreStringTable::g_pGlobalStringTable;
  // The item itself is fetched so that its data can be replaced in place further down.
  CCoreHashItem* item = GetItemRef(id);
  if (item == nullptr) {
    const char* copy = strings->AddPString(name, length);
    // A full string table is not fatal here: the id just stays without a name.
    if (copy != nullptr) {
      AddItem(id, const_cast<char*>(copy));
    }
    return;
  }
  const char* known = static_cast<const char*>(GetItemData(item));
  SysAssert(NamesMatch(known, name, length),
            "CSysIdStringTable::RememberPString - SysID 0x%08X is \"%s\", not \"%.*s\"!\n", id, known,
            length, name);
  // A known name outside the global table was registered as a static string. It is replaced by a
  // copy, and later calls find that copy inside the table and add nothing.
  if (!strings->IsWithinTable(known)) {
    const char* copy = strings->AddPString(name, length);
    SysAssert(copy != nullptr, "CSysIdStringTable::RememberPString - Unable to copy \"%.*s\"!\n", length,
              name);
    SetItemData(item, const_cast<char*>(copy));
  }
}
