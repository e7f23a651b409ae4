// Board reading: the board's category by street, the phrase it picks, single cards.
#include <set>
#include <string>

#include "Game/Code/AnnouncerBoardTexture.h"
#include "Tests/Game/Announcer/AnnouncerFixture.h"

namespace {

const u32 kBoardReading = 0xF8C6E54B;
const u32 kRankNames = 0x4F4C3C64;
const u32 kShortDown = 0x6F3A2663;
const int kNone = CAnnouncerVOHandler::kNoCategory;

class CBoardTest : public CAnnouncerTest {
 protected:
  // Puts codes on the board in deal order.
  void Board(const char* codes) {
    CPokerGame& game = m_Table.m_Game;
    game.ClearCommunityCards();
    CCard* cards[8];
    const int n = m_Table.m_Cards.List(codes, cards);
    for (int i = 0; i < n; ++i) {
      game.AddCommunityCard(cards[i]);
    }
  }
  SBoardTexture Texture() {
    CCard* ordered[CPokerGame::kMaxCommunityCards + 1];
    m_Table.m_Game.GetOrderedCommunityCards(ordered, false);
    SBoardTexture t;
    gReadBoardTexture(ordered, m_Table.m_Game.m_NumCommunityCards, t);
    return t;
  }
  int Category(int t1, int t2) {
    const SBoardTexture t = Texture();
    return m_Vo.DetermineFlop(t.n, t.p1, t.p2, t.flush, t.straight, t.window, t.straightFlush, t1, t2);
  }
  static int Read(CAnnouncerVOHandler& vo) { return vo.HandleReadFlop(CAnnouncerVOHandler::kPhraseKey); }
};

TEST_F(CBoardTest, BoardsReadAsTheirCategory) {
  const struct {
    const char* board;
    int t1, t2;
    int category;
    bool inside;
  } cases[] = {
      {"KS JD 5C", kNone, kNone, 2, false},      // faces, nothing read yet
      {"KS QD JC", kNone, kNone, 6, false},      // three to a straight
      {"AS AD KC", kNone, kNone, 3, false},      // a pair
      {"7S 7D 7C", kNone, kNone, 5, false},      // trips
      {"2S 7D 9C", kNone, kNone, 0, false},      // nothing
      {"AS KS QS", kNone, kNone, 8, false},      // suited and connected
      {"2H 7H 9H", kNone, kNone, 7, false},      // three of one suit
      {"5S 6D 7C 8H", kNone, kNone, 9, false},   // four to a straight, open-ended
      {"5S 6D 8C 9H", kNone, kNone, 9, true},    // with a gap
      {"AS 2D 3C 4H", kNone, kNone, 9, true},    // the ace low: only a five completes it
      {"KS KD 7C 7H", 3, kNone, 4, false},       // two pair after a flop pair
      {"KS KD 7C 2H", 3, kNone, kNone, false},   // the pair again: nothing new
      {"KS KD 7C 2H", 8, kNone, 3, false},       // a pair not read on the flop
      {"2H 5H 9H JH", kNone, kNone, 10, false},  // four of one suit
      {"9S 9D 9C 9H", kNone, kNone, 11, false},  // quads
      {"9S 9D 9C 9H", kNone, 11, kNone, false},  // quads already read on the turn
      {"KS KD KC 7H 7D", kNone, kNone, 13, false},
      {"2H 7H 9H JH 4H", 7, 10, 13, false},
      {"6S 7D 8C 9H TS", kNone, kNone, 13, false},
      {"7S 8S 9S TS 2D", kNone, kNone, 12, false},  // four to a straight flush
      {"2S 7D 9C", 3, kNone, kNone, false},         // nothing after a read flop
  };
  for (const auto& c : cases) {
    Board(c.board);
    EXPECT_EQ(Category(c.t1, c.t2), c.category) << c.board << " t1 " << c.t1 << " t2 " << c.t2;
    if (c.category == 9) {
      EXPECT_EQ(Texture().inside, c.inside) << c.board;
    }
  }
}

TEST_F(CBoardTest, StreetsAvoidWhatWasReadAndAnAllInRiverReadsOnlyAMadeHand) {
  CTable* reading = Global(kBoardReading);
  Phrases(reading->AddTable(Id("Flop")), Id("Pair"), {{"L_pair"}});
  CTable* turn = reading->AddTable(Id("Turn"));
  Phrases(turn, Id("Pair"), {{"L_pair_again"}});
  Phrases(turn, Id("Two_Pair"), {{"L_two_pair"}});
  CTable* river = reading->AddTable(Id("River"));
  Phrases(river, Id("Nothing"), {{"L_nothing"}});
  Phrases(river->AddTable(Id("Hand_On_Board")), Id("Flush"), {{"L_flush"}});

  Board("KS KD 7C");
  EXPECT_EQ(Read(m_Vo), 1);
  EXPECT_STREQ(Copied(), "L_pair");
  EXPECT_EQ(m_Vo.m_timeStamp1, 3);
  Board("KS KD 7C 7H");
  EXPECT_EQ(Read(m_Vo), 1);
  EXPECT_STREQ(Copied(), "L_two_pair");
  EXPECT_EQ(m_Vo.m_timeStamp2, 4);

  m_Table.m_Game.mNumPlayersInAllInShowDown = 2;
  m_Vo.m_timeStamp1 = m_Vo.m_timeStamp2 = kNone;
  Board("2S 7D 9C JH 4S");
  EXPECT_EQ(Read(m_Vo), 0) << "an unmade board on an all-in river";
  Board("2H 7H 9H JH 4H");
  EXPECT_EQ(Read(m_Vo), 1);
  EXPECT_STREQ(Copied(), "L_flush");
  EXPECT_EQ(m_Vo.m_timeStamp1, kNone);

  // Without the street's table nothing is said.
  reading->Delete(Id("Turn"));
  Board("KS KD 7C 7H");
  EXPECT_EQ(Read(m_Vo), 0);
}

TEST_F(CBoardTest, APairIsReadWithItsRankOnlyWhenTheNewestCardMadeIt) {
  CTable* reading = Global(kBoardReading);
  Phrases(reading->AddTable(Id("Flop")), Id("Pair"), {{"L0757"}});
  Phrases(reading->AddTable(Id("Turn")), Id("Pair"), {{"L0757"}});
  CTable* ranks = Global(kRankNames);
  for (const char* r : {"r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9", "rT", "rJ", "rQ", "rK", "rA"}) {
    ranks->AddStringToTail(r);
  }
  Board("9S 9D 4C");
  MarkPlayed();
  EXPECT_EQ(Read(m_Vo), 0) << "the chain plays";
  EXPECT_EQ(LastPlayed(), "r9");
  EXPECT_EQ(std::string(gLastVoPhrases[1]), "L0757");
  EXPECT_EQ(m_Vo.m_timeStamp1, 3);

  Board("AS AD 4C");
  EXPECT_EQ(Read(m_Vo), 0);
  EXPECT_EQ(LastPlayed(), "L0757_aces");

  // On the turn, a pair that the newest card did not make is not read.
  m_Vo.m_timeStamp1 = 7;
  Board("9S 9D 4C 2H");
  MarkPlayed();
  EXPECT_EQ(Read(m_Vo), 0);
  EXPECT_EQ(LastPlayed(), "-");
  Board("9S 4D 2C 9H");
  EXPECT_EQ(Read(m_Vo), 0);
  EXPECT_EQ(LastPlayed(), "r9");
}

TEST_F(CBoardTest, AllDeucesOfOneReadingSoundAlike) {
  CTable* shortDown = Global(kShortDown);
  for (const char* r : {"d2", "d3", "d4", "d5", "d6", "d7", "d8", "d9", "dT", "dJ", "dQ", "dK", "dA", "d2b"}) {
    shortDown->AddStringToTail(r);
  }
  std::set<std::string> readings;
  for (s32 seed = 1; seed < 20 * 104729; seed += 104729) {
    EngAsyncRandom.SetSeed(seed);
    m_Vo.m_iDeuceFlag = 0;
    std::set<std::string> thisReading;
    for (const char* code : {"2C", "2D", "2H", "2S"}) {
      const char* out = nullptr;
      ASSERT_EQ(m_Vo.GetCardChain(m_Table.m_Cards.Card(code), INF_VESK_SHORT_DOWN, &out), 2);
      thisReading.insert(out);
    }
    EXPECT_EQ(thisReading.size(), 1u) << "seed " << seed;
    readings.insert(thisReading.begin(), thisReading.end());
  }
  EXPECT_EQ(readings, (std::set<std::string>{"d2", "d2b"}));
  const char* out = nullptr;
  EXPECT_EQ(m_Vo.GetCardChain(m_Table.m_Cards.Card("KH"), INF_VESK_SHORT_DOWN, &out), 2);
  EXPECT_STREQ(out, "dK");
  EXPECT_EQ(m_Vo.GetCardChain(m_Table.m_Cards.Card("KH"), INF_VESK_NORMAL_UP, &out), 0) << "no list";
}

}  // namespace
