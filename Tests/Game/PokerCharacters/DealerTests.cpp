// The dealer: hole cards one player at a time until hurried past the fifth, replacement
// cards after each player's discard (one motion however many he threw away, none for a
// player who left), board streets that still show their cards when cut short, and the
// commentary each street starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Support/AudioTestEnvironment.h"
#include "Support/ShellSounds.h"
#include "Support/TableTestEnvironment.h"
#include "Tests/Game/PokerCharacters/PokerCharacterFixture.h"

// Drives one dealer by hand on a six-player hold'em table, one Frame call per update, and reads
// the outcome from his members, the scene's card objects, the HUD and the recorded shell sounds. A
// test starts a sequence with PlayAnimSequence, may set its state to -1 to ask for an early end,
// and then runs updates until he is back in idle. SetUp registers the usual animation types, so a
// test that needs another type or a key frame adds it before it starts the sequence. Durations are
// checked as counts of updates, at 30 to the second.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

const u32 kDealerIdle = 0xCD430D18;
const u32 kDeal = 0xF299791B;
const u32 kFlop = 0xDDC3FBDE;
const u32 kTurn = 0x3147AD4A;
const u32 kRiver = 0x594193A3;
// A dealt card plays one of these four, so the tests count hits on the whole set and do not depend
// on which one was picked.
const u32 kDealSounds[] = {0xE27C350C, 0x094B8E0F, 0xE689E531, 0x0455FE48};
// Ids of the scene objects the dealer finds for the flop, in board order: index i must turn up as
// m_pCommunityCards[i], and the burn card below as m_pBurnedCards[0].
const u32 kFlopCards[] = {0x0C14EED1, 0x7B13DE47, 0xE21A8FFD};
const u32 kFlopBurn = 0x82F5DD77;
const int kDeadline = 3000;  // updates; a deal of 0.2 s animations needs a few dozen

class CDealerTest : public CPokerCharacterTest {
 protected:
  // Order matters: the table must exist before Game() is used, and the dealer comes last because
  // he is built on that game.
  void SetUp() override {
    CPokerCharacterTest::SetUp();
    StartTestAudio();
    // Drops sounds left from before the test, so the counts start at zero.
    TakeShellSounds();
    AddSimpleType(kDealerIdle, "dealer_idle", 1.0f);
    // One 0.2 s reach for each seat index 0 to 8, about 6 updates each; five of them take about 30
    // updates, far below kDeadline.
    std::vector<u32> reaches;
    for (int seat = 0; seat < 9; ++seat) {
      reaches.push_back(AddAnim(("deal_seat" + std::to_string(seat)).c_str(), 0.2f));
    }
    AddType(kDeal, reaches);
    AddSimpleType(kFlop, "flop", 0.5f);
    AddSimpleType(kTurn, "turn", 0.5f);
    AddSimpleType(kRiver, "river", 0.5f);
    Table(PG_TEXAS_HOLD_EM, 6);
    // With the button at 0 the draw deal starts at player 1, which the two draw tests rely on.
    Game().m_ButtonPlayerIndex = 0;
    m_pDealer = Place(new CPokerDealerComponent(nullptr, nullptr, false, &Game()), gGetDealerID(0));
  }

  // Updates until the dealer is back in "idle" or the deadline passes; the updates taken.
  int UntilIdle() {
    int frames = 0;
    // The deadline keeps a dealer who does not get back to idle from hanging the test; the result
    // is then kDeadline, or the caller checks the sequence itself.
    while (m_pDealer->m_iAnimSequenceID != kAnimSeqIdle && frames < kDeadline) {
      Frame(m_pDealer);
      ++frames;
    }
    return frames;
  }
  static int CountDealSounds(const std::vector<u32>& sounds) {
    return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [](u32 id) {
      return std::find(std::begin(kDealSounds), std::end(kDealSounds), id) != std::end(kDealSounds);
    }));
  }

  CPokerDealerComponent* m_pDealer = nullptr;
};

