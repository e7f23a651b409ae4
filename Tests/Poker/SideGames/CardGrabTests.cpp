// The card-grab party game: players and pads, rounds against the clock, cards turned up and
// taken, round scoring and the events the screen's script receives.
#include <gtest/gtest.h>

#include <vector>

#include "Game/Code/AI/BattlePoker.h"
#include "Script/ScriptFunctions.h"
#include "SideGameClock.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"

namespace {

// Plays the card-grab game by clicks and clock frames and checks its status, scores and script
// events. The game is a single shared object, so each test clears the game and its players before
// and after. SetUp builds a handler table that names a recording script function; the game
// receives the table in StartGame, and each event it fires ends up in the static list returned
// here. A test adds at least two players, calls StartGame and StartNextRound, lets Update run the
// round out and then calls EndRound, which readies the next round or ends the game.
std::vector<u32>& Events() {
  static std::vector<u32> s_events;
  return s_events;
}

// The event is read from the handler's own parameters, so one function can serve all three
// handlers and still tell them apart.
int TestRecordCardGrabEvent(CNamedClass*, CTable* params) {
  Events().push_back(params->GetSysID(CStringToID("Event"), true));
  return 1;
}

// The pair of null pointers ends the list. The name must match the HandlerFunc identifier set in
// SetUp, or no event would reach the recorder.
CScriptFuncEntry s_aCardGrabFuncs[] = {{"TestRecordCardGrabEvent", TestRecordCardGrabEvent}, {nullptr, nullptr}};
CScriptFuncTable s_cCardGrabFuncs(s_aCardGrabFuncs);

class CardGrab : public ::testing::Test {
 protected:
  void SetUp() override {
    CScriptFunctions::Instantiate();
    const u32 logical = CStringToID("HeapLogicalGame");
    // The alias is made only when the heap is missing, because SetUp runs once per test while the
    // heap outlives it.
    if (!MemHeapExists(logical)) {
      MemAliasHeap(logical, STRATEGY_LO_HI, CStringToID("HeapTest"));
    }
    CTable* handlers = m_Events.AddTable(CStringToID("Events"));
    for (u32 id : {CBattlePoker::kEventRoundOver, CBattlePoker::kEventRoundReady, CBattlePoker::kEventGameOver}) {
      CTable* handler = handlers->AddTableToTail();
      handler->AddSysID(CStringToID("Event"), id);
      handler->AddSysID(CStringToID("HandlerFunc"), CStringToID("TestRecordCardGrabEvent"));
      handler->AddTable(CStringToID("HandlerParams"))->AddSysID(CStringToID("Event"), id);
    }
    // The list is static and would otherwise still hold the events of the test before.
    Events().clear();
    m_Game = CBattlePoker::Get();
    m_Game->ClearGame();
    m_Game->ClearAllPlayers();
  }
  void TearDown() override {
    m_Game->ClearGame();
    m_Game->ClearAllPlayers();
  }

  // Players are numbered in the order they join, not by pad: pad 7 becomes player 0 and pad 3
  // becomes player 1.
  void StartTwoPlayers() {
    ASSERT_TRUE(m_Game->AddPlayer(7));
    ASSERT_TRUE(m_Game->AddPlayer(3));
    ASSERT_TRUE(m_Game->StartGame(CBattlePokerGameParams(), &m_Events));
    ASSERT_TRUE(m_Game->StartNextRound());
  }
  // Runs frames of ms milliseconds.
  void Run(int frames, float ms) {
    m_Clock.SetFrame(ms / 1000.0f);
    for (int i = 0; i < frames; ++i) {
      m_Game->Update();
    }
  }
  // The table position that shows the card of index.
  u32 PositionOf(int index) {
    for (u32 i = 0; i < CBattlePoker::kTableCards; ++i) {
      // The deck is shuffled until the round starts, so a card has to be looked up by its index
      // each time.
      if (m_Game->m_deck.m_ppShuffledCards[i]->m_Index == index) {
        return i;
      }
    }
    return 0;
  }
  void Take(CBattlePokerPlayer* player, std::initializer_list<int> indexes) {
    for (int index : indexes) {
      const u32 i = PositionOf(index);
      // Taking a card needs two clicks by the player: the first turns it up and the second, while
      // it is still up, takes it.
      EXPECT_TRUE(m_Game->PlayerClicksCard(player, i));
      EXPECT_EQ(BPCS_FACEUP, m_Game->GetCardStatus(i));
      EXPECT_TRUE(m_Game->PlayerClicksCard(player, i));
      EXPECT_EQ(BPCS_TAKEN, m_Game->GetCardStatus(i));
    }
  }

