// The options screens' other functions: the whole table, voice-chat playback, the featured
// professional, the track text and the developer's cheats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/Code/AI/Deck.h"
#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Script/ScriptFunctions.h"
#include "Shell/Code/ShSound.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/ShellSounds.h"
#include "System/Config/EngineConfig.h"
#include "System/Core/SysID.h"
#include "Tests/Poker/Session/SessionFixture.h"
#include "Table/Table.h"
#include "VideoChat/CVideoChat.h"

namespace {

// Calls the options screens' script functions by name and checks their effect on voice chat, the
// featured professional, the track text and the running poker game. Parameters and results travel
// in one CTable, m_pParams: a test writes inputs to it, Call passes it on, and text results are
// read back from its "value". Options, global tables, the extra-memory flag and the poker session
// outlive a test, so tests that change them put them back at their end. Interface sounds are
// collected in a queue, which TakeShellSounds returns and empties.
u32 ID(const char* name) { return CStringToID(name); }

class CGameOptionMenusTest : public ::testing::Test {
 protected:
  // The function table is made anew for each test, after the audio is started, and the parameters
  // start empty.
  void SetUp() override {
    StartTestAudio();
    CScriptFunctions::Instantiate();
    m_pParams = new CTable(ID("Params"));
  }
  void TearDown() override { delete m_pParams; }
  // The calling object is null, so functions reached this way must work from the parameters alone.
  int Call(const char* function) {
    return CScriptFunctions::g_pScriptFunctions->CallFunction(ID(function), nullptr, m_pParams, false, false);
  }
  CTable* m_pParams = nullptr;
};

TEST_F(CGameOptionMenusTest, AllThirtyEightFunctionsAreRegistered) {
  const char* const kNames[] = {
      "ScrInitSfxOptions",        "ScrInitOptions",           "GetOptionValueText",
      "ToggleBooleanOption",      "LoadGameOptions",          "SetShellCommentaryVolume",
      "SetShellMusicVolume",      "SetShellAmbientVolume",    "SetShellSoundFXVolume",
      "SetDifficultyLevel",       "ScrDisplayCurrentSoundtrack", "ScrDisplayCurrentMusicTrack",
      "ScrSkipMusicTrack",        "SetMusicOrderOption",      "ResumeMusicIfPaused",
      "PauseMusicIfInGame",       "ResumeMusicIfInMenu",      "StartVolumeReference",
      "StartMusicVolumeReference", "StopMusicVolumeReference", "ScrCustomSoundtrackMakeMenu",
      "ScrCustomSoundtrackChoose", "ScrInitCredits",          "ScrPadsCredits",
      "ScrCreditsProc",           "ScrCreditsMake",           "ScrOnlineEULALoad",
      "ScrOnlineEULAMake",        "ScrOnlineEULAProc",        "SetGenericOption",
      "SetFeaturedPro",           "SetRandomizeCards",        "InitInGameOptionsMenu",
      "InitNotInGameOptionsMenu", "DebugDumpMemHeaps",        "DebugDumpMemFrags",
      "DebugInGameCheat1",        "DebugInGameCheat2"};
  // The build breaks when a name is added or dropped without changing the count, so the list
  // cannot shrink unnoticed.
  static_assert(sizeof kNames / sizeof kNames[0] == 38, "the options screens' table");
  for (const char* name : kNames) {
    EXPECT_NE(CScriptFunctions::g_pScriptFunctions->GetFunction(ID(name), true), nullptr) << name;
  }
}

TEST_F(CGameOptionMenusTest, LoadingTheOptionsSetsTheVoiceChatPlayback) {
  // Mode 0 plays through the headset, 1 through both, 2 through the speakers and 3 through
  // neither. Loopback stays off in all four.
  const struct {
    int mode;
    bool headset, speakers;
  } kCases[] = {{0, true, false}, {1, true, true}, {2, false, true}, {3, false, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    gSetGameOption(ID("VoiceChatPlayback"), c.mode);
    EXPECT_EQ(Call("LoadGameOptions"), 1);
    const CVideoChat* chat = CVideoChat::Get();
    EXPECT_EQ(chat->m_bPlaybackHeadset, c.headset);
    EXPECT_EQ(chat->m_bPlaybackSpeakers, c.speakers);
    EXPECT_FALSE(chat->m_bPlaybackLoopback);
  }
  // The options table is global, so the changed mode would otherwise reach later tests.
  gSetGameOption(ID("VoiceChatPlayback"), 0);
}

TEST_F(CGameOptionMenusTest, TheFeaturedProfessionalStepsRoundTheListAndNamesTheNewOne) {
  CTable* global = CTable::s_pGlobalTable;
  CTable* settings = global->AddTable(ID("CareerEvents"))->AddTable(0xBFA8BF7F);
  settings->AddSysID(ID("FeaturedPro"), ID("ProB"));
  CTable* pros = global->AddTable(ID("ThePros"));
  for (const char* pro : {"ProA", "ProB", "ProC"}) {
    pros->AddSysIDToTail(ID(pro));
  }
  m_pParams->AddSysID(ID("option"), ID("FeaturedProName"));
  // Starting from ProB, +1 gives ProC, +1 again runs off the end to ProA, -1 from there goes back
  // round to ProC, and 0 stays. Each step starts from the previous result, so the order of the
  // rows matters.
  const struct {
    int offset;
    const char* pro;
  } kSteps[] = {{1, "ProC"}, {1, "ProA"}, {-1, "ProC"}, {0, "ProC"}};
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.pro);
    m_pParams->AddInteger(ID("offset"), step.offset);
    EXPECT_EQ(Call("SetFeaturedPro"), 1);
    EXPECT_EQ(settings->GetSysID(ID("FeaturedPro"), true), ID(step.pro));
    const char* name = nullptr;
    EXPECT_TRUE(GetGameOptionsTable()->TryToGetString(ID("FeaturedProName"), name));
    EXPECT_STREQ(name, "unknown");  // no unlockable names a professional yet
  }
  // A current professional who is not in the list has no place to step from, so the call returns
  // 0. Without the list it does the same.
  settings->AddSysID(ID("FeaturedPro"), ID("Nobody"));
  EXPECT_EQ(Call("SetFeaturedPro"), 0);
  global->Delete(ID("ThePros"));
  EXPECT_EQ(Call("SetFeaturedPro"), 0);
  global->Delete(ID("CareerEvents"));
}

