/*
 * Tests the table that turns ids back into names. A static name is kept as the caller's pointer, a
 * remembered one as a copy in the global string table, and an unknown id is written out as
 * "SYSID_" and eight hex digits. The table lives for the whole test program, so names added by one
 * test are still there in the next, and each test should use names of its own. Anything that fills
 * the string table or stops the program runs in a child process.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Support/EngineTestEnvironment.h"
#include "System/Core/CoreHashItemPool.h"
#include "System/Core/CoreStringTable.h"
#include "System/Core/SysID.h"
#include "System/Core/SysIdStringTable.h"

namespace {
CSysIdStringTable* Table() { return GetSysIDStringTable(); }

bool InGlobalStrings(const char* p) { return CCoreStringTable::g_pGlobalStringTable->IsWithinTable(p); }

// Uses up the global string table, so only for child processes.
void FillGlobalStrings() {
  char name[32];
  for (int i = 0; i < 100000; ++i) {
    // Each filler has 16 characters, so after the first refusal no name of 16 characters or more
    // fits either.
    std::snprintf(name, sizeof(name), "FillerName%06d", i);
    if (CCoreStringTable::g_pGlobalStringTable->AddCString(name) == nullptr) {
      return;
    }
  }
}
}  // namespace

TEST(SysIdStringTable, StartUpNamesAreKnown) {
  ASSERT_NE(nullptr, Table());
  const char* names[] = {"HeapDefault", "HeapPerm", "HeapTemp", "HeapDebug", "HeapOverflow",
                         "HeapXboxBelow16M", "HeapXboxMemAlloc"};
  for (const char* name : names) {
    EXPECT_STREQ(name, GetStringFromSysID(CStringToID(name)));
  }
  EXPECT_STREQ("HeapDebug", GetStringFromSysID(0xEA229C18));
}

// The returned text of an unknown id lives only until eight more unknown ids have been looked up.
// The ninth call here writes over the first text, while texts[1] is still whole.
TEST(SysIdStringTable, UnknownIDsRotateThroughEightBuffers) {
  const char* texts[9];
  for (u32 i = 0; i < 9; ++i) {
    texts[i] = GetStringFromSysID(0xABC00000 + i);
  }
  EXPECT_STREQ("SYSID_ABC00008", texts[8]);
  for (int i = 0; i < 8; ++i) {
    for (int j = i + 1; j < 8; ++j) {
      EXPECT_NE(texts[i], texts[j]);
    }
  }
  EXPECT_EQ(texts[0], texts[8]);
  EXPECT_STREQ("SYSID_ABC00001", texts[1]);
  // Checked last because this tenth lookup takes the next buffer, the one texts[1] points to.
  EXPECT_STREQ("SYSID_00000000", GetStringFromSysID(0));
}

TEST(SysIdStringTable, SameStaticNameAgainIsAcceptedIgnoringCase) {
  const char* known = Table()->GetString(CStringToID("HeapDefault"));
  EXPECT_EQ(CStringToID("HeapDefault"), ConstCStringToID("HeapDefault"));
  EXPECT_EQ(CStringToID("heapdefault"), ConstCStringToID("heapdefault"));
  // The other spelling was accepted but did not replace the stored pointer.
  EXPECT_EQ(known, Table()->GetString(CStringToID("HeapDefault")));
}

TEST(SysIdStringTable, SecondDifferentNameForOneIDIsFatal) {
  // Passing the id directly imitates two names with one hash. "StaticOneMore" begins with the
  // registered name, so the comparison must run to the end of both strings.
  u32 id = ConstCStringToID("StaticOne");
  EXPECT_DEATH(Table()->AddStaticString(id, "StaticTwo"), "0x[0-9A-F]+ is \"StaticOne\", not \"StaticTwo\"");
  EXPECT_DEATH(Table()->AddStaticString(id, "StaticOneMore"), "not \"StaticOneMore\"");
  EXPECT_DEATH(Table()->RememberCString(id, "StaticTwo"), "not \"StaticTwo\"");
  // Same id, but "\" and "/" are different names.
  u32 path = ConstCStringToID("Shell\\Strings");
  EXPECT_EQ(path, CStringToID("shell/strings"));
  EXPECT_DEATH(Table()->AddStaticString(path, "Shell/Strings"), "not \"Shell/Strings\"");
}

TEST(SysIdStringTable, RememberedNameIsACopy) {
  char name[] = "RememberedName";
  u32 id = RememberCStringToID(name);
  // Both texts have 14 characters, so the overwrite fits the array. A table that had kept the
  // caller's pointer would now show the new text.
  std::strcpy(name, "Overwritten!!!");
  const char* text = GetStringFromSysID(id);
  EXPECT_STREQ("RememberedName", text);
  EXPECT_TRUE(InGlobalStrings(text));
  // Another spelling of a remembered name makes no second copy; the first pointer and spelling
  // stay.
  RememberCStringToID("REMEMBEREDNAME");
  EXPECT_EQ(text, GetStringFromSysID(id));
}

TEST(SysIdStringTable, RememberedStaticNameIsReplacedByACopy) {
  static const char s_aStatic[] = "StaticThenRemembered";
  u32 id = ConstCStringToID(s_aStatic);
  EXPECT_EQ(s_aStatic, GetStringFromSysID(id));
  // The copy takes the spelling given in this call, not that of the static name. Pointers fetched
  // earlier still show the old text, so they no longer equal the stored one.
  EXPECT_EQ(id, RememberCStringToID("staticthenremembered"));
  const char* copy = GetStringFromSysID(id);
  EXPECT_NE(s_aStatic, copy);
  EXPECT_TRUE(InGlobalStrings(copy));
  EXPECT_STREQ("staticthenremembered", copy);
  // A static name for a remembered id changes nothing.
  ConstCStringToID(s_aStatic);
  EXPECT_EQ(copy, GetStringFromSysID(id));
}

TEST(SysIdStringTable, RememberedPartOfALongerText) {
  const char text[] = "Tokens Inside A Line";
  // Only the first 6 characters are stored, with a NUL of their own, so the text after them does
  // not leak into the name.
  u32 id = RememberPStringToID(6, text);
  EXPECT_EQ(CStringToID("Tokens"), id);
  EXPECT_STREQ("Tokens", GetStringFromSysID(id));
  // A later call with the name inside other text matches its first characters.
  RememberPStringToID(6, "tokens, again");
  EXPECT_STREQ("Tokens", GetStringFromSysID(id));
  EXPECT_EQ(CStringToID(""), RememberPStringToID(0, text));
}

TEST(SysIdStringTable, FullGlobalStringTableOnlyLosesTheName) {
  EXPECT_EXIT(
      {
        FillGlobalStrings();
        u32 id = RememberCStringToID("NameAfterFull");
        bool lost = std::strncmp(GetStringFromSysID(id), "SYSID_", 6) == 0;
        std::exit(lost && Table()->GetString(id) == nullptr ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(SysIdStringTable, ReplacingAStaticNameInAFullTableIsFatal) {
  static const char s_aStatic[] = "StaticBeforeFull";
  // This name has 16 characters, as long as the fillers, so its copy cannot fit. Unlike a new
  // name, which is simply lost, a static name that cannot be copied stops the program.
  ConstCStringToID(s_aStatic);
  EXPECT_DEATH(
      {
        FillGlobalStrings();
        RememberCStringToID(s_aStatic);
      },
      "Unable to copy \"StaticBeforeFull\"");
}

TEST(SysIdStringTable, ExtraMemoryGivesTheTableItsOwnPool) {
  CScopedExtraMemory extra(true);
  CCoreHashItemPool* global = CCoreHashItemPool::s_cGlobalHashItemPool;
  int before = global->GetNumAllocatedItems();
  {
    // Built while the flag is on, so the added name leaves the global count alone. The second
    // table is built with it off, takes one global item and returns it when destroyed.
    CSysIdStringTable table;
    table.AddStaticString(CStringToID("OwnPoolName"), "OwnPoolName");
    EXPECT_STREQ("OwnPoolName", table.GetString(CStringToID("OwnPoolName")));
    EXPECT_EQ(before, global->GetNumAllocatedItems());
  }
  {
    // Declared before the table, so the table is destroyed first, while the flag still has the
    // value it was built under.
    CScopedExtraMemory noExtra(false);
    CSysIdStringTable table;
    table.AddStaticString(CStringToID("SharedPoolName"), "SharedPoolName");
    EXPECT_EQ(before + 1, global->GetNumAllocatedItems());
  }
  EXPECT_EQ(before, global->GetNumAllocatedItems());
}
