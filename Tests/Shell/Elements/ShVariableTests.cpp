// Shell variables and the element pool.
#include <gtest/gtest.h>

#include "Shell/ShellTestDisc.h"

namespace {

// Puts shell variables through out-of-range, wrapping and plain writes while a script callback
// counts the writes, and overfills the element pool in a death test.
int s_iWrites = 0;
int TestCountWrites(CNamedClass*, CTable*) { return ++s_iWrites; }
CScriptFuncEntry s_aVariableFuncs[] = {{"TestCountWrites", TestCountWrites}, {nullptr, nullptr}};
CScriptFuncTable s_cVariableFuncs(s_aVariableFuncs);

class ShVariables : public CShellTest {};

TEST_F(ShVariables, SetValueLimitsOrWrapsAndAlwaysWrites) {
  StartShell();
  // With Maximum 10 and no minimum given, 11 is held at 10 or wraps to 0, and -1 is held at 0 or
  // wraps to 10. The result is 1 only when the value had to be corrected.
  const struct {
    bool bWrap;
    int value;
    int result;
    int current;
  } kCases[] = {
      {false, 11, 1, 10}, {true, 11, 1, 0}, {false, -1, 1, 0}, {true, -1, 1, 10}, {false, 5, 0, 5}, {true, 10, 0, 10},
  };
  s_iWrites = 0;
  for (const auto& c : kCases) {
    CTable table;
    table.AddSysID(CStringToID("Type"), CStringToID("VAR_INT"));
    table.AddInteger(CStringToID("Maximum"), 10);
    table.AddBoolean(CStringToID("WrapAround"), c.bWrap);
    table.AddSysID(CStringToID("WriteFunc"), CStringToID("TestCountWrites"));
    CShVariable variable;
    ASSERT_EQ(1, variable.Init(table));
    EXPECT_EQ(c.result, variable.SetValue(c.value)) << c.value << (c.bWrap ? " wrapping" : "");
    EXPECT_EQ(c.current, variable.m_iCurValue) << c.value << (c.bWrap ? " wrapping" : "");
    EXPECT_EQ(1, variable.m_iIncValue);
    EXPECT_EQ(-1, variable.m_iDecValue);
  }
  // One write per case: in-range values are written too, and Init adds none.
  EXPECT_EQ(6, s_iWrites);
  CTable untyped;
  CShVariable variable;
  EXPECT_EQ(0, variable.Init(untyped));
}

TEST_F(ShVariables, TheElementPoolHoldsNineHundredTimesFour) {
  CShManager& shell = StartShell();
  // The statement runs in a child process, so this process keeps its pool unfilled.
  EXPECT_DEATH(
      {
        for (u32 i = 0; i < 3601; ++i) {
          shell.m_cElements.AddElement(0x100000 + i);
        }
      },
      "Memory pool for .* is full");
}

}  // namespace
