// Qualified paths and the conditions "OnlyIfTrue" and "OnlyIfFalse".
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Support/TableTestEnvironment.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
u32 ID(const char* pName) { return TableTestID(pName); }

// Items put into the global table are taken out again after each test.
class CGlobalTableTest : public ::testing::Test {
 protected:
  // The global table outlives the single test, so anything left in it would change the lookups of
  // later tests. A name recorded twice does no harm, because deleting a missing item is ignored.
  void TearDown() override {
    for (u32 iName : m_aGlobalNames) {
      CTable::s_pGlobalTable->Delete(iName);
    }
  }
  // Call this with the name about to be added, so that TearDown() knows it. The function only
  // records the name; adding the item is left to the caller.
  CTable& Global(u32 iName) {
    m_aGlobalNames.push_back(iName);
    return *CTable::s_pGlobalTable;
  }
  void SetFlag(const char* pName, bool bValue) { Global(ID(pName)).AddBoolean(ID(pName), bValue); }

 private:
  std::vector<u32> m_aGlobalNames;
};

using CQualifiedItemTest = CGlobalTableTest;

// A qualifier array of names (strings) and indices (integers), written as a list of both.
struct SStep {
  // Both constructors are implicit so that a list such as {"list", 1, "z"} converts by itself. A
  // literal 0 becomes an index, because int is an exact match and a null pointer is not.
  SStep(const char* pName) : m_pName(pName) {}
  SStep(int iIndex) : m_iIndex(iIndex) {}
  // A null name marks the step as an index.
  const char* m_pName = nullptr;
  int m_iIndex = 0;
};

CTable* Path(CTable& cOwner, std::initializer_list<SStep> aSteps) {
  // Each call empties and refills the same "path" table in cOwner. A path returned earlier
  // therefore changes with the next call, so use it before building another.
  CTable* pPath = cOwner.AddTable(ID("path"));
  for (const SStep& cStep : aSteps) {
    if (cStep.m_pName != nullptr) {
      pPath->AddSysIDToTail(ID(cStep.m_pName));
    } else {
      pPath->AddIntegerToTail(cStep.m_iIndex);
    }
  }
  return pPath;
}

TEST_F(CQualifiedItemTest, NamesIndicesAndPathsLeadToItems) {
  CTable cTable;
  // The table under test is n = 1, list = [10, {z = 3}].
  cTable.AddInteger(ID("n"), 1);
  CTable* pList = cTable.AddTable(ID("list"));
  pList->AddIntegerToTail(10);
  pList->AddTableToTail()->AddInteger(ID("z"), 3);
  CTable cQualifiers;
  cQualifiers.AddSysID(ID("name"), ID("n"));
  cQualifiers.AddInteger(ID("index"), 1);
  cQualifiers.AddFloat(ID("float"), 1.0f);

  EXPECT_EQ(cTable.GetQualifiedItem(nullptr, true), nullptr);
  // The value of the qualifier item counts, not its own name: the SysID "n" looks up a name and
  // the integer 1 an index. A float is neither and gives nullptr.
  EXPECT_EQ(cTable.GetQualifiedItem(cQualifiers.GetItemByName(ID("name")), false), cTable.GetItemByName(ID("n")));
  EXPECT_EQ(pList->GetQualifiedItem(cQualifiers.GetItemByName(ID("index")), false), pList->GetItemByIndex(1));
  EXPECT_EQ(cTable.GetQualifiedItem(cQualifiers.GetItemByName(ID("float")), false), nullptr);
  // The qualifier has to suit the table. A name for an array or an index for a struct stops the
  // program, even though the other failures here only give nullptr.
  EXPECT_DEATH(pList->GetQualifiedItem(cQualifiers.GetItemByName(ID("name")), false),
               "Cannot GetQualifiedItem\\(\\) by name from an array!");
  EXPECT_DEATH(cTable.GetQualifiedItem(cQualifiers.GetItemByName(ID("index")), false),
               "Cannot GetQualifiedItem\\(\\) by index from a struct!");

  CTable cPaths;
  // A path without steps leads nowhere further, so the result is the starting table itself.
  EXPECT_EQ(cTable.GetQualifiedItem(Path(cPaths, {}), false), &cTable);
  // The steps go from "list" to its element 1, which is a table, and then to "z" in it.
  EXPECT_EQ(cTable.GetQualifiedItem(Path(cPaths, {"list", 1, "z"}), false),
            pList->GetTableByIndex(1, true)->GetItemByName(ID("z")));
  // "n" is found, but it is an integer, so the step after it has nothing to look in. The next two
  // paths fail on an index past the end and on a missing name.
  EXPECT_EQ(cTable.GetQualifiedItem(Path(cPaths, {"n", 0}), false), nullptr);
  EXPECT_EQ(cTable.GetQualifiedItem(Path(cPaths, {"list", 5}), false), nullptr);
  EXPECT_EQ(cTable.GetQualifiedItem(Path(cPaths, {"missing", "z"}), false), nullptr);

  // The path is "list", 1.5, 0. The walk ends at the float and returns what it has reached, the
  // list. Had it skipped the float, step 0 would have led to the integer 10.
  CTable* pBadStep = Path(cPaths, {"list"});
  pBadStep->AddFloatToTail(1.5f);
  pBadStep->AddIntegerToTail(0);
  EXPECT_EQ(cTable.GetQualifiedItem(pBadStep, false), pList);
  // A path must be an array. This one is a struct, so it gives nullptr although its only value
  // names an existing item.
  CTable cStructPath;
  cStructPath.AddSysID(ID("list"), ID("list"));
  EXPECT_EQ(cTable.GetQualifiedItem(&cStructPath, false), nullptr);
}

