// The player's replication groups and the refusal of updates that do not fit him.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../Table/PokerTableFixture.h"
#include "System/Core/SysAssert.h"
#include "Tests/Poker/Support/StateWire.h"

namespace {

// A host's player in the middle of an Omaha hi-lo hand, and the client's copy of him.
class CPlayerWire : public ::testing::Test {
 protected:
  // Both tables have their own game and deck. m_Host and m_Client must stay declared ahead of the
  // two references, because members are initialised in declaration order and the references bind
  // to players inside the tables.
  CPlayerWire() : m_Host(4), m_Client(4), m_Player(m_Host.Player(3)), m_Copy(m_Client.Player(3)) {
    m_Host.m_Game.SetGameTypeParameters(PG_OMAHA_HI_LOW);
    m_Player.InitPlayerForGame(&m_Host.m_Game, 3, 2000);
    CDeck* deck = m_Host.m_Game.GetDeck();
    for (const char* code : {"AH", "KD", "5C", "4S"}) {
      m_Player.m_HighHand.DealCard(deck->ConvertStringToCard(code));
      // The low hand gets the same four cards, but the ace goes in as the deck's low ace.
      m_Player.m_LowHand.DealCard(deck->ConvertToLowAce(deck->ConvertStringToCard(code)));
    }
    // Four own cards make 4 * 3 / 2 = 6 two-card choices, the number expected on the copy.
    m_Player.m_LowHand.SetUp2CardHoles(4);
    // The score is planted rather than computed, so the test depends on its transport and not on
    // hand scoring.
    m_Player.m_LowHand.m_Score = 0x54321;
    m_Player.SetPlayerName("Host Player");
    m_Player.SetUsage(CPokerPlayer::USAGE_IN_GAME);
    m_Player.SetPeerID(7);
    m_Player.SetAI(true);
    // The bet leaves 2000 - 150 = 1850 in cash and counts as 150 both for the round and for the
    // hand.
    m_Player.PlaceBet(150, false);
    m_Player.SetWinAmount(60);
    m_Player.SetDecision(PD_CALL);
    m_Player.SetPosition(1.5f);
    m_Player.SetIsUp();
    m_Player.SetHandRank(9);
    m_Player.SetSmallBlind(true);
    m_Player.SetWinPercentage(42.5f);
    m_Player.AwardPlayerWithPlace(6, false);
    m_Player.SetMuckCards(false);
    m_Player.SetWaitingForSync(true);
    m_Player.AddToOutsList(CCard::CI_QH);
    m_Player.AddToOutsList(CCard::CI_2D);
    m_Player.m_GameStats.m_HandsWon = 4;
    m_Player.m_GameStats.m_HandsFoldedRound[3] = 2;
    m_Player.m_HandStats.m_NumAllIns = 1;
    m_Player.SetPendingReady(true);
    m_Player.SetNextGameIndex(5);
  }

