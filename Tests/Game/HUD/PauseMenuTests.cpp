// The pause screen's functions over a quick-play table: the restart option, the quit
// confirmation and the quit, the leaders page and the pre-flop odds.
#include <cstring>
#include <string>

#include "Game/Code/AutoSaveManager.h"
#include "Game/Code/CareerManager.h"
#include "Game/Code/DataDirty.h"
#include "Game/Code/Shell/ScrPauseMenu.h"
#include "HUDFixture.h"
#include "Shell/Code/ShSound.h"

namespace {

// Calls the pause screen's functions directly on a quick-play table and checks what they leave
// behind: the message box, the unpause reason, the HUD's fade and the page texts. Much of that
// state is shared. The reason is stored in the global table under this key, and the leaders and
// statistics pages write to the same two text buffers. The dirty flags and the autosave's process
// outlive a test, so the fixture resets them.
const u32 kUnpauseReason = 0x9D2BAE45;

class PauseMenuTest : public CHUDTest {
 protected:
  // A failed ASSERT leaves a test early, so the process pointer and the dirty flags are reset
  // here, before the base teardown and the next test can meet them.
  void TearDown() override {
    CAutoSaveManager::Get()->m_pCurrentProcess = nullptr;
    gClearDirtyData();
    CHUDTest::TearDown();
  }
  static u32 UnpauseReason() { return CTable::s_pGlobalTable->GetSysID(kUnpauseReason, false); }
  // Asking takes the recorded sounds, so a second question about the same action would find none.
  // Tests empty the record before the action they measure.
  static bool Played(u32 sound) {
    for (u32 id : TakeShellSounds()) {
      if (id == sound) {
        return true;
      }
    }
    return false;
  }
};

TEST(PreFlopOddsTest, FlopCountsBecomeAShareAndOdds) {
  // The precision follows the size: 0.015% keeps three decimals and 10.3% one, while the odds read
  // 9.8 but 1032 without decimals. Zero flops has no odds and gives fixed words.
  struct {
    int flops;
    const char* share;
    const char* odds;
  } const kCases[] = {{3, "0.015%\n", "6534 : 1\n"},
                      {2000, "10.3%\n", "9.8 : 1\n"},
                      {19, "0.097%\n", "1032 : 1\n"},
                      {0, "Impossible\n", "N/A\n"}};
  for (const auto& c : kCases) {
    char share[32];
    char odds[32];
    gFormatPreFlopOdds(c.flops, share, sizeof(share), odds, sizeof(odds));
    EXPECT_STREQ(share, c.share) << c.flops;
    EXPECT_STREQ(odds, c.odds) << c.flops;
  }
}

TEST_F(PauseMenuTest, RestartIsHiddenForCareerGamesAndOnceTournamentTablesMerge) {
  // Two starting tables leave the option visible while both remain and hide it once one is left. A
  // career game hides it even with its single table unchanged.
  struct {
    int initialPlayers, initialTables, currentTables;
    bool career, hidden;
  } const kCases[] = {{9, 1, 1, false, false},
                      {18, 2, 2, false, false},
                      {18, 2, 1, false, true},
                      {9, 1, 1, true, true}};
  // A string object with the name the pause function looks for is built under MainHUD, so the test
  // can watch what happens to it.
  CTable layout;
  layout.AddSysID(ID("Type"), ID("CShObjString"));
  layout.AddSysID(ID("Name"), ID("RestartOption"));
  CShObject* restart = CShManager::Get()->CreateObjectFromTable(layout, Object("MainHUD"), true);
  ASSERT_NE(restart, nullptr);
  for (const auto& c : kCases) {
    // The option is shown and made focusable before each case, so a result left by the case before
    // cannot pass for this one.
    restart->RecvMessage(ShMsg().Unhide, 0, nullptr, nullptr, false);
    restart->RecvMessage(ShMsg().SetFocusable, 0, nullptr, nullptr, false);
    gs_Poker.m_InitialTournPlayers = c.initialPlayers;
    gs_Poker.m_InitialTournTables = c.initialTables;
    gs_Poker.m_CurrentTournTables = c.currentTables;
    Game()->m_CareerEvent = c.career ? 1 : 0;
    EXPECT_EQ(ScrInitPauseMenu(nullptr, nullptr), 1);
    EXPECT_EQ(restart->m_bHidden != 0, c.hidden) << c.initialTables << " tables, now " << c.currentTables;
    // A hidden option must also refuse focus, or the player could still move onto it.
    EXPECT_EQ(restart->m_bFocusable == 0, c.hidden);
  }
  // gs_Poker is global, so its values go back to a single table of nine for whatever runs next.
  gs_Poker.m_InitialTournPlayers = 9;
  gs_Poker.m_InitialTournTables = gs_Poker.m_CurrentTournTables = 1;
  Game()->m_CareerEvent = 0;
}

TEST_F(PauseMenuTest, AQuitIsConfirmedByItsBoxButRefusedDuringAnAutosave) {
  // Each description carries its own key as its message code, so the code of the open box tells
  // which of the two was chosen.
  const u32 kBoxes[] = {0x1ED78DDA, 0xF96E0D43};
  for (u32 box : kBoxes) {
    CTable* description = CTable::s_pGlobalTable->AddTable(box);
    description->AddString(ID("MessageText"), "Quit?");
    description->AddSysID(ID("MessageCode"), box);
  }
  CTable params;
  params.AddSysID(0x1ED78DDA, 0x1ED78DDA);
  CShMessageBox& box = CShManager::Get()->m_cScreenMessageBox;

  // An autosave under way (the autosave's placeholder never runs one: a stand-in process).
  static int s_iRunningProcess;
  CAutoSaveManager::Get()->m_pCurrentProcess = reinterpret_cast<CMemCardProcess*>(&s_iRunningProcess);
  TakeShellSounds();
  EXPECT_EQ(ShowQuitGameMessageBox(nullptr, &params), 0);
  EXPECT_TRUE(Played(0x5D001471)) << "the error sound";
  EXPECT_FALSE(box.IsActive()) << "the pause screen stays";
  CAutoSaveManager::Get()->m_pCurrentProcess = nullptr;

  // With unsaved data the box named by the parameters opens. Once the flags are cleared, the same
  // call opens the second one.
  gSetDataDirty(0x01);
  EXPECT_EQ(ShowQuitGameMessageBox(nullptr, &params), 1);
  ASSERT_TRUE(box.IsActive());
  EXPECT_EQ(box.m_iMessageCode, 0x1ED78DDAu);
  gClearDirtyData();
  EXPECT_EQ(ShowQuitGameMessageBox(nullptr, &params), 1);
  EXPECT_EQ(box.m_iMessageCode, 0xF96E0D43u) << "with nothing unsaved the plain box";

  CTable::s_pGlobalTable->Delete(0xF96E0D43);
  EXPECT_EQ(ShowQuitGameMessageBox(nullptr, &params), 0) << "no box on the disc";
}

TEST_F(PauseMenuTest, AQuitThatAsksToSaveFirstQuitsAtOnceWithoutASaveFunction) {
  CTable params;
  params.AddBoolean(ID("SaveFirst"), true);
  EXPECT_EQ(QuitFromPause(nullptr, &params), 1);
  EXPECT_EQ(UnpauseReason(), ID("Quit"));
  // The quit has already happened, so no request to quit after a save may stay behind in the
  // global table.
  EXPECT_FALSE(CTable::s_pGlobalTable->ContainsBoolean(kQuitAfterSave));
}

TEST_F(PauseMenuTest, QuittingACareerEventCancelsItAndTheFrontEndOpensOnThePlayersScreen) {
  CCareerManager* career = CCareerManager::Get();
  career->m_iCurrentEvent = ID("SomeEvent");
  career->m_bCurrentEventIsActive = true;
  TakeShellSounds();
  EXPECT_EQ(QuitFromPause(nullptr, nullptr), 1);
  EXPECT_EQ(UnpauseReason(), ID("Quit"));
  EXPECT_FALSE(career->m_bCurrentEventIsActive);
  EXPECT_EQ(CTable::s_pGlobalTable->GetSysID(0x6F2BBC50, false), ID("ScrPlayerInfo"));
  EXPECT_TRUE(Played(ShInterfaceSoundID("MenuSelect")));
  // The career manager is shared, so the invented event is removed again.
  career->m_iCurrentEvent = 0;
}

TEST_F(PauseMenuTest, RestartStoresItsReasonAndWipesTheHUD) {
  // The HUD is faded in first, so that finding it faded afterwards shows a change made by the
  // call.
  HUD()->FadeInHUD();
  ASSERT_FALSE(HUD()->m_bIsHUDFaded);
  CTable params;
  params.AddSysID(ID("Reason"), ID("Restart"));
  EXPECT_EQ(UnpauseFromShell(nullptr, &params), 1);
  EXPECT_EQ(UnpauseReason(), ID("Restart"));
  EXPECT_TRUE(HUD()->m_bIsHUDFaded);
  // The death test runs in a child process, so the call that dies leaves the state of this process
  // as it was.
  EXPECT_DEATH(UnpauseFromShell(nullptr, nullptr), "no Reason");
}

// During a hand: every player began it with $1,000 and the bets have taken 10 a seat from
// the players round the table; the page lists the chips they hold now, as their seat boxes do.
TEST_F(PauseMenuTest, TheLeadersPageListsTheTableByCashAndNeverRepeatsAPhrase) {
  for (int seat = 0; seat < 9; ++seat) {
    Game()->GetPlayer(seat)->m_StartingHandCash = 1000;
    // Seat 8 keeps 1000, seat 7 has 990, and so on down to 920 for seat 0. The order by cash is
    // therefore the reverse of the order by seat, and the two pages cannot be confused.
    Game()->GetPlayer(seat)->InitCash(1000 - 10 * (8 - seat));
  }
  Game()->GetPlayer(3)->m_AwardPlace = 9;
  CTable::s_pGlobalTable->AddTable(0xE295DE08);
  for (const char* phrase : {"VO_Leader1", "VO_Leader2", "VO_Leader3"}) {
    CTable::s_pGlobalTable->GetTable(0xE295DE08, true)->AddStringToTail(phrase);
  }
  int last = -1;
  // A free pick among three phrases would repeat one time in three, so the 29 comparisons between
  // neighbouring pages would almost surely catch it.
  for (int page = 0; page < 30; ++page) {
    EXPECT_EQ(ScrInitTournamentInfo(nullptr, nullptr), 1);
    EXPECT_NE(gLastChipLeaderVOIndex, last) << page;
    last = gLastChipLeaderVOIndex;
  }
  // Both texts are copied because the statistics page below writes over the same buffers.
  const std::string names = gTournamentInfoStr2;
  const std::string amounts = gTournamentInfoStr1;
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text begins with this line.
  EXPECT_EQ(names.rfind(std::string("- ") + Game()->GetPlayer(8)->m_Name + "\n", 0), 0u) << names;
  EXPECT_EQ(amounts.rfind("$1,000\n$990\n", 0), 0u) << amounts;
  ScrInitGameStats(nullptr, nullptr);
  EXPECT_EQ(std::string(gTournamentInfoStr2).rfind("$920\n$930\n", 0), 0u)
      << "the statistics page by seat: " << gTournamentInfoStr2;
  EXPECT_NE(amounts.find("9th\n"), std::string::npos) << "the player who is out shows his place: " << amounts;
}

}  // namespace
