// A player's construction, chips and bets, seat status, hands, hole cards and outs.
#include <gtest/gtest.h>

#include <cstring>

#include "../Table/PokerTableFixture.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"

// Checks a player's own bookkeeping without playing a full game. Most tests seat one player at a
// small table, change him through his methods and then compare his fields with those of the table,
// since bets, folds and all-ins are recorded in both. Seating decides which hand is current, so a
// test that changes the variant seats him again before dealing. Later tests use free-standing
// players and counters to check write marks, name lengths and the running chip display.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

// One player seated in a hand at seat 2 of a table of the variant.
class CSeatedPlayer : public ::testing::Test {
 protected:
  // m_Player refers into m_Table, so m_Table has to be declared, and thus built, first.
  CSeatedPlayer() : m_Table(3), m_Player(m_Table.Player(2)) { Seat(PG_TEXAS_HOLD_EM, 1000); }

  // The variant is set before the player is initialised because it decides whether his high or low
  // hand is the current one. Seating again also empties his hands, so tests can deal afresh.
  void Seat(ePokerGameType type, int cash) {
    m_Table.m_Game.SetGameTypeParameters(type);
    m_Player.InitPlayerForGame(&m_Table.m_Game, 2, cash);
  }

  // Deals the codes to both hands (low aces to the low hand).
  void Deal(const char* codes) {
    CDeck* deck = m_Table.m_Game.GetDeck();
    // Each code has two characters. The step is 3 while a space follows and 2 at the last code, so
    // "AH KH" is read at offsets 0 and 3 and the loop ends at 5.
    for (const char* p = codes; *p != '\0'; p += (p[2] == ' ') ? 3 : 2) {
      CCard* card = deck->ConvertStringToCard(p);
      m_Player.m_HighHand.DealCard(card);
      m_Player.m_LowHand.DealCard(deck->ConvertToLowAce(card));
    }
  }

  // Replaces the board with the given cards, sorted first, so m_CommunityCards holds them in
  // sorted and not in dealt order. Clearing beforehand keeps a shorter board from leaving cards of
  // a longer one behind.
  void Board(const char* codes) {
    m_Table.m_Game.ClearCommunityCards();
    CDeck* deck = m_Table.m_Game.GetDeck();
    // Room for 8 cards, which a board string must not exceed. The longest one used here has five.
    CCard* cards[8];
    int n = 0;
    for (const char* p = codes; *p != '\0'; p += (p[2] == ' ') ? 3 : 2) {
      cards[n++] = deck->ConvertStringToCard(p);
    }
    gOrderCards(cards, n);
    for (int i = 0; i < n; ++i) {
      m_Table.m_Game.m_CommunityCards[i] = cards[i];
      m_Table.m_Game.m_OrderedCommunityCardsHigh[i] = cards[i];
      // The low list keeps the order found with high aces and only swaps each ace for its low
      // form.
      m_Table.m_Game.m_OrderedCommunityCardsLow[i] = deck->ConvertToLowAce(cards[i]);
    }
    m_Table.m_Game.m_NumCommunityCards = n;
  }

  // Gives the deck index of a card code, the form in which the outs list names cards.
  int Index(const char* code) { return m_Table.m_Game.GetDeck()->ConvertStringToCard(code)->m_Index; }

  CTestTable m_Table;
  CPokerPlayer& m_Player;
};

