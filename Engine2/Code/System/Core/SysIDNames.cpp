// The SysID string table instance and the name look-ups built on it.
#include <cstdio>

#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Core/SysIdStringTable.h"

namespace {
CSysIdStringTable* s_pSysIdStringTable = nullptr;

// AddStaticString keeps the pointers it is given, which suits literals, as they live for the whole
// run.
const char* const s_apStaticHeapNames[] = {
    "HeapDefault", "HeapPerm", "HeapTemp", "HeapDebug", "HeapOverflow", "HeapXboxBelow16M", "HeapXboxMemAlloc",
};

const int kNumTemporaryStrings = 8;
// "SYSID_", eight digits and the NUL take 15 bytes.
const int kTemporaryStringSize = 16;
char s_aTemporaryStrings[kNumTemporaryStrings][kTemporaryStringSize];
int s_iTemporaryString = 0;

CSysIdStringTable* GetRememberTable() {
  SysAssert(s_pSysIdStringTable != nullptr, "SysID string table does not exist yet!\n");
  return s_pSysIdStringTable;
}
}  // namespace

void InitSysIDStringTable() {
  if (s_pSysIdStringTable != nullptr) {
    return;
  }
  // Must be set before the loop, because ConstCStringToID registers a name only when the table
  // exists.
  s_pSysIdStringTable = new CSysIdStringTable();
  for (const char* name : s_apStaticHeapNames) {
    ConstCStringToID(name);
  }
}

CSysIdStringTable* GetSysIDStringTable() { return s_pSysIdStringTable; }

u32 ConstCStringToID(const char* name) {
  u32 id = NoRememberCStringToID(name);
  // Without a table the id is still valid, but the name is not registered; the Remember forms
  // assert instead.
  if (s_pSysIdStringTable != nullptr) {
    s_pSysIdStringTable->AddStaticString(id, name);
  }
  return id;
}

u32 RememberCStringToID(const char* name) {
  u32 id = NoRememberCStringToID(name);
  GetRememberTable()->RememberCString(id, name);
  return id;
}

u32 RememberPStringToID(int length, const char* name) {
  u32 id = NoRememberPStringToID(length, name);
  GetRememberTable()->RememberPString(id, name, length);
  return id;
}

const char* GetStringFromSysID(u32 id) {
  if (s_pSysIdStringTable != nullptr) {
    const char* name = s_pSysIdStringTable->GetString(id);
    if (name != nullptr) {
      return name;
    }
  }
  // A returned text survives the next seven nameless look-ups and is overwritten by the eighth, so
  // one message can print up to eight such ids.
  s_iTemporaryString = (s_iTemporaryString + 1) % kNumTemporaryStrings;
  char* text = s_aTemporaryStrings[s_iTemporaryString];
  std::snprintf(text, kTemporaryStringSize, "SYSID_%08X", id);
  return text;
}

namespace {
const char kRawIDPrefix[] = "SYSID_";
const int kRawIDPrefixLength = 6;
const int kRawIDDigits = 8;
const u32 kLowestNameID = 0x10000;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}
}  // namespace

// id is written only once all eight digits have been read, that is for RAW_SYSID_OK and
// RAW_SYSID_TOO_LOW; otherwise it keeps its old value.
ERawSysID gReadRawSysID(const char* text, int length, u32& id) {
  if (length < kRawIDPrefixLength) {
    return RAW_SYSID_NONE;
  }
  for (int i = 0; i < kRawIDPrefixLength; ++i) {
    const char c = text[i];
    // Only the text is raised to upper case, as the prefix is already in capitals.
    if ((c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) != kRawIDPrefix[i]) {
      return RAW_SYSID_NONE;
    }
  }
  // With the prefix matched the text counts as a raw id, so a wrong length is an error rather than
  // RAW_SYSID_NONE.
  if (length != kRawIDPrefixLength + kRawIDDigits) {
    return RAW_SYSID_BAD_DIGITS;
  }
  u32 value = 0;
  for (int i = kRawIDPrefixLength; i < length; ++i) {
    const int digit = HexDigit(text[i]);
    if (digit < 0) {
      return RAW_SYSID_BAD_DIGITS;
    }
    // Each digit adds four bits, so eight fill the u32 exactly. "SYSID_0001F800" gives 0x1F800 and
    // is accepted; "SYSID_0000F800" is too low.
    value = value << 4 | static_cast<u32>(digit);
  }
  id = value;
  return value >= kLowestNameID ? RAW_SYSID_OK : RAW_SYSID_TOO_LOW;
}
