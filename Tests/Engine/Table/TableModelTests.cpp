// The table container: links, shape, lookup, deleting, sub-tables, copying and merging,
// booleans, unique names, the pools and the global table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
u32 ID(const char* pName) { return TableTestID(pName); }

// The last item of a list stores its table's address plus one. A table's address is even, so bit
// zero tells this mark from a link to another item.
uintptr_t OwnerMark(const CTable& cTable) { return reinterpret_cast<uintptr_t>(&cTable) + 1; }

// The names of the items in order.
std::vector<u32> Names(const CTable& cTable) {
  // The walk ends by itself because GetNextItem() turns the owner mark of the last item into
  // nullptr. Unnamed items appear as 0, so an array of two gives {0, 0}.
  std::vector<u32> aNames;
  for (const CTableItem* pItem = cTable.m_pItemListHead; pItem != nullptr; pItem = pItem->GetNextItem()) {
    aNames.push_back(pItem->m_iName);
  }
  return aNames;
}

// An empty table counts as struct and array at once, and the first item added settles which it is.
// After that, adding an item of the other kind stops the program.
TEST(CTableModelTest, ANewTableIsEmptyFreeAndBothStructAndArray) {
  CTable cTable;
  EXPECT_EQ(cTable.m_iNumItems, 0);
  EXPECT_EQ(cTable.m_pItemListHead, nullptr);
  EXPECT_EQ(cTable.m_pItemListTail, nullptr);
  // 1 is the end mark without an owner: address zero with bit zero set.
  EXPECT_EQ(cTable.m_pNext, 1u);
  EXPECT_EQ(cTable.m_iName, 0u);
  EXPECT_TRUE(cTable.IsStruct());
  EXPECT_TRUE(cTable.IsArray());
  EXPECT_EQ(CTable(ID("t")).m_iName, ID("t"));

  CTable cStruct;
  cStruct.AddInteger(ID("a"), 1);
  EXPECT_FALSE(cStruct.IsArray());
  // EXPECT_DEATH runs its statement in a child process, so cStruct still holds only "a" here. The
  // pattern is a regular expression, hence the escaped parentheses.
  EXPECT_DEATH(cStruct.AddIntegerToTail(2), "AddIntegerToTail\\(\\)!");
  CTable cArray;
  cArray.AddIntegerToTail(1);
  EXPECT_FALSE(cArray.IsStruct());
  EXPECT_DEATH(cArray.AddInteger(ID("a"), 2), "AddInteger\\(\\)!");
}

TEST(CTableModelTest, TheLastItemLinksToItsTableWithBitZeroSet) {
  CTable cTable;
  cTable.AddInteger(ID("a"), 1);
  cTable.AddInteger(ID("b"), 2);
  CTableItem* pFirst = cTable.GetItemByName(ID("a"));
  CTableItem* pLast = cTable.GetItemByName(ID("b"));
  // A link between two items is the plain address, with bit zero clear.
  EXPECT_EQ(pFirst->m_pNext, reinterpret_cast<uintptr_t>(pLast));
  EXPECT_EQ(pLast->m_pNext, OwnerMark(cTable));
  EXPECT_EQ(pFirst->GetNextItem(), pLast);
  EXPECT_EQ(pLast->GetNextItem(), nullptr);

  // Deleting the last item must hand the owner mark to the item before it and move the tail back.
  // Otherwise "a" would keep a link to a deleted item.
  cTable.Delete(ID("b"));
  EXPECT_EQ(cTable.m_iNumItems, 1);
  EXPECT_EQ(pFirst->m_pNext, OwnerMark(cTable));
  EXPECT_EQ(cTable.m_pItemListTail, pFirst);

  cTable.AddInteger(ID("c"), 3);
  // The list is a, c at this point, so removing the head leaves "c" as head and tail together.
  cTable.DeleteHeadItem();
  EXPECT_EQ(Names(cTable), std::vector<u32>{ID("c")});
  EXPECT_EQ(cTable.m_pItemListHead, cTable.m_pItemListTail);
  cTable.DeleteHeadItem();
  EXPECT_EQ(cTable.m_pItemListHead, nullptr);
  EXPECT_EQ(cTable.m_pItemListTail, nullptr);
  // Deleting the head of an empty table does nothing, and the count must not fall below zero.
  cTable.DeleteHeadItem();
  EXPECT_EQ(cTable.m_iNumItems, 0);
}