TEST(Player, ANewPlayer) {
  CPokerPlayer player(3);
  EXPECT_EQ(player.GetType(), CStringToID("CPokerPlayer"));
  EXPECT_EQ(player.GetName(), CStringToID("Player_3"));
  EXPECT_STREQ(player.m_Name, "no one");
  EXPECT_STREQ(player.m_PreviousName, "no one");
  EXPECT_STREQ(player.m_BaseVoiceString, "BAD");
  EXPECT_EQ(player.m_SessionPlayerIndex, 3);
  // Only the session index comes from the constructor. The seat stays 0, with no table, until he
  // is seated.
  EXPECT_EQ(player.m_PlayerIndex, 0);
  EXPECT_EQ(player.m_pGame, nullptr);
  EXPECT_EQ(player.m_peerID, 0xFFFFFFFFu);
  EXPECT_EQ(player.m_Sex, SEX_MALE);
  EXPECT_EQ(player.m_Personality, PERSONALITY_NEU_BLAND);
  EXPECT_EQ(player.m_usage, CPokerPlayer::USAGE_NOT_IN_USE);
  EXPECT_EQ(player.m_IsOut, OS_SEAT_INITIALLY_EMPTY);
  EXPECT_EQ(player.GetCurrentHand(), &player.m_HighHand);
  EXPECT_FALSE(player.m_HighHand.m_bLowBallHand);
  EXPECT_TRUE(player.m_LowHand.m_bLowBallHand);
  EXPECT_EQ(player.m_HighHand.m_pPlayer, &player);
  EXPECT_EQ(player.m_AttrTightnessPercent.mBase, 80);
  EXPECT_EQ(player.m_AttrTightnessPercent.mDeviation, 20);
  EXPECT_EQ(player.m_AttrAcceptBetTypePercent.mBase, 85);
  EXPECT_EQ(player.m_AttrAcceptBetTypePercent.mDeviation, 15);
  EXPECT_EQ(player.m_AttrAggressiveBetPercent.mBase, 50);
  EXPECT_EQ(player.m_StaminaAttr, 50);
  EXPECT_EQ(player.m_DelayTicks, 15);
  EXPECT_TRUE(player.m_bIsLocal);
  EXPECT_FALSE(player.IsAI());
  EXPECT_TRUE(player.m_MuckCards);
  EXPECT_EQ(player.m_NextGameIndex, -1);
  // -1 means that outs and hand rank haven't been worked out, which differs from a computed 0.
  EXPECT_EQ(player.m_NumOuts, -1);
  EXPECT_EQ(player.m_HandRank, -1);
  EXPECT_EQ(player.m_TopHandRank, 0);
  EXPECT_EQ(player.GetCash(), 0);
}

TEST_F(CSeatedPlayer, ABetLargerThanTheStackGoesAllInAndOpensASidePotLayer) {
  m_Table.m_Game.m_BettingRound = 1;
  // Attached so that changes set write marks, which the GROUP_POT check below reads.
  gAttachForMarks(m_Table.m_Game);
  // The second argument marks an ante: these 20 chips enter the pot and the hand's total but not
  // the round's bet.
  EXPECT_EQ(m_Player.PlaceBet(20, true), 20);
  // Sets the stack outright, so the next bet starts from 300 and not from the 980 left after the
  // ante.
  m_Player.SetCash(300);
  EXPECT_EQ(m_Player.PlaceBet(500, false), 300);
  EXPECT_EQ(m_Player.GetCash(), 0);
  // The bet of 500 is cut to the 300 he has. With the ante, the pot and his share of the hand are
  // 20 + 300 = 320, while the round's bet is 300.
  EXPECT_EQ(m_Table.m_Game.GetPot(0), 320);
  EXPECT_EQ(m_Player.m_CashInCurrentHand, 320);
  EXPECT_EQ(m_Player.m_CashInCurrentRound, 320);
  EXPECT_EQ(m_Player.m_TotalBetThisRound, 300);
  EXPECT_EQ(m_Player.m_LastBetAmount, 300);
  EXPECT_TRUE(m_Player.m_bAllIn);
  EXPECT_EQ(m_Player.m_RoundWentAllIn, 1);
  EXPECT_EQ(m_Player.m_Decision, PD_ALLIN);
  EXPECT_EQ(m_Player.m_LastDecision, PD_ALLIN);
  // The history is indexed by betting round and then by action: this is his first action in round
  // 1.
  EXPECT_EQ(m_Player.m_HandBettingHistory[1][0], PD_ALLIN);
  EXPECT_EQ(m_Player.m_HandStats.m_NumAllIns, 1);
  const CPot& pot = m_Table.m_Game.mPot;
  // One layer is open from the start, so the all-in makes two. The layer at index 1 is capped at
  // 320, his whole stake in the hand including the ante, and notes his seat.
  ASSERT_EQ(pot.m_SidePotIndex, 2);
  EXPECT_EQ(pot.m_SidePotMax[1], 320);
  EXPECT_EQ(pot.m_SidePotPlayerIndex[1], 2);
  EXPECT_NE(m_Table.m_Game.m_writeFlags & CPokerGame::GROUP_POT, 0u);

  // With nothing left, a further bet places nothing and opens no second layer.
  EXPECT_EQ(m_Player.PlaceBet(100, false), 0);
  // A second layer for the same all-in would split the pot at a level where nobody differs.
  EXPECT_EQ(pot.m_SidePotIndex, 2);
}

