// The typed value items and the accessor family of CTable.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Support/TableTestEnvironment.h"
#include "System/String/StringPool.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
u32 ID(const char* pName) { return TableTestID(pName); }

// m_pMessage is a regular expression that gtest searches for in the dying process's stderr, hence
// the escaped parentheses in some cases.
struct SDeathCase {
  const char* m_pWhat;
  std::function<void()> m_fnCall;
  const char* m_pMessage;
};

// Each call runs in a child process, so whatever it changes before stopping never reaches the
// tables here and the next case starts from the same state.
void ExpectDeaths(const std::vector<SDeathCase>& aCases) {
  for (const SDeathCase& cCase : aCases) {
    EXPECT_DEATH(cCase.m_fnCall(), cCase.m_pMessage) << cCase.m_pWhat;
  }
}

// One item of every class, named after its class.
class CTableValueTest : public ::testing::Test {
 protected:
  // Tests depend on this order. In m_cTable int is item 0 of seven; in m_cArray the positions are
  // integer 0, float 1, string 2, id 3, vec3 4 and vec4 5, so 6 is the first index out of range.
  void SetUp() override {
    m_cTable.AddInteger(ID("int"), -3);
    m_cTable.AddLong(ID("long"), 1);
    m_cTable.AddFloat(ID("float"), 2.5f);
    m_cTable.AddString(ID("string"), "text");
    m_cTable.AddSysID(ID("sysid"), ID("value"));
    m_cTable.AddVec3f(ID("vec3"), 1.0f, 2.0f, 3.0f);
    m_cTable.AddVec4f(ID("vec4"), 1.0f, 2.0f, 3.0f, 4.0f);
    m_cArray.AddIntegerToTail(-3);
    m_cArray.AddFloatToTail(2.5f);
    m_cArray.AddStringToTail("text");
    m_cArray.AddSysIDToTail(ID("value"));
    m_cArray.AddVec3fToTail(1.0f, 2.0f, 3.0f);
    m_cArray.AddVec4fToTail(1.0f, 2.0f, 3.0f, 4.0f);
  }

  // Holds named items only, a struct, so the adders to tail and head refuse it.
  CTable m_cTable;
  // Holds unnamed items only, an array, reached by index; the named adders refuse it.
  CTable m_cArray;
};

TEST_F(CTableValueTest, GettersReadTheirOwnClass) {
  EXPECT_EQ(m_cTable.GetInteger(ID("int"), true), -3);
  EXPECT_EQ(m_cTable.GetFloat(ID("float"), true), 2.5f);
  EXPECT_STREQ(m_cTable.GetString(ID("string"), true), "text");
  EXPECT_EQ(m_cTable.GetSysID(ID("sysid"), true), ID("value"));
  EXPECT_EQ(m_cTable.GetVec3f(ID("vec3"), true).mAxis[2], 3.0f);
  EXPECT_EQ(m_cTable.GetVec4f(ID("vec4"), true).mAxis[3], 4.0f);
  EXPECT_EQ(m_cArray.GetIntegerByIndex(0, true), -3);
  EXPECT_EQ(m_cArray.GetFloatByIndex(1, true), 2.5f);
  EXPECT_STREQ(m_cArray.GetStringByIndex(2, true), "text");
  EXPECT_EQ(m_cArray.GetSysIDByIndex(3, true), ID("value"));
  EXPECT_EQ(m_cArray.GetVec3fByIndex(4, true).mAxis[1], 2.0f);
  EXPECT_EQ(m_cArray.GetVec4fByIndex(5, true).mAxis[0], 1.0f);
  EXPECT_EQ(static_cast<const CTableLong*>(m_cTable.GetItemByName(ID("long")))->m_iValue, 1);
}

TEST_F(CTableValueTest, FloatsAreReadFromIntegersByNameOnly) {
  EXPECT_EQ(m_cTable.GetFloat(ID("int"), true), -3.0f);
  f32 fValue = 0.0f;
  EXPECT_TRUE(m_cTable.TryToGetFloat(ID("int"), fValue));
  EXPECT_EQ(fValue, -3.0f);
  // The contains form is stricter than the getters: it asks for the class itself and doesn't count
  // an integer that GetFloat would convert.
  EXPECT_FALSE(m_cTable.ContainsFloat(ID("int")));
  EXPECT_TRUE(m_cTable.ContainsFloat(ID("float")));
  // By index there is no conversion. The message gives SYSID_00000000 because array elements carry
  // the name 0.
  EXPECT_DEATH(m_cArray.GetFloatByIndex(0, false), "Item SYSID_00000000 is type CTableInteger instead of CTableFloat!");
}