TEST(CTableModelTest, LinkingAndDeletingKeepTheListWhole) {
  CTable cTable;
  // The address is kept because the later calls need this very item, not just its name.
  CTableInteger* pB = new CTableInteger(ID("b"));
  cTable.AddItemToTail(pB);
  cTable.AddItemToHead(new CTableInteger(ID("a")));
  cTable.AddItemToTail(new CTableInteger(ID("c")));
  EXPECT_EQ(Names(cTable), (std::vector<u32>{ID("a"), ID("b"), ID("c")}));
  // An item can be in one list at a time, since it has a single link field. Linking it twice would
  // overwrite that link and break the list.
  EXPECT_DEATH(cTable.AddItemToTail(pB), "already in a table");

  // This deletes the middle item, so "a" must be linked on to "c". pB points to a deleted item
  // from here on and must not be used again.
  cTable.DeleteItemSafely(pB);
  EXPECT_EQ(Names(cTable), (std::vector<u32>{ID("a"), ID("c")}));
  // This item was never linked to any table, so the search of the list cannot find it, and that
  // stops the program.
  CTableInteger cStranger(ID("x"));
  EXPECT_DEATH(cTable.DeleteItemSafely(&cStranger), "The item is not in this table");
  // A null item and a name that is not there are both ignored, so the count stays at 2.
  cTable.DeleteItem(nullptr, nullptr);
  cTable.Delete(ID("missing"));
  EXPECT_EQ(cTable.m_iNumItems, 2);
  cTable.DeleteAllItems();
  EXPECT_EQ(cTable.m_iNumItems, 0);
  EXPECT_EQ(cTable.m_pItemListHead, nullptr);
}

TEST(CTableModelTest, ADeletedItemGoesBackToItsPool) {
  CTable cTable;
  // The test compares with the count at its start, because the pool is shared and other tables may
  // hold items from it. Adding one integer must lower the count by one, and deleting it must
  // restore it.
  const int iFree = CTable::GetNumFreePoolItems(CTableInteger::ms_iTypeID);
  cTable.AddInteger(ID("a"), 1);
  EXPECT_EQ(CTable::GetNumFreePoolItems(CTableInteger::ms_iTypeID), iFree - 1);
  cTable.Delete(ID("a"));
  EXPECT_EQ(CTable::GetNumFreePoolItems(CTableInteger::ms_iTypeID), iFree);
  EXPECT_EQ(cTable.GetItemByName(ID("a")), nullptr);
  EXPECT_EQ(CTableItem::kDeletedItemName, CStringToID("DeletedItem"));
}

