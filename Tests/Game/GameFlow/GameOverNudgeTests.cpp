// The end of the game and the key player's exit: the winner's box holds the table until it is
// answered and then leaves the game without the nudge ever finishing; a key player out once
// the game has its winner is acted out by his character; a heads-up ladder records the result.
#include <memory>

#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Shell/Code/ShMessageBox.h"
#include "Table/Table.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

const u32 kWinnerBox = 0x9CFBD08B;
const u32 kWinnerStrings = 0x79AB28FC;
const int kLeaveGameOver = 113;
const u32 kKeyPlayerOutEvent = 0x674013A1;

class CGameOverNudgeTest : public CGameFlowTest {
 protected:
  static constexpr int kKeySeat = 2;
  static constexpr int kWinnerSeat = 5;

  void SetUp() override {
    CGameFlowTest::SetUp();
    CTable::s_pGlobalTable->AddTable(kWinnerBox);
    CTable::s_pGlobalTable->AddTable(kWinnerStrings)->AddString(0xB3893A27, "%s has won the game.");
    gSetLeaveDemoFlag(0);
    m_pSavedKey = Game()->GetKeyPlayer();
    CPokerPlayer* key = Game()->GetPlayer(kKeySeat);
    Game()->SetKeyPlayer(key);
    m_pKeyObject = std::make_unique<CCompositeObject>(gGetPlayerID(key->m_SessionPlayerIndex));
    m_pKeyCharacter = new CPokerPlayerComponent(nullptr, nullptr, false, key);
    m_pKeyObject->AddComponent(m_pKeyCharacter);
  }

  void TearDown() override {
    Box().m_bIsActive = false;
    Box().m_iFadeAlpha = 0;
    Box().m_uCyclesDrawnFull = 0;
    gSetLeaveDemoFlag(0);
    Game()->m_netMode = SESSION_LOCAL;
    Game()->m_WinningPlayerIndex = -1;
    Game()->SetKeyPlayer(m_pSavedKey);
    m_pKeyObject.reset();
    CTable::s_pGlobalTable->Delete(kWinnerBox);
    CTable::s_pGlobalTable->Delete(kWinnerStrings);
    CGameFlowTest::TearDown();
  }

  static CShMessageBox& Box() { return CShManager::Get()->m_cScreenMessageBox; }
  // The screen box drawn at full alpha for some frames, waiting for its answer.
  static void ShowBox() {
    Box().m_bIsActive = true;
    Box().m_bHasResponse = false;
    Box().m_iFadeAlpha = 255;
    Box().m_uCyclesDrawnFull = 10;
  }
  // The box answered with its first button and closed.
  static void AnswerBox() {
    Box().m_bIsActive = false;
    Box().m_iSelectedButton = 0;
  }
  static void Winner(int seat) {
    Game()->m_TournamentMode = TOURNAMENT_NONE;
    Game()->m_WinningPlayerIndex = seat;
  }
  static eNudgeTypes Present(eNudgeTypes type) {
    Game()->m_Nudge.mActiveNudge = type;
    Game()->m_Nudge.mActiveParams = 0;
    return Flow().HandleAIEvent(type, 0, 0);
  }

  CPokerPlayer* m_pSavedKey = nullptr;
  std::unique_ptr<CCompositeObject> m_pKeyObject;
  CPokerPlayerComponent* m_pKeyCharacter = nullptr;
};

TEST_F(CGameOverNudgeTest, TheWinnersBoxHoldsTheTableUntilAnsweredThenTheGameIsLeftWithoutTheNudgeEnding) {
  EmptyRing();
  Winner(kWinnerSeat);
  EXPECT_EQ(Present(NS_INIT_WONGAME), NUDGE_NONE);
  for (int frame = 0; frame < 300; ++frame) {
    ASSERT_EQ(Present(NS_INIT_WONGAME), NUDGE_NONE) << "the box is not shown yet, frame " << frame;
  }
  ShowBox();
  EXPECT_EQ(Present(NS_INIT_WONGAME), NUDGE_NONE);
  for (int frame = 0; frame < 300; ++frame) {
    ASSERT_EQ(Present(NS_INIT_WONGAME), NUDGE_NONE) << "no answer yet, frame " << frame;
  }
  EXPECT_EQ(gGetLeaveDemoFlag(), 0);
  AnswerBox();
  EXPECT_EQ(Present(NS_INIT_WONGAME), NUDGE_NONE) << "the game ends through the leave flag";
  EXPECT_EQ(gGetLeaveDemoFlag(), kLeaveGameOver);
  EXPECT_EQ(Present(NS_INIT_WONGAME), NUDGE_NONE);
}

TEST_F(CGameOverNudgeTest, AKeyPlayerOutOnceTheGameHasItsWinnerIsActedOutAndEndsWithoutABox) {
  EmptyRing();
  Winner(kWinnerSeat);
  const int events = CScriptedEventManager::Get()->m_iEventsStarted;
  EXPECT_EQ(Present(NS_INIT_HUMAN_LOST), NUDGE_NONE);
  EXPECT_EQ(CScriptedEventManager::Get()->m_iEventsStarted, events + 1);
  EXPECT_EQ(CScriptedEventManager::Get()->m_uCurrentEvent, kKeyPlayerOutEvent);
  EXPECT_EQ(CScriptedEventManager::Get()->m_pCurrentActor, m_pKeyCharacter);
  EXPECT_EQ(CScriptedEventManager::Get()->m_iCurrentSeat, kKeySeat);
  int frames = 0;
  while (Present(NS_INIT_HUMAN_LOST) == NUDGE_NONE) {
    ASSERT_LT(++frames, 10) << "with the commentary silent nothing holds it";
  }
  EXPECT_EQ(gGetLeaveDemoFlag(), 0) << "play goes on to the winner's box";
}

// A heads-up ladder's game records the key player's result on the ladder: a win climbs a
// rung, and either counts an attempt.
TEST_F(CGameOverNudgeTest, TheEndOfAHeadsUpLadderGameRecordsTheKeyPlayersResult) {
  const u32 kLadderInfo = CStringToID("LadderTournamentInfo");
  for (const bool keyWins : {true, false}) {
    CTable* ladder = CTable::s_pGlobalTable->AddTable(kLadderInfo);
    ladder->AddInteger(CStringToID("CurrentIndex"), 3);
    ladder->AddInteger(CStringToID("CurrentAttempt"), 0);
    EmptyRing();
    Game()->m_WinningPlayerIndex = keyWins ? kKeySeat : kWinnerSeat;
    Game()->m_TournamentMode = TOURNAMENT_HEADS_UP_LADDER;
    EXPECT_EQ(Present(NS_INIT_WONGAME), NUDGE_NONE);
    EXPECT_EQ(ladder->GetInteger(CStringToID("CurrentAttempt"), false), 1) << keyWins;
    EXPECT_EQ(ladder->GetInteger(CStringToID("CurrentIndex"), false), keyWins ? 2 : 3) << keyWins;
  }
  Game()->m_TournamentMode = TOURNAMENT_NONE;
  CTable::s_pGlobalTable->Delete(kLadderInfo);
}

}  // namespace