  CTestTable m_Host;
  CTestTable m_Client;
  CPokerPlayer& m_Player;
  CPokerPlayer& m_Copy;
};

// The copy is compared with literals instead of m_Player's fields, so a setter that stored nothing
// on the host would fail here too.
TEST_F(CPlayerWire, EveryGroupArrivesOnTheCopy) {
  ASSERT_TRUE(gReadUpdate(m_Copy, gWriteUpdate(m_Player, CNetStateObject::kAllGroups), CNetStateObject::kAllGroups));
  EXPECT_STREQ(m_Copy.m_Name, "Host Player");
  EXPECT_EQ(m_Copy.m_usage, CPokerPlayer::USAGE_IN_GAME);
  EXPECT_EQ(m_Copy.m_PlayerIndex, 3);
  EXPECT_EQ(m_Copy.m_peerID, 7u);
  EXPECT_TRUE(m_Copy.m_bIsAI);
  EXPECT_EQ(m_Copy.GetCash(), 1850);
  // The host's displayed cash has not been brought up to his 1850, so the copy's display must not
  // jump with the real cash.
  EXPECT_EQ(m_Copy.GetDisplayedCash(), 0);
  EXPECT_EQ(m_Copy.m_CashInCurrentHand, 150);
  EXPECT_EQ(m_Copy.m_TotalBetThisRound, 150);
  EXPECT_EQ(m_Copy.m_WinAmount, 60);
  EXPECT_EQ(m_Copy.m_InitialCash, 2000);
  EXPECT_EQ(m_Copy.m_Decision, PD_CALL);
  EXPECT_EQ(m_Copy.m_Position, 1.5f);
  EXPECT_TRUE(m_Copy.m_bIsUp);
  EXPECT_EQ(m_Copy.m_HandRank, 9);
  // The current hand must point at the copy's own low hand, never at the host's.
  EXPECT_EQ(m_Copy.GetCurrentHand(), &m_Copy.m_LowHand);
  ASSERT_EQ(m_Copy.m_HighHand.m_CardCount, 4);
  // Cards are compared by address: the reader has to find the ace in the client's deck, and a
  // pointer into the host's deck would fail.
  EXPECT_EQ(m_Copy.m_HighHand.m_Hand[0], &m_Client.m_Game.GetDeck()->m_pOrderedDeckCards[CCard::CI_AH]);
  EXPECT_EQ(m_Copy.m_LowHand.m_Num2CardsHoles, 6);
  EXPECT_EQ(m_Copy.m_LowHand.m_Score, 0x54321);
  EXPECT_TRUE(m_Copy.m_bIsSmallBlind);
  // Awarding place 6 with false leaves the player in the game.
  EXPECT_EQ(m_Copy.m_IsOut, OS_STILL_PLAYING);
  EXPECT_EQ(m_Copy.m_AwardPlace, 6);
  EXPECT_EQ(m_Copy.m_WinPercentage, 42.5f);
  EXPECT_FALSE(m_Copy.m_MuckCards);
  EXPECT_TRUE(m_Copy.m_bWaitingForSync);
  EXPECT_EQ(m_Copy.m_NumOuts, 2);
  EXPECT_EQ(m_Copy.m_OutList[0], CCard::CI_QH);
  EXPECT_EQ(m_Copy.m_OutList[1], CCard::CI_2D);
  EXPECT_EQ(m_Copy.m_OutList[2], CCard::CI_UNKNOWN);
  EXPECT_EQ(m_Copy.m_GameStats.m_HandsWon, 4);
  EXPECT_EQ(m_Copy.m_GameStats.m_HandsFoldedRound[3], 2);
  EXPECT_EQ(m_Copy.m_HandStats.m_NumAllIns, 1);
  EXPECT_TRUE(m_Copy.m_bPendingReady);
  EXPECT_EQ(m_Copy.m_NextGameIndex, 5);
}

TEST_F(CPlayerWire, ChipsShownInFullJumpTheCopysDisplay) {
  m_Player.SetDisplayedCashToCurrent();
  ASSERT_TRUE(gReadUpdate(m_Copy, gWriteUpdate(m_Player, CPokerPlayer::GROUP_CHIPS), CPokerPlayer::GROUP_CHIPS));
  EXPECT_EQ(m_Copy.GetDisplayedCash(), 1850);
}

TEST_F(CPlayerWire, ALongNameTravelsAs23Characters) {
  // Of these 30 characters the first 23, A to W, are sent, and the terminating zero follows as
  // byte 23.
  m_Player.SetPlayerName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  const std::vector<u8> bytes = gWriteUpdate(m_Player, CPokerPlayer::GROUP_IDENTITY);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "ABCDEFGHIJKLMNOPQRSTUVW");
  EXPECT_EQ(bytes[23], 0);
}

TEST_F(CPlayerWire, GroupsGoInIncreasingBitOrder) {
  // The larger bit is named first on purpose; the muck group must still come out ahead of the
  // table move.
  const std::vector<u8> both = gWriteUpdate(m_Player, CPokerPlayer::GROUP_TABLE_MOVE | CPokerPlayer::GROUP_MUCK);
  const std::vector<u8> muck = gWriteUpdate(m_Player, CPokerPlayer::GROUP_MUCK);
  const std::vector<u8> move = gWriteUpdate(m_Player, CPokerPlayer::GROUP_TABLE_MOVE);
  // Plain concatenation matches only if an update has no header of its own, which is why
  // gReadUpdate has to be told the same groups that were written.
  std::vector<u8> expected = muck;
  expected.insert(expected.end(), move.begin(), move.end());
  EXPECT_EQ(both, expected);
}