TEST_F(CTableValueTest, TryAndContainsFormsRefuseOtherClassesAndLeaveTheOutput) {
  // Every output starts at a value that no item holds, so a refused call that still wrote to it
  // would show.
  int iValue = 7;
  f32 fValue = 7.0f;
  const char* pString = "kept";
  u32 iSysID = 7;
  CVec3f cVec3(7.0f, 7.0f, 7.0f);
  CVec4f cVec4(7.0f, 7.0f, 7.0f, 7.0f);
  for (const char* pName : {"float", "string", "missing"}) {
    SCOPED_TRACE(pName);
    EXPECT_FALSE(m_cTable.TryToGetInteger(ID(pName), iValue));
    EXPECT_FALSE(m_cTable.ContainsInteger(ID(pName)));
    EXPECT_FALSE(m_cTable.TryToGetSysID(ID(pName), iSysID));
    EXPECT_FALSE(m_cTable.ContainsSysID(ID(pName)));
  }
  EXPECT_FALSE(m_cTable.TryToGetFloat(ID("string"), fValue));
  EXPECT_FALSE(m_cTable.TryToGetString(ID("int"), pString));
  EXPECT_FALSE(m_cTable.ContainsString(ID("int")));
  EXPECT_FALSE(m_cTable.TryToGetVec3f(ID("vec4"), cVec3));
  EXPECT_FALSE(m_cTable.TryToGetVec4f(ID("vec3"), cVec4));
  EXPECT_FALSE(m_cArray.TryToGetStringByIndex(0, pString));
  EXPECT_FALSE(m_cArray.TryToGetSysIDByIndex(2, iSysID));
  EXPECT_FALSE(m_cArray.TryToGetSysIDByIndex(9, iSysID));
  EXPECT_EQ(iValue, 7);
  EXPECT_EQ(fValue, 7.0f);
  EXPECT_STREQ(pString, "kept");
  EXPECT_EQ(iSysID, 7u);
  EXPECT_EQ(cVec3.mAxis[0], 7.0f);
  EXPECT_EQ(cVec4.mAxis[3], 7.0f);

  EXPECT_TRUE(m_cTable.TryToGetVec4f(ID("vec4"), cVec4));
  EXPECT_EQ(cVec4.mAxis[3], 4.0f);
  EXPECT_TRUE(m_cArray.TryToGetStringByIndex(2, pString));
  EXPECT_STREQ(pString, "text");
  EXPECT_TRUE(m_cArray.TryToGetSysIDByIndex(3, iSysID));
  EXPECT_EQ(iSysID, ID("value"));
}

TEST_F(CTableValueTest, MissingItemsGiveNeutralValuesOrStopWhenFatal) {
  const u32 iMissing = ID("missing");
  EXPECT_EQ(m_cTable.GetInteger(iMissing, false), 0);
  EXPECT_EQ(m_cTable.GetFloat(iMissing, false), 0.0f);
  // A missing string gives null, not an empty text, so callers have to check before using it.
  EXPECT_EQ(m_cTable.GetString(iMissing, false), nullptr);
  EXPECT_EQ(m_cTable.GetSysID(iMissing, false), 0u);
  // The addresses are compared: a missing vector yields a reference to one shared default, which
  // must therefore stay zero.
  EXPECT_EQ(&m_cTable.GetVec3f(iMissing, false), &g_cDefaultVec3f);
  EXPECT_EQ(&m_cTable.GetVec4f(iMissing, false), &g_cDefaultVec4f);
  EXPECT_EQ(g_cDefaultVec3f.mAxis[0] + g_cDefaultVec3f.mAxis[1] + g_cDefaultVec3f.mAxis[2], 0.0f);
  EXPECT_EQ(g_cDefaultVec4f.mAxis[3], 0.0f);
  // Both ends are out of range: -1 lies before the first element, and 6 is one past the last.
  EXPECT_EQ(m_cArray.GetIntegerByIndex(-1, false), 0);
  EXPECT_EQ(&m_cArray.GetVec3fByIndex(6, false), &g_cDefaultVec3f);
  EXPECT_EQ(m_cArray.GetStringByIndex(6, false), nullptr);
  EXPECT_EQ(m_cArray.SetIntegerByIndex(6, 1, false), 0);
  EXPECT_EQ(m_cArray.SetSysIDByIndex(6, 1, false), 0);
  // With the flag set the same misses stop the program, and the message gives the name or index
  // that was sought.
  ExpectDeaths({
      {"GetInteger", [&] { m_cTable.GetInteger(iMissing, true); }, "CTable - Cannot find missing"},
      {"GetVec4f", [&] { m_cTable.GetVec4f(iMissing, true); }, "CTable - Cannot find missing"},
      {"GetStringByIndex", [&] { m_cArray.GetStringByIndex(6, true); }, "CTable - Cannot find index 6"},
      {"SetSysIDByIndex", [&] { m_cArray.SetSysIDByIndex(-2, 1, true); }, "CTable - Cannot find index -2"},
  });
}