TEST_F(CSeatedPlayer, AnAnteIsNotCountedAsTheRoundsBet) {
  m_Player.PlaceBet(50, false);
  // An ante after a bet leaves the bet's record alone: the hand's total rises to 50 + 10 = 60
  // while the round's bet stays 50.
  m_Player.PlaceBet(10, true);
  EXPECT_EQ(m_Player.m_CashInCurrentHand, 60);
  EXPECT_EQ(m_Player.m_CashInCurrentRound, 60);
  EXPECT_EQ(m_Player.m_TotalBetThisRound, 50);
  EXPECT_EQ(m_Player.m_LastBetAmount, 50);
  EXPECT_EQ(m_Player.GetCash(), 940);
  EXPECT_FALSE(m_Player.m_bAllIn);
  EXPECT_EQ(m_Table.m_Game.mPot.m_SidePotIndex, 1);
  // A zero bet moves no chips but is still recorded, so it overwrites the 50. The field holds the
  // latest bet other than an ante, not a running sum.
  EXPECT_EQ(m_Player.PlaceBet(0, false), 0);
  EXPECT_EQ(m_Player.m_TotalBetThisRound, 0);
  // A negative amount counts as zero, so it can't take chips out of the pot.
  EXPECT_EQ(m_Player.PlaceBet(-40, false), 0);
  EXPECT_EQ(m_Player.GetCash(), 940);
  EXPECT_EQ(m_Table.m_Game.GetPot(0), 60);
}

TEST_F(CSeatedPlayer, SettingOneBlindMarkClearsTheOther) {
  m_Player.SetBigBlind(true);
  // One player can't hold both marks, so setting either clears the other, whichever came first.
  m_Player.SetSmallBlind(true);
  EXPECT_TRUE(m_Player.m_bIsSmallBlind);
  EXPECT_FALSE(m_Player.m_bIsBigBlind);
  m_Player.SetBigBlind(true);
  EXPECT_FALSE(m_Player.m_bIsSmallBlind);
  m_Player.SetBigBlind(false);
  EXPECT_FALSE(m_Player.m_bIsBigBlind);
}

TEST_F(CSeatedPlayer, AHandStartedWithoutChipsPutsThePlayerOut) {
  m_Player.m_HandStats.m_HandsWon = 3;
  m_Player.InitPlayerForNewHand(true);
  EXPECT_EQ(m_Player.m_IsOut, OS_STILL_PLAYING);
  EXPECT_EQ(m_Player.m_HandStats.m_HandsPlayed, 1);
  // Hand statistics cover a single hand: the 3 wins set above are wiped and the hand now starting
  // counts as played.
  EXPECT_EQ(m_Player.m_HandStats.m_HandsWon, 0);
  EXPECT_EQ(m_Player.m_StartingHandCash, 1000);

  m_Player.SetCash(0);
  m_Player.InitPlayerForNewHand(true);
  EXPECT_EQ(m_Player.m_IsOut, OS_LOST_ALL_MONEY);
  EXPECT_EQ(m_Player.m_ExitState, EXIT_GONE);
  // Without chips he is put out and the hand isn't counted as played, so the count goes back to 0.
  EXPECT_EQ(m_Player.m_HandStats.m_HandsPlayed, 0);
}