TEST_F(CQualifiedItemTest, NamesFallBackToTheGlobalTableAtEveryLevel) {
  // Every call of Global() returns the same table, so cGlobal also sees "gz", which is added
  // below.
  CTable& cGlobal = Global(ID("gx"));
  CTable* pGlobalX = cGlobal.AddTable(ID("gx"));
  pGlobalX->AddInteger(ID("y"), 1);
  Global(ID("gz")).AddInteger(ID("gz"), 2);
  CTable cTable;
  CTable* pLocal = cTable.AddTable(ID("local"));
  CTablePointer* pPointer = new CTablePointer(ID("ptr"));
  pPointer->m_pTable = pLocal;
  cTable.AddItemToTail(pPointer);
  pLocal->AddInteger(ID("y"), 3);

  CTable cPaths;
  // "gx" is not in cTable, so the first step takes it from the global table and the second goes on
  // from there. With false as the last argument the same path fails at once.
  EXPECT_EQ(cTable.GetQualifiedItem(Path(cPaths, {"gx", "y"}), true), pGlobalX->GetItemByName(ID("y")));
  EXPECT_EQ(cTable.GetQualifiedItem(Path(cPaths, {"gx", "y"}), false), nullptr);
  // The fallback works in later steps too: "local" is found in cTable, "gz" is missing in it and
  // comes from the global table.
  EXPECT_EQ(cTable.GetQualifiedItem(Path(cPaths, {"local", "gz"}), true), cGlobal.GetItemByName(ID("gz")));
  EXPECT_EQ(cTable.GetQualifiedItem(Path(cPaths, {"local", "y"}), true), pLocal->GetItemByName(ID("y")));
  // Pointer items are not followed on the way.
  EXPECT_EQ(cTable.GetQualifiedItem(Path(cPaths, {"ptr", "y"}), false), nullptr);
  CTable cName;
  cName.AddSysID(ID("q"), ID("gz"));
  // A single name outside a path falls back in the same way.
  EXPECT_EQ(cTable.GetQualifiedItem(cName.GetItemByName(ID("q")), true), cGlobal.GetItemByName(ID("gz")));
  EXPECT_EQ(cTable.GetQualifiedItem(cName.GetItemByName(ID("q")), false), nullptr);
}

class CConditionTest : public CGlobalTableTest {
 protected:
  // The flags live in the global table, and setting one again overwrites its value. A test can
  // therefore call this once per case.
  void SetFlags(bool bA, bool bB, bool bC) {
    SetFlag("a", bA);
    SetFlag("b", bB);
    SetFlag("c", bC);
  }
  // An expression array [first, operator, second] inside pOwner under iName (0: appended).
  static CTable* Expression(CTable* pOwner, u32 iName, const char* pFirst, const char* pOperator) {
    // The array has only two elements on return. The caller appends the second operand, or leaves
    // it out to get a malformed expression.
    CTable* pArray = iName != 0 ? pOwner->AddTable(iName) : pOwner->AddTableToTail();
    pArray->AddSysIDToTail(ID(pFirst));
    pArray->AddSysIDToTail(ID(pOperator));
    return pArray;
  }
  // As AreThereAnyRestrictions does.
  static bool Restricted(const CTable& cDefinition) {
    // One flag goes through both evaluations, so either condition can restrict and the second must
    // not undo the first.
    bool bRestricted = false;
    cDefinition.EvaluateOnlyIfTrueExpression(bRestricted);
    cDefinition.EvaluateOnlyIfFalseExpression(bRestricted);
    return bRestricted;
  }
};