TEST_F(CTableValueTest, AnItemOfAnotherClassStopsTheGettersWhateverTheFlag) {
  // The flag covers missing items only. An item of the wrong class stops even with false, unlike
  // the TryToGet forms, which return false for it.
  ExpectDeaths({
      {"GetSysID", [&] { m_cTable.GetSysID(ID("int"), false); },
       "Item int is type CTableInteger instead of CTableSysID!"},
      {"GetInteger", [&] { m_cTable.GetInteger(ID("float"), false); },
       "Item float is type CTableFloat instead of CTableInteger!"},
      {"GetFloat", [&] { m_cTable.GetFloat(ID("string"), true); },
       "Item string is type CTableString instead of CTableFloat!"},
      {"GetString", [&] { m_cTable.GetString(ID("sysid"), false); },
       "Item sysid is type CTableSysID instead of CTableString!"},
      {"GetVec3f", [&] { m_cTable.GetVec3f(ID("vec4"), false); },
       "Item vec4 is type CTableVec4f instead of CTableVec3f!"},
      {"GetVec4f", [&] { m_cTable.GetVec4f(ID("vec3"), false); },
       "Item vec3 is type CTableVec3f instead of CTableVec4f!"},
      {"GetIntegerByIndex", [&] { m_cArray.GetIntegerByIndex(1, false); },
       "is type CTableFloat instead of CTableInteger!"},
      {"SetIntegerByIndex", [&] { m_cArray.SetIntegerByIndex(1, 0, false); },
       "is type CTableFloat instead of CTableInteger!"},
      {"GetSysIDByIndex", [&] { m_cArray.GetSysIDByIndex(0, false); }, "is type CTableInteger instead of CTableSysID!"},
  });
}

TEST_F(CTableValueTest, NamedAddersOverwriteInPlaceOrReplaceAtTheTail) {
  CTableItem* pInteger = m_cTable.GetItemByName(ID("int"));
  // The class matches, so the value changes inside the existing item; its address and its place at
  // index 0 stay.
  m_cTable.AddInteger(ID("int"), 5);
  EXPECT_EQ(m_cTable.GetItemByName(ID("int")), pInteger);
  EXPECT_EQ(m_cTable.GetItemByIndex(0), pInteger);
  EXPECT_EQ(m_cTable.GetInteger(ID("int"), true), 5);

  // The count of used blocks in the smallest size class, which holds the characters of text, shows
  // whether replacing the string releases its block.
  CStringPoolBucket& cClass16 = CStringPool::s_pGlobalStringPool->m_aPoolBucket[CStringPool::kMinStringBucket];
  const int iStringsUsed = cClass16.m_iNumUsed;
  // An integer can't be stored in a string item, so the old item goes, its block returns to the
  // pool, and a new item is appended at the tail under the same name.
  m_cTable.AddInteger(ID("string"), 9);
  EXPECT_EQ(cClass16.m_iNumUsed, iStringsUsed - 1);
  EXPECT_EQ(m_cTable.m_pItemListTail->m_iName, ID("string"));
  EXPECT_EQ(m_cTable.GetInteger(ID("string"), true), 9);

  m_cTable.AddFloat(ID("int"), 1.0f);
  EXPECT_EQ(m_cTable.m_pItemListTail->m_iName, ID("int"));
  EXPECT_TRUE(m_cTable.ContainsFloat(ID("int")));
  EXPECT_EQ(m_cTable.m_iNumItems, 7);

  EXPECT_EQ(m_cArray.SetIntegerByIndex(0, 4, true), 1);
  EXPECT_EQ(m_cArray.GetIntegerByIndex(0, true), 4);
  EXPECT_EQ(m_cArray.SetSysIDByIndex(3, ID("other"), true), 1);
  EXPECT_EQ(m_cArray.GetSysIDByIndex(3, true), ID("other"));
}