  CSideGameClock m_Clock;
  CTable m_Events;
  CBattlePoker* m_Game = nullptr;
};

TEST_F(CardGrab, PlayersJoinOnlyBeforeTheGame) {
  CBattlePokerGameParams defaults;
  EXPECT_EQ(30000u, defaults.iRoundTimeMS);
  EXPECT_EQ(5u, defaults.iMaxRounds);
  EXPECT_EQ(3000u, defaults.iCardHideTimeMS);
  EXPECT_EQ(100u, defaults.iShuffleTimeMS);
  EXPECT_EQ(11, defaults.aScorePerHandType[HTT_FIVEOFAKIND]);
  for (u32 pad : {4u, 5u, 6u, 8u}) {
    EXPECT_TRUE(m_Game->AddPlayer(pad));
  }
  EXPECT_FALSE(m_Game->AddPlayer(9)) << "a fifth pad";
  EXPECT_TRUE(m_Game->RemovePlayerByPadIndex(5));
  // Pad 5 joined second, so its removal leaves a gap at index 1. Pad 9 fills that gap below
  // instead of being added at the end.
  EXPECT_EQ(nullptr, m_Game->GetPlayer(1));
  // There is room at this point, so the refusal can only come from the duplicate pad.
  EXPECT_FALSE(m_Game->AddPlayer(4)) << "a pad already playing";
  EXPECT_TRUE(m_Game->AddPlayer(9));
  EXPECT_EQ(1u, m_Game->GetPlayerByPadIndex(9)->m_iPlayerIndex);
  EXPECT_TRUE(m_Game->StartGame(CBattlePokerGameParams(), &m_Events));
  EXPECT_FALSE(m_Game->AddPlayer(10)) << "during a game";
  EXPECT_FALSE(m_Game->RemovePlayerByPadIndex(4));
  EXPECT_EQ(BPCS_INVALID, m_Game->GetCardStatus(52));
  m_Game->ClearGame();
  // Clearing the game keeps its players, which is why SetUp calls ClearAllPlayers as well.
  EXPECT_EQ(4u, m_Game->m_iNumPlayers);
}

TEST_F(CardGrab, StartingNeedsTwoPlayersAndAnnouncesTheFirstRound) {
  ASSERT_TRUE(m_Game->AddPlayer(0));
  EXPECT_FALSE(m_Game->StartGame(CBattlePokerGameParams(), &m_Events));
  // With one player the start was refused, so there is no game to pause.
  EXPECT_FALSE(m_Game->PauseGame(true));
  ASSERT_TRUE(m_Game->AddPlayer(1));
  EXPECT_TRUE(m_Game->StartGame(CBattlePokerGameParams(), &m_Events));
  EXPECT_EQ(STATUS_AWAITING_ROUND_START, m_Game->m_eStatus);
  EXPECT_EQ(std::vector<u32>{CBattlePoker::kEventRoundReady}, Events());
  EXPECT_EQ(30000u, m_Game->GetRoundTimeRemaining());
  // The deck keeps being shuffled while waiting.
  CCard* first = m_Game->m_deck.m_ppShuffledCards[0];
  bool changed = false;
  for (int i = 0; i < 5 && !changed; ++i) {
    // Four frames of 33.4 ms make 133.6 ms, more than the 100 ms between shuffles. A shuffle can
    // leave the same card on top, hence up to five tries.
    Run(4, 33.4f);
    changed = first != m_Game->m_deck.m_ppShuffledCards[0];
  }
  EXPECT_TRUE(changed);
}

TEST_F(CardGrab, ARoundEndsWhenTheTimeIsUp) {
  StartTwoPlayers();
  // Drops the round-ready event from the start, so that only the end of the round is compared.
  Events().clear();
  Run(30, 1000.0f);
  EXPECT_EQ(STATUS_ROUND_PLAYING, m_Game->m_eStatus) << "exactly 30 s is not over";
  EXPECT_EQ(0u, m_Game->GetRoundTimeRemaining());
  // The time must be exceeded, not just reached: 30000 ms still plays and 30001 ms ends the round.
  Run(1, 1.0f);
  EXPECT_EQ(STATUS_ROUND_OVER, m_Game->m_eStatus);
  EXPECT_EQ(std::vector<u32>{CBattlePoker::kEventRoundOver}, Events());
  // A finished round has to be closed by EndRound before the next can start.
  EXPECT_FALSE(m_Game->StartNextRound());
}

TEST_F(CardGrab, ARoundEndsWhenBothPlayersHoldFive) {
  StartTwoPlayers();
  CBattlePokerPlayer* a = m_Game->GetPlayer(0);
  CBattlePokerPlayer* b = m_Game->GetPlayer(1);
  Take(a, {0, 1, 2, 3, 4});
  // A sixth card is refused.
  EXPECT_FALSE(m_Game->PlayerClicksCard(a, PositionOf(5)));
  Take(b, {13, 14, 15, 16});
  // The end of a round is noticed in Update and not by the click, so a frame has to pass; with
  // five and four cards held, play goes on.
  Run(1, 10.0f);
  EXPECT_EQ(STATUS_ROUND_PLAYING, m_Game->m_eStatus);
  Take(b, {17});
  Run(1, 10.0f);
  EXPECT_EQ(STATUS_ROUND_OVER, m_Game->m_eStatus);
}

TEST_F(CardGrab, AFaceUpCardTurnsBackDownAfterThreeSeconds) {
  StartTwoPlayers();
  // One second passes before the click, which shows that the three seconds count from the click
  // and not from the start of the round.
  Run(10, 100.0f);
  const u32 i = PositionOf(20);
  ASSERT_TRUE(m_Game->PlayerClicksCard(m_Game->GetPlayer(0), i));
  Run(29, 100.0f);
  EXPECT_EQ(BPCS_FACEUP, m_Game->GetCardStatus(i));
  // The card turns down at exactly 3000 ms, whereas the round clock has to pass its limit.
  Run(1, 100.0f);
  EXPECT_EQ(BPCS_FACEDOWN, m_Game->GetCardStatus(i));
  // A taken card cannot be clicked again.
  Take(m_Game->GetPlayer(1), {20});
  EXPECT_FALSE(m_Game->PlayerClicksCard(m_Game->GetPlayer(0), i));
}

TEST_F(CardGrab, RoundScoring) {
  struct Case {
    std::vector<int> first;
    std::vector<int> second;
    int firstScore;
    int secondScore;
    u32 winners;
  } cases[] = {
      // A pair of kings against a pair of queens with a kicker.
      {{CCard::CI_KC, CCard::CI_KD}, {CCard::CI_QC, CCard::CI_QH, CCard::CI_3S}, 2 + 5, 2, 1},
      // Equal hands split: 2 each on top of their pair points.
      {{CCard::CI_9C, CCard::CI_9D}, {CCard::CI_9H, CCard::CI_9S}, 2 + 2, 2 + 2, 2},
      // Nobody took a card: every active player wins at 0.
      {{}, {}, 2, 2, 2},
      // Five cards are fully scored: a straight (5) beats a lone ace (1).
      {{CCard::CI_9C, CCard::CI_TD, CCard::CI_JH, CCard::CI_QS, CCard::CI_KC}, {CCard::CI_AS}, 5 + 5, 1, 1},
  };
  for (const Case& c : cases) {
    m_Game->ClearGame();
    // StartTwoPlayers adds pads 7 and 3 again, and a pad that is still playing would be refused.
    m_Game->ClearAllPlayers();
    StartTwoPlayers();
    for (int index : c.first) {
      Take(m_Game->GetPlayer(0), {index});
    }
    for (int index : c.second) {
      Take(m_Game->GetPlayer(1), {index});
    }
    // Running past the 30 seconds ends the round even when few or no cards were taken, and the
    // scores are settled by then.
    Run(31, 1000.0f);
    ASSERT_EQ(STATUS_ROUND_OVER, m_Game->m_eStatus);
    // A round score is the points of the hand plus the winner's 5. Two equal winners get 5 / 2,
    // cut to 2, so a pair of nines makes 2 + 2.
    EXPECT_EQ(c.firstScore, m_Game->GetPlayer(0)->m_iRoundScore);
    EXPECT_EQ(c.secondScore, m_Game->GetPlayer(1)->m_iRoundScore);
    EXPECT_EQ(c.winners, m_Game->m_iNumRoundWinners);
    EXPECT_EQ(m_Game->GetPlayer(0), m_Game->GetRoundWinner(0));
    // The winners fill the list from 0, so their count is the first index without a player.
    EXPECT_EQ(nullptr, m_Game->GetRoundWinner(c.winners));
  }
}

TEST_F(CardGrab, TheFifthRoundEndsTheGame) {
  StartTwoPlayers();
  for (int round = 1; round <= 5; ++round) {
    if (round > 1) {
      ASSERT_TRUE(m_Game->StartNextRound());
    }
    if (round == 2) {
      // The only card taken in the whole game, so round 2 has a single winner and the other four
      // are shared.
      Take(m_Game->GetPlayer(1), {CCard::CI_AS});
    }
    Events().clear();
    Run(31, 1000.0f);
    ASSERT_EQ(STATUS_ROUND_OVER, m_Game->m_eStatus);
    ASSERT_TRUE(m_Game->EndRound());
    // Closing a round does not advance the number; it still names the round just played.
    EXPECT_EQ(round, static_cast<int>(m_Game->m_iCurrentRound));
    const u32 next = round < 5 ? CBattlePoker::kEventRoundReady : CBattlePoker::kEventGameOver;
    // The first event comes from Update when time runs out and the second from EndRound, so their
    // order is part of the check.
    EXPECT_EQ((std::vector<u32>{CBattlePoker::kEventRoundOver, next}), Events()) << round;
  }
  EXPECT_EQ(STATUS_GAME_OVER, m_Game->m_eStatus);
  EXPECT_FALSE(m_Game->EndRound());
  // Four rounds of 2 each and one of 1 + 5 for the ace.
  EXPECT_EQ(8, m_Game->GetPlayer(0)->m_iScore);
  EXPECT_EQ(14, m_Game->GetPlayer(1)->m_iScore);
  EXPECT_EQ(m_Game->GetPlayer(1), m_Game->m_pGameWinner);
}

TEST_F(CardGrab, APausedGameStandsStill) {
  StartTwoPlayers();
  EXPECT_TRUE(m_Game->PauseGame(true));
  // Forty seconds would be more than a whole round, yet none of it may count while the game is
  // paused.
  Run(40, 1000.0f);
  EXPECT_EQ(STATUS_ROUND_PLAYING, m_Game->m_eStatus);
  EXPECT_EQ(30000u, m_Game->GetRoundTimeRemaining());
  EXPECT_TRUE(m_Game->PauseGame(false));
  Run(31, 1000.0f);
  EXPECT_EQ(STATUS_ROUND_OVER, m_Game->m_eStatus);
}

}  // namespace