TEST_F(CSeatedPlayer, ANewHandResetsTheHandsAndTheRound) {
  // Everything from here to the history entry puts the player in mid-hand state, so that each
  // check below sees a real reset.
  Deal("AH KH");
  m_Player.SetFolded();
  m_Player.SetIsUp();
  m_Player.SetDecision(PD_CALL);
  m_Player.PlaceBet(100, false);
  m_Player.SetButton(true);
  m_Player.AddToOutsList(CCard::CI_2C);
  m_Player.m_HandBettingHistory[0][0] = PD_CALL;
  m_Player.InitPlayerForNewHand(true);
  EXPECT_EQ(m_Player.m_HighHand.m_CardCount, 0);
  EXPECT_EQ(m_Player.m_LowHand.m_CardCount, 0);
  EXPECT_FALSE(m_Player.m_bIsFolded);
  EXPECT_EQ(m_Player.m_RoundFolded, -1);
  EXPECT_FALSE(m_Player.m_bIsUp);
  EXPECT_EQ(m_Player.m_Decision, PD_NONE);
  EXPECT_EQ(m_Player.m_CashInCurrentHand, 0);
  EXPECT_EQ(m_Player.m_TotalBetThisRound, 0);
  EXPECT_FALSE(m_Player.m_bHasButton);
  EXPECT_EQ(m_Player.m_NumOuts, -1);
  EXPECT_EQ(m_Player.m_HandBettingHistory[0][0], PD_NONE);
  // The 100 chips he bet are gone for good: only the per-hand totals are cleared, so the new hand
  // starts from 1000 - 100 = 900.
  EXPECT_EQ(m_Player.m_StartingHandCash, 900);
}

TEST_F(CSeatedPlayer, FoldingIsCountedInTheTablesRound) {
  m_Table.m_Game.m_BettingRound = 2;
  m_Player.SetFolded();
  EXPECT_TRUE(m_Player.m_bIsFolded);
  EXPECT_EQ(m_Player.m_RoundFolded, 2);
  EXPECT_EQ(m_Player.m_HandStats.m_HandsFoldedRound[2], 1);
  EXPECT_EQ(m_Player.m_HandStats.m_HandsFolded, 1);
  EXPECT_EQ(m_Table.m_Game.m_pLastPlayerFolded, &m_Player);
  m_Player.SetIsFolded(false);
  // -1 stands for not folded.
  EXPECT_EQ(m_Player.m_RoundFolded, -1);
  // With the table's round still at -1, a fold is recorded as round 0. Keeping the -1 would look
  // the same as not having folded.
  m_Table.m_Game.m_BettingRound = -1;
  m_Player.SetFolded();
  EXPECT_EQ(m_Player.m_RoundFolded, 0);
}

TEST_F(CSeatedPlayer, BuyingBackIn) {
  m_Player.SetCash(0);
  m_Player.SetIsOut(OS_LOST_ALL_MONEY);
  // Gives him a place first, so the check for 0 below shows that buying in takes it back.
  m_Player.AwardPlayerWithPlace(4, false);
  m_Player.BuyBackIn(1000);
  EXPECT_EQ(m_Player.GetCash(), 1000);
  EXPECT_EQ(m_Player.m_IsOut, OS_STILL_PLAYING);
  // He returns with chips but folded, so he takes no part in the hand being played.
  EXPECT_TRUE(m_Player.m_bIsFolded);
  EXPECT_EQ(m_Player.m_AwardPlace, 0);
  EXPECT_EQ(m_Player.m_NumRebuys, 1);
}

TEST_F(CSeatedPlayer, APlaceOnceGivenIsKept) {
  m_Player.AwardPlayerWithPlace(5, true);
  // The second call has no effect, so a later elimination step can't change a finishing place.
  m_Player.AwardPlayerWithPlace(3, true);
  EXPECT_EQ(m_Player.m_AwardPlace, 5);
}

TEST_F(CSeatedPlayer, TheGutsGamesOweTheWholePot) {
  m_Player.m_ToStayIn = 30;
  EXPECT_EQ(m_Player.ToStayIn(), 30);
  m_Table.m_Game.AddPot(450);
  m_Table.m_Game.m_GameType = PG_INDIAN_GUTS;
  // In this variant the stored 30 is ignored and the price of staying in is the pot itself.
  EXPECT_EQ(m_Player.ToStayIn(), 450);
}