TEST_F(CGameOptionMenusTest, TheTrackTextWithoutAPlayingSongAndTheEmptySoundtrack) {
  // Null parameters leave no table to write the text into, so the answer is 0.
  EXPECT_EQ(CScriptFunctions::g_pScriptFunctions->CallFunction(ID("ScrDisplayCurrentMusicTrack"), nullptr, nullptr,
                                                               false, false),
            0);
  EXPECT_EQ(Call("ScrDisplayCurrentMusicTrack"), 1);
  // With no song playing the label is still written, followed by empty names, and the call returns
  // 1.
  EXPECT_STREQ(m_pParams->GetString(ID("value"), true), "Current Track:  ");
  EXPECT_EQ(Call("ScrDisplayCurrentSoundtrack"), 1);
  EXPECT_STREQ(m_pParams->GetString(ID("value"), true), "");
  EXPECT_EQ(Call("ScrCustomSoundtrackMakeMenu"), 0);
}

TEST_F(CGameOptionMenusTest, CheatsAreRefusedOutsideADevelopersGameOfThisConsole) {
  // Empties the queue, so that sounds from earlier tests are not counted in the first comparison.
  TakeShellSounds();
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer);
    g_cEngineConfig.m_bGotExtraMemory = developer;  // with no game running either way
    EXPECT_EQ(Call("DebugInGameCheat1"), 0);
    EXPECT_EQ(Call("DebugInGameCheat2"), 0);
    // Two entries, one error sound for each refused cheat.
    const std::vector<u32> refused(2, ShInterfaceSoundID("MenuError"));
    EXPECT_EQ(TakeShellSounds(), refused);
  }
  g_cEngineConfig.m_bGotExtraMemory = false;
  EXPECT_EQ(Call("SetRandomizeCards"), 1);
  EXPECT_EQ(TakeShellSounds(), std::vector<u32>{ShInterfaceSoundID("MenuMove")});
}

TEST_F(CGameOptionMenusTest, ADevelopersCheatGivesTheKeyPlayerTwoAcesAndTheNextPlayerGoesAllIn) {
  const SGameInitParameters params = gSessionParameters(PG_TEXAS_HOLD_EM, 3);
  ASSERT_TRUE(gs_Poker.CreateSession(&params, SESSION_LOCAL));
  CPokerGame* game = gs_Poker.GetGame();
  CPokerPlayer* key = gs_Poker.GetKeyPlayer();
  ASSERT_NE(key, nullptr);
  CHand* hand = key->GetCurrentHand();
  CDeck* deck = game->GetDeck();
  // The first two cards of the ordered deck are known and are not the aces the cheat must give;
  // the first is the two of clubs, as the check near the end shows.
  hand->DealCard(&deck->m_pOrderedDeckCards[0]);
  hand->DealCard(&deck->m_pOrderedDeckCards[1]);
  g_cEngineConfig.m_bGotExtraMemory = true;
  TakeShellSounds();
  EXPECT_EQ(Call("DebugInGameCheat2"), 1);
  EXPECT_EQ(TakeShellSounds(), std::vector<u32>{ShInterfaceSoundID("MenuMove")});
  // The cheat changes the cards of the same hand object, so the pointer taken before the call can
  // still be used.
  EXPECT_EQ(hand->GetCard(0)->m_Index, CCard::CI_AC);
  EXPECT_EQ(hand->GetCard(1)->m_Index, CCard::CI_AD);
  int seat = 0;
  // PlayerToLeft takes a seat number, not a player. The loop has no upper bound and relies on the
  // key player sitting in this game.
  while (game->GetPlayer(seat) != key) {
    ++seat;
  }
  EXPECT_EQ(game->PlayerToLeft(seat)->m_DebugDecision, PD_ALLIN);

  hand->DealCard(&deck->m_pOrderedDeckCards[2]);  // three cards: no cheat
  EXPECT_EQ(Call("DebugInGameCheat1"), 0);
  hand->ClearHand(0);
  // The hand is back to two cards and the extra-memory flag is still set, so the shared session is
  // the one reason left for refusal.
  game->m_netMode = SESSION_HOST;
  hand->DealCard(&deck->m_pOrderedDeckCards[0]);
  hand->DealCard(&deck->m_pOrderedDeckCards[1]);
  EXPECT_EQ(Call("DebugInGameCheat1"), 0);  // a shared game is never changed
  EXPECT_EQ(hand->GetCard(0)->m_Index, CCard::CI_2C);
  // The session was created as local and goes back to that before it is closed.
  game->m_netMode = SESSION_LOCAL;
  g_cEngineConfig.m_bGotExtraMemory = false;
  gs_Poker.Close();
}

}  // namespace
