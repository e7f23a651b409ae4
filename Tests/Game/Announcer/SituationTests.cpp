// The situations' circumstances: raises by size, the place of a player out.
#include "Tests/Game/Announcer/AnnouncerFixture.h"

namespace {

// Sets up a player's bet, the limit, the street or a finishing place, calls the matching Handle
// method and checks which phrase it copied. The results tell the cases apart: 1 for a copied
// phrase, 0 for nothing to say and 2 for a phrase heard too recently. Raises depend on state kept
// between calls, m_RaiseCount in the handler and m_bRaised in the player, so the order of calls
// matters there.
const u32 kRaise = 0x827C61D1;
const u32 kPlayerOut = 0xFBFD053E;
const u32 kNPCOut = 0xB96FBC1A;
const u32 kAllIn = 0x8CB26642;
const u32 kKey = CAnnouncerVOHandler::kPhraseKey;

using CSituationTest = CAnnouncerTest;

TEST_F(CSituationTest, RaisesReadByTheirSizeInBlinds) {
  CTable* male = Global(kRaise)->AddTable(kMale);
  for (const char* c : {"Re_Raise", "Multiple_Raises", "Big_Raise", "Medium_Raise", "Small_Raise", "Normal"}) {
    Phrases(male, Id(c), {{c}});
  }
  CPokerPlayer& p = m_Table.Player(0);
  m_Table.m_Game.m_Blind = 10;
  const struct {
    int amount;
    eBetLimitType limit;
    const char* circumstance;
  } cases[] = {{100, BETLIMIT_NO_LIMIT, "Big_Raise"},   {60, BETLIMIT_NO_LIMIT, "Medium_Raise"},
               {99, BETLIMIT_NO_LIMIT, "Medium_Raise"}, {20, BETLIMIT_NO_LIMIT, "Small_Raise"},
               {40, BETLIMIT_NO_LIMIT, "Normal"},       {20, BETLIMIT_MIN_LIMIT, "Normal"}};
  for (const auto& c : cases) {
    std::fill(std::begin(m_Vo.m_speechBuffer), std::end(m_Vo.m_speechBuffer), 0u);
    m_Vo.m_RaiseCount = 0;
    p.m_bRaised = false;
    p.m_LastBetAmount = c.amount;
    m_Table.m_Game.m_LimitType = c.limit;
    EXPECT_EQ(m_Vo.HandleRaise(kKey), 1) << c.amount;
    EXPECT_STREQ(Copied(), c.circumstance) << c.amount;
  }
  // The same street: a second raise, then the first raiser again.
  m_Vo.SetPlayer(&m_Table.Player(1));
  m_Table.Player(1).m_Sex = SEX_MALE;
  EXPECT_EQ(m_Vo.HandleRaise(kKey), 1);
  EXPECT_STREQ(Copied(), "Multiple_Raises");
  m_Vo.SetPlayer(&p);
  EXPECT_EQ(m_Vo.HandleRaise(kKey), 1);
  EXPECT_STREQ(Copied(), "Re_Raise");
  EXPECT_EQ(m_Vo.HandleRaise(kKey), 2) << "heard just now";
  // The last case of the loop left the count at 1, and the three calls since then bring it to 4.
  EXPECT_EQ(m_Vo.m_RaiseCount, 4) << "every raise counts, repeats too";
}

TEST_F(CSituationTest, APlayerOutGetsThePhraseOfHisPlace) {
  CTable* male = Global(kPlayerOut)->AddTable(kNPCOut)->AddTable(kMale);
  for (const char* s : {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}) {
    male->AddTableToTail()->AddStringToTail(s);
  }
  m_Vo.SetPlayer(&m_Table.Player(1));
  m_Table.Player(1).m_Sex = SEX_MALE;
  EXPECT_EQ(m_Vo.HandlePlayerOut(kKey, 3), 1);
  // The phrase index is nine minus the place: third gives 6 and ninth gives 0. Places 0, 10 and -1
  // would fall outside P0 to P8.
  EXPECT_STREQ(Copied(), "P6");
  EXPECT_EQ(m_Vo.HandlePlayerOut(kKey, 9), 1);
  EXPECT_STREQ(Copied(), "P0");
  for (int place : {0, 10, -1}) {
    EXPECT_EQ(m_Vo.HandlePlayerOut(kKey, place), 0) << place;
  }
}

TEST_F(CSituationTest, NoAllInCommentOnTheRiver) {
  Phrases(Global(kAllIn)->AddTable(kMale), kNormal, {{"L_allin"}});
  m_Table.Player(0).m_LastBetAmount = 50;
  m_Table.Player(0).m_CashInCurrentRound = 100;
  m_Table.m_Game.m_GamePhase = GAME_PHASE_RIVER;
  // The river comes first, so the line is still unheard when the turn asks for it.
  EXPECT_EQ(m_Vo.HandleAllIn(kKey), 0);
  m_Table.m_Game.m_GamePhase = GAME_PHASE_TURN;
  EXPECT_EQ(m_Vo.HandleAllIn(kKey), 1);
  EXPECT_STREQ(Copied(), "L_allin");
}

}  // namespace
