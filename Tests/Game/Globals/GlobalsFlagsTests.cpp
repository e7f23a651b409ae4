// The game area, version flags, game speed, commentary permission, the recent voice-over
// list and the default control pad.
#include <gtest/gtest.h>

#include <string>

#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShVariable.h"
#include "Support/AudioTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/IO/InputSys.h"
#include "Table/Table.h"
#include "Tests/Poker/Session/SessionFixture.h"

namespace {

// Sets the global flags and options through their own functions, then checks the getters and, for
// mirrored flags, the copy in the global table. The speed option, the announcer switch and a
// running game's quick play and network mode feed the same commentary answer. Much of this state
// is shared by the whole program, so several cases end by putting options back to 0.
u32 ID(const char* name) { return CStringToID(name); }
CTable* Global() { return CTable::s_pGlobalTable; }

TEST(GlobalsFlags, TheGameAreaSetsOnlyItsOwnBoolean) {
  // The areas follow one another without a reset, so the quick play row also shows that the career
  // boolean set by the row before has been cleared.
  const struct {
    eGameArea area;
    bool career, quickPlay;
  } kCases[] = {{GAME_AREA_CAREER, true, false},
                {GAME_AREA_QUICKPLAY, false, true},
                {GAME_AREA_MULTIPLAYER, false, false},
                {GAME_AREA_NONE, false, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.area);
    gSetGameArea(c.area);
    EXPECT_EQ(gGameArea, c.area);
    EXPECT_EQ(gInCareerGameArea(), c.career);
    EXPECT_EQ(Global()->GetBoolean(0x7D873131, true), c.career);
    EXPECT_EQ(Global()->GetBoolean(0xFF3812AF, true), c.quickPlay);
  }
}

TEST(GlobalsFlags, TheKioskToggleAndTheGameInProgressAreMirroredInTheGlobalTable) {
  EXPECT_FALSE(gIsKiosk360Version());
  // Two toggles leave the flag off again, as the case found it.
  gToggleKiosk360Version();
  EXPECT_TRUE(gIsKiosk360Version());
  EXPECT_TRUE(gIsAnySpecialVersion());
  EXPECT_TRUE(Global()->GetBoolean(0x2B6D38CF, true));
  gToggleKiosk360Version();
  EXPECT_FALSE(gIsAnySpecialVersion());
  EXPECT_FALSE(Global()->GetBoolean(0x2B6D38CF, true));

  gSetGameInProgress();
  EXPECT_TRUE(gGetGameInProgress());
  EXPECT_TRUE(Global()->GetBoolean(0x7D3FAF35, true));
  gClearGameInProgress();
  EXPECT_FALSE(gGetGameInProgress());
  // Clearing removes the entry instead of storing false, unlike the kiosk flag above, which stays
  // in the table as false.
  EXPECT_FALSE(Global()->ContainsBoolean(0x7D3FAF35));
}

TEST(GlobalsFlags, CommentaryIsRefusedWhenSwitchedOffAndAtMaximumGameSpeedWhenAskedForNow) {
  StartTestAudio();
  // A momentary 1 asks about talking right now, 0 about commentary in general. Speed 2 refuses
  // only the first: {true, 2, 1} answers 0 but {true, 2, 0} answers 1. With the switch off both
  // are refused.
  const struct {
    bool allowed;
    int speed, momentary, answer;
  } kCases[] = {{true, 0, 1, 1}, {true, 1, 1, 1}, {true, 2, 1, 0}, {true, 2, 0, 1}, {false, 0, 0, 0}, {false, 0, 1, 0}};
  for (const auto& c : kCases) {
    // Speed in the tens and momentary in the units, so 21 marks the row with speed 2 asked for
    // now.
    SCOPED_TRACE(c.speed * 10 + c.momentary);
    gSetAnnouncersAllowed(c.allowed);
    gSetGameOption(ID("gameSpeed"), c.speed);
    EXPECT_EQ(gGetGameSpeedOption(), c.speed);
    EXPECT_EQ(gAreAnnouncersAllowed(c.momentary), c.answer);
  }
  gSetAnnouncersAllowed(true);
  gSetGameOption(ID("gameSpeed"), 0);
  EXPECT_TRUE(gOkayForVeskOrPellToTalk());
  EXPECT_FALSE(gOkForCrowdNPCs());
  EXPECT_EQ(gOkayForCrowdSounds(), 0);  // no level is current
}

TEST(GlobalsFlags, ATableInQuickPlayRefusesCommentaryNowAndANetworkTableCountsAsStandardSpeed) {
  StartTestAudio();
  const SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 3);
  ASSERT_TRUE(gs_Poker.CreateSession(&params, SESSION_LOCAL));
  CPokerGame* game = gs_Poker.GetGame();
  EXPECT_EQ(gAreAnnouncersAllowed(1), 1);
  // Skipping works like the top speed: the question for now is refused while the general one is
  // still answered with 1.
  game->SetQuickPlay(QUICK_PLAY_SKIPPING);
  EXPECT_EQ(gAreAnnouncersAllowed(1), 0);
  EXPECT_EQ(gAreAnnouncersAllowed(0), 1);
  game->ClearQuickPlay("test", 1);
  gSetGameOption(ID("gameSpeed"), 2);
  EXPECT_EQ(gAreAnnouncersAllowed(1), 0);
  // The stored option is still 2. The getter answers 0 because of the network mode, and the
  // commentary answer follows the getter, not the option.
  game->m_netMode = SESSION_HOST;  // a network game plays at standard speed
  EXPECT_EQ(gGetGameSpeedOption(), 0);
  EXPECT_EQ(gAreAnnouncersAllowed(1), 1);
  // Local again before Close, so the session ends in the mode it was created in.
  game->m_netMode = SESSION_LOCAL;
  gSetGameOption(ID("gameSpeed"), 0);
  gs_Poker.Close();
}