TEST(CTableModelTest, LookupsFindTheFirstOfANameAndCountEveryItem) {
  CTable cTable;
  // AddItemToTail() links an item as it is, without looking for its name. That makes it possible
  // to have "a" twice with an unnamed item in between.
  cTable.AddItemToTail(new CTableInteger(ID("a")));
  cTable.AddItemToTail(new CTableInteger(0));
  cTable.AddItemToTail(new CTableInteger(ID("a")));
  CTableItem* pFind;
  CTableItem* pLast;
  EXPECT_EQ(cTable.GetItemByName(ID("a")), cTable.m_pItemListHead);
  // Name 0 means unnamed and never matches, even though the second item has exactly that name.
  EXPECT_EQ(cTable.GetItemByName(0), nullptr);
  // Both output pointers are uninitialised before this call, so it has to set them even when it
  // finds nothing.
  EXPECT_FALSE(cTable.GetItemByName(pFind, pLast, 0));
  EXPECT_EQ(pFind, nullptr);
  EXPECT_EQ(pLast, nullptr);
  EXPECT_TRUE(cTable.GetItemByName(pFind, pLast, ID("a")));
  EXPECT_EQ(pFind, cTable.m_pItemListHead);
  // The match is the head, so pLast is null. It does not give the tail of the list, which is the
  // third item here.
  EXPECT_EQ(pLast, nullptr);
  EXPECT_EQ(cTable.GetItemByIndex(2), cTable.m_pItemListTail);
  // Indices count named and unnamed items alike. With three items the valid range is 0 to 2, and
  // -1 and 3 give nullptr.
  EXPECT_EQ(cTable.GetItemByIndex(1)->m_iName, 0u);
  EXPECT_EQ(cTable.GetItemByIndex(-1), nullptr);
  EXPECT_EQ(cTable.GetItemByIndex(3), nullptr);

  CTable cArray;
  cArray.AddIntegerToTail(1);
  EXPECT_EQ(cArray.GetItemByName(0), nullptr);
}

TEST(CTableModelTest, AddTableReplacesAnotherClassAtTheTailAndEmptiesATableInPlace) {
  CTable cTable;
  cTable.AddInteger(ID("t"), 1);
  cTable.AddInteger(ID("after"), 2);
  // "t" is an integer so far, so it is removed and the new table goes to the tail. The order
  // changes from t, after to after, t.
  CTable* pTable = cTable.AddTable(ID("t"));
  EXPECT_EQ(Names(cTable), (std::vector<u32>{ID("after"), ID("t")}));
  EXPECT_EQ(pTable->m_iNumItems, 0);
  EXPECT_EQ(pTable->m_iName, ID("t"));

  pTable->AddInteger(ID("x"), 1);
  cTable.AddInteger(ID("last"), 3);
  // "t" is a table already, so the same object is emptied and returned. It keeps its place between
  // the others, and pointers to it stay valid, but its former items are gone.
  EXPECT_EQ(cTable.AddTable(ID("t")), pTable);
  EXPECT_EQ(pTable->m_iNumItems, 0);
  EXPECT_EQ(Names(cTable), (std::vector<u32>{ID("after"), ID("t"), ID("last")}));

  CTable cArray;
  // With name 0 there is nothing to look up, so each call appends a new element instead of
  // emptying the first one.
  CTable* pElement = cArray.AddTable(0);
  CTable* pSecond = cArray.AddTable(0);
  EXPECT_EQ(cArray.GetTableByIndex(0, true), pElement);
  EXPECT_EQ(cArray.GetTableByIndex(1, true), pSecond);
  cArray.AddTableToTail();
  EXPECT_EQ(cArray.m_iNumItems, 3);
  // A unique name is still a name, so an array refuses it. A struct in turn refuses the unnamed
  // table in the next line.
  EXPECT_DEATH(cArray.AddUniqueTable(), "Cannot AddUniqueTable\\(\\) to an array!");
  EXPECT_DEATH(cTable.AddTableToTail(), "Cannot AddTableToTail\\(\\) to a struct!");
}

