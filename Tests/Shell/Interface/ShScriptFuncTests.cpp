// The shell's script functions, called by name through the registry, and button help.
#include <gtest/gtest.h>

#include <string>

#include "Movie/Movie.h"
#include "Shell/Code/ShObjMenu.h"
#include "Shell/Code/ShScriptFuncs.h"
#include "ShellUiTest.h"

namespace {

// Calls the shell's script functions by name and checks the returned int together with what the
// call left behind in tables, tasks, emitters or child objects. Arguments travel in a CTable: a
// test fills one, Call hashes the function's name and passes the table on, and some functions
// write their answers back into it. A small table of the tests' own adds a task function, which
// shares this counter with the delay test. The counter outlives a test, so the test that reads it
// sets it to zero first.
int s_iTaskCalls = 0;

// Asks for a two-second delay on its first call, then counts.
int TestDelayedTask(CNamedClass* pCaller, CTable* pParams) {
  if (s_iTaskCalls++ == 0) {
    CTable delay;
    // The shell puts threadID into a task's parameters when it adds the task, so passing it on
    // makes the delay land on the task that is running now.
    delay.AddSysID(CStringToID("threadID"), pParams->GetSysID(CStringToID("threadID"), true));
    delay.AddInteger(CStringToID("delay"), 2);
    CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID("SetShellTaskDelay"), pCaller, &delay, false,
                                                      false);
  }
  return 1;
}

// The row of null pointers marks the end; the table carries no separate count of its rows.
CScriptFuncEntry s_aFuncScriptTests[] = {{"TestDelayedTask", TestDelayedTask}, {nullptr, nullptr}};
CScriptFuncTable s_cFuncScriptTests(s_aFuncScriptTests);

class ShScriptFuncs : public CShellUiTest {
 protected:
  static int Call(const char* pName, CTable* pParams, CNamedClass* pCaller = nullptr) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(CStringToID(pName), pCaller, pParams, false, false);
  }
};

TEST_F(ShScriptFuncs, OneTableInOrderEachFoundByName) {
  const char* const apExpected[] = {
      "ExecuteEventHandler", "AddShellTask", "SetShellTaskDelay", "PlayShellSound", "StopShellSound",
      "SetShell3DHFOV", "SetShell3DCamAngles", "MorphObject", "SetShellStringText", "SetShellSprite",
      "ChangeMenuSelection", "ClearAllMenuItems", "SendMessageToObject", "ForEachChildObject",
      "HandleEventOnScreenLink", "HandleEventOnLastShellScreen", "CreateButtonHelp", "DeleteGlobalItems",
      "CreateMessageBox", "FadeOutMessageBox", "DestroyMessageBox", "CreateNetMessageBox", "DestroyNetMessageBox",
      "GetStringFromParentObject", "GetSpriteFromParentObject", "CheckPlatform", "HandleEventOnPlatform",
      "DisableControllerUnplugged", "EnableControllerUnplugged", "DoDelayTask", "SetLoopsRemaining",
      "PlayFullScreenMovie", "TakeScreenGrab", "DigiProgressFunc", "SetGlobalFloat", "AutoSizeContainer"};
  // Names and rows advance in step, so a row added, dropped or moved fails at the first name that
  // no longer matches. The lookup by name then shows that the registry hands out this row's
  // function and not another one under the same id.
  const CScriptFuncEntry* pRow = gShScriptFunctionRows();
  for (const char* pName : apExpected) {
    // An ASSERT, because stepping on past the null row would read beyond the table.
    ASSERT_NE(nullptr, pRow->m_pFunctionName);
    EXPECT_STREQ(pName, pRow->m_pFunctionName);
    EXPECT_EQ(pRow->m_pFunctionCall, CScriptFunctions::g_pScriptFunctions->GetFunction(CStringToID(pName), false));
    ++pRow;
  }
  EXPECT_EQ(nullptr, pRow->m_pFunctionName);
  EXPECT_EQ(36, pRow - gShScriptFunctionRows());
}

