// The HUD's table of script functions and its small functions: every name of
// the screen's bindings resolves in its order, the chat line reaches the ticker
// bounded and verbatim, the ticker's fixed lines and the camera caption.
#include <cstring>
#include <string>

#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Shell/HUDScript.h"
#include "HUDFixture.h"

namespace {

using HUDScriptTableTest = CHUDTest;

// Looks the function up by the id of its name, as a script would, and calls it with a null first
// argument. The result is called unchecked, so the name must already be registered. The returned
// int is the function's own result, which the tests compare with 0 or 1.
int Call(const char* function, CTable* params) {
  return CScriptFunctions::g_pScriptFunctions->GetFunction(CStringToID(function), false)(nullptr, params);
}

TEST_F(HUDScriptTableTest, AllSeventySixNamesResolveInTheirOrder) {
  // The position in this list is part of the check: entry n must equal row n of the HUD's table,
  // so a function added, removed or moved there needs the same change here and in the count of 76.
  const char* const kNames[] = {
      "ScrInitHUD", "ScrExitHUD", "ScrHUDMakePlayerMenu", "HUDGetPotValue", "HUDGetPlayerName",
      "HUDGetPlayerMoney", "HUDGetPlayerCard", "HUDGetRaiseAmount", "HUDGetLastBet", "HUDGetCashInRound",
      "HUDGetCommunityCard", "HUDGetWinningHandCard", "HUDGetWinningHandString", "HUDGetWinnerString",
      "HUDGetButtonIfDealer", "HUDGetPlayerStatusText", "HUDGetPlayerActionText", "HUDGetShowCardsButton",
      "HUDGetShowCardsButtonText", "HUDGetDemoString", "HUDChangeHUDStyle", "HUDGetHUDStyleText", "ScrHUDGetFPSText",
      "ScrGetCameraDebugInfo", "HUDGetMaxBetText", "HandleButtonAccelerationTask", "AbortButtonAccelerationTask",
      "HUDRaiseMenuInput", "HUDRaiseMenuFocused", "HUDMenubar_RemoveDashes", "HUDGetAnyPlayerCard",
      "HUDGetShowdownPlayerCard", "HUDGetShowdownWinPercent", "HUDGetShowdownWinPercentSprite",
      "HUDGetShowdownPlayerName", "HUDGetALLINString", "HUDUpdatePlayerVoiceIcon", "HUDShowWhenPlayerIsTalking",
      "HUDGetHiLowButtonText", "HUDCallLastBet", "SendStringToTicker", "HUDProcTimer", "HUDHandleHoldDiscardButton",
      "HUDHandleDrawAcceptButton", "HUDHandleHintButtonEvent", "HUDHandleActionButtonEvent", "HUDFocusActionButton",
      "HUDCommCardIsShown", "HUDStaticTickerString", "AnnounceCommCards", "HUDGetOutsString",
      "HUDGetOutsPercentString", "HUDHandRankString", "HUDHandRankBestHandString", "HUDInitOutsOverlay",
      "HUDInitMenubar", "HUDInitDrawArea", "HUDMenubarSlidOut", "HUDGetPotOdds", "HUDHandleEventOnAllowPokerTools",
      "HUDBuyBackIntoGame", "HUDInGamePadsFunc", "HUDLightManipulatorPadsFunc", "HUDSetChildrenObjectsFocusableState",
      "HUDEnableCursor", "HUDDisableCursor", "HUDShowQuickMenu", "HUDHideQuickMenu", "HUDRequestPause",
      "HUDRequestPeekAtCards", "HUDClearRequestPeekAtCards", "HUDProcRequestingPeekAtCards", "HUDRequestPokerTools",
      "HUDRequestHelp", "HUDRequestCameraModeSwitch", "HUDRequestTickerToggle"};
  static_assert(sizeof(kNames) / sizeof(kNames[0]) == 76, "the HUD's functions");
  const CScriptFuncEntry* rows = gHUDScriptFunctionRows();
  int row = 0;
  // The table ends at a row whose name is null. The assertion on the row number stops a longer
  // table before kNames is read past its end.
  for (; rows[row].m_pFunctionName != nullptr; ++row) {
    ASSERT_LT(row, 76);
    EXPECT_STREQ(rows[row].m_pFunctionName, kNames[row]) << row;
    const ScriptFunction registered = CScriptFunctions::g_pScriptFunctions->GetFunction(ID(kNames[row]), true);
    EXPECT_NE(registered, nullptr) << kNames[row];
    // Comparing the pointers proves that the name leads to this row's own function, which finding
    // some function under the name would not.
    EXPECT_EQ(registered, rows[row].m_pFunctionCall) << kNames[row];
  }
  // Catches a table that ends early, since the loop alone would pass on its first rows.
  EXPECT_EQ(row, 76);
}

TEST_F(HUDScriptTableTest, TheChatLineIsTheNameAndTheTypedTextCutTo85Characters) {
  CTable& global = *CTable::s_pGlobalTable;
  std::strcpy(Human()->m_Name, "Bob");
  // Removed first so that its absence after the empty line shows that the refused call did not set
  // it. The later call that takes the text must set it to Continue.
  global.Delete(ID("UnpauseReason"));
  global.AddString(ID("KeyboardString"), "");
  EXPECT_EQ(Call("SendStringToTicker", nullptr), 0) << "nothing typed";
  u32 reason = 0;
  EXPECT_FALSE(global.TryToGetSysID(ID("UnpauseReason"), reason));

  // The limit covers the whole line, name included: "Bob: " is 5 characters, so 90 typed ones make
  // 95, and the cut to 85 keeps 80 of them.
  const std::string typed(90, 'x');
  global.AddString(ID("KeyboardString"), typed.c_str());
  EXPECT_EQ(Call("SendStringToTicker", nullptr), 1);
  EXPECT_EQ(std::string(gHUDChatLine), ("Bob: " + typed).substr(0, 85));
  ASSERT_TRUE(global.TryToGetSysID(ID("UnpauseReason"), reason));
  EXPECT_EQ(reason, ID("Continue"));

  // If this text were used as a printf format, the conversions in it would be interpreted instead
  // of shown, so the line must come back unchanged.
  global.AddString(ID("KeyboardString"), "100%s %n%d");
  Call("SendStringToTicker", nullptr);
  EXPECT_STREQ(gHUDChatLine, "Bob: 100%s %n%d") << "typed text is never a format";
}

TEST_F(HUDScriptTableTest, TheTickersFixedLinesAndTheCameraCaption) {
  std::strcpy(gGetTicker()->m_StaticTickerStrings[3], "Increase in 3 Hands");
  CTable params;
  params.AddInteger(ID("index"), 3);
  EXPECT_EQ(Call("HUDStaticTickerString", &params), 1);
  EXPECT_STREQ(params.GetString(ID("value"), true), "Increase in 3 Hands");
  CTable outside;
  // Index 4 has no line to give: the call still returns 1 but leaves "value" unset. Only the call
  // without a table returns 0, so the result alone does not tell whether there is text.
  outside.AddInteger(ID("index"), 4);
  EXPECT_EQ(Call("HUDStaticTickerString", &outside), 1);
  const char* text = nullptr;
  EXPECT_FALSE(outside.TryToGetString(ID("value"), text));
  EXPECT_EQ(Call("HUDStaticTickerString", nullptr), 0);

  const u32 debugDisplay = 0xD03E8750;
  // With the option at 0 the caption is a single space, not an empty or missing value. The same
  // table is passed again once the option is 1, so the second call has to replace that space.
  gSetGameOption(debugDisplay, 0);
  CTable caption;
  EXPECT_EQ(Call("ScrGetCameraDebugInfo", &caption), 1);
  EXPECT_STREQ(caption.GetString(ID("value"), true), " ");
  gSetGameOption(debugDisplay, 1);
  Call("ScrGetCameraDebugInfo", &caption);
  EXPECT_STREQ(caption.GetString(ID("value"), true), "Camera 0x00000000") << "no camera";
  gSetGameOption(debugDisplay, 0);
}

}  // namespace