TEST_F(CConditionTest, ASingleFlagMustBeTrueOrFalse) {
  SetFlag("a", true);
  const struct {
    const char* m_pCondition;
    const char* m_pFlag;
    bool m_bRestricted;
  } aCases[] = {
      {"OnlyIfTrue", "a", false},
      {"OnlyIfFalse", "a", true},
      {"OnlyIfTrue", "missing", true},
      {"OnlyIfFalse", "missing", false},
  };
  for (const auto& cCase : aCases) {
    CTable cDefinition;
    cDefinition.AddSysID(ID(cCase.m_pCondition), ID(cCase.m_pFlag));
    EXPECT_EQ(Restricted(cDefinition), cCase.m_bRestricted) << cCase.m_pCondition << " " << cCase.m_pFlag;
  }
  // A definition without any condition is never restricted.
  EXPECT_FALSE(Restricted(CTable()));
  CTable cBoth;
  cBoth.AddSysID(ID("OnlyIfTrue"), ID("a"));
  cBoth.AddSysID(ID("OnlyIfFalse"), ID("missing"));
  EXPECT_FALSE(Restricted(cBoth));
  // This replaces the flag of "OnlyIfFalse", so "a" would have to be true and false at once.
  cBoth.AddSysID(ID("OnlyIfFalse"), ID("a"));
  EXPECT_TRUE(Restricted(cBoth));
}

TEST_F(CConditionTest, OrNeedsOneOperandAndAnUnknownOperatorRestricts) {
  const struct {
    bool m_bA;
    bool m_bB;
    const char* m_pOperator;
    bool m_bRestricted;
  } aCases[] = {
      {false, true, "OR", false}, {false, false, "OR", true}, {true, true, "OR", false},
      {true, false, "AND", true}, {true, true, "AND", false}, {true, true, "XOR", true},
  };
  for (const auto& cCase : aCases) {
    SetFlags(cCase.m_bA, cCase.m_bB, false);
    CTable cDefinition;
    // The complete array reads [a, operator, b]. An operator other than AND and OR restricts
    // whatever the flags are.
    Expression(&cDefinition, ID("OnlyIfTrue"), "a", cCase.m_pOperator)->AddSysIDToTail(ID("b"));
    EXPECT_EQ(Restricted(cDefinition), cCase.m_bRestricted)
        << cCase.m_bA << " " << cCase.m_pOperator << " " << cCase.m_bB;
  }
}

TEST_F(CConditionTest, NestedExpressionsCombineAllThreeFlags) {
  // Counting from 0 to 7 covers all combinations, with bit 0 for "a", bit 1 for "b" and bit 2 for
  // "c". For example, 5 sets "a" and "c" and clears "b", so under "OnlyIfTrue" AND restricts and
  // OR does not.
  for (int iBits = 0; iBits < 8; ++iBits) {
    const bool bA = (iBits & 1) != 0;
    const bool bB = (iBits & 2) != 0;
    const bool bC = (iBits & 4) != 0;
    SCOPED_TRACE(::testing::Message() << "a " << bA << " b " << bB << " c " << bC);
    SetFlags(bA, bB, bC);
    const struct {
      const char* m_pCondition;
      const char* m_pOperator;
      bool m_bHolds;
    } aCases[] = {
        {"OnlyIfTrue", "AND", bA && bB && bC},
        {"OnlyIfTrue", "OR", bA || bB || bC},
        {"OnlyIfFalse", "AND", !bA && !bB && !bC},
        {"OnlyIfFalse", "OR", !bA || !bB || !bC},
    };
    for (const auto& cCase : aCases) {
      CTable cDefinition;
      CTable* pOuter = Expression(&cDefinition, ID(cCase.m_pCondition), "a", cCase.m_pOperator);
      // The second operand is an expression itself, which makes the whole [a, operator, [b,
      // operator, c]].
      Expression(pOuter, 0, "b", cCase.m_pOperator)->AddSysIDToTail(ID("c"));
      EXPECT_EQ(Restricted(cDefinition), !cCase.m_bHolds) << cCase.m_pCondition << " " << cCase.m_pOperator;
    }
  }
}