TEST_F(CSeatedPlayer, TheLowHandIsPlayedWhereTheLowHalfIs) {
  Seat(PG_RAZZ, 1000);
  EXPECT_EQ(m_Player.GetCurrentHand(), &m_Player.m_LowHand);
  EXPECT_TRUE(m_Player.IsCurrentHandLowBall());
  EXPECT_EQ(m_Player.GetOrderedCommunityCards(), m_Table.m_Game.m_OrderedCommunityCardsLow);
  // A game that splits high and low also starts on the low hand, not only the pure low games.
  Seat(PG_OMAHA_HI_LOW, 1000);
  EXPECT_EQ(m_Player.GetCurrentHand(), &m_Player.m_LowHand);
  Seat(PG_SEVEN_CARD_STUD, 1000);
  EXPECT_EQ(m_Player.GetCurrentHand(), &m_Player.m_HighHand);
  EXPECT_EQ(m_Player.GetOrderedCommunityCards(), m_Table.m_Game.m_OrderedCommunityCardsHigh);
  // Without a current hand the player falls back to his high hand, so callers still get one.
  m_Player.m_pCurHand = nullptr;
  EXPECT_EQ(m_Player.GetCurrentHand(), &m_Player.m_HighHand);
}

TEST_F(CSeatedPlayer, TheHandsAnswerWhetherTheirTableSplitsHighAndLow) {
  // The hand code asks its owner's table through this function pointer, so it must be set before
  // any hand is compared.
  ASSERT_NE(CHand::ms_pfnOwnerPlaysHiLo, nullptr);
  EXPECT_FALSE(CHand::ms_pfnOwnerPlaysHiLo(&m_Player));
  Seat(PG_SEVEN_CARD_STUD_HI_LOW, 1000);
  EXPECT_TRUE(CHand::ms_pfnOwnerPlaysHiLo(&m_Player));
  Seat(PG_OMAHA_HI_LOW, 1000);
  EXPECT_TRUE(CHand::ms_pfnOwnerPlaysHiLo(&m_Player));
  // A player without a table must get a plain false, since there is no variant to ask about.
  CPokerPlayer away(7);
  EXPECT_FALSE(CHand::ms_pfnOwnerPlaysHiLo(&away));
}

TEST_F(CSeatedPlayer, HoleCardsDownAndUp) {
  struct SCase {
    ePokerGameType type;
    const char* cards;
    int down, up;
  };
  // Stud turns up the third to sixth cards: all seven give 3 down and 4 up, five give 2 and 3. A
  // single stud card counts as neither. In the Indian games and Blindman's Bluff every card is up,
  // and in the other variants listed every card is down.
  const SCase cases[] = {
      {PG_BLINDMANS_BLUFF, "AH KH", 0, 2},
      {PG_INDIAN, "AH", 0, 1},
      {PG_INDIAN_GUTS, "AH", 0, 1},
      {PG_SEVEN_CARD_STUD, "AH KH QH JH TH 9H 8H", 3, 4},
      {PG_RAZZ, "AH KH QH JH TH", 2, 3},
      {PG_SEVEN_CARD_STUD_HI_LOW, "AH", 0, 0},
      {PG_OMAHA, "AH KH QH JH", 4, 0},
      {PG_TEXAS_HOLD_EM, "AH KH", 2, 0},
      {PG_GUTS, "AH KH", 2, 0},
      {PG_5CARD_DRAW, "AH KH QH JH TH", 5, 0},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type);
    Seat(c.type, 1000);
    Deal(c.cards);
    // Starting from -1 shows that both outputs are written even when the answer is 0.
    int down = -1, up = -1;
    m_Player.ComputeNumHoleCards(down, up);
    EXPECT_EQ(down, c.down);
    EXPECT_EQ(up, c.up);
  }
  // A folded player has no hole cards to show, though the five draw cards were dealt to him.
  m_Player.SetFolded();
  int down = -1, up = -1;
  m_Player.ComputeNumHoleCards(down, up);
  EXPECT_EQ(down, 0);
  EXPECT_EQ(up, 0);
}

TEST_F(CSeatedPlayer, AFlushDrawOnTheFlopHasNineSuitedOutsAndThePairingCards) {
  Deal("AH KH");
  Board("8H 5H 2C");
  // Four hearts are in sight, so 13 - 4 = 9 remain. Three aces and three kings pair the hole
  // cards: 9 + 3 + 3 = 15.
  EXPECT_EQ(m_Player.FigureNumOuts(), 15);
  EXPECT_EQ(m_Player.m_NumOuts, 15);
  for (const char* out : {"2H", "3H", "4H", "6H", "7H", "9H", "TH", "JH", "QH", "AC", "AD", "AS", "KC", "KD", "KS"}) {
    EXPECT_TRUE(m_Player.IsCardAnOut(static_cast<CCard::eCardIndex>(Index(out)))) << out;
  }
  EXPECT_FALSE(m_Player.IsCardAnOut(static_cast<CCard::eCardIndex>(Index("QC"))));
  // The entry after the last out is CI_UNKNOWN and closes the list.
  EXPECT_EQ(m_Player.m_OutList[15], CCard::CI_UNKNOWN);
}