TEST(CTableModelTest, SubTableGettersFollowPointersAndStopOnOtherClasses) {
  // cTarget is declared before cTable and so is destroyed after it, which means the pointer item
  // never refers to a dead table.
  CTable cTarget;
  CTable cTable;
  CTable* pSub = cTable.AddTable(ID("sub"));
  CTablePointer* pPointer = new CTablePointer(ID("ptr"));
  pPointer->m_pTable = &cTarget;
  cTable.AddItemToTail(pPointer);
  cTable.AddFloat(ID("f"), 1.5f);

  CTable* pFound = nullptr;
  EXPECT_TRUE(cTable.ContainsTable(ID("sub")));
  EXPECT_TRUE(cTable.ContainsTable(ID("ptr")));
  EXPECT_FALSE(cTable.ContainsTable(ID("f")));
  EXPECT_TRUE(cTable.TryToGetTable(ID("ptr"), pFound));
  EXPECT_EQ(pFound, &cTarget);
  // A failed try leaves the output as it was, so pFound still holds the table from the call
  // before. Callers must go by the return value.
  EXPECT_FALSE(cTable.TryToGetTable(ID("f"), pFound));
  EXPECT_EQ(pFound, &cTarget);
  EXPECT_EQ(cTable.GetTable(ID("sub"), true), pSub);
  EXPECT_EQ(cTable.GetTable(ID("ptr"), true), &cTarget);
  // The indices are 0 for "sub", 1 for "ptr" and 2 for "f", so 3 is one past the end. The getter
  // returns the table pointed to, not the pointer item.
  EXPECT_EQ(cTable.GetTableByIndex(1, true), &cTarget);
  // The last argument says whether the item must exist: false gives nullptr for a missing one,
  // true stops the program.
  EXPECT_EQ(cTable.GetTable(ID("missing"), false), nullptr);
  EXPECT_EQ(cTable.GetTableByIndex(3, false), nullptr);
  EXPECT_DEATH(cTable.GetTable(ID("missing"), true), "CTable - Cannot find missing");
  EXPECT_DEATH(cTable.GetTableByIndex(3, true), "CTable - Cannot find index 3");
  // An item of another class stops the program even when the last argument is false, because that
  // argument covers only missing items.
  EXPECT_DEATH(cTable.GetTable(ID("f"), false), "Item f is type CTableFloat instead of CTable!");
  EXPECT_DEATH(cTable.GetTableByIndex(2, true), "Item f is type CTableFloat instead of CTable!");
}

TEST(CTableModelTest, MergingMatchesNamesAndReplacesOtherClassesAtTheTail) {
  CTable cFrom;
  // The source is a = 1, b = {x = 1} and the target is b = {y = 2}, a = 1.5, so "b" agrees in
  // class and "a" does not.
  cFrom.AddInteger(ID("a"), 1);
  cFrom.AddTable(ID("b"))->AddInteger(ID("x"), 1);
  CTable cTo;
  CTable* pB = cTo.AddTable(ID("b"));
  pB->AddInteger(ID("y"), 2);
  cTo.AddFloat(ID("a"), 1.5f);

  cTo.MergeTable(cFrom);
  // The integer "a" replaces the float and goes to the tail. The float was last already, so the
  // order still reads b, a.
  EXPECT_EQ(Names(cTo), (std::vector<u32>{ID("b"), ID("a")}));
  EXPECT_EQ(cTo.GetTable(ID("b"), true), pB);
  // Tables of the same name are merged item by item into the existing object: "y" stays and "x" is
  // appended behind it.
  EXPECT_EQ(Names(*pB), (std::vector<u32>{ID("y"), ID("x")}));
  EXPECT_EQ(pB->GetInteger(ID("y"), true), 2);
  EXPECT_EQ(pB->GetInteger(ID("x"), true), 1);
  EXPECT_TRUE(cTo.ContainsInteger(ID("a")));
  EXPECT_EQ(cTo.GetInteger(ID("a"), true), 1);
  // The source must come out unchanged, so its "b" still has one item.
  EXPECT_EQ(cFrom.GetTable(ID("b"), true)->m_iNumItems, 1);
}