TEST_F(ShScriptFuncs, ATaskDelayOfTwoSecondsSkipsSixtyUpdates) {
  s_iTaskCalls = 0;
  CTable task;
  task.AddSysID(CStringToID("TaskFunc"), CStringToID("TestDelayedTask"));
  EXPECT_EQ(1, Call("AddShellTask", &task));
  CShManager& shell = *CShManager::Get();
  shell.RunShellTasks();
  ASSERT_EQ(1, s_iTaskCalls);
  // Two seconds are 2000000 microseconds and an update takes off 33334. After 59 updates 33294 are
  // left, the 60th brings the delay to 0 without calling the task, and the next one calls it.
  for (int i = 0; i < 60; ++i) {
    shell.RunShellTasks();
  }
  EXPECT_EQ(1, s_iTaskCalls);
  shell.RunShellTasks();
  EXPECT_EQ(2, s_iTaskCalls);
  CTable noThread;
  EXPECT_DEATH(Call("SetShellTaskDelay", &noThread), "SetShellTaskDelay needs a ThreadID!");
}

TEST_F(ShScriptFuncs, PlayShellSoundEmitsTheClipAsASoundEffect) {
  CTable params;
  params.AddString(CStringToID("Clip"), "Foo");
  EXPECT_EQ(1, Call("PlayShellSound", &params));
  // SetUp has let earlier emitters play out, so the head of the list belongs to the call above.
  ASSERT_NE(nullptr, g_SfxEmitter_UsedList.m_Begin);
  const SfxEmitter& emitter = *g_SfxEmitter_UsedList.m_Begin;
  // The clip is given without an extension; the id is the hash of the name with ".vag" appended.
  EXPECT_EQ(CStringToID("Foo.vag"), static_cast<u32>(emitter.m_sfxId));
  EXPECT_EQ(100.0f, emitter.m_currentVolume);
  EXPECT_EQ(100.0f, emitter.m_currentPitch);
  EXPECT_FALSE(emitter.m_bIs3D);
  params.AddSysID(CStringToID("Type"), CStringToID("Jingle"));
  EXPECT_EQ(0, Call("PlayShellSound", &params)) << "neither a sound effect nor a channel";
  CTable noClip;
  EXPECT_EQ(0, Call("PlayShellSound", &noClip));
}

TEST_F(ShScriptFuncs, MovieNamesAreBoundedAndStayInTheMovieFolder) {
  // 127 characters are the longest name accepted. A path that climbs out with "..", one that
  // starts at the root and an empty name are refused with 0, not with a fatal error.
  const struct {
    std::string name;
    int result;
  } cases[] = {{"Intro", 1}, {"../Save/career", 0}, {"/etc/x", 0}, {std::string(127, 'm'), 1},
               {std::string(128, 'm'), 0}, {"", 0}};
  for (const auto& c : cases) {
    CTable params;
    params.AddString(CStringToID("MovieName"), c.name.c_str());
    EXPECT_EQ(c.result, Call("PlayFullScreenMovie", &params)) << c.name;
  }
}

TEST_F(ShScriptFuncs, SmallFunctions) {
  CTable progress;
  progress.AddFloat(CStringToID("MaxTime"), 120.0f);
  progress.AddFloat(CStringToID("CurrentTime"), 60.0f);
  EXPECT_EQ(1, Call("DigiProgressFunc", &progress));
  // The scale comes from the time before the step: 60 / 120 = 0.5. Only then does CurrentTime move
  // on by one frame of 1/30 s; dividing afterwards would give about 0.5003 and fail here.
  EXPECT_FLOAT_EQ(0.5f, progress.GetFloat(CStringToID("ProgressScale"), true));
  EXPECT_FLOAT_EQ(60.0f + 1.0f / 30.0f, progress.GetFloat(CStringToID("CurrentTime"), true));

  CTable platform;
  platform.AddBoolean(CStringToID("Wii"), true);
  EXPECT_EQ(1, Call("CheckPlatform", &platform));
  // The answer follows the value of the flag, not its mere presence in the table.
  platform.AddBoolean(CStringToID("Wii"), false);
  EXPECT_EQ(0, Call("CheckPlatform", &platform));

  CTable global;
  global.AddSysID(CStringToID("name"), CStringToID("Volume"));
  // Given as an integer on purpose: the function must convert it, since the global is read back as
  // a float.
  global.AddInteger(CStringToID("value"), 3);
  EXPECT_EQ(1, Call("SetGlobalFloat", &global));
  EXPECT_EQ(3.0f, CTable::s_pGlobalTable->GetFloat(CStringToID("Volume"), true));

  CTable::s_pGlobalTable->AddInteger(CStringToID("Gone"), 1);
  CTable items;
  // GlobalItems is an array of ids, so one call can name several globals.
  items.AddTable(CStringToID("GlobalItems"))->AddSysIDToTail(CStringToID("Gone"));
  EXPECT_EQ(1, Call("DeleteGlobalItems", &items));
  EXPECT_EQ(nullptr, CTable::s_pGlobalTable->GetItemByName(CStringToID("Gone")));
  CTable none;
  EXPECT_DEATH(Call("DeleteGlobalItems", &none), "DeleteGlobalItems is missing a GlobalItems parameter!");
  EXPECT_DEATH(Call("DoDelayTask", &none), "This function MUST be run as a shell task!");
}