// Cards are counted by how far m_iCardsToDeal drops in an update. Four updates drop it by 1, then
// one drops it by 14: the fifth card plus the 13 cards 6 to 18.
TEST_F(CDealerTest, FiveCardsAreDealtOneByOneWithSoundsAndTheRestInOneSilentUpdate) {
  m_pDealer->m_iCardsToDeal = 18;
  m_pDealer->PlayAnimSequence(kAnimSeqDeal);
  std::vector<int> dealtPerUpdate;
  int sounds = 0;
  for (int frame = 0; frame < kDeadline && m_pDealer->m_iAnimSequenceID == kAnimSeqDeal; ++frame) {
    const int before = m_pDealer->m_iCardsToDeal;
    Frame(m_pDealer);
    sounds += CountDealSounds(TakeShellSounds());
    if (before != m_pDealer->m_iCardsToDeal) {
      dealtPerUpdate.push_back(before - m_pDealer->m_iCardsToDeal);
    }
  }
  EXPECT_EQ(sounds, 5);
  EXPECT_EQ(dealtPerUpdate, (std::vector<int>{1, 1, 1, 1, 14})) << "the fifth reach ends in the update of cards 6 to 18";
  EXPECT_EQ(m_pDealer->m_iCardsToDeal, 0);
  EXPECT_EQ(m_pDealer->m_iCardsDealt, 18);
  EXPECT_EQ(m_pDealer->m_iAnimSequenceID, kAnimSeqIdle);

  // A count of zero or below must not start a reach: one update has to bring back the idle
  // animation as well as the idle sequence.
  for (int none : {0, -3}) {
    m_pDealer->m_iCardsToDeal = none;
    m_pDealer->PlayAnimSequence(kAnimSeqDeal);
    Frame(m_pDealer);
    EXPECT_EQ(m_pDealer->m_iAnimSequenceID, kAnimSeqIdle) << none << " cards end the deal at once";
    EXPECT_EQ(m_pDealer->m_iAnimType, kDealerIdle);
  }
  EXPECT_EQ(CountDealSounds(TakeShellSounds()), 0);
}

// Only player 3 threw cards away, yet the deal stops at each player until m_bDoneDiscarding is
// set, and then clears it. From player 1 it goes on to 2, 3, 4, 5 and 0 and ends on reaching 1
// again, so six flags are cleared while a single sound is heard.
TEST_F(CDealerTest, ADrawDealWaitsForEachDiscardAndGivesOneMotionToAPlayerWhoDiscarded) {
  std::vector<CPokerPlayerComponent*> players;
  for (int i = 0; i < 6; ++i) {
    players.push_back(PlacePlayer(i));
    Game().GetPlayer(i)->GetCurrentHand()->m_NumCardsDiscarded = i == 3 ? 3 : 0;
  }
  m_pDealer->PlayAnimSequence(kAnimSeqDealDiscard);
  // Twenty updates would be enough for three 0.2 s reaches, so a dealer still at player 1 is
  // waiting, not slow.
  for (int frame = 0; frame < 20; ++frame) {
    Frame(m_pDealer);
  }
  EXPECT_EQ(m_pDealer->m_iAnimSequenceID, kAnimSeqDealDiscard) << "player 1 has not finished discarding";
  EXPECT_EQ(m_pDealer->m_iFirstPlayerDealt, 1);
  EXPECT_EQ(m_pDealer->m_iLastPlayerDealt, 1);
  for (CPokerPlayerComponent* player : players) {
    player->m_bDoneDiscarding = true;
  }
  UntilIdle();
  EXPECT_EQ(m_pDealer->m_iAnimSequenceID, kAnimSeqIdle) << "the turn came back to player 1";
  EXPECT_EQ(CountDealSounds(TakeShellSounds()), 1) << "three discarded cards, one motion";
  for (CPokerPlayerComponent* player : players) {
    EXPECT_FALSE(player->m_bDoneDiscarding) << "each discard was taken";
  }
}