TEST_F(CConditionTest, MalformedConditionsRestrictWithoutStopping) {
  // With all flags true, "OnlyIfTrue" would hold if the broken part were simply ignored. A
  // restriction there must come from the shape.
  SetFlags(true, true, true);
  CTable cShapes;
  // This one lacks the second operand.
  Expression(&cShapes, ID("short"), "a", "AND");
  Expression(&cShapes, ID("float"), "a", "AND")->AddFloatToTail(1.0f);
  // The outer expression is complete here, but the inner one is just [b, AND]. The fault has to
  // travel outwards from the nested level.
  Expression(Expression(&cShapes, ID("badNested"), "a", "AND"), 0, "b", "AND");
  CTable* pNoOperator = cShapes.AddTable(ID("noOperator"));
  pNoOperator->AddSysIDToTail(ID("a"));
  // SysID 0 stands in the operator's place, between two good operands.
  pNoOperator->AddSysIDToTail(0);
  pNoOperator->AddSysIDToTail(ID("b"));
  CTable* pNoFirst = cShapes.AddTable(ID("noFirst"));
  pNoFirst->AddSysIDToTail(0);
  // The operand has a name, so this table is a struct and not an expression array.
  cShapes.AddTable(ID("struct"))->AddSysID(ID("a"), ID("a"));
  cShapes.AddTable(ID("empty"));

  for (const char* pShape : {"short", "float", "badNested", "noOperator", "noFirst", "struct", "empty"}) {
    for (const char* pCondition : {"OnlyIfTrue", "OnlyIfFalse"}) {
      CTable cDefinition;
      cDefinition.AddTable(ID(pCondition))->CopyTable(*cShapes.GetTable(ID(pShape), true));
      EXPECT_TRUE(Restricted(cDefinition)) << pCondition << " " << pShape;
      bool bResult = false;
      const CTable* pArray = cShapes.GetTable(ID(pShape), true);
      // The return value tells whether the expression could be evaluated, while bResult carries
      // the restriction. A malformed array gives false from both functions.
      EXPECT_FALSE(CTable::EvaluateTableForTrue(bResult, pArray)) << pShape;
      EXPECT_FALSE(CTable::EvaluateTableForFalse(bResult, pArray)) << pShape;
    }
  }
  CTable cWrongType;
  // An integer or a string under a condition's name is neither a flag nor an expression, so it
  // restricts as well.
  cWrongType.AddInteger(ID("OnlyIfTrue"), 1);
  EXPECT_TRUE(Restricted(cWrongType));
  cWrongType.Delete(ID("OnlyIfTrue"));
  cWrongType.AddString(ID("OnlyIfFalse"), "a");
  EXPECT_TRUE(Restricted(cWrongType));

  // A well-formed expression never clears the flag.
  CTable cHolds;
  Expression(&cHolds, ID("e"), "a", "AND")->AddSysIDToTail(ID("b"));
  // The flag is set beforehand, as if an earlier condition had restricted already. It must still
  // be set after an expression that holds.
  bool bResult = true;
  EXPECT_TRUE(CTable::EvaluateTableForTrue(bResult, cHolds.GetTable(ID("e"), true)));
  EXPECT_TRUE(bResult);
}

TEST_F(CConditionTest, AGlobalFlagOfAnotherClassStopsTheProgram) {
  Global(ID("number")).AddInteger(ID("number"), 1);
  CTable cDefinition;
  cDefinition.AddSysID(ID("OnlyIfTrue"), ID("number"));
  // A flag of the wrong class is treated more strictly than a malformed expression: it stops the
  // program instead of restricting.
  EXPECT_DEATH(Restricted(cDefinition), "Item number is type CTableInteger instead of CTableSysID!");
  CTable cOperator;
  CTable* pArray = cOperator.AddTable(ID("OnlyIfTrue"));
  pArray->AddSysIDToTail(ID("a"));
  // The integer takes the operator's place, where a SysID is required. The element has no name, so
  // the pattern below leaves out that part of the message.
  pArray->AddIntegerToTail(1);
  pArray->AddSysIDToTail(ID("b"));
  EXPECT_DEATH(Restricted(cOperator), "is type CTableInteger instead of CTableSysID!");
}
}  // namespace
