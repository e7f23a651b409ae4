/*
 * Checks the registry that finds script functions by the ID of their name and calls them. The
 * CScriptFuncTable objects here wrap arrays of name and function rows, and the fixture calls
 * Instantiate before its first test so that the registry holds those rows. Tests then go through
 * GetFunction or CallFunction, and the small script functions tell them what arrived, by their
 * return value or through the file's static variables. Cases that register a name twice run inside
 * death tests, so the registry of the test process itself stays intact.
 */
#include <gtest/gtest.h>

#include "Script/ScriptFunctions.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

VORN_TABLE_TEST_ENVIRONMENT();

namespace {
int s_iCalls = 0;
CNamedClass* s_pLastCaller = reinterpret_cast<CNamedClass*>(1);
CTable* s_pLastParams = nullptr;

// Records its arguments for the test to compare. The return value 7 differs from the 0 of a silent
// miss, so a result of 7 proves that the call got here.
int ScrTestCount(CNamedClass* caller, CTable* params) {
  ++s_iCalls;
  s_pLastCaller = caller;
  s_pLastParams = params;
  return 7;
}

// Changes its table, to show the copy.
int ScrTestChangeTable(CNamedClass*, CTable* params) {
  // The null check lets the same function serve the case without a table: it returns 2 for null
  // and 1 for a table it has changed.
  if (params != nullptr) {
    params->AddInteger(CStringToID("Changed"), 1);
  }
  return params == nullptr ? 2 : 1;
}

// Sits behind the row that cuts its array short, so a lookup that finds it means the end of the
// array was missed.
int ScrTestAfterTheEnd(CNamedClass*, CTable*) { return 3; }

CScriptFuncEntry s_aFuncTestFuncs[] = {
    {"ScrTestCount", ScrTestCount},
    {"ScrTestChangeTable", ScrTestChangeTable},
    {nullptr, nullptr},
};
CScriptFuncTable s_cTestFuncs(s_aFuncTestFuncs);

// A row with a name but no function ends its array.
CScriptFuncEntry s_aFuncCutShort[] = {
    {"ScrTestCutShort", nullptr},
    {"ScrTestAfterTheEnd", ScrTestAfterTheEnd},
    {nullptr, nullptr},
};
CScriptFuncTable s_cCutShort(s_aFuncCutShort);

// An array may consist of the end row alone; it then registers nothing.
CScriptFuncEntry s_aFuncEmpty[] = {{nullptr, nullptr}};
CScriptFuncTable s_cEmpty(s_aFuncEmpty);

void AddTheCountFunctionAgain() {
  static CScriptFuncEntry s_aAgain[] = {{"ScrTestCount", ScrTestCount}, {nullptr, nullptr}};
  // A function-local static is constructed on the first call, so this table is announced only in
  // the process that runs this function.
  static CScriptFuncTable s_cAgain(s_aAgain);
  CScriptFunctions::g_pScriptFunctions->AddFunctionTable(&s_cAgain);
}

class ScriptFunctionsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CScriptFunctions::Instantiate(); }
  CScriptFunctions& Registry() { return *CScriptFunctions::g_pScriptFunctions; }
};
}  // namespace

TEST_F(ScriptFunctionsTest, EveryAnnouncedArrayIsRegisteredUpToItsEnd) {
  CScriptFunctions* first = CScriptFunctions::g_pScriptFunctions;
  EXPECT_TRUE(CScriptFunctions::Instantiate());
  EXPECT_EQ(first, CScriptFunctions::g_pScriptFunctions) << "one registry";

  EXPECT_EQ(Registry().GetFunction(CStringToID("ScrTestCount"), false), &ScrTestCount);
  // The lower-case spelling finds the function too, so the ID of a name does not depend on case.
  EXPECT_EQ(Registry().GetFunction(CStringToID("scrtestchangetable"), false), &ScrTestChangeTable);
  EXPECT_EQ(Registry().GetFunction(CStringToID("ScrTestAfterTheEnd"), true), nullptr);
  EXPECT_EQ(Registry().GetFunction(CStringToID("ScrTestCutShort"), true), nullptr);
  EXPECT_EQ(Registry().GetFunction(0, false), nullptr);
  EXPECT_STREQ(GetStringFromSysID(CStringToID("ScrTestCount")), "ScrTestCount") << "names are remembered";
}

TEST_F(ScriptFunctionsTest, CallPassesCallerAndTableOrACopy) {
  CTable params;
  // The caller is only an address to compare; ScrTestCount stores it and does not follow it.
  CNamedClass* caller = reinterpret_cast<CNamedClass*>(&params);
  s_iCalls = 0;
  EXPECT_EQ(Registry().CallFunction(CStringToID("ScrTestCount"), caller, &params, false, false), 7);
  EXPECT_EQ(s_iCalls, 1);
  EXPECT_EQ(s_pLastCaller, caller);
  EXPECT_EQ(s_pLastParams, &params);

  const u32 change = CStringToID("ScrTestChangeTable");
  // The fourth argument asks for a copy. The result 1 shows that the function did get a table, so
  // the missing "Changed" below means it wrote to another one.
  EXPECT_EQ(Registry().CallFunction(change, nullptr, &params, true, false), 1);
  EXPECT_FALSE(params.ContainsInteger(CStringToID("Changed"))) << "the copy took the change";
  EXPECT_EQ(Registry().CallFunction(change, nullptr, nullptr, true, false), 2) << "no table to copy";
  EXPECT_EQ(Registry().CallFunction(change, nullptr, &params, false, false), 1);
  EXPECT_TRUE(params.ContainsInteger(CStringToID("Changed")));
}

TEST_F(ScriptFunctionsTest, MissingFunctions) {
  const u32 missing = CStringToID("ScrNoSuchFunction");
  EXPECT_EQ(Registry().CallFunction(missing, nullptr, nullptr, false, true), 0) << "silent miss";
  // Without the silent flag a miss stops the program, and the message gives the ID as eight hex
  // digits instead of the name.
  EXPECT_DEATH(Registry().CallFunction(missing, nullptr, nullptr, false, false),
               "Could not call CScriptFunction \"SYSID_[0-9A-F]{8}\"!");
}

TEST_F(ScriptFunctionsTest, MisuseStops) {
  // Announced inside the dying child only, so the list never keeps a dead object.
  EXPECT_DEATH(AddTheCountFunctionAgain(), "Adding same ID twice to CScriptFunctions! ScrTestCount");
  EXPECT_FALSE(Registry().AddFunctionTable(nullptr));
  EXPECT_DEATH(CScriptFuncTable(), "Incorrect use of the CScriptFuncTable constructor.");
}

// Announces a second array with a name already registered, then makes a new registry.
void InstantiateWithANameTwice() {
  static CScriptFuncEntry s_aFuncAgain[] = {{"ScrTestCount", ScrTestCount}, {nullptr, nullptr}};
  static CScriptFuncTable s_cAgain(s_aFuncAgain);
  // Clearing the pointer makes Instantiate build a registry again, this time with s_cAgain among
  // the announced arrays. The old registry is not deleted, so this belongs only in a process that
  // is about to die.
  CScriptFunctions::g_pScriptFunctions = nullptr;
  CScriptFunctions::Instantiate();
}

TEST_F(ScriptFunctionsTest, ANameRegisteredTwiceStopsInstantiate) {
  // A new process runs only this test, so the list holds the static arrays alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(InstantiateWithANameTwice(), "Adding same ID twice to CScriptFunctions! ScrTestCount");
}