TEST_F(CSeatedPlayer, OutsOfOtherHands) {
  struct SCase {
    const char* what;
    const char* hole;
    const char* board;
    int outs;
  };
  // -1 says outs don't apply, before the flop or on the river, and 0 says there are none. A card
  // that helps twice counts once: in the flush and wheel draw the four of hearts is among the 9
  // hearts, so only 3 other fours are added, then 3 aces and 3 kings, for 18. The open-ended draw
  // has four fives and four tens, plus 6 cards that pair the nine or the eight.
  const SCase cases[] = {
      {"before the flop", "AH KH", "", -1},
      {"on the river", "AH KH", "8H 5H 2C 3D 9S", -1},
      {"a full house improves to four of its triple", "9S 9H", "9D 4C 4H", 1},
      {"four of a kind has nothing to draw", "9S 9H", "9D 9C 4H", 0},
      {"an open-ended straight draw with the turn", "9S 8H", "7D 6C 2H KS", 8 + 6},
      {"a wheel draw: the fives and the cards that pair the hole", "AS 2H", "3D 4C 9H", 4 + 3 + 3},
      {"a wheel draw of the low ace and three faces", "AS 4H", "3D 2C 9H", 4 + 3 + 3},
      {"a flush and a wheel draw on the turn", "AH KH", "8H 5H 2C 3D", 9 + 3 + 3 + 3},
      {"a gutshot", "JS TH", "8D 7C 2H", 4 + 3 + 3},
      {"nothing to draw but the hole's faces", "JS 9H", "4D 3C 2H", 3 + 3},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The player isn't seated again between cases, so the old cards must go before the next deal.
    m_Player.DiscardHand();
    Deal(c.hole);
    Board(c.board);
    EXPECT_EQ(m_Player.FigureNumOuts(), c.outs);
  }
  // Omaha gets -1 even on this flop, where two of his hole cards gave 15 outs in hold'em.
  Seat(PG_OMAHA, 1000);
  Deal("AH KH 2D 3D");
  Board("8H 5H 2C");
  EXPECT_EQ(m_Player.FigureNumOuts(), -1);
  EXPECT_EQ(m_Player.m_NumOuts, -1);
}

TEST(PlayerOuts, TheListKeepsItsCountInRange) {
  CPokerPlayer player(0);
  // 48 and -2 are ignored and leave the old count in place, while 47 is the highest count this
  // setter takes.
  player.SetNumOuts(48);
  EXPECT_EQ(player.m_NumOuts, -1);
  player.SetNumOuts(-2);
  EXPECT_EQ(player.m_NumOuts, -1);
  player.SetNumOuts(47);
  EXPECT_EQ(player.m_NumOuts, 47);
  player.ClearOutsList();
  player.AddToOutsList(CCard::CI_AH);
  // No card has index 60. It still takes a place in the count, giving 3, but is left out of the
  // text.
  player.AddToOutsList(static_cast<CCard::eCardIndex>(60));
  player.AddToOutsList(CCard::CI_2C);
  EXPECT_EQ(player.m_NumOuts, 3);
  // Each card prints as three characters, so a full list of 48 needs 144 and the terminator.
  char text[160];
  player.BuildOutsString(text);
  EXPECT_STREQ(text, "2c Ah ");
  // Repeated cards aren't filtered out, so 60 more would pass the limit. The count must stop at
  // 48.
  for (int i = 0; i < 60; ++i) {
    player.AddToOutsList(CCard::CI_3C);
  }
  EXPECT_EQ(player.m_NumOuts, 48);
}

// One setter and the write group it must mark. The lambdas capture nothing, so they convert to
// plain function pointers and each runs on a fresh player.
struct SPlayerSetterCase {
  const char* what;
  void (*set)(CPokerPlayer&);
  u32 group;
};