TEST_F(CTableValueTest, AddersCheckTheShape) {
  // The named adders are called on the array and the head and tail adders on the struct. The last
  // case uses an empty table, where no shape is wrong yet: AddVec3f with a CVec3f refuses the name
  // 0 itself.
  ExpectDeaths({
      {"AddInteger", [&] { m_cArray.AddInteger(ID("x"), 1); }, "AddInteger\\(\\)!"},
      {"AddLong", [&] { m_cArray.AddLong(ID("x"), 1); }, "AddLong\\(\\)!"},
      {"AddFloat", [&] { m_cArray.AddFloat(ID("x"), 1.0f); }, "AddFloat\\(\\)!"},
      {"AddString", [&] { m_cArray.AddString(ID("x"), "s"); }, "AddString\\(\\)!"},
      {"AddSysID", [&] { m_cArray.AddSysID(ID("x"), 1); }, "AddSysID\\(\\)!"},
      {"AddVec3f", [&] { m_cArray.AddVec3f(ID("x"), 1.0f, 2.0f, 3.0f); }, "AddVec3f\\(\\)!"},
      {"AddVec4f", [&] { m_cArray.AddVec4f(ID("x"), CVec4f()); }, "AddVec4f\\(\\)!"},
      {"AddIntegerToTail", [&] { m_cTable.AddIntegerToTail(1); }, "AddIntegerToTail\\(\\)!"},
      {"AddLongToTail", [&] { m_cTable.AddLongToTail(1); }, "AddLongToTail\\(\\)!"},
      {"AddFloatToTail", [&] { m_cTable.AddFloatToTail(1.0f); }, "AddFloatToTail\\(\\)!"},
      {"AddStringToTail", [&] { m_cTable.AddStringToTail("s", 1); }, "AddStringToTail\\(\\)!"},
      {"AddStringToHead", [&] { m_cTable.AddStringToHead("s"); }, "AddStringToHead\\(\\)!"},
      {"AddSysIDToTail", [&] { m_cTable.AddSysIDToTail(1); }, "AddSysIDToTail\\(\\)!"},
      {"AddVec3fToTail", [&] { m_cTable.AddVec3fToTail(CVec3f()); }, "AddVec3fToTail\\(\\)!"},
      {"AddVec4fToTail", [&] { m_cTable.AddVec4fToTail(1.0f, 2.0f, 3.0f, 4.0f); }, "AddVec4fToTail\\(\\)!"},
      {"AddVec3f name 0", [] { CTable().AddVec3f(0, CVec3f()); }, "AddVec3f\\(\\)!"},
  });
}

