// String objects: the squeeze to "MaxWidth", letter case, layout only on a changed text, and
// the texts from the global table.
#include <gtest/gtest.h>

#include "Shell/Code/ShObjString.h"
#include "Support/FontDiscTest.h"

namespace {

// Counts calls over the whole process. Only AStringFunctionLaysOutOnlyAChangedText names
// TestStringFunc, so the total it checks is its own.
int s_iCalls = 0;
const char* s_pValue = "Same";

// Returns its text through the "value" key of pParams, where the string object picks it up;
// changing s_pValue between updates changes the text.
int TestStringFunc(CNamedClass*, CTable* pParams) {
  ++s_iCalls;
  pParams->AddString(CStringToID("value"), s_pValue);
  return 1;
}

// The pair of nulls ends the table. Tests reach the function by the SysID of its name, given as
// "ShowString".
CScriptFuncEntry s_aFuncStringTests[] = {{"TestStringFunc", TestStringFunc}, {nullptr, nullptr}};
CScriptFuncTable s_cFuncStringTests(s_aFuncStringTests);

class ShStrings : public CFontDiscTest {
 protected:
  void SetUp() override {
    CFontDiscTest::SetUp();
    // FontMain is what a string gets when its definition has no "TextFont"; FontHelp is there to
    // be asked for by name.
    StartFonts({MakeTestFont("FontMain"), MakeTestFont("FontHelp")});
  }
  // An initialised string object from its definition, displayed.
  static void Make(CShObjString& object, const CTable& definition) {
    // The definition is copied into the object's own tags first, and Init reads that copy rather
    // than the caller's table.
    object.m_cTags.CopyTable(definition);
    object.Init(object.m_cTags);
    object.m_bDisplayed = 1;
  }
  static std::string Text(CShObjString& object) { return object.m_FontText.m_aStringObject[0].m_pStringBuffer; }
};

TEST_F(ShStrings, AWideTextIsSqueezedToMaxWidth) {
  CTable definition;
  definition.AddString(CStringToID("ShowString"), "A fairly long line of text");
  CShObjString plain;
  Make(plain, definition);
  const f32 width = plain.GetWidth();
  ASSERT_GT(width, 100.0f);
  EXPECT_EQ(CFontManager::Get()->GetFont("FontMain"), plain.m_FontText.m_pFont) << "the default font";

  // The limit is taken from the measured width, so it holds for any font: a text 150 wide gets a
  // limit of 100 and a horizontal scale of 2/3.
  definition.AddFloat(CStringToID("MaxWidth"), width * 2.0f / 3.0f);
  CShObjString squeezed;
  Make(squeezed, definition);
  EXPECT_FLOAT_EQ(width * 2.0f / 3.0f, squeezed.GetWidth());
  // The scale fields are read only after this call, while GetWidth must give the limit both before
  // and after it.
  squeezed.SetDrawScale();
  EXPECT_NEAR(2.0f / 3.0f, squeezed.m_FontText.m_fScaleX, 1e-4);
  EXPECT_EQ(1.0f, squeezed.m_FontText.m_fScaleY) << "full height";
  EXPECT_FLOAT_EQ(width * 2.0f / 3.0f, squeezed.GetWidth());
  EXPECT_FLOAT_EQ(0.8f * squeezed.GetHeight(), squeezed.GetBaseline());
}

TEST_F(ShStrings, LetterCase) {
  const struct {
    bool bCaps, bLower;
    const char* pExpected;
  } cases[] = {{false, false, "Hello"}, {true, false, "HELLO"}, {false, true, "hello"}, {true, true, "hello"}};
  // The last case sets both flags and expects "hello", so lower case wins over capitals.
  for (const auto& c : cases) {
    CTable definition;
    definition.AddString(CStringToID("ShowString"), "Hello");
    CTable* pParams = definition.AddTable(CStringToID("ShowStringParams"));
    pParams->AddBoolean(CStringToID("all_caps"), c.bCaps);
    pParams->AddBoolean(CStringToID("all_lower"), c.bLower);
    definition.AddSysID(CStringToID("TextFont"), CStringToID("FontHelp"));
    CShObjString object;
    Make(object, definition);
    EXPECT_EQ(c.pExpected, Text(object));
    EXPECT_EQ(CFontManager::Get()->GetFont("FontHelp"), object.m_FontText.m_pFont);
  }
}

TEST_F(ShStrings, AStringFunctionLaysOutOnlyAChangedText) {
  s_pValue = "Same";
  CTable definition;
  definition.AddSysID(CStringToID("ShowString"), CStringToID("TestStringFunc"));
  CShObjString object;
  Make(object, definition);
  EXPECT_EQ("Same", Text(object));
  // The 5 is a marker: it survives the first Update because the text is still "Same", and goes
  // back to 1 once "Other" forces a layout.
  object.m_FontText.m_fScaleX = 5.0f;  // a new layout puts it back to 1
  object.Update();
  EXPECT_EQ(5.0f, object.m_FontText.m_fScaleX);
  s_pValue = "Other";
  object.Update();
  EXPECT_EQ(1.0f, object.m_FontText.m_fScaleX);
  EXPECT_EQ("Other", Text(object));
  // One call comes from Make and one from each Update, so the function is asked even when its text
  // turns out unchanged.
  EXPECT_EQ(3, s_iCalls);
}

TEST_F(ShStrings, NamesReadTheGlobalStrings) {
  CTable::s_pGlobalTable->AddString(CStringToID("Greeting"), "Good evening");
  // The alias holds the SysID of "Greeting" instead of a text, so the lookup has to follow a
  // second step.
  CTable::s_pGlobalTable->AddSysID(CStringToID("GreetingAlias"), CStringToID("Greeting"));
  for (const char* pName : {"Greeting", "GreetingAlias"}) {
    CTable definition;
    definition.AddSysID(CStringToID("ShowString"), CStringToID(pName));
    CShObjString object;
    Make(object, definition);
    EXPECT_EQ("Good evening", Text(object)) << pName;
  }
  // The global table outlives the test, so both entries are taken out again.
  CTable::s_pGlobalTable->Delete(CStringToID("Greeting"));
  CTable::s_pGlobalTable->Delete(CStringToID("GreetingAlias"));
}

}  // namespace