// A copy at no table yet (a joiner hears of a newcomer before the table seats him) has no
// deck: cards in his hands are dropped with the hands' warning, empty hands arrive quietly.
TEST_F(CPlayerWire, WithoutATableTheHandsArriveWithoutCards) {
  CPokerPlayer newcomer(8);
  struct SCase {
    CPokerPlayer& from;
    bool warned;
  } cases[] = {{m_Player, true}, {newcomer, false}};
  for (const SCase& c : cases) {
    // A new player for each case keeps the first read from affecting the second.
    CPokerPlayer away(9);
    SysSetTraceEnabled(true);
    testing::internal::CaptureStderr();
    const bool read = gReadUpdate(away, gWriteUpdate(c.from, CPokerPlayer::GROUP_HAND), CPokerPlayer::GROUP_HAND);
    const std::string log = testing::internal::GetCapturedStderr();
    // Tracing is switched off before the ASSERT below, since a failed ASSERT leaves the test at
    // once and would keep it on for later tests.
    SysSetTraceEnabled(false);
    ASSERT_TRUE(read) << c.from.m_Name;
    EXPECT_EQ(away.m_HighHand.m_CardCount, 0);
    // Only the cards are dropped; the rank in the same group still arrives.
    EXPECT_EQ(away.m_HandRank, c.from.m_HandRank);
    EXPECT_EQ(log.find("ERROR in GetDeck"), std::string::npos) << log;
    EXPECT_EQ(log.find("DECK IS NOT PROVIDED BUT CARDS ARE IN HAND") != std::string::npos, c.warned) << log;
  }
}

TEST_F(CPlayerWire, UpdatesThatDoNotFitAreRefusedWhole) {
  struct SCase {
    const char* what;
    u32 group;
    int offset;  // from the end when negative
    u8 value;
  };
  // Offsets count from the start of the group's bytes. In the identity group "Host Player" takes
  // 11 characters and a zero, so 12 is the first byte after the name, and renaming the player in
  // the fixture shifts both identity cases.
  const SCase cases[] = {
      {"outs count 49", CPokerPlayer::GROUP_OUTS, 3, 49},
      {"usage", CPokerPlayer::GROUP_IDENTITY, 12 + 3, 9},
      {"seat", CPokerPlayer::GROUP_IDENTITY, 12 + 7, 9},
      {"decision", CPokerPlayer::GROUP_BETTING, 11, 15},
      {"out status", CPokerPlayer::GROUP_SEAT_STATUS, 5 + 3, 4},
      {"hand card count", CPokerPlayer::GROUP_HAND, 17, 9},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<u8> bytes = gWriteUpdate(m_Player, c.group);
    CTestTable fresh(4);
    // The untouched bytes must be accepted first, so that the refusal below is due to the one
    // changed byte. A separate table takes them, because a copy already holding the host's values
    // would hide a partly applied update.
    EXPECT_TRUE(gReadUpdate(fresh.Player(3), bytes, c.group));
    bytes[c.offset >= 0 ? c.offset : static_cast<int>(bytes.size()) + c.offset] = c.value;
    // Writing the copy's group before and after the refused read reveals any field of that group
    // that was stored before the bad one was found.
    const std::vector<u8> before = gWriteUpdate(m_Copy, c.group);
    EXPECT_FALSE(gReadUpdate(m_Copy, bytes, c.group));
    EXPECT_EQ(gWriteUpdate(m_Copy, c.group), before);
  }
}

TEST_F(CPlayerWire, HandsWithDifferingHoldMarksAreRefused) {
  m_Player.ToggleCardHoldMode(2);
  // The toggle marks card 2 in both hands, so this update is accepted and the copy holds a mark
  // before the refusal is tried.
  ASSERT_TRUE(gReadUpdate(m_Copy, gWriteUpdate(m_Player, CPokerPlayer::GROUP_HAND), CPokerPlayer::GROUP_HAND));
  EXPECT_EQ(m_Copy.GetCardHoldMode(2), 1);
  m_Player.m_LowHand.m_CardHoldMode[1] = 1;  // the high hand's mark stays 0
  // The getter still answers 0, so the disagreement shows only when the two hands are compared.
  EXPECT_EQ(m_Player.GetCardHoldMode(1), 0);
  const std::vector<u8> before = gWriteUpdate(m_Copy, CPokerPlayer::GROUP_HAND);
  EXPECT_FALSE(gReadUpdate(m_Copy, gWriteUpdate(m_Player, CPokerPlayer::GROUP_HAND), CPokerPlayer::GROUP_HAND));
  EXPECT_EQ(gWriteUpdate(m_Copy, CPokerPlayer::GROUP_HAND), before);
}

}  // namespace