// The deal started at player 1 and ends when the turn comes back to him. With his list entry gone
// the end of the round must still be noticed, or the deal would run to the deadline.
TEST_F(CDealerTest, APlayerWhoLeavesDuringADrawDealGetsNoCardAndTheDealEnds) {
  for (int i = 0; i < 6; ++i) {
    PlacePlayer(i)->m_bDoneDiscarding = i != 1;
    Game().GetPlayer(i)->GetCurrentHand()->m_NumCardsDiscarded = 2;
  }
  m_pDealer->PlayAnimSequence(kAnimSeqDealDiscard);
  Frame(m_pDealer);
  Frame(m_pDealer);
  ASSERT_EQ(m_pDealer->m_iLastPlayerDealt, 1) << "waiting for player 1";
  // Only the list entry goes; his character stays in the scene, so the dealer has to look at the
  // list again while he waits.
  Game().m_PlayerList[1] = nullptr;  // he leaves the table
  EXPECT_LT(UntilIdle(), kDeadline);
  EXPECT_EQ(m_pDealer->m_iAnimSequenceID, kAnimSeqIdle);
  EXPECT_EQ(CountDealSounds(TakeShellSounds()), 5) << "players 2 to 5 and 0 got one card each, player 1 none";
}

TEST_F(CDealerTest, AFlopCutShortBeforeItStartsStillShowsItsCardsInThatUpdate) {
  std::vector<CCompositeObject*> cards;
  for (u32 id : {kFlopCards[0], kFlopCards[1], kFlopCards[2], kFlopBurn}) {
    cards.push_back(new CCompositeObject(id));
    cards.back()->AddComponent(new CModelComponent);
    cards.back()->Finalize();
    m_Objects.push_back(cards.back());
  }
  CCard* board[3] = {m_pTable->m_Cards.Card("AS"), m_pTable->m_Cards.Card("KD"), m_pTable->m_Cards.Card("7C")};
  for (int i = 0; i < 3; ++i) {
    Game().m_CommunityCards[i] = board[i];
  }
  Game().m_NumCommunityCards = 3;
  Game().m_DisplayedCommunityCardsIndex = 0;
  CPokerHUD* hud = CPokerHUD::Get();
  // Slot 5 lies past the five board cards and is a marker: it shows whether the flop clears the
  // whole row before it turns on its own three.
  hud->SetCommunityCardShown(5, true);

  m_pDealer->PlayAnimSequence(kAnimSeqFlop);
  m_pDealer->m_iAnimSeqState = -1;  // asked to end before its first update
  // One update is far too short for the 0.5 s motion, so the cards can only be shown by the way
  // the sequence ends.
  Frame(m_pDealer);
  EXPECT_EQ(m_pDealer->m_iAnimSequenceID, kAnimSeqIdle);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m_pDealer->m_pCommunityCards[i], cards[i]);
    EXPECT_TRUE(hud->IsCommunityCardShown(i)) << i;
  }
  EXPECT_EQ(m_pDealer->m_pBurnedCards[0], cards[3]);
  EXPECT_FALSE(hud->IsCommunityCardShown(3));
  EXPECT_FALSE(hud->IsCommunityCardShown(5)) << "the flop clears every card first";
  EXPECT_EQ(Game().m_DisplayedCommunityCardsIndex, 3);
  EXPECT_EQ(Game().m_DisplayedCommunityCards[2], board[2]);
}