TEST(CTableModelTest, ArraysConcatenateAndCopiesAreDeep) {
  CTable cArray;
  cArray.AddIntegerToTail(1);
  cArray.AddTableToTail()->AddInteger(ID("x"), 1);
  CTable cStruct;
  cStruct.AddInteger(ID("a"), 1);

  CTable cMerged;
  cMerged.AddInteger(ID("a"), 1);
  // Unnamed items have no counterpart to match, so they are appended. The result holds one named
  // and two unnamed items.
  cMerged.MergeTable(cArray);
  EXPECT_EQ(Names(cMerged), (std::vector<u32>{ID("a"), 0, 0}));

  // Unlike a merge, a copy empties the target first. That is why "a" is gone and a struct can turn
  // into an array.
  cStruct.CopyTable(cArray);
  EXPECT_EQ(Names(cStruct), (std::vector<u32>{0, 0}));
  EXPECT_NE(cStruct.GetTableByIndex(1, true), cArray.GetTableByIndex(1, true));
  // Changing the source to 5 must leave the copy at 1. A copy that shared its sub-table would show
  // 5 too.
  cArray.GetTableByIndex(1, true)->AddInteger(ID("x"), 5);
  EXPECT_EQ(cStruct.GetTableByIndex(1, true)->GetInteger(ID("x"), true), 1);

  // Merging a table into itself doubles it from 2 to 4 items. The merge has to stop at the old
  // tail, because a loop that followed the growing list would never end.
  cArray.MergeTable(cArray);
  EXPECT_EQ(cArray.m_iNumItems, 4);
  cArray.MergeTable(CTable());
  EXPECT_EQ(cArray.m_iNumItems, 4);

  // The duplicate belongs to no table, as its end mark of 1 shows, so the caller has to delete it.
  CTable* pCopy = static_cast<CTable*>(cArray.Duplicate());
  EXPECT_EQ(pCopy->m_pNext, 1u);
  EXPECT_EQ(pCopy->m_iNumItems, 4);
  delete pCopy;
  CTableInteger cInteger(ID("i"));
  EXPECT_DEATH(cArray.CopyValue(&cInteger), "CTableItem::CopyValue\\(\\) different types!");
}

TEST(CTableModelTest, MergeTableExceptSkipsOneNameAndNeedsNamedItems) {
  CTable cFrom;
  cFrom.AddInteger(ID("a"), 1);
  cFrom.AddInteger(ID("skip"), 2);
  cFrom.AddInteger(ID("c"), 3);
  CTable cTo;
  cTo.AddInteger(ID("c"), 9);
  // "c" exists in the target and is changed in place from 9 to 3, "a" is appended, and "skip" is
  // left out.
  cTo.MergeTableExcept(cFrom, ID("skip"));
  EXPECT_EQ(Names(cTo), (std::vector<u32>{ID("c"), ID("a")}));
  EXPECT_EQ(cTo.GetInteger(ID("c"), true), 3);
  // The copying form empties the target first, so the order now follows the source: skip, c.
  cTo.CopyTableExcept(cFrom, ID("a"));
  EXPECT_EQ(Names(cTo), (std::vector<u32>{ID("skip"), ID("c")}));

  CTable cArray;
  cArray.AddIntegerToTail(1);
  const char* pMessage = "CTable::MergeTableExcept - Cannot merge named items into an array of unnamed items!";
  // An empty table counts as an array too, so it is refused as a source although it has nothing to
  // merge.
  EXPECT_DEATH(cTo.MergeTableExcept(CTable(), ID("a")), pMessage);
  EXPECT_DEATH(cTo.MergeTableExcept(cArray, ID("a")), pMessage);
  EXPECT_DEATH(cArray.MergeTableExcept(cFrom, ID("a")), pMessage);
  // Name 0 would stand for no item at all, so it is not accepted as the name to leave out.
  EXPECT_DEATH(cTo.MergeTableExcept(cFrom, 0), "CTable::MergeTableExcept - iName == 0");
}

