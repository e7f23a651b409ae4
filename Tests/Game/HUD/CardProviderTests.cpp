// Seat boxes made from a template, the winner display's cards and the all-in showdown's
// cards, over the shipped HUD screen at the human's first turn.
#include "Game/Code/Shell/HUDProviders.h"
#include "Game/Code/Shell/HUDScript.h"
#include "HUDFixture.h"
#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShObjContainer.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"
#include "Tests/Poker/PokerTestCards.h"

namespace {

class CardProviderTest : public CHUDTest {
 protected:
  void SetUp() override {
    CHUDTest::SetUp();
    ASSERT_TRUE(PlayToHumansTurn());
    HUD()->m_bDisplayHighHand = true;
  }
  void TearDown() override {
    // The cards the test dealt belong to its own deck: the table lets go of them first.
    for (CPokerPlayer* player : m_Dealt) {
      player->m_HighHand.Discard();
    }
    Game()->ClearCommunityCards();
    CHUDTest::TearDown();
  }

  static CPokerPlayer* AtSeat(int seat) {
    return Game()->GetPlayer(Flow().m_NodeManager.GetPlayerIndexBySeatNum(static_cast<unsigned long>(seat)));
  }
  // Deals codes to the player's high hand in place of his cards, scored with the board.
  void Deal(CPokerPlayer* player, const char* codes) {
    player->m_HighHand.Discard();
    m_Cards.Deal(player->m_HighHand, codes);
    CCard* board[CPokerGame::kMaxCommunityCards + 1] = {};
    Game()->GetCommunityCards(board);
    player->m_HighHand.ScoreMyHand(board);
    m_Dealt.push_back(player);
  }
  void Board(const char* codes) {
    Game()->ClearCommunityCards();
    CCard* cards[8];
    const int n = m_Cards.List(codes, cards);
    for (int i = 0; i < n; ++i) {
      Game()->AddCommunityCard(cards[i]);
    }
  }
  u32 Face(const char* code) { return gCardToImageID(m_Cards.Card(code), MEDIUM_CARD); }

  // A sprite of the HUD whose parent names no seat: the card providers take theirs from the
  // parameters.
  static CShObjSprite* Sprite() { return static_cast<CShObjSprite*>(Object("TheTimer")); }
  // What a sprite provider gives: the picture's name id, 0 for none.
  static u32 Provided(ScriptFunction provider, CNamedClass* caller, CTable& params) {
    params.Delete(ID("Element"));
    return provider(caller, &params) != 0 ? params.GetSysID(ID("Element"), false) : 0;
  }