TEST_F(CDealerTest, TurnAndRiverShowTheirCardAfterTheTurnOverAndHoldASecond) {
  CTestCards& cards = m_pTable->m_Cards;
  const char* const board[] = {"AS", "KD", "7C", "2H", "9S"};
  for (int i = 0; i < 5; ++i) {
    Game().m_CommunityCards[i] = cards.Card(board[i]);
  }
  Game().m_NumCommunityCards = 5;
  // All five cards are in the game but three count as displayed, so the index moves only through
  // the sequences: 3 to 4 on the turn, 4 to 5 on the river. The river pass starts from what the
  // turn pass left.
  Game().m_DisplayedCommunityCardsIndex = 3;
  CPokerHUD* hud = CPokerHUD::Get();
  for (int i = 0; i < CPokerHUD::kNumCommunityCards; ++i) {
    hud->SetCommunityCardShown(i, i < 3);
  }
  const struct {
    u32 sequence;
    int card;
  } streets[] = {{kAnimSeqTurn, 3}, {kAnimSeqRiver, 4}};
  for (const auto& street : streets) {
    m_pDealer->PlayAnimSequence(street.sequence);
    int frames = 0;
    while (!hud->IsCommunityCardShown(street.card) && frames < kDeadline) {
      EXPECT_EQ(Game().m_DisplayedCommunityCardsIndex, street.card) << "not before the turn-over ends";
      Frame(m_pDealer);
      ++frames;
    }
    ASSERT_LT(frames, kDeadline);
    EXPECT_GE(frames, 15) << "a turn-over of 0.5 s";
    EXPECT_EQ(Game().m_DisplayedCommunityCardsIndex, street.card + 1);
    EXPECT_TRUE(hud->IsCommunityCardShown(0)) << "the flop stays shown";
    // Counting starts after the update that showed the card, hence 29 and not 30.
    EXPECT_GE(UntilIdle(), 29) << "the card is held a second first";
  }
}

TEST_F(CDealerTest, ThePeekAtTheRiverUsesTheRiverPlaceAndEndsWithItsMotion) {
  AddSimpleType(0x5B9C50F2, "peek", 0.5f);
  std::vector<CCompositeObject*> places;
  for (u32 id : {0xE5774BE4u, 0x6CFBBC5Bu}) {  // the river card and its burn card
    places.push_back(new CCompositeObject(id));
    places.back()->Finalize();
    m_Objects.push_back(places.back());
  }
  m_pDealer->PlayAnimSequence(kAnimSeqPeekRiver);
  Frame(m_pDealer);
  EXPECT_EQ(m_pDealer->m_AnimIsImportant, 5);
  EXPECT_EQ(m_pDealer->m_pCommunityCards[4], places[0]);
  EXPECT_EQ(m_pDealer->m_pBurnedCards[2], places[1]);
  // One of the 15 updates was already made above, which leaves 14.
  EXPECT_GE(UntilIdle(), 14) << "ends with its 0.5 s motion";
  EXPECT_EQ(m_pDealer->m_iAnimSequenceID, kAnimSeqIdle);
}