TEST(CTableModelTest, OnlyTheTableThatTookAUniqueNameGivesItBack) {
  CTable cTable;
  CTable* pUnique = cTable.AddUniqueTable();
  // The name is saved because the table that carries it is deleted further down.
  const u32 iUnique = pUnique->m_iName;
  EXPECT_GE(iUnique, 0xF800u);
  EXPECT_LE(iUnique, 0xFFFFu);
  {
    // The copy holds a table with the same unique name. When it is destroyed at the end of this
    // block it must not free the id, which still belongs to the table in cTable.
    CTable cCopy;
    cCopy.CopyTable(cTable);
    EXPECT_TRUE(cCopy.ContainsTable(iUnique));
  }
  cTable.Delete(iUnique);
  // Freeing the id again stops the program, which shows that the Delete() above has given it back
  // already.
  EXPECT_DEATH(FreeUniqueSysID(iUnique), "FreeUniqueSysID - Already free!");

  // A name that is someone else's unique id stays theirs.
  const u32 iOthers = AllocUniqueSysID();
  // The id is first used for an integer, then for the table that replaces it, and then deleted.
  // None of these steps may free it, or the last call would stop with "Already free!".
  cTable.AddInteger(iOthers, 1);
  cTable.AddTable(iOthers);
  cTable.Delete(iOthers);
  FreeUniqueSysID(iOthers);
}

TEST(CTableModelTest, BooleansAreTrueOrFalseSysIDsAndReadYesAndNo) {
  CTable cTable;
  cTable.AddBoolean(ID("on"), true);
  cTable.AddBoolean(ID("off"), false);
  cTable.AddSysID(ID("yes"), CTable::kYesID);
  cTable.AddSysID(ID("no"), CTable::kNoID);
  // A SysID other than the four known words has the right class but is no boolean.
  cTable.AddSysID(ID("other"), ID("maybe"));
  cTable.AddInteger(ID("number"), 1);
  EXPECT_EQ(cTable.GetSysID(ID("on"), true), CStringToID("true"));
  EXPECT_EQ(cTable.GetSysID(ID("off"), true), CStringToID("false"));

  // The columns after the name are the result of GetBoolean(), the result of TryToGetBoolean(),
  // the value that call leaves in bValue, and the result of ContainsBoolean().
  const struct {
    const char* m_pName;
    bool m_bGet;
    bool m_bTry;
    bool m_bTried;
    bool m_bContains;
  } aCases[] = {
      {"on", true, true, true, true},         {"off", false, true, false, true},
      {"yes", true, true, true, true},        {"no", false, true, false, true},
      {"other", false, false, true, false},   {"number", false, false, true, false},
      {"missing", false, false, true, false},
  };
  for (const auto& cCase : aCases) {
    SCOPED_TRACE(cCase.m_pName);
    const u32 iName = ID(cCase.m_pName);
    // "number" is left out because GetBoolean() stops the program on an item that is not a SysID,
    // as the check after the loop shows.
    if (cCase.m_pName != std::string("number")) {
      EXPECT_EQ(cTable.GetBoolean(iName, false), cCase.m_bGet);
    }
    // Starting with true makes both outcomes visible: "off" and "no" must write false, while a
    // failed try must leave true behind.
    bool bValue = true;
    EXPECT_EQ(cTable.TryToGetBoolean(iName, bValue), cCase.m_bTry);
    EXPECT_EQ(bValue, cCase.m_bTried);
    EXPECT_EQ(cTable.ContainsBoolean(iName), cCase.m_bContains);
  }
  // Adding a name that exists already changes its value, so "on" reads false afterwards.
  cTable.AddBoolean(ID("on"), false);
  EXPECT_FALSE(cTable.GetBoolean(ID("on"), true));
  EXPECT_DEATH(cTable.GetBoolean(ID("number"), false), "Item number is type CTableInteger instead of CTableSysID!");
  EXPECT_DEATH(cTable.GetBoolean(ID("missing"), true), "CTable - Cannot find missing");
  CTable cArray;
  cArray.AddSysIDToTail(CTable::kTrueID);
  EXPECT_DEATH(cArray.AddBoolean(ID("on"), true), "AddBoolean\\(\\)!");
}