// Each value has to differ from what the constructor sets, or the first call would mark nothing.
// That is why muck is set to false and the seat status to still playing. A new setter needs a row
// with such a value.
const SPlayerSetterCase gs_PlayerSetters[] = {
    {"name", [](CPokerPlayer& p) { p.SetPlayerName("Ann"); }, CPokerPlayer::GROUP_IDENTITY},
    {"usage", [](CPokerPlayer& p) { p.SetUsage(CPokerPlayer::USAGE_IN_GAME); }, CPokerPlayer::GROUP_IDENTITY},
    {"peer", [](CPokerPlayer& p) { p.SetPeerID(3); }, CPokerPlayer::GROUP_IDENTITY},
    {"ai", [](CPokerPlayer& p) { p.SetAI(true); }, CPokerPlayer::GROUP_IDENTITY},
    {"cash", [](CPokerPlayer& p) { p.SetCash(70); }, CPokerPlayer::GROUP_CHIPS},
    {"initial cash", [](CPokerPlayer& p) { p.InitCash(70); }, CPokerPlayer::GROUP_CHIPS},
    {"win", [](CPokerPlayer& p) { p.SetWinAmount(70); }, CPokerPlayer::GROUP_CHIPS},
    {"last bet", [](CPokerPlayer& p) { p.SetLastBetAmount(70); }, CPokerPlayer::GROUP_CHIPS},
    {"last raise", [](CPokerPlayer& p) { p.SetLastRaise(70); }, CPokerPlayer::GROUP_CHIPS},
    {"decision", [](CPokerPlayer& p) { p.SetDecision(PD_CALL); }, CPokerPlayer::GROUP_BETTING},
    {"position", [](CPokerPlayer& p) { p.SetPosition(2.5f); }, CPokerPlayer::GROUP_BETTING},
    {"all-in round", [](CPokerPlayer& p) { p.SetRoundWentAllIn(2); }, CPokerPlayer::GROUP_BETTING},
    {"betting position", [](CPokerPlayer& p) { p.SetPlayerBettingPositionIndex(4); }, CPokerPlayer::GROUP_BETTING},
    {"hand rank", [](CPokerPlayer& p) { p.SetHandRank(12); }, CPokerPlayer::GROUP_HAND},
    {"button", [](CPokerPlayer& p) { p.SetButton(true); }, CPokerPlayer::GROUP_SEAT_STATUS},
    {"out", [](CPokerPlayer& p) { p.SetIsOut(OS_STILL_PLAYING); }, CPokerPlayer::GROUP_SEAT_STATUS},
    {"win percentage", [](CPokerPlayer& p) { p.SetWinPercentage(33.0f); }, CPokerPlayer::GROUP_SEAT_STATUS},
    {"muck", [](CPokerPlayer& p) { p.SetMuckCards(false); }, CPokerPlayer::GROUP_MUCK},
    {"sync", [](CPokerPlayer& p) { p.SetWaitingForSync(true); }, CPokerPlayer::GROUP_SYNC},
    {"outs", [](CPokerPlayer& p) { p.SetNumOuts(4); }, CPokerPlayer::GROUP_OUTS},
    {"ready", [](CPokerPlayer& p) { p.SetPendingReady(true); }, CPokerPlayer::GROUP_READY},
    {"next table", [](CPokerPlayer& p) { p.SetNextGameIndex(2); }, CPokerPlayer::GROUP_TABLE_MOVE},
};

TEST(PlayerSetters, AChangeMarksItsGroupAndTheSameValueMarksNothing) {
  for (const SPlayerSetterCase& c : gs_PlayerSetters) {
    SCOPED_TRACE(c.what);
    CPokerPlayer player(0);
    gAttachForMarks(player);
    c.set(player);
    // Compares the whole flag word, so a setter that also marks some other group fails.
    EXPECT_EQ(player.m_writeFlags, c.group);
    // Cleared so that the second call, now with an equal value, has to leave it at zero.
    player.m_writeFlags = 0;
    c.set(player);
    EXPECT_EQ(player.m_writeFlags, 0u);
  }
}

