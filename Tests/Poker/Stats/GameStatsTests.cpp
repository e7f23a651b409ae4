// A player's statistics block: invented figures, statistics by id, and the hand history's
// ring of events.
#include <gtest/gtest.h>

#include <string>

#include "Game/Code/AI/GameHistory.h"
#include "Game/Code/AI/GameStats.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

// Exercises a statistics block and a hand history on their own, with no table behind them. One
// test fills blocks with RandomizeStats under fixed seeds, one reads counters and ratios back
// through GetStatViaID, and one writes events through NewHand and Record and then looks at the raw
// words. GameRandom's seed and the trace switch are global, so each is set right before it
// matters.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

TEST(GameStats, InventedFiguresFollowTheEntrantsAndThePlace) {
  CGameStats none;
  none.m_HandsFoldedRound[1] = 4;
  // A place equal to the number of entrants yields zeros throughout, and the 4 planted above shows
  // that old counts are wiped too.
  none.RandomizeStats(10, 10);
  const CGameStats zero;
  EXPECT_EQ(none.m_HandsPlayed, 0);
  EXPECT_EQ(none.m_HandsFolded, 0);
  EXPECT_EQ(none.m_HandsWon, 0);
  EXPECT_EQ(none.m_NumShowdowns, 0);
  EXPECT_EQ(none.m_FlopsSeen, 0);
  EXPECT_EQ(none.m_FlopsRaised, 0);
  EXPECT_EQ(none.m_NumAllIns, 0);
  EXPECT_EQ(none.m_HandsFoldedRound[1], 0);
  for (s32 seed = 1; seed <= 40; ++seed) {
    GameRandom.SetSeed(seed);
    CGameStats stats;
    stats.RandomizeStats(100, 0);
    EXPECT_EQ(stats.m_HandsPlayed, 100);
    EXPECT_GE(stats.m_HandsFolded, 55);
    EXPECT_LE(stats.m_HandsFolded, 64);
    EXPECT_GE(stats.m_HandsWon, 10);
    EXPECT_LE(stats.m_HandsWon, 12);
    EXPECT_EQ(stats.m_NumShowdownsWon, stats.m_HandsWon);
    // Integer division truncates both bounds: 10 wins allow 18 to 21 showdowns, 12 wins allow 21
    // to 26.
    EXPECT_GE(stats.m_NumShowdowns, stats.m_HandsWon * 180 / 100);
    EXPECT_LE(stats.m_NumShowdowns, stats.m_HandsWon * 219 / 100);
    EXPECT_GE(stats.m_FlopsSeen, 25);
    EXPECT_LE(stats.m_FlopsSeen, 34);
    EXPECT_EQ(stats.m_NumPlayersTookOut, 1);
    EXPECT_LE(stats.m_NumAllInWins, stats.m_NumAllIns);
  }
}

TEST(GameStats, AStatisticByIdIsACounterOrARatio) {
  CGameStats stats;
  stats.m_HandsPlayed = 40;
  stats.m_HandsWon = 7;
  stats.m_FlopsSeen = 10;
  stats.m_FlopsRaised = 3;
  stats.m_NumShowdowns = 8;
  stats.m_NumShowdownsWon = 2;
  stats.m_NumAllIns = 3;
  stats.m_NumAllInWins = 2;
  struct SCase {
    u32 m_ID;
    double m_Value;
    const char* m_pText;
  };
  // The two flop ratios are taken over the 40 hands played: 10 seen give 25%, and 3 raised give
  // 7.5%, not the 30% that 3 of 10 flops would give.
  const SCase cases[] = {
      {0x894EA80B, 200.0 / 3.0, "66.7%"},  // "m_NumAllInWinPercent"
      {0xC35E4591, 25.0, "25.0%"},         // "m_NumShowdownsWon_Percent"
      {0x0BB06DEA, 25.0, "25.0%"},         // "m_FlopsSeen_Percent"
      {0xE0225797, 7.5, "7.5%"},           // "m_FlopsRaised_Percent"
      {CStringToID("m_HandsWon"), 7.0, "7"},
      {CStringToID("m_NumAllIns"), 3.0, "3"},
  };
  for (const SCase& c : cases) {
    char text[32] = "";
    EXPECT_NEAR(stats.GetStatViaID(c.m_ID, text), c.m_Value, 1e-4) << c.m_pText;
    EXPECT_STREQ(text, c.m_pText);
    EXPECT_NEAR(stats.GetStatViaID(c.m_ID, nullptr), c.m_Value, 1e-4) << c.m_pText;
  }
  const CGameStats empty;
  char text[32] = "";
  // With no all-ins the divisor is zero, and the answer must be a plain zero.
  EXPECT_EQ(empty.GetStatViaID(0x894EA80B, text), 0.0);
  EXPECT_STREQ(text, "0.0%");

  SysSetTraceEnabled(true);
  testing::internal::CaptureStderr();
  // The buffer still holds "0.0%" from the check above, so reading "0" afterwards proves that an
  // unknown id overwrites it.
  EXPECT_EQ(stats.GetStatViaID(0x12345678, text), 0.0);
  const std::string log = testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  EXPECT_STREQ(text, "0");
  EXPECT_NE(log.find("Illegal Game Stat Sysid(12345678) in  GetStatViaID"), std::string::npos) << log;
}

TEST(GameHistory, TheRingOverwritesItsOldestEventsAndHandsTakeTurns) {
  CGameHistory history(nullptr, 400, 2);
  EXPECT_EQ(history.m_EventBuffer.mp_Buffer[399].m_data, 0x10000000u);
  EXPECT_EQ(history.NewHand(), 1);
  // Exactly as many events as the ring has slots, so the write index comes back to 0 with nothing
  // overwritten yet.
  for (int i = 0; i < 400; ++i) {
    history.Record(PE_CALL, i % 9, i);
  }
  EXPECT_EQ(history.m_EventBuffer.m_index, 0);
  EXPECT_EQ(history.mp_HandHistory[1].m_Next, 0);
  EXPECT_EQ(history.m_EventBuffer.mp_Buffer[0].m_data, 0x09000000u);
  history.Record(PE_WIN, 3, 250);
  // The top 8 bits hold the event type, the next 4 the player and the low 20 the amount: 0x0F, 3
  // and 0xFA (250).
  EXPECT_EQ(history.m_EventBuffer.mp_Buffer[0].m_data, 0x0F3000FAu);
  EXPECT_EQ(history.m_EventBuffer.mp_Buffer[1].m_data, 0x09100001u);
  EXPECT_EQ(history.mp_HandHistory[1].m_First, 0);
  EXPECT_EQ(history.mp_HandHistory[1].m_Next, 1);
  // Hand records take turns; a new one begins where the events stand.
  EXPECT_EQ(history.NewHand(), 0);
  EXPECT_EQ(history.NewHand(), 1);
  EXPECT_EQ(history.m_num_hands, 3);
  EXPECT_EQ(history.mp_HandHistory[1].m_First, 1);
  EXPECT_EQ(history.mp_HandHistory[1].m_Next, 1);
  // An amount of 2^20 or more adds into the bits above.
  EXPECT_EQ(CPokerEvent::Make(PE_RAISE, 2, 0x100000), 0x0A300000u);
}

}  // namespace