  CTestCards m_Cards;
  std::vector<CPokerPlayer*> m_Dealt;
};

TEST_F(CardProviderTest, TheWinnerDisplayShowsHoleCardsAGapAndTheBoardGreyingCardsOutsideTheWinningHand) {
  Board("AS AC KH KD 2S");
  CPokerPlayer* winner = AtSeat(2);
  winner->m_bIsLocal = false;
  Deal(winner, "AH AD");
  Game()->m_NumShowdownPlayers = 2;
  CShObjSprite* sprite = Sprite();
  ASSERT_NE(sprite, nullptr);
  CTable params;
  params.AddInteger(ID("SeatNum"), 2);
  const u32 back = gCardBackImageID(MEDIUM_CARD);
  const struct {
    int slot;
    u32 picture;
    bool greyed;
  } kCases[] = {
      {0, gCardToImageID(winner->m_HighHand.GetOrderedCard(0), MEDIUM_CARD), false},
      {1, gCardToImageID(winner->m_HighHand.GetOrderedCard(1), MEDIUM_CARD), false},
      {2, 0, false},  // the gap between hole cards and board
      {3, Face("AS"), false},
      {5, Face("KH"), false},
      {6, Face("KD"), true},  // the fifth card is the king of hearts, met first
      {7, Face("2S"), true},
      {8, 0, false},
      {-1, 0, false},
  };
  for (const auto& c : kCases) {
    params.AddInteger(ID("CardIndex"), c.slot);
    EXPECT_EQ(Provided(HUDGetAnyPlayerCard, sprite, params), c.picture) << c.slot;
    if (c.picture != 0) {
      EXPECT_EQ(sprite->m_cColor.m_RGBA.red, c.greyed ? 100 : 255) << c.slot;
      EXPECT_FLOAT_EQ(sprite->m_fScaleX, c.greyed ? 0.8f : 1.0f) << c.slot;
    }
  }
  // Won uncontested and mucked: the hole cards show their backs, the board its faces.
  Game()->m_NumShowdownPlayers = 1;
  winner->m_MuckCards = true;
  params.AddInteger(ID("CardIndex"), 0);
  EXPECT_EQ(Provided(HUDGetAnyPlayerCard, sprite, params), back);
  EXPECT_EQ(sprite->m_cColor.m_RGBA.red, 255) << "not greyed";
  params.AddInteger(ID("CardIndex"), 7);
  EXPECT_EQ(Provided(HUDGetAnyPlayerCard, sprite, params), Face("2S"));
  // Omaha: four hole cards, then the gap; ten slots in all.
  Game()->m_GameType = PG_OMAHA;
  Game()->m_NumShowdownPlayers = 2;
  for (const auto& c : {std::make_pair(4, 0u), std::make_pair(5, Face("AS")), std::make_pair(10, 0u)}) {
    params.AddInteger(ID("CardIndex"), c.first);
    EXPECT_EQ(Provided(HUDGetAnyPlayerCard, sprite, params), c.second) << c.first;
  }
  // Not a sprite: nothing.
  params.AddInteger(ID("CardIndex"), 5);
  EXPECT_EQ(Provided(HUDGetAnyPlayerCard, Object("HUDTitle"), params), 0u);
}

TEST_F(CardProviderTest, TheAllInShowdownShowsEachPlayersHoleCardsFaceUp) {
  CPokerPlayer* first = AtSeat(1);
  CPokerPlayer* second = AtSeat(4);
  Deal(first, "9C 8C");
  Deal(second, "QH JH");
  Game()->mNumPlayersInAllInShowDown = 2;
  Game()->m_pAllInShowdownPlayers[0] = first;
  Game()->m_pAllInShowdownPlayers[1] = second;
  CShObjSprite* sprite = Sprite();
  CTable params;
  const struct {
    ePokerGameType type;
    int player, slot;
    u32 picture;
  } kCases[] = {
      {PG_TEXAS_HOLD_EM, 0, 0, Face("9C")},
      {PG_TEXAS_HOLD_EM, 1, 1, Face("JH")},
      {PG_TEXAS_HOLD_EM, 1, 2, 0},  // no community slots
      {PG_TEXAS_HOLD_EM, 2, 0, 0},  // beyond the showdown's players
      {PG_OMAHA, 0, 1, Face("8C")},
      {PG_OMAHA, 0, 4, 0},
      {PG_SEVEN_CARD_STUD, 1, 0, gCardToImageID(m_Cards.Card("QH"), SMALL_CARD)},
      {PG_INDIAN, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    Game()->m_GameType = c.type;
    params.AddInteger(ID("PlayerIndex"), c.player);
    params.AddInteger(ID("CardIndex"), c.slot);
    EXPECT_EQ(Provided(HUDGetShowdownPlayerCard, sprite, params), c.picture)
        << c.type << " player " << c.player << " slot " << c.slot;
  }
  Game()->m_GameType = PG_TEXAS_HOLD_EM;
  Game()->mNumPlayersInAllInShowDown = 1;
  params.AddInteger(ID("PlayerIndex"), 0);
  params.AddInteger(ID("CardIndex"), 0);
  EXPECT_EQ(Provided(HUDGetShowdownPlayerCard, sprite, params), 0u) << "no showdown with one player";
}

// The seat boxes made from a template of fifteen parts under a container of the HUD.
class MadePlayerMenuTest : public CardProviderTest {
 protected:
  static CTable* Template() {
    CTable* parts = CTable::s_pGlobalTable->AddTable(ID("TestSeatTemplate"));
    for (int i = 0; i < 15; ++i) {
      CTable* part = parts->AddTableToTail();
      const bool text = i == 2 || i == 3 || i == 11 || i == 12 || i == 14;
      part->AddSysID(ID("Type"), ID(text ? "CShObjString" : "CShObjSprite"));
    }
    return parts;
  }
  static int Make(const char* style) {
    Template();
    CTable params;
    params.AddSysID(0x178A2755, ID("TestSeatTemplate"));
    params.AddSysID(ID("Style"), ID(style));
    params.AddVec3f(ID("ItemSize"), CVec3f(140.0f, 44.0f, 0.0f));
    return ScrHUDMakePlayerMenu(Object("LocalWebcam"), &params);
  }
  // The made box of a seat and its part.
  static CShObject* Part(int seat, int part) {
    return Object("LocalWebcam")->GetChildByIndex(seat)->GetChildByIndex(part);
  }
  static std::string Text(int seat, int part) {
    const char* text = static_cast<CShObjString*>(Part(seat, part))->UpdateDisplayText();
    return text != nullptr ? text : "";
  }
  static u32 Shown(int seat, int part) {
    CShObjSprite* sprite = static_cast<CShObjSprite*>(Part(seat, part));
    sprite->Update();
    return sprite->m_pElement != nullptr ? sprite->m_pElement->m_iName : 0;
  }
  void TearDown() override {
    CTable::s_pGlobalTable->Delete(ID("TestSeatTemplate"));
    CardProviderTest::TearDown();
  }
};

TEST_F(MadePlayerMenuTest, NineBoxesShowTheirSeatsNameMoneyActionAndButton) {
  for (int seat = 0; seat < CPokerHUD::kNumSeats; ++seat) {
    AtSeat(seat)->m_bHasButton = AtSeat(seat)->m_bIsBigBlind = AtSeat(seat)->m_bIsSmallBlind = false;
  }
  AtSeat(3)->m_bIsBigBlind = true;
  AtSeat(6)->SetPlayerName("Bob");
  AtSeat(6)->m_Cash.mDisplayValue = 2500;
  ASSERT_EQ(Make("Menu"), 1);
  ASSERT_NE(Object("LocalWebcam")->GetChildByIndex(8), nullptr);
  EXPECT_EQ(Object("LocalWebcam")->GetChildByIndex(9), nullptr) << "nine boxes";
  EXPECT_EQ(Text(6, 11), "Bob");
  EXPECT_EQ(Text(6, 12), "$2,500");
  char action[64] = "";
  AtSeat(6)->GetLastDecisionStringShort(action);
  EXPECT_EQ(Text(6, 14), action);
  EXPECT_EQ(Shown(3, 13), ID("BB_Icon"));
  EXPECT_EQ(Shown(6, 13), 0u);
  // The seven card slots from (100, 0) on, 34 apart.
  for (int slot = 0; slot < 7; ++slot) {
    EXPECT_FLOAT_EQ(Part(0, 4 + slot)->m_fInitialX, 100.0f + 34.0f * slot) << slot;
    EXPECT_FLOAT_EQ(Part(0, 4 + slot)->m_fInitialY, 0.0f) << slot;
  }
}

TEST_F(MadePlayerMenuTest, TheOverheadStyleTakesOtherPartsAndStartsTheCardsByTheRoundsDealt) {
  ASSERT_EQ(Make("Overhead"), 1);
  EXPECT_EQ(Text(5, 2), AtSeat(5)->m_Name);
  const f32 first = -16.0f * static_cast<f32>(Game()->GetPlayerCardRoundsDealt());
  EXPECT_FLOAT_EQ(Part(5, 4)->m_fInitialX, first);
  EXPECT_FLOAT_EQ(Part(5, 5)->m_fInitialX, first + 34.0f);
  EXPECT_FLOAT_EQ(Part(5, 4)->m_fInitialY, 30.0f);
}

TEST_F(MadePlayerMenuTest, WithoutATemplateNothingIsMadeAndAnUnknownStyleOrAStructStops) {
  CTable params;
  EXPECT_EQ(ScrHUDMakePlayerMenu(Object("LocalWebcam"), &params), 0);
  EXPECT_EQ(ScrHUDMakePlayerMenu(Object("LocalWebcam"), nullptr), 0);
  EXPECT_EQ(Object("LocalWebcam")->GetChildObject(), nullptr);
  EXPECT_DEATH(Make("Sideways"), "Unsupported Menu Type");
  CTable* notArray = CTable::s_pGlobalTable->AddTable(ID("TestNotArray"));
  notArray->AddInteger(ID("Type"), 1);
  params.AddSysID(0x178A2755, ID("TestNotArray"));
  EXPECT_DEATH(ScrHUDMakePlayerMenu(Object("LocalWebcam"), &params), "Template .* isn't an array!");
  CTable::s_pGlobalTable->Delete(ID("TestNotArray"));
}

}  // namespace