TEST_F(ShScriptFuncs, ChangeMenuSelectionAnswersZeroAfterSelecting) {
  Load("ScreenLayout = { Type = CShObjScreen; Children = [ { Type = CShObjMenuV; Name = M; Children = ["
       " { Type = CShObjWindow; Name = A; }, { Type = CShObjWindow; Name = B; } ]; } ]; };\n");
  CShObjMenu* pMenu = CShObjMenu::CastToCShObjMenu(Find("M"));
  pMenu->RecvMessage(ShMsg().RecvFocus, 0, nullptr, nullptr, false);
  CTable params;
  params.AddSysID(CStringToID("Menu"), CStringToID("M"));
  params.AddSysID(CStringToID("SelectionName"), CStringToID("B"));
  // The 0 does not mean that the selection failed, which is why the menu itself is checked next.
  EXPECT_EQ(0, Call("ChangeMenuSelection", &params));
  EXPECT_EQ(Find("B"), pMenu->m_pSelection);
}

TEST_F(ShScriptFuncs, ButtonHelpLaysTextsAndPicturesRightToLeft) {
  // The sprites of the button help name these elements, so they have to be in the list before the
  // help is built.
  CShManager::Get()->m_cElements.AddElement(CStringToID("BtnA"))->m_fElementW = 20.0f;
  CShManager::Get()->m_cElements.AddElement(CStringToID("BtnB"))->m_fElementW = 20.0f;
  Load("ScreenLayout = { Type = CShObjScreen; Children = [ { Type = CShObjContainer; Name = Help; },"
       " { Type = CShObjWindow; Name = NotAContainer; } ]; };\n");
  CTable params;
  // The bare 7 is not a table and must be passed over without a child. The other entries are taken
  // from the last to the first, text before pictures: "Only text", then "Back" with two sprites,
  // then "Select" with one, six children in all.
  Parse("Buttons = [ { Text = \"Select\"; Sprite = BtnA; }, 7, { Text = \"Back\"; Sprites = [ BtnA, BtnB ]; },"
        " { Text = \"Only text\"; } ];",
        params);
  CShObject* pHelp = Find("Help");
  // The caller is the container that receives the new children.
  EXPECT_EQ(1, Call("CreateButtonHelp", &params, pHelp));
  const char* const apTypes[] = {"CShObjString", "CShObjString", "CShObjSprite", "CShObjSprite", "CShObjString",
                                 "CShObjSprite"};
  for (int i = 0; i < 6; ++i) {
    ASSERT_NE(nullptr, pHelp->GetChildByIndex(i)) << i;
    EXPECT_EQ(CStringToID(apTypes[i]), pHelp->GetChildByIndex(i)->GetType()) << i;
  }
  EXPECT_EQ(nullptr, pHelp->GetChildByIndex(6)) << "six children, last entry first";
  CShObject* pSecondText = pHelp->GetChildByIndex(1);
  // Only the first child hangs on the container. Later ones are placed from the child before them,
  // so negative offsets make the row grow to the left: -5 between entries, -2 between a text and
  // its picture.
  EXPECT_EQ(-5.0f, pSecondText->m_fOffsetX) << "ItemSpacing from the previous entry";
  EXPECT_EQ(ORIGIN_PREVIOUS, pSecondText->m_eOrigin);
  EXPECT_EQ(ORIGIN_PARENT, pHelp->GetChildByIndex(0)->m_eOrigin);
  EXPECT_EQ(-2.0f, pHelp->GetChildByIndex(2)->m_fOffsetX);
  EXPECT_EQ(X_RIGHT, pHelp->GetChildByIndex(2)->m_eXAlign);

  // A caller of the wrong type is fatal, while a table without Buttons just answers 0.
  EXPECT_DEATH(Call("CreateButtonHelp", &params, Find("NotAContainer")), "CreateButtonHelp only works on containers!");
  CTable noButtons;
  EXPECT_EQ(0, Call("CreateButtonHelp", &noButtons, pHelp));
}

}  // namespace