TEST(CTableModelTest, StartUpMakesTheSharedPoolsAndTheGlobalTable) {
  CMemoryPool* pTables = CTable::s_pMemoryPool;
  CMemoryPool* pValues = CTableSysID::s_pMemoryPool;
  ASSERT_NE(pTables, nullptr);
  ASSERT_NE(pValues, nullptr);
  // Several classes share a pool: vectors of three take their items from the pool of the tables,
  // and the small value classes from that of CTableSysID. A change to one of these pools affects
  // all classes that use it.
  EXPECT_EQ(CTableVec3f::s_pMemoryPool, pTables);
  for (CMemoryPool* pPool : {CTableInteger::s_pMemoryPool, CTableFloat::s_pMemoryPool, CTablePointer::s_pMemoryPool,
                             CTableString::s_pMemoryPool}) {
    EXPECT_EQ(pPool, pValues);
  }
  EXPECT_EQ(pTables->m_iNumItemsInChunk, 47104);
  EXPECT_EQ(pValues->m_iNumItemsInChunk, 112640);
  EXPECT_EQ(CTableVec4f::s_pMemoryPool->m_iNumItemsInChunk, 2048);
  EXPECT_EQ(CTableLong::s_pMemoryPool->m_iNumItemsInChunk, 10);
  EXPECT_NE(CTableVec4f::s_pMemoryPool, pTables);
  EXPECT_NE(CTableLong::s_pMemoryPool, pValues);
  EXPECT_STREQ(GetStringFromSysID(pTables->m_iPoolCreatorID), "CTable");
  EXPECT_STREQ(GetStringFromSysID(pValues->m_iPoolCreatorID), "CTableSysID");
  // A type id that belongs to no class gives 0 instead of stopping the program.
  EXPECT_EQ(CTable::GetNumFreePoolItems(0x12345678), 0);

  ASSERT_NE(CTable::s_pGlobalTable, nullptr);
  EXPECT_EQ(CTable::s_pGlobalTable->m_iName, CStringToID("GlobalTable"));
  EXPECT_TRUE(pTables->IsWithinPool(CTable::s_pGlobalTable));
  // The global table exists by now, so this call must cope with finding everything in place and
  // still report success.
  EXPECT_TRUE(CTable::Instantiate());
  EXPECT_TRUE(MemHeapExists(CStringToID("HeapTablePools")));
  // Nothing is compared here; the call only has to return.
  CTable::ShowStatistics();
}

TEST(CTableModelTest, TypeIdsAreTheSysIDsOfTheClassNames) {
  const struct {
    u32 m_iType;
    const char* m_pName;
  } aCases[] = {
      {CTable::ms_iTypeID, "CTable"},
      {CTablePointer::ms_iTypeID, "CTablePointer"},
      {CTableInteger::ms_iTypeID, "CTableInteger"},
      {CTableLong::ms_iTypeID, "CTableLong"},
      {CTableFloat::ms_iTypeID, "CTableFloat"},
      {CTableString::ms_iTypeID, "CTableString"},
      {CTableSysID::ms_iTypeID, "CTableSysID"},
      {CTableVec3f::ms_iTypeID, "CTableVec3f"},
      {CTableVec4f::ms_iTypeID, "CTableVec4f"},
      {CTable::kTrueID, "true"},
      {CTable::kFalseID, "false"},
      {CTable::kYesID, "yes"},
      {CTable::kNoID, "no"},
      {CTable::kGlobalTableName, "GlobalTable"},
  };
  for (const auto& cCase : aCases) {
    // The constants must equal what CStringToID() computes for the same word, since items and
    // names are compared by these ids.
    EXPECT_EQ(cCase.m_iType, CStringToID(cCase.m_pName)) << cCase.m_pName;
  }
  EXPECT_EQ(CTableVec3f().GetType(), CTableVec3f::ms_iTypeID);
  EXPECT_EQ(CTable().GetType(), CTable::ms_iTypeID);
}
}  // namespace