TEST(CTableStringTest, StringsKeepTheirPoolBlockWithinASizeClass) {
  CTable cTable;
  const u32 iName = ID("s");
  cTable.AddString(iName, "abc");
  const CTableString* pItem = static_cast<const CTableString*>(cTable.GetItemByName(iName));
  CStringPoolItem* pBlock = pItem->m_pStringItem;
  // Two char pointers are compared here by address: nine characters and the terminator still fit
  // the block, so the text is rewritten in place and AddString returns the pool's own characters.
  EXPECT_EQ(cTable.AddString(iName, "abcdefghi"), pBlock->m_aString);
  EXPECT_EQ(pItem->m_pStringItem, pBlock);
  cTable.AddString(iName, "abcdefghijklmnopqrst");
  EXPECT_NE(pItem->m_pStringItem, pBlock);
  EXPECT_EQ(pItem->m_pStringItem->m_iMyBucket, static_cast<u32>(CStringPool::kMinStringBucket + 1));
  EXPECT_STREQ(cTable.GetString(iName, true), "abcdefghijklmnopqrst");

  EXPECT_STREQ(cTable.AddString(iName, "abcdef", 3), "abc");
  // The source lies inside the item's own block, where abc is stored, so the characters must be
  // read before that block is overwritten or released.
  EXPECT_STREQ(cTable.AddString(iName, cTable.GetString(iName, true) + 1), "bc");
  const std::string cLongest(2042, 'x');
  EXPECT_EQ(cTable.AddString(ID("long"), cLongest.c_str()), cLongest);
  const std::string cTooLong(2043, 'x');
  EXPECT_DEATH(cTable.AddString(ID("long"), cTooLong.c_str()), "A string of 2043 characters does not fit");
}

TEST(CTableStringTest, DeletingAStringGivesItsBlockBack) {
  CStringPool& cPool = *CStringPool::s_pGlobalStringPool;
  const int iUsed = cPool.m_iCurMemoryUsed;
  {
    CTable cTable;
    cTable.AddString(ID("a"), "one");
    // The copy belongs to the caller, who deletes it, and it has a string block of its own.
    CTable* pCopy = static_cast<CTable*>(cTable.Duplicate());
    EXPECT_STREQ(pCopy->GetString(ID("a"), true), "one");
    // Two live strings of 16 bytes each, the original and the copy: 2 * 16 = 32. A shared block
    // would add only 16.
    EXPECT_EQ(cPool.m_iCurMemoryUsed, iUsed + 32);
    delete pCopy;
  }
  EXPECT_EQ(cPool.m_iCurMemoryUsed, iUsed);
  cPool.ShowStatistics();
}

TEST(CTableElementTest, ElementAddersAppendUnnamedItemsAndAddStringToHeadPrepends) {
  CTable cArray;
  cArray.AddStringToTail("second");
  cArray.AddStringToHead("first");
  cArray.AddStringToTail("third and more", 5);
  EXPECT_STREQ(cArray.GetStringByIndex(0, true), "first");
  EXPECT_STREQ(cArray.GetStringByIndex(1, true), "second");
  EXPECT_STREQ(cArray.GetStringByIndex(2, true), "third");
  // The value needs more than 32 bits, so a narrower store would show. The cast to s64 comes
  // before the shift, as shifting an int by 40 is undefined.
  cArray.AddLongToTail(-(s64(1) << 40));
  EXPECT_EQ(static_cast<const CTableLong*>(cArray.GetItemByIndex(3))->m_iValue, -(s64(1) << 40));
  for (const CTableItem* pItem = cArray.m_pItemListHead; pItem != nullptr; pItem = pItem->GetNextItem()) {
    EXPECT_EQ(pItem->m_iName, 0u);
  }

  CTable cVectors;
  // Given separate floats, AddVec3f accepts the name 0 on an empty table and starts an array,
  // while the form taking a CVec3f stops, as AddersCheckTheShape expects.
  cVectors.AddVec3f(0, 1.0f, 2.0f, 3.0f);
  EXPECT_FALSE(cVectors.IsStruct());
  EXPECT_EQ(cVectors.GetVec3fByIndex(0, true).mAxis[2], 3.0f);
}

TEST(CTableElementTest, ContainsSysIDLooksForAValueInAnArrayAndANameInAStruct) {
  CTable cArray;
  for (const char* pName : {"a", "b", "c"}) {
    cArray.AddSysIDToTail(ID(pName));
  }
  // In an array the values are searched, so b is found as the second element.
  EXPECT_TRUE(cArray.ContainsSysID(ID("b")));
  EXPECT_FALSE(cArray.ContainsSysID(ID("d")));
  CTable cStruct;
  cStruct.AddSysID(ID("a"), ID("b"));
  // In the struct a = b only the name a counts; the value b isn't found.
  EXPECT_TRUE(cStruct.ContainsSysID(ID("a")));
  EXPECT_FALSE(cStruct.ContainsSysID(ID("b")));
  EXPECT_FALSE(CTable().ContainsSysID(ID("a")));
}
}  // namespace
