// The seat boxes filled from the table (names, money, buttons, hole cards, the
// all-in chances, the winner display), the bet-box texts, and the hand's
// winner line on the ticker, over the shipped HUD screen.
#include <cstdio>

#include "Game/Code/Shell/HUDProviders.h"
#include "HUDFixture.h"
#include "Shell/Code/ShElement.h"
#include "Shell/Code/ShObjContainer.h"
#include "Shell/Code/ShObjSprite.h"
#include "Shell/Code/ShObjString.h"

namespace {

class InfoBoxTest : public CHUDTest {
 protected:
  void SetUp() override {
    CHUDTest::SetUp();
    // Playing on to the human's turn gives the tests a dealt hand to work with. A fatal failure in
    // SetUp keeps the test body from running, so a table that never gets there stops here.
    ASSERT_TRUE(PlayToHumansTurn());
  }

  // Seats and player indexes are separate numberings, joined by the node manager. This maps a
  // player to his seat and AtSeat maps back, so tests can name a box by its seat and still change
  // the right player.
  static int SeatOf(const CPokerPlayer* player) {
    return static_cast<int>(Flow().m_NodeManager.GetSeatNumByPlayerIndex(player->m_PlayerIndex));
  }
  static CPokerPlayer* AtSeat(int seat) {
    return Game()->GetPlayer(Flow().m_NodeManager.GetPlayerIndexBySeatNum(static_cast<unsigned long>(seat)));
  }
  // The seat box's part at a step of its walk: 0 the picture, 1 the shimmer, 2
  // the button, 3 the name, 4 the money, 5 the winner text, 6 the action text,
  // 8 the hole cards, 9 the sure winner's mark, 10 the chance.
  static CShObject* Part(int seat, int step) {
    // The parts sit two levels below the box, after two other children, hence the 2 added to the
    // step: the money, step 4, is child 6. Nothing on the way is checked for null, so the seat and
    // the step must exist on the screen.
    char name[16];
    std::snprintf(name, sizeof(name), "SeatBox%d", seat);
    return Object(name)->GetChildObject()->GetChildObject()->GetChildByIndex(2 + step);
  }
  static std::string Text(int seat, int step) {
    // Asks the object for its text as it would display it, rather than reading a stored string, so
    // text that is worked out on demand is current. A null text reads as empty.
    const char* text = static_cast<CShObjString*>(Part(seat, step))->UpdateDisplayText();
    return text != nullptr ? text : "";
  }
  static u32 Sprite(CShObject* object) {
    const CShElement* element = static_cast<CShObjSprite*>(object)->m_pElement;
    // Zero stands for no picture set, which lets the tests use 0 for a card or button that shows
    // nothing.
    return element != nullptr ? element->m_iName : 0;
  }
  static u32 Card(int seat, int slot) { return Sprite(Part(seat, 8)->GetChildByIndex(slot)); }
  // A hidden button counts as none, whatever sprite it still holds.
  static u32 Button(int seat) { return Part(seat, 2)->m_bHidden ? 0 : Sprite(Part(seat, 2)); }
  // A provider's result for a seat: its text, or its sprite as a name id.
  static std::string Provided(ScriptFunction provider, int seat) {
    CTable params;
    params.AddInteger(ID("SeatNum"), seat);
    const char* text = "";
    // Both a zero result and a result without a "value" read as "(none)", which keeps a provider
    // that gives nothing apart from one that gives an empty text.
    return provider(nullptr, &params) != 0 && params.TryToGetString(ID("value"), text) ? text : "(none)";
  }
};

TEST_F(InfoBoxTest, AtTheHumansTurnEachBoxShowsItsPlayersNameAndMoneyAndTheMoneyStaysLive) {
  for (int seat = 0; seat < CPokerHUD::kNumSeats; ++seat) {
    const CPokerPlayer* player = AtSeat(seat);
    EXPECT_EQ(Text(seat, 3), player->m_Name) << seat;
    char money[32];
    gFormatMoneyStringShort(money, sizeof(money), player->GetDisplayedCash(), 1);
    EXPECT_EQ(Text(seat, 4), money) << seat;
  }
  EXPECT_FALSE(Object("SeatBox0")->m_bHidden);
  // No box update follows this change, so the new amount can only appear if the money text is
  // worked out when asked for. 123456 is 123.456 thousand, shown to one decimal as $123.5K.
  Human()->m_Cash.mDisplayValue = 123456;
  EXPECT_EQ(Text(SeatOf(Human()), 4), "$123.5K");
}

TEST_F(InfoBoxTest, TheNameIsTheBoxsOwnCopy) {
  const int seat = SeatOf(Human());
  // Copied into a string before the rename, because SetPlayerName changes the player's own buffer.
  // With no box update in between, the box must still show the old name.
  const std::string name = Human()->m_Name;
  Human()->SetPlayerName("Somebody Else");
  EXPECT_EQ(Text(seat, 3), name);
  EXPECT_NE(static_cast<CShObjString*>(Part(seat, 3))->m_pStringText, Human()->m_Name);
}

TEST_F(InfoBoxTest, OnlyAPeekedHumanSeesHisHoldemCards) {
  const int human = SeatOf(Human());
  // The next seat round the table, wrapping from the last to seat 0, so that it is a computer
  // player's wherever the human sits.
  const int other = (human + 1) % CPokerHUD::kNumSeats;
  HUD()->UpdateAllPlayerInfoBoxes(false);
  EXPECT_EQ(Card(human, 0), 0u) << "not peeked yet";
  EXPECT_EQ(Card(other, 0), 0u);
  Game()->m_bPeekedAtCards = 1;
  HUD()->UpdateAllPlayerInfoBoxes(false);
  for (int slot = 0; slot < 2; ++slot) {
    // The expected picture comes from the hand's ordered cards, so slot 0 is the first in that
    // order and not necessarily the first dealt.
    EXPECT_EQ(Card(human, slot), gCardToImageID(Human()->m_HighHand.GetOrderedCard(slot), SMALL_CARD)) << slot;
    EXPECT_NE(Card(human, slot), 0u);
    EXPECT_EQ(Card(other, slot), 0u) << "an AI's cards show nothing in hold'em";
  }
}

TEST_F(InfoBoxTest, AFoldedComputerPlayersCardsGoButAFoldedHumanKeepsHis) {
  Game()->m_bPeekedAtCards = 1;
  Game()->mNumPlayersInAllInShowDown = 2;  // every card face up
  const int human = SeatOf(Human());
  const int other = (human + 1) % CPokerHUD::kNumSeats;
  HUD()->UpdateAllPlayerInfoBoxes(false);
  // Makes sure the other player's card shows before the fold, otherwise finding it gone afterwards
  // would prove nothing.
  ASSERT_NE(Card(other, 0), 0u);
  Human()->m_bIsFolded = true;
  AtSeat(other)->m_bIsFolded = true;
  HUD()->UpdateAllPlayerInfoBoxes(false);
  EXPECT_NE(Card(human, 0), 0u);
  EXPECT_EQ(Card(other, 0), 0u);
}

TEST_F(InfoBoxTest, WhatEachGameLetsTheLocalPlayerSeeOfHisAndTheOthersCards) {
  const int human = SeatOf(Human());
  const int other = (human + 1) % CPokerHUD::kNumSeats;
  const u32 back = gCardBackImageID(SMALL_CARD);
  // The faces are looked up once, before the loop: the cases change only the game type and the
  // peek flag, and deal no new cards.
  const u32 humanFace = gCardToImageID(Human()->m_HighHand.GetCard(0), SMALL_CARD);
  const u32 otherFace = gCardToImageID(AtSeat(other)->m_HighHand.GetCard(0), SMALL_CARD);
  struct {
    ePokerGameType type;
    bool peeked;
    u32 human, other;
  } const kCases[] = {
      {PG_SEVEN_CARD_STUD, false, back, back},      // hole cards: backs until peeked
      {PG_SEVEN_CARD_STUD, true, humanFace, back},  // his own, never the others'
      {PG_INDIAN, true, back, otherFace},           // everybody's but his own
      {PG_BLINDMANS_BLUFF, false, back, otherFace},
  };
  const CShObject* ownCard = Part(human, 8)->GetChildByIndex(0);
  // The undimmed value, taken before any case runs, gives the 100 expected of the peeked stud card
  // something to differ from.
  ASSERT_EQ(ownCard->m_cColor.m_RGBA.red, 255);
  for (const auto& c : kCases) {
    Game()->m_GameType = c.type;
    Game()->m_bPeekedAtCards = c.peeked ? 1 : 0;
    HUD()->UpdateAllPlayerInfoBoxes(false);
    EXPECT_EQ(Card(human, 0), c.human) << c.type << " peeked " << c.peeked;
    EXPECT_EQ(Card(other, 0), c.other) << c.type << " peeked " << c.peeked;
    if (c.type == PG_SEVEN_CARD_STUD && c.peeked) {
      EXPECT_EQ(ownCard->m_cColor.m_RGBA.red, 100) << "his own stud hole cards are dimmed";
    }
  }
}

TEST_F(InfoBoxTest, TheBigBlindsButtonBeatsTheDealersAndStudHasNone) {
  CPokerPlayer* both = AtSeat(3);
  CPokerPlayer* dealer = AtSeat(5);
  // The hand already played has handed out a button and blinds of its own. All are cleared so that
  // only the flags set below count.
  for (int seat = 0; seat < CPokerHUD::kNumSeats; ++seat) {
    AtSeat(seat)->m_bHasButton = AtSeat(seat)->m_bIsBigBlind = AtSeat(seat)->m_bIsSmallBlind = false;
  }
  // Seat 3 is dealer and big blind at once, which is the case where one button has to win over the
  // other. Seat 5 is dealer only and shows what the dealer's button looks like.
  both->m_bHasButton = both->m_bIsBigBlind = true;
  dealer->m_bHasButton = true;
  AtSeat(4)->m_bIsSmallBlind = true;
  HUD()->UpdateAllPlayerInfoBoxes(false);
  EXPECT_EQ(Button(3), ID("BB_Icon"));
  EXPECT_EQ(Button(4), ID("SB_Icon"));
  EXPECT_EQ(Button(5), 0xDA6D1D1Fu);
  EXPECT_EQ(Button(6), 0u);
  Game()->m_GameType = PG_SEVEN_CARD_STUD;
  HUD()->UpdateAllPlayerInfoBoxes(false);
  for (int seat = 0; seat < CPokerHUD::kNumSeats; ++seat) {
    EXPECT_EQ(Button(seat), 0u) << seat;
  }
  // The provider: the dealer's button instead when asked for no blinds.
  Game()->m_GameType = PG_TEXAS_HOLD_EM;
  CTable params;
  params.AddInteger(ID("SeatNum"), 3);
  ASSERT_EQ(HUDGetButtonIfDealer(nullptr, &params), 1);
  EXPECT_EQ(params.GetSysID(ID("Element"), false), ID("BB_Icon"));
  // The same table is used again, so the second call must overwrite the Element left by the first.
  // With this flag set, seat 3 gives the id that seat 5 showed as dealer.
  params.AddBoolean(0xD48FFFC2, true);
  ASSERT_EQ(HUDGetButtonIfDealer(nullptr, &params), 1);
  EXPECT_EQ(params.GetSysID(ID("Element"), false), 0xDA6D1D1Fu);
}

// Each seat's tag: its plates' name and last action, and its button beside them.
TEST_F(InfoBoxTest, EachTagShowsItsPlayersNameLastActionAndButton) {
  for (int seat = 0; seat < CPokerHUD::kNumSeats; ++seat) {
    AtSeat(seat)->m_bHasButton = AtSeat(seat)->m_bIsBigBlind = AtSeat(seat)->m_bIsSmallBlind = false;
  }
  AtSeat(3)->m_bHasButton = AtSeat(3)->m_bIsBigBlind = true;
  AtSeat(4)->m_bIsSmallBlind = true;
  AtSeat(5)->m_bHasButton = true;
  AtSeat(6)->SetPlayerName("Bob");
  AtSeat(6)->m_LastDecision = PD_CALL;
  CShObject* hidden = Object("Tag2");
  // Hidden by hand first, so that finding it visible at the end shows that the update itself
  // brought it back.
  hidden->RecvMessage(ShMsg().Hide, 0, nullptr, nullptr, false);
  HUD()->UpdateAllPlayerInfoBoxes(false);
  // Indexed by seat, 0 to 6. Seat 3 expects the big blind's picture although it also has the
  // dealer's button, seat 4 the small blind's and seat 5 the dealer's; the four seats without a
  // button share one id.
  const u32 kButtons[] = {0x9B5778C9, 0x9B5778C9, 0x9B5778C9, 0x825D0588, 0x39E653BA, 0xF1477C02, 0x9B5778C9};
  for (int seat = 0; seat < 7; ++seat) {
    char name[8];
    std::snprintf(name, sizeof(name), "Tag%d", seat);
    CShObject* texts = Object(name)->GetChildObject();
    ASSERT_TRUE(texts != nullptr && texts->GetChildByIndex(1) != nullptr) << "the tag's two plates: " << seat;
    // Each plate keeps its text as its child 1. Plate 0 carries the name and plate 1 the last
    // action.
    const auto shown = [&](int plate) {
      const char* text = static_cast<CShObjString*>(texts->GetChildByIndex(plate)->GetChildByIndex(1))->UpdateDisplayText();
      return std::string(text != nullptr ? text : "");
    };
    EXPECT_EQ(shown(0), AtSeat(seat)->m_Name) << seat;
    // The expected text comes from the player's own short form of his decision, so the test does
    // not fix the wording.
    char action[64] = "";
    AtSeat(seat)->GetLastDecisionStringShort(action);
    EXPECT_EQ(shown(1), action) << seat;
    EXPECT_EQ(Sprite(Object(name)->GetChildByIndex(1)), kButtons[seat]) << seat;
  }
  const char* called =
      static_cast<CShObjString*>(Object("Tag6")->GetChildObject()->GetChildByIndex(1)->GetChildByIndex(1))
          ->UpdateDisplayText();
  ASSERT_NE(called, nullptr);
  // The loop would also pass if both the tag and the expected text were empty, so the call at seat
  // 6 is checked to show something.
  EXPECT_STRNE(called, "") << "the call shows";
  EXPECT_FALSE(hidden->m_bHidden) << "a seated player's tag shows";
}

TEST_F(InfoBoxTest, AnEmptySeatsTagHidesAndShowsAgainWhenTheSeatIsTaken) {
  Flow().m_NodeManager.m_iNumPlayers = 1;  // no seat holds a player
  HUD()->UpdateAllPlayerInfoBoxes(false);
  EXPECT_TRUE(Object("Tag2")->m_bHidden);
  // Only the player count is put back and the boxes updated, without building the HUD again, so
  // the same tag object has to return.
  Flow().m_NodeManager.m_iNumPlayers = 9;
  HUD()->UpdateAllPlayerInfoBoxes(false);
  EXPECT_FALSE(Object("Tag2")->m_bHidden);
}

TEST_F(InfoBoxTest, AllInChancesShowTruncatedWithAtLeastOnePercentAndTheSureWinnersMark) {
  Game()->mNumPlayersInAllInShowDown = 3;
  // 37.9 is cut to 37, not rounded to 38. 0.4 would be cut to 0 but is raised to 1, padded to two
  // places. Exactly 0 shows a single space, and so does 100, where the mark takes the place of the
  // number.
  const struct {
    int seat;
    float chance;
    const char* text;
    bool mark;
  } kCases[] = {{1, 0.4f, " 1%", false}, {2, 0.0f, " ", false}, {3, 100.0f, " ", true}, {4, 37.9f, "37%", false}};
  for (const auto& c : kCases) {
    AtSeat(c.seat)->m_DisplayedWinPercentage = c.chance;
  }
  HUD()->UpdateAllPlayerInfoBoxes(false);
  for (const auto& c : kCases) {
    EXPECT_EQ(Text(c.seat, 10), c.text) << c.chance;
    // The mark counts only when it is both visible and set to the check mark's picture, so a
    // leftover picture on a hidden part is not taken for a winner.
    EXPECT_EQ(!Part(c.seat, 9)->m_bHidden && Sprite(Part(c.seat, 9)) == ID("CheckMark"), c.mark) << c.chance;
    EXPECT_EQ(Text(c.seat, 6), "") << "no action text in an all-in showdown";
  }
  // The winner display shows no chances.
  HUD()->UpdateAllPlayerInfoBoxes(true);
  // The chances are still set on the players, so it is the argument true alone that blanks the
  // text and hides the mark.
  EXPECT_EQ(Text(1, 10), " ");
  EXPECT_TRUE(Part(3, 9)->m_bHidden);
}

TEST_F(InfoBoxTest, TheWinnerDisplayEmptiesButtonNameAndMoneyAndFillsTheWinnerTexts) {
  CPokerPlayer* bob = AtSeat(2);
  bob->SetPlayerName("Bob");
  bob->m_WinAmount = 30;
  bob->m_bHasButton = true;
  // The winner's text depends on the game state as well as on the argument: at this state it stays
  // empty, and at the next one it is filled.
  Game()->m_GameState = GS_HAND_COMPLETED;
  HUD()->UpdateAllPlayerInfoBoxes(true);
  EXPECT_EQ(Text(2, 5), "") << "not yet time to show the winner";
  Game()->m_GameState = static_cast<ePokerGameState>(GS_HAND_COMPLETED + 1);
  // A showdown with a single player stands for a hand won by folds. The players are found by
  // showdown type first and place second, so type 0 reads Bob from [0][0].
  Game()->m_NumShowdownPlayers = 1;
  Game()->m_CurrentShowdownType = 0;
  Game()->m_pShowdownPlayers[0][0] = bob;
  HUD()->UpdateAllPlayerInfoBoxes(true);
  EXPECT_EQ(Button(2), 0u);
  EXPECT_EQ(Text(2, 3), "");
  EXPECT_EQ(Text(2, 4), "");
  EXPECT_EQ(Text(2, 5), "Bob wins $30");
  EXPECT_EQ(Text(2, 6), "All Others Fold");
  // Changes only the reason given in the action text: the same lone winner now reads as having
  // opponents who sit out rather than fold.
  Game()->m_AllPlayersSittingOut = 1;
  HUD()->UpdateAllPlayerInfoBoxes(true);
  EXPECT_EQ(Text(2, 6), "All Others Sitting Out");
  // Back at play the texts return.
  HUD()->UpdateAllPlayerInfoBoxes(false);
  EXPECT_EQ(Text(2, 3), "Bob");
  EXPECT_EQ(Text(2, 5), "");
}

TEST_F(InfoBoxTest, TheBetBoxSaysWhatThePlayerPutInThisRound) {
  CPokerPlayer* p = AtSeat(6);
  p->ClearHandBettingHistory();
  // The ante is taken off what the player put in: 10 with an ante of 5 leaves 5, hence "ANTE +
  // $5", while without an ante the full $10 shows. An ante alone leaves nothing to add, and a
  // progressive count of 1 turns it into "RE-ANTE". Nothing put in gives no text at all.
  struct {
    ePlayerDecision last;
    int inRound, ante, progressive;
    bool smallBlind;
    const char* text;
  } const kCases[] = {
      {PD_SMALLBLIND, 10, 5, 0, true, "ANTE + $5"},
      {PD_SMALLBLIND, 10, 0, 0, true, "$10"},
      {PD_ANTED, 5, 5, 0, false, "ANTE"},
      {PD_ANTED, 5, 5, 1, false, "RE-ANTE"},
      {PD_CALL, 0, 0, 0, false, "(none)"},
  };
  // Each case sets every field listed in it afresh, on the player and on the game, so nothing
  // carries over from the case before.
  for (const auto& c : kCases) {
    p->m_LastDecision = c.last;
    p->m_CashInCurrentRound = c.inRound;
    p->m_bIsSmallBlind = c.smallBlind;
    p->m_bIsBigBlind = false;
    Game()->m_Ante = c.ante;
    Game()->m_ProgressiveHandCount = c.progressive;
    Game()->m_BettingRound = 0;
    EXPECT_EQ(Provided(HUDGetCashInRound, 6), c.text) << c.last << " " << c.inRound;
  }
}

// The hand's winner line, by the showdown's players and their scores.
TEST_F(InfoBoxTest, TheWinnerLineNamesTheWinnerOrTheSplit) {
  const char* const kNames[] = {"Bob", "Ann", "Cat"};
  // Equal scores split the pot: two winners are named, three are only counted. For the high hand
  // the best score is the largest, so 500 wins for Ann; for the low hand it is the smallest, so
  // her 30 beats 40 and 50. The word High or Low appears only when the game has an extra showdown.
  struct {
    int scores[3];
    int players;
    bool hiLo, high;
    const char* line;
  } const kCases[] = {
      {{500, 0, 0}, 1, false, true, "All others fold - Bob wins the pot"},
      {{500, 500, 0}, 2, false, true, "Ann and Bob Split the Pot"},
      {{500, 500, 500}, 3, false, true, "3 Players Split the Pot"},
      {{400, 500, 300}, 3, false, true, "Ann has the Best Hand"},
      {{500, 500, 500}, 3, true, true, "3 Players Split the High Pot"},
      {{40, 30, 50}, 3, true, false, "Ann has the Best Low Hand"},
  };
  for (const auto& c : kCases) {
    Game()->m_NumShowdownPlayers = c.players;
    Game()->m_CurrentShowdownType = 0;
    Game()->m_ExtraShowdowns = c.hiLo ? 1 : 0;
    HUD()->m_bDisplayHighHand = c.high;
    for (int i = 0; i < c.players; ++i) {
      CPokerPlayer* player = AtSeat(i + 1);
      player->SetPlayerName(kNames[i]);
      // The score goes into the hand that this case displays, high or low, because that is the one
      // the line is judged by.
      CHand& hand = c.high ? player->m_HighHand : player->m_LowHand;
      hand.m_Score = c.scores[i];
      hand.m_bLowBallHand = !c.high;
      Game()->m_pShowdownPlayers[0][i] = player;
    }
    // Clears what the case before left pending, so that the generic message and its time of 30000
    // found below come from this call.
    HUD()->TheTicker.SetPendingVitalInfo(TICKER_PENDING_NONE, 0.0f, 0);
    HUD()->BuildHandWinnerTickerString();
    EXPECT_STREQ(gVitalTickerString, c.line);
    EXPECT_EQ(HUD()->TheTicker.m_PendingVitalInfo, TICKER_PENDING_GENERIC);
    EXPECT_FLOAT_EQ(HUD()->TheTicker.m_VitalInfoTime, 30000.0f);
  }
  // The last case leaves the HUD on the low hand. The HUD is reached through a shared Get(), so
  // the flag is put back for whatever uses it next.
  HUD()->m_bDisplayHighHand = true;
}

}  // namespace