TEST(GlobalsVoiceOver, TheListKeepsTheEightNewestCopiesWhenShown) {
  // This option gates the list. At 0 a query gives a single space, and at 1 it gives "No init"
  // until something has been added.
  gSetGameOption(0xD03E8750, 0);
  EXPECT_STREQ(gGetVOListPhrase(0), " ");
  gSetGameOption(0xD03E8750, 1);
  EXPECT_STREQ(gGetVOListPhrase(0), "No init");
  char buffer[16];
  // Nine names go into eight places: index 0 is the newest, vo_8, index 7 is vo_1, and vo_0 has
  // dropped out.
  for (int i = 0; i < 9; ++i) {
    snprintf(buffer, sizeof buffer, "vo_%d", i);
    gAddToVOList(buffer);
  }
  // Overwrites the caller's buffer. The entries still read as added, so the list holds copies and
  // not the pointer.
  std::snprintf(buffer, sizeof buffer, "reused");
  EXPECT_STREQ(gGetVOListPhrase(0), "vo_8");
  EXPECT_STREQ(gGetVOListPhrase(7), "vo_1");
  EXPECT_STREQ(gGetVOListPhrase(8), "No VO");
  EXPECT_STREQ(gGetVOListPhrase(-1), "No VO");
  // A null name plays nothing and adds no entry, so vo_8 stays the newest.
  EXPECT_EQ(gPlayVoiceOver(nullptr, E_VOICE2), 0);
  EXPECT_STREQ(gGetVOListPhrase(0), "vo_8");
  // An entry keeps at most 63 characters, so the 100 given here are cut.
  const std::string longName(100, 'x');
  gAddToVOList(longName.c_str());
  EXPECT_EQ(std::string(gGetVOListPhrase(0)), longName.substr(0, 63));
  gSetGameOption(0xD03E8750, 0);
}

TEST(GlobalsControlPad, TheDefaultPadIsLockedAndGivenToTheShellThenEveryPadIsFreed) {
  // The shell and its variable may already exist from another case, so each is made only when it
  // is not found.
  CShManager* shell = CShManager::Get() != nullptr ? CShManager::Get() : CShManager::Instantiate();
  CShVariable* source = shell->m_cVariables.GetVariable(0x17839D3B);
  if (source == nullptr) {
    CShVariable::RegisterPoolableClass(4, 1);
    source = shell->m_cVariables.AddVariable(0x17839D3B);
    source->m_iMinValue = 0;
    source->m_iMaxValue = 14;
  }
  // Deferring only records the pad number. The lock, and the value given to the shell, come with
  // gLockDeferredControlPad.
  gSetDeferredControlPad(2);
  EXPECT_EQ(gGetDefaultControlPadNumber(), 2u);
  EXPECT_FALSE(gGetDefaultControlPad()->m_bIsLocked);
  gLockDeferredControlPad(false);
  // The shell's variable holds the pad number plus one: pad 2 gives 3, and pad 1 below gives 2.
  EXPECT_EQ(source->m_iCurValue, 3);
  EXPECT_EQ(gGetDefaultControlPad(), &CInputSys::Get()->m_aPads[2]);
  EXPECT_TRUE(gGetDefaultControlPad()->m_bIsLocked);
  EXPECT_TRUE(gGetDefaultControlPad()->m_bPreservedLockState);
  gSetDefaultControlPad(1, false);
  EXPECT_EQ(source->m_iCurValue, 2);
  gClearDefaultControlPad(true);
  EXPECT_EQ(source->m_iCurValue, 13);
  // Pads 1 and 2 were both made the default above, so the check goes over the whole array and not
  // just the current pad.
  for (const CPad& pad : CInputSys::Get()->m_aPads) {
    EXPECT_FALSE(pad.m_bIsLocked);
  }
  gSetDeferredControlPad(0);
}

}  // namespace