// Two key frames at frame 6 of the flop script, 0.2 s in, each play the slide on their own card.
// They differ in the 0xBF06DAAF flag, which matters when the script is replaced before frame 6:
// without it the card jumps to the end of its slide, with it the card is only unhidden.
TEST_F(CDealerTest, CardKeyFramesActOnTheDealersTableAndMayStayPutWhenSkipped) {
  const u32 slide = AddAnim("card_slide", 1.0f);
  CTable* keyFrames =
      CTable::s_pGlobalTable->GetTable(kFlop, true)->GetTable(kGenderMale, true)->GetTableByIndex(0, true)->AddTable(
          CStringToID("KeyFrames"));
  CPoseCountingObject pose;
  std::vector<CAnimControlComponent*> cards;
  for (bool stays : {false, true}) {
    CTable* keyFrame = keyFrames->AddTableToTail();
    keyFrame->AddInteger(CStringToID("Frame"), 6);
    keyFrame->AddSysID(CStringToID("func"), CStringToID("PlayAnimOnCard"));
    CTable* params = keyFrame->AddTable(CStringToID("FuncParams"));
    const u32 id = 0xCA4D0000 + (stays ? 1 : 0);
    params->AddSysID(CStringToID("Card"), id);
    params->AddSysID(CStringToID("Anim"), slide);
    params->AddBoolean(0xBF06DAAF, stays);
    CCompositeObject* card = new CCompositeObject(id);
    cards.push_back(new CAnimControlComponent(false));
    card->AddComponent(cards.back());
    card->Finalize();
    cards.back()->UpdateObject(&pose);
    m_Objects.push_back(card);
  }
  // Stopped and hidden, so an animation name or a visible card seen later comes from a key frame.
  const auto reset = [&] {
    for (CAnimControlComponent* card : cards) {
      card->StopAll();
      card->GetParentObject()->m_bIsHidden = 1;
    }
  };
  // Cut short by the next street before frame 6: the first card lands, the second only shows.
  reset();
  m_pDealer->PlayAnimSequence(kAnimSeqFlop);
  Frame(m_pDealer);
  m_pDealer->PlayAnimSequence(kAnimSeqTurn);
  Frame(m_pDealer);  // the turn's animation replaces the flop's
  for (CAnimControlComponent* card : cards) {
    EXPECT_FALSE(card->GetParentObject()->m_bIsHidden);
  }
  EXPECT_EQ(cards[0]->m_AnimChannels[0].m_AnimName, slide);
  EXPECT_FLOAT_EQ(cards[0]->GetTime(0), 1.0f);
  EXPECT_EQ(cards[1]->m_AnimChannels[0].m_AnimName, 0u);

  // Played through, both slide; with another table in focus neither is touched.
  for (int focus : {0, 1}) {
    reset();
    m_pTable->m_Session.m_FocusedGameIndex = focus;
    m_pDealer->PlayAnimSequence(kAnimSeqFlop);
    // Thirty updates run well past frame 6, so the key frames are reached in normal play and the
    // flag makes no difference.
    for (int frame = 0; frame < 30; ++frame) {
      Frame(m_pDealer);
    }
    for (CAnimControlComponent* card : cards) {
      EXPECT_EQ(card->m_AnimChannels[0].m_AnimName, focus == 0 ? slide : 0u) << "focus " << focus;
      EXPECT_EQ(card->GetParentObject()->m_bIsHidden, focus == 0 ? 0 : 1) << "focus " << focus;
    }
  }
  m_pTable->m_Session.m_FocusedGameIndex = 0;
}

TEST_F(CDealerTest, EachStreetStartsTheCommentaryOfTheAnnouncersValue) {
  CAnnouncerVOHandler& announcer = CScriptedEventManager::Get()->m_Vesk;
  // Value 2 has an event for all three streets, value 1 for the turn and the river, and 0 for
  // none. An expected event of 0 means the field stays as it was reset.
  const struct {
    u32 sequence;
    int allowed;
    u32 event;
  } cases[] = {{kAnimSeqFlop, 2, 0x08B7A5F8},  {kAnimSeqTurn, 2, 0xE433F36C}, {kAnimSeqRiver, 2, 0x8B996200},
               {kAnimSeqTurn, 1, 0x80E1E300},  {kAnimSeqRiver, 1, 0xCFF99D63}, {kAnimSeqFlop, 1, 0},
               {kAnimSeqFlop, 0, 0},           {kAnimSeqRiver, 0, 0}};
  for (const auto& c : cases) {
    announcer.m_uLastVOEvent = 0;
    CPokerDealerComponent::StartCommentary(c.sequence, c.allowed);
    EXPECT_EQ(announcer.m_uLastVOEvent, c.event) << std::hex << c.sequence << " value " << c.allowed;
  }

  // Through the dealer: the commentators speak on the turn unless commentary is off.
  for (bool allowed : {true, false}) {
    // Switched on, the setting acts as value 1, whose turn event is expected here. The flop would
    // prove nothing, since value 1 has no event for it.
    gSetAnnouncersAllowed(allowed);
    announcer.m_uLastVOEvent = 0;
    m_pDealer->PlayAnimSequence(kAnimSeqTurn);
    Frame(m_pDealer);
    EXPECT_EQ(announcer.m_uLastVOEvent, allowed ? 0x80E1E300u : 0u);
    EXPECT_EQ(m_pDealer->m_AnimIsImportant, 3);
  }
  // The setting outlives the test, so it is switched back on for the ones that follow.
  gSetAnnouncersAllowed(true);
}

}  // namespace