TEST(PlayerSetters, NamesAreCutTo23Characters) {
  CPokerPlayer player(0);
  player.SetPlayerName("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
  // The text ends at W, the 23rd letter. The voice string below is cut to 6 characters.
  EXPECT_STREQ(player.m_Name, "ABCDEFGHIJKLMNOPQRSTUVW");
  player.SetBaseVoiceString("LONGVOICE");
  EXPECT_STREQ(player.m_BaseVoiceString, "LONGVO");
}

TEST(PlayerCounters, TheDisplayRunsTowardTheValueBySizeOfChange) {
  // Each row holds the target value, the expected step and the number of steps: 1200 in steps of
  // 40 takes 30. Larger changes take larger steps, and a negative change has the same size of step
  // with the sign turned.
  const int cases[][3] = {{150, 10, 15}, {1200, 40, 30}, {4500, 100, 45}, {-150, -10, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    CDoubleIntVar chips;
    chips.mCurrentValue = c[0];
    chips.mNeedRefigure |= CDoubleIntVar::REFIGURE_ADDED;
    // The first call only works out the step, so the display is still 0 afterwards.
    EXPECT_TRUE(chips.UpdateDisplayedValue());
    EXPECT_EQ(chips.mDisplayValue, 0.0f);
    EXPECT_EQ(chips.mDisplayInc, static_cast<float>(c[1]));
    int moves = 0;
    while (chips.UpdateDisplayedValue()) {
      ++moves;
    }
    // The call that lands on the target already returns false, so the loop counts one less than
    // the steps taken: 14 for the change of 150, whose 15th step ends it.
    EXPECT_EQ(moves + 1, c[2]);
    EXPECT_EQ(chips.mDisplayValue, static_cast<float>(c[0]));
    EXPECT_FALSE(chips.UpdateDisplayedValue());
  }
  CDoubleIntVar retargeted;
  retargeted.mCurrentValue = 1000;
  retargeted.mNeedRefigure = CDoubleIntVar::REFIGURE_SET;
  // Ten calls leave the display partway to 1000. The target then drops to 400, and the display
  // must settle exactly there instead of finishing the old run.
  for (int i = 0; i < 10; ++i) {
    retargeted.UpdateDisplayedValue();
  }
  retargeted.mCurrentValue = 400;
  retargeted.mNeedRefigure |= CDoubleIntVar::REFIGURE_SET;
  while (retargeted.UpdateDisplayedValue()) {
  }
  EXPECT_EQ(retargeted.mDisplayValue, 400.0f);
  CDoubleIntVar unflagged;
  unflagged.mCurrentValue = 90;
  // Even without a refigure flag, a difference between shown and current value is enough to start
  // a run.
  EXPECT_TRUE(unflagged.UpdateDisplayedValue());
  EXPECT_NE(unflagged.mDisplayInc, 0.0f);
}

TEST(PlayerCounters, AttributesAreDrawnAroundTheirBase) {
  CStdDev attribute;
  attribute.mBase = 80;
  attribute.mDeviation = 20;
  // A fixed seed makes the 5000 draws the same on each run, so the range checks can't fail by
  // chance.
  GameRandom.SetSeed(314159);
  // Each starts at the far end, so the first draws pull them in.
  int low = 100, high = 0;
  for (int i = 0; i < 5000; ++i) {
    const int value = attribute.SetNewValue(0);
    low = value < low ? value : low;
    high = value > high ? value : high;
  }
  EXPECT_GE(low, 60);
  EXPECT_LE(high, 100);
  // Draws must stay within 80 - 20 = 60 and 80 + 20 = 100. These two checks also demand that they
  // spread out, since a constant 80 would pass the limits alone.
  EXPECT_LT(low, 70);
  EXPECT_GT(high, 90);

  CStdDev fixed;
  // The seed shows whether a random number was used. The first call must use none and the second
  // must use one, though both return 50, because a changed number of draws would shift every later
  // random result.
  const s32 seed = GameRandom.m_Seed;
  EXPECT_EQ(fixed.SetNewValue(0), 50);
  EXPECT_EQ(GameRandom.m_Seed, seed);
  EXPECT_EQ(fixed.SetNewValue(3), 50);
  EXPECT_NE(GameRandom.m_Seed, seed);
}

}  // namespace
