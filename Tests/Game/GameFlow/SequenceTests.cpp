// The deal's scene set-up, the props of the focused table, the characters' idle and the seat
// of the final two's prize, over the real session with body-less characters.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Assets/AssetManager.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "Game/Code/Components/PokerDealerComponent.h"
#include "Game/Code/Components/PokerPlayerComponent.h"
#include "Game/Code/GameFlowCharacters.h"
#include "Game/Code/GameFlowSequences.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/Components/PIPCameraComponent.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Ticker.h"
#include "Math/Random.h"
#include "GameFlowFixture.h"
#include "Table/Table.h"

namespace {
// Ids the game code uses itself, repeated here so the tests can stand in for its data: SetUp fills
// the table kDealerList, a test makes a prop with the id kDealerButton, and the two sequence ids
// are compared with the m_iAnimSequenceID of dealers and players.
const u32 kDealerList = 0x4490D72B;
const u32 kDealerButton = 0x7269796D;
const u32 kIdleSequence = 0x23DB4AEA;
const u32 kDealSequence = 0x1C013EE9;

CCompositeObject* Object(u32 id) { return CCompositeObjectManager::Instance()->GetCompositeObjectByID(id); }

// Runs the flow's scene code against real player and dealer objects and checks the state it leaves
// behind: positions, hidden flags, animation ids and the current scripted event. SetUp gives the
// flow one dealer and nine seat nodes, a test adds the props it wants through Prop, and the flow
// finds those by id. Tests therefore put flags and positions into the opposite state first, so
// that a pass can come only from the call under test.
class CSequenceTest : public CGameFlowTest {
 protected:
  // The dealer looks its animations up: an empty asset manager has none.
  static void SetUpTestSuite() {
    CGameFlowTest::SetUpTestSuite();
    // An asset manager that is already there is left alone; s_bOwnAssets records that this suite
    // made its own, so that TearDownTestSuite shuts down no one else's.
    if (CAssetManager::s_pGlobalAssetManager == nullptr) {
      // CDealEventTest inherits these suite hooks, so they can run twice in one process and the
      // heap alias may exist already. The alias is made before Initialize, which gets the heap it
      // needs from it.
      if (!MemHeapExists(CStringToID("HeapAssetManager"))) {
        MemAliasHeap(CStringToID("HeapAssetManager"), STRATEGY_PERM, CStringToID("HeapTest"));
      }
      CAssetManager::Initialize(4, 4, 4, 4, 4, 4);
      s_bOwnAssets = true;
    }
  }
  static void TearDownTestSuite() {
    if (s_bOwnAssets) {
      CAssetManager::Shutdown();
      s_bOwnAssets = false;
    }
  }
  static bool s_bOwnAssets;
  void SetUp() override {
    CGameFlowTest::SetUp();
    // The dealer data has two levels: the list holds one dealer's id, and that id is in turn the
    // key of a table with his gender. Both must be in place before the Build and Create calls
    // below, which make the dealer and the players from table data.
    CTable* list = CTable::s_pGlobalTable->AddTable(kDealerList);
    list->AddSysIDToTail(CStringToID("TestSeqDealer"));
    CTable::s_pGlobalTable->AddTable(CStringToID("TestSeqDealer"))->AddSysID(CStringToID("gender"),
                                                                             CStringToID("male"));
    Flow().BuildPlayerBlueprints();
    Flow().CreateDealerObjects();
    Flow().CreatePlayerObjects();
    CPokerNodeManager& nodes = Flow().m_NodeManager;
    // The nodes are filled by hand, with x equal to ten times the seat, so a position tells which
    // seat it belongs to: seat 4 is at x 40. The button positions differ from the player positions
    // in y and z, so the two can't be mistaken for each other.
    nodes.m_iNumPlayers = 9;
    for (int seat = 0; seat < 9; ++seat) {
      nodes.m_PlayerPositions[seat] = CVec3f(10.0f * seat, 0.0f, 5.0f);
      nodes.m_PlayerButtonPositions[seat] = CVec3f(10.0f * seat, 1.0f, 2.0f);
    }
  }
  void TearDown() override {
    // The props are destroyed here, so a test that hands one to the flow by pointer has to take
    // that pointer back before it ends.
    m_Props.clear();
    Flow().DestroyHumanObjects();
    Flow().m_NodeManager.ClearNodes();
    CTable::s_pGlobalTable->Delete(kDealerList);
    CTable::s_pGlobalTable->Delete(CStringToID("TestSeqDealer"));
    CGameFlowTest::TearDown();
  }
  // A live prop object of that id, shown.
  CCompositeObject* Prop(u32 id) {
    // The fixture owns the object and the test gets a plain pointer. It stays valid when later
    // calls make the vector grow, because only the unique_ptr moves and not the object.
    m_Props.emplace_back(new CCompositeObject(id));
    m_Props.back()->Finalize();
    return m_Props.back().get();
  }
  // Seats 0 to 2 in the hand, 3 to 5 folded, 6 to 8 out.
  static void ThreeInTheHand() {
    for (int seat = 0; seat < 9; ++seat) {
      CPokerPlayer* player = Game()->GetPlayer(seat);
      // A failed ASSERT returns from this helper alone; the test that called it goes on.
      ASSERT_NE(player, nullptr);
      player->m_bIsFolded = seat >= 3 && seat < 6;
      // Seat 2 is about to go out but still plays this hand, so it counts with seats 0 and 1. The
      // folded seats 3 to 5 stay in the game, and seats 6 to 8 have lost their money.
      player->m_IsOut = seat >= 6 ? OS_LOST_ALL_MONEY : seat == 2 ? OS_ABOUT_TO_GO_OUT : OS_STILL_PLAYING;
    }
  }
  static CPokerDealerComponent* Dealer() {
    // The dealer's component sits in the slot for animated characters, hence the cast. The result
    // is null without a dealer object, which is why tests check it before they rely on it.
    CCompositeObject* dealer = Object(gGetDealerID(0));
    return dealer != nullptr ? static_cast<CPokerDealerComponent*>(dealer->GetComponent(COMPONENT_ANIMATED_CHARACTER))
                             : nullptr;
  }

  std::vector<std::unique_ptr<CCompositeObject>> m_Props;
};
bool CSequenceTest::s_bOwnAssets = false;

// Seats 1 and 7 both stand before the deal, but seat 1 is in the game and seat 7 is out, so one
// call shows both sides of the seating rule. The card count is three live seats times the two
// cards passed to StartDeal, which gives 6; the folded seats add nothing.
TEST_F(CSequenceTest, ADealCountsTheCardsOfThePlayersInTheHandAndSeatsThem) {
  ThreeInTheHand();
  Game()->m_GamePhase = GAME_PHASE_PREFLOP;
  CPokerPlayerComponent* standing = gGetPokerPlayerComponent(Game()->GetPlayer(1));
  standing->m_bIsSeated = false;
  CPokerPlayerComponent* gone = gGetPokerPlayerComponent(Game()->GetPlayer(7));
  gone->m_bIsSeated = false;
  CCompositeObject* cards = Prop(CGameFlow::ms_iPlayerCardStackNames[0]);
  ASSERT_NE(Dealer(), nullptr);
  Flow().StartDeal(2);
  EXPECT_EQ(Dealer()->m_iCardsToDeal, 6) << "three players in the hand, two cards each";
  EXPECT_EQ(Dealer()->m_iAnimSequenceID, kDealSequence);
  EXPECT_TRUE(standing->m_bIsSeated) << "a player in the game sits down for the deal";
  EXPECT_FALSE(gone->m_bIsSeated) << "a player who is out stays up";
  EXPECT_EQ(cards->m_bIsHidden, 1) << "the old hand's card stack goes before the deal";
}

TEST_F(CSequenceTest, TheButtonMovesToTheButtonPlayerUnlessTheGameHasNone) {
  struct {
    ePokerGameType type;
    bool moves;
  } const cases[] = {{PG_TEXAS_HOLD_EM, true}, {PG_SEVEN_CARD_STUD, false}, {PG_RAZZ, false}};
  CCompositeObject* button = Prop(kDealerButton);
  for (const auto& c : cases) {
    Game()->m_GameType = c.type;
    Game()->m_GamePhase = GAME_PHASE_PREFLOP;
    Game()->m_ButtonPlayerIndex = 4;
    // The button starts hidden at a place that no seat uses, so in the games without a button both
    // the old position and the hidden flag must survive the deal. In hold'em it must land on seat
    // 4's button node at x 40, y 1.
    button->m_Pos = CVec3f(-1.0f, -1.0f, -1.0f);
    button->m_bIsHidden = 1;
    Flow().StartDeal(2);
    const CVec3f expected = Flow().m_NodeManager.GetPlayerButtonPosition(4);
    EXPECT_EQ(button->m_Pos.mAxis[0] == expected.mAxis[0] && button->m_Pos.mAxis[1] == expected.mAxis[1], c.moves)
        << "game type " << c.type;
    EXPECT_EQ(button->m_bIsHidden, c.moves ? 0 : 1) << "game type " << c.type;
  }
}

// The other deal event, 0x5E4EB53F, needs three things at once: a stud type, two players all in,
// and neither of them all in during the current betting round. The remaining cases each break one
// of these, and fall back to 0x7B568A04.
TEST_F(CSequenceTest, ADealClearsTheBoardAndTheSeatBoxesAndTakesTheDealCamera) {
  // Seats 0 and 3 all in; whether one of them went all in in this betting round.
  struct {
    ePokerGameType type;
    int allIn;
    bool allInThisRound;
    u32 event;
  } const cases[] = {{PG_TEXAS_HOLD_EM, 2, false, 0x7B568A04}, {PG_SEVEN_CARD_STUD, 2, false, 0x5E4EB53F},
                     {PG_RAZZ, 2, true, 0x7B568A04},           {PG_SEVEN_CARD_STUD_HI_LOW, 1, false, 0x7B568A04},
                     {PG_SEVEN_CARD_STUD, 0, false, 0x7B568A04}};
  CPokerHUD* hud = CPokerHUD::Get();
  for (const auto& c : cases) {
    Game()->m_GameType = c.type;
    Game()->m_GamePhase = GAME_PHASE_PREFLOP;
    // The current round is 2. Seat 0 went all in in round 1, and seat 3 gets either 2, which
    // matches the current round, or 0, which doesn't. That is how the Razz case with two all in
    // still takes the usual event.
    Game()->m_BettingRound = 2;
    Game()->mNumPlayersInAllInShowDown = c.allIn;
    Game()->m_pAllInShowdownPlayers[0] = Game()->GetPlayer(0);
    Game()->m_pAllInShowdownPlayers[1] = Game()->GetPlayer(3);
    Game()->GetPlayer(0)->m_RoundWentAllIn = 1;
    Game()->GetPlayer(3)->m_RoundWentAllIn = c.allInThisRound ? 2 : 0;
    // The whole board is shown, the info is visible and a seat has the focus before the call, so
    // each of the checks below sees a real change.
    for (unsigned long card = 0; card < 7; ++card) {
      hud->SetCommunityCardShown(card, true);
    }
    hud->m_bInfoIsHidden = false;
    hud->m_iFocusedSeatNum = 4;
    Flow().StartDeal(2);
    const CScriptedEventManager* events = CScriptedEventManager::Get();
    EXPECT_EQ(events->m_uCurrentEvent, c.event) << "game type " << c.type << " all in " << c.allIn;
    EXPECT_EQ(events->m_pCurrentActor, nullptr);
    EXPECT_EQ(events->m_iCurrentSeat, -1);
    for (unsigned long card = 0; card < 7; ++card) {
      EXPECT_FALSE(hud->IsCommunityCardShown(card)) << "card " << card;
    }
    EXPECT_TRUE(hud->m_bInfoIsHidden);
    EXPECT_EQ(hud->m_iFocusedSeatNum, -1);
  }
  // After the flop the board stays as it is.
  Game()->m_GamePhase = GAME_PHASE_FLOP;
  // The same call in the flop phase must leave a shown card alone: the board is cleared for the
  // preflop deal, not for each deal.
  hud->SetCommunityCardShown(0, true);
  Flow().StartDeal(1);
  EXPECT_TRUE(hud->IsCommunityCardShown(0));
  Game()->m_GameType = PG_TEXAS_HOLD_EM;
  Game()->mNumPlayersInAllInShowDown = 0;
}

// A seat counts as empty when its player has no cash, and the prize goes to the first empty seat
// whose neighbours are empty too. With cash at 0, 1 and 5, seat 2 fails because of seat 1, and
// seat 3 has 2 and 4 free, so the stack lands at x 9. With cash at 0, 3, 4 and 6 the search runs
// on to seat 8, whose missing right neighbour counts as empty.
TEST_F(CSequenceTest, SkippingTheFinalTwoPutsThePrizeBetweenEmptySeatsAndSendsTheMoneyGirlsAway) {
  CPokerNodeManager& nodes = Flow().m_NodeManager;
  for (int seat = 0; seat < 9; ++seat) {
    nodes.m_MoneyStackMessyPositions[seat] = CVec3f(3.0f * seat, 7.0f, 1.0f);
  }
  CCompositeObject* money = Prop(0x0CFE5789);
  Flow().m_pMoneyGirlLeftObj = Prop(CStringToID("TestMoneyGirlLeft"));
  Flow().m_pMoneyGirlRightObj = Prop(CStringToID("TestMoneyGirlRight"));
  struct {
    std::vector<int> withCash;
    int seat;
  } const cases[] = {{{0, 1, 5}, 3}, {{2, 5, 8}, 0}, {{0, 3, 4, 6}, 8}};
  for (const auto& c : cases) {
    for (int seat = 0; seat < 9; ++seat) {
      bool cash = false;
      for (int s : c.withCash) {
        cash = cash || s == seat;
      }
      Game()->GetPlayer(seat)->SetCash(cash ? 1000 : 0);
    }
    // The flags are reset for each case to the reverse of what is expected, or the second case
    // would pass on the result of the first.
    money->m_bIsHidden = 1;
    Flow().m_pMoneyGirlLeftObj->m_bIsHidden = 0;
    Flow().m_pMoneyGirlRightObj->m_bIsHidden = 0;
    Flow().SkipFinalTwoSequence();
    EXPECT_EQ(money->m_bIsHidden, 0);
    EXPECT_FLOAT_EQ(money->m_Pos.mAxis[0], nodes.GetMoneyStackMessyPosition(c.seat).mAxis[0]) << "seat " << c.seat;
    EXPECT_EQ(Flow().m_pMoneyGirlLeftObj->m_bIsHidden, 1);
    EXPECT_EQ(Flow().m_pMoneyGirlRightObj->m_bIsHidden, 1);
  }
  // Both objects belong to the fixture and are freed in TearDown, so the flow must not keep
  // pointers to them.
  Flow().m_pMoneyGirlLeftObj = nullptr;
  Flow().m_pMoneyGirlRightObj = nullptr;
}

// Each prop stands for one rule. A chip stack of a player in the hand is shown and moved to his
// seat, the chips of players who are out are hidden, and so are the cards of a folded player. The
// cards of a live hand are not touched.
TEST_F(CSequenceTest, PropsFollowThePlayersOfTheFocusedTable) {
  ThreeInTheHand();
  CCompositeObject* inHand = Prop(CGameFlow::ms_iSplatterChipStackNames[1]);
  CCompositeObject* outSplatter = Prop(CGameFlow::ms_iSplatterChipStackNames[7]);
  CCompositeObject* outChips = Prop(CGameFlow::ms_iPlayerChipStackNames[8]);
  CCompositeObject* foldedCards = Prop(CGameFlow::ms_iPlayerCardStackNames[4]);
  CCompositeObject* liveCards = Prop(CGameFlow::ms_iPlayerCardStackNames[0]);
  // Props start out shown, so this one is hidden first to prove that the update brings it back.
  inHand->m_bIsHidden = 1;
  Flow().UpdatePropsAtFocusedGame();
  EXPECT_EQ(inHand->m_bIsHidden, 0);
  EXPECT_FLOAT_EQ(inHand->m_Pos.mAxis[0], Flow().m_NodeManager.GetPlayerPosition(1).mAxis[0]);
  EXPECT_EQ(outSplatter->m_bIsHidden, 1);
  EXPECT_EQ(outChips->m_bIsHidden, 1);
  EXPECT_EQ(foldedCards->m_bIsHidden, 1);
  EXPECT_EQ(liveCards->m_bIsHidden, 0) << "a card stack in the hand is left as it is";
}

TEST_F(CSequenceTest, IdleReachesTheFocusedPlayersOrEveryActiveOne) {
  for (int all : {0, 1}) {
    for (int i = 0; i < gs_Poker.GetMaxSessionPlayers(); ++i) {
      // The reset goes over the whole session and not just the focused table, and a session player
      // may have no character, so the lookup that can return null is used here. Below, the nine
      // seated players are known to have one.
      if (CPokerPlayerComponent* character = gFindPokerPlayerComponent(gs_Poker.GetSessionPlayer(i))) {
        character->m_iAnimSequenceID = 0;
      }
    }
    // With 0 the call is for the focused table and with 1 for every active player. The nine seats
    // checked belong to both groups, so the expected result is the same.
    Flow().ForceAllPlayersPlayIdleAnim(all);
    for (int seat = 0; seat < 9; ++seat) {
      EXPECT_EQ(gGetPokerPlayerComponent(Game()->GetPlayer(seat))->m_iAnimSequenceID, kIdleSequence)
          << "all " << all << " seat " << seat;
    }
  }
  Dealer()->m_iAnimSequenceID = 0;
  Flow().ForceAllDealersPlayIdleAnim();
  EXPECT_EQ(Dealer()->m_iAnimSequenceID, kIdleSequence);
}

// Tests the seat search alone, with the empty check passed in as a callback. Seats -1 and 9 lie
// outside the table and count as empty, so seat 0 can win with only seat 1 free, and seat 8 with
// only seat 7 free. The seat itself must be empty as well: with 1, 4 and 7 taken, seat 1 has free
// neighbours but is occupied, every free seat touches a taken one, and the answer is -1.
TEST(MoneyStackSeat, TheFirstSeatBetweenTwoEmptyOnesWithSeatMinusOneEmpty) {
  struct {
    std::vector<int> taken;
    int seat;
  } const cases[] = {
      {{0, 1, 5}, 3}, {{2, 5}, 0}, {{0, 3, 6}, 8}, {{}, 0}, {{0, 1, 2, 3, 4, 5}, 7}, {{1, 4, 7}, -1}};
  for (const auto& c : cases) {
    const int seat = gFindMoneyStackSeat(
        [](int s, const void* context) {
          const auto& taken = *static_cast<const std::vector<int>*>(context);
          for (int t : taken) {
            if (t == s) {
              return false;
            }
          }
          return true;
        },
        &c.taken);
    EXPECT_EQ(seat, c.seat) << "taken " << c.taken.size();
  }
}

// Comparing whole sets checks both directions: a clip from the other list would add an entry, and
// a clip that is never drawn would be missing. With at most six clips in a list, 300 even draws
// all but rule out a miss by chance.
TEST(SequenceSounds, ApplauseIsDrawnFromItsOwnList) {
  const std::set<std::string> small = {"smallCrowdShort1.vag", "smallCrowdShort2.vag", "smallCrowdShort3.vag"};
  const std::set<std::string> big = {"win1.vag",           "win2.vag",         "win3.vag",
                                     "smallCrowdLong.vag", "bigCrowdLoud.vag", "bigCrowdLong.vag"};
  std::set<std::string> heardSmall, heardBig;
  for (int i = 0; i < 300; ++i) {
    heardSmall.insert(gGetSmallApplause());
    heardBig.insert(gGetBigApplause());
  }
  EXPECT_EQ(heardSmall, small);
  EXPECT_EQ(heardBig, big);
}

// Seats 0 and 3 in the showdown (0 ahead), nobody out this hand.
void TwoInTheShowdown(int first = 0, int second = 3) {
  // Row 0 of the showdown table goes with the showdown type 0 set here. Resetting the number of
  // players who went out matters to callers that loop, since a case may have set it to 1.
  CPokerGame* game = gs_Poker.GetGame();
  game->m_CurrentShowdownType = 0;
  game->m_NumShowdownPlayers = 2;
  game->m_pShowdownPlayers[0][0] = game->GetPlayer(first);
  game->m_pShowdownPlayers[0][1] = game->GetPlayer(second);
  game->m_NumJustOutPlayers = 0;
}

// The table first checks the choice of event directly. For a seated winner without hosts a split
// pot makes no difference, while in the other pairs listed with hosts it does.
TEST_F(CSequenceTest, TheHandWinnersEventFollowsHisSeatTheHostsAndTheSplit) {
  // [seated][hosts speak][split pot]
  struct {
    bool seated, hosts, split;
    u32 event;
  } const cases[] = {{true, false, false, 0x54B4AD75}, {true, false, true, 0x54B4AD75},
                     {true, true, true, 0x7BAFA8B3},   {true, true, false, 0x087E8A5A},
                     {false, false, true, 0x610A8E83}, {false, true, true, 0x868349E2},
                     {false, true, false, 0x2B476CE7}};
  for (const auto& c : cases) {
    EXPECT_EQ(gGetHandWinEvent(c.seated, c.hosts, c.split), c.event) << c.seated << c.hosts << c.split;
  }
  // Through the sequence: the offline quick play's commentators, not the hosts.
  TwoInTheShowdown();
  // A standing winner, no hosts and a split pot is the fifth row of the table, so the sequence
  // must start 0x610A8E83 with the winner as its actor and his seat as the current one.
  gGetPokerPlayerComponent(Game()->GetPlayer(0))->m_bIsSeated = false;
  Game()->m_bIsSplitPot = 1;
  Flow().StartHandWinSequence();
  const CScriptedEventManager* events = CScriptedEventManager::Get();
  EXPECT_EQ(events->m_uCurrentEvent, 0x610A8E83u);
  EXPECT_EQ(events->m_pCurrentActor, gGetPokerPlayerComponent(Game()->GetPlayer(0)));
  EXPECT_EQ(events->m_iCurrentSeat, Game()->GetPlayer(0)->m_PlayerIndex);
}

// The picture-in-picture camera needs someone to watch the winner, seat 0. The cases show the
// order: a player who went out this hand comes before the key player, and the key player is passed
// over when he has folded, is missing or is the winner himself. Seat 3, the last in the showdown,
// is then used.
TEST_F(CSequenceTest, TheWinnersObserverIsAPlayerWhoWentOutElseTheKeyPlayerElseTheLastShowdownPlayer) {
  CPIPCameraComponent pip;
  CPIPCameraComponent* const saved = Flow().m_pPIPOne;
  // The flow's camera is swapped for one on this stack frame, so the saved pointer has to go back
  // before the test returns.
  Flow().m_pPIPOne = &pip;
  struct {
    int key;        // the key player's seat, -1 none
    bool keyFolded;
    int out;        // a seat that went out this hand, -1 none
    int observer;
  } const cases[] = {{5, false, -1, 5}, {5, true, -1, 3}, {0, false, -1, 3}, {-1, false, -1, 3}, {5, false, 7, 7}};
  for (const auto& c : cases) {
    // Clears the count of players who went out, and the loop after it resets every seat's fold, so
    // no case inherits from the one before.
    TwoInTheShowdown();
    for (int seat = 0; seat < 9; ++seat) {
      Game()->GetPlayer(seat)->m_bIsFolded = seat == c.key && c.keyFolded;
    }
    Game()->m_pKeyPlayer = c.key >= 0 ? Game()->GetPlayer(c.key) : nullptr;
    if (c.out >= 0) {
      Game()->m_pJustOutPlayer[0] = Game()->GetPlayer(c.out);
      Game()->m_NumJustOutPlayers = 1;
    }
    pip.m_pCurrentFollow = nullptr;
    Flow().StartHandWinSequence();
    EXPECT_EQ(pip.m_pCurrentFollow, gGetPokerPlayerComponent(Game()->GetPlayer(c.observer)))
        << "key " << c.key << " folded " << c.keyFolded << " out " << c.out;
  }
  Flow().m_pPIPOne = saved;
}

TEST_F(CSequenceTest, AnUncontestedWinnerMucksAndAComputerShowsAboutOneTimeInTen) {
  CPokerPlayer* winner = Game()->GetPlayer(2);
  ASSERT_TRUE(winner->IsAI());
  Game()->m_CurrentShowdownType = 0;
  // One player left in the showdown is what makes the win uncontested.
  Game()->m_NumShowdownPlayers = 1;
  Game()->m_pShowdownPlayers[0][0] = winner;
  // A fixed seed makes the count repeatable. One hand in ten would be 1010 of 10100, with a spread
  // of about 30, so the limits of 900 and 1100 leave room for another sequence of draws but not
  // for another rate.
  EngRandom32.SetSeed(20261227);
  int shown = 0;
  const int hands = 10100;
  for (int i = 0; i < hands; ++i) {
    // The flag is cleared before each hand, so a mucked hand is the decision of this very call.
    winner->SetMuckCards(false);
    Flow().StartHandWinSequence();
    shown += winner->m_MuckCards ? 0 : 1;
  }
  EXPECT_GE(shown, 900);
  EXPECT_LE(shown, 1100);
  winner->m_bIsAI = false;
  for (int i = 0; i < 200; ++i) {
    Flow().StartHandWinSequence();
    ASSERT_TRUE(winner->m_MuckCards) << "a human winner keeps his cards hidden";
  }
  winner->m_bIsAI = true;
}

// Closing the session takes the focused table away. The sequence must then return without starting
// an event, which the counter of started events shows.
TEST_F(CSequenceTest, WithoutAFocusedTableTheHandWinnerIsNotPresented) {
  TwoInTheShowdown();
  const int started = CScriptedEventManager::Get()->m_iEventsStarted;
  gs_Poker.Close();
  Flow().StartHandWinSequence();
  EXPECT_EQ(CScriptedEventManager::Get()->m_iEventsStarted, started);
}

// The winner sits at seat 6 so that a move to the middle seat 4 can be seen, and the prize must
// follow to that seat's money node at x 12. Character objects are looked up by session player
// index, which is why the seat is not used as the id.
TEST_F(CSequenceTest, TheTournamentWinnerStandsAtTheMiddleSeatWithThePrizeAndTheOthersGo) {
  CPokerNodeManager& nodes = Flow().m_NodeManager;
  for (int seat = 0; seat < 9; ++seat) {
    nodes.m_MoneyStackMessyPositions[seat] = CVec3f(3.0f * seat, 7.0f, 1.0f);
  }
  CCompositeObject* money = Prop(0x0CFE5789);
  money->m_bIsHidden = 1;
  Game()->m_TournamentMode = TOURNAMENT_NONE;
  Game()->m_WinningPlayerIndex = 6;
  Flow().StartTournamentWinSequence();
  CCompositeObject* winner = Object(gGetPlayerID(Game()->GetPlayer(6)->m_SessionPlayerIndex));
  const CVec3f seat4 = nodes.GetPlayerPositionBySeatNum(4);
  EXPECT_FLOAT_EQ(winner->m_Pos.mAxis[0], seat4.mAxis[0]);
  EXPECT_FLOAT_EQ(winner->m_Pos.mAxis[2], seat4.mAxis[2]);
  EXPECT_EQ(winner->m_bIsHidden, 0);
  EXPECT_EQ(gGetPokerPlayerComponent(Game()->GetPlayer(6))->m_iAnimSequenceID, 0x193CB0EEu);
  EXPECT_EQ(money->m_bIsHidden, 0);
  EXPECT_FLOAT_EQ(money->m_Pos.mAxis[0], nodes.GetMoneyStackMessyPosition(4).mAxis[0]);
  for (int seat = 0; seat < 9; ++seat) {
    if (seat != 6) {
      EXPECT_EQ(Object(gGetPlayerID(Game()->GetPlayer(seat)->m_SessionPlayerIndex))->m_bIsHidden, 1) << seat;
    }
  }
}

// Follows the choice of pose table from the outside in: first whether the character sits, then
// whether the game is blind man's bluff, and then the cards on his head and his hat, or else his
// personality and gender.
TEST_F(CSequenceTest, AnIdlePoseComesFromTheTableThatFitsHowTheCharacterSits) {
  CTable* tables[8];
  for (int t = 0; t < 8; ++t) {
    tables[t] = CTable::s_pGlobalTable->AddTable(CStringToID("TestPoses") + t);
    // One entry per table turns the random pick into a fixed one, and the value names its table:
    // 300 can only come from tables[2].
    tables[t]->AddIntegerToTail(100 * (t + 1));
  }
  CGameFlow& flow = Flow();
  flow.m_pPossiblePlayerPosesStanding = tables[0];
  flow.m_pPossiblePlayerPosesSeated_BMB_WithCards = tables[1];
  flow.m_pPossiblePlayerPosesSeated_BMB_NoHat = tables[2];
  flow.m_pPossiblePlayerPosesSeated_BMB_WithHat = tables[3];
  flow.m_pPossiblePlayerPosesByPersonality_Male[4] = tables[4];
  flow.m_pPossiblePlayerPosesByPersonality_Female[4] = tables[5];
  CPokerPlayer* player = Game()->GetPlayer(1);
  // This personality reads entry 4 of the two personality arrays, the entry filled above.
  player->m_Personality = PERSONALITY_NEU_BLAND;
  player->m_bIsFolded = false;
  CPokerPlayerComponent* character = gGetPokerPlayerComponent(player);
  struct {
    ePokerGameType type;
    bool seated, cardsOnHead;
    u32 hat, gender;
    // The second row has cards on the head together with hat id 0x806FFF30 and expects 200, so the
    // cards are looked at before the hat. That hat id alone gives the table for no hat, and 0x1234
    // the one for a hat. In hold'em the cards on the head don't matter, and the gender picks 500
    // or 600.
    u32 pose;
  } const cases[] = {{PG_TEXAS_HOLD_EM, false, false, 0, 0xAA721F56, 100},
                     {PG_BLINDMANS_BLUFF, true, true, 0x806FFF30, 0xAA721F56, 200},
                     {PG_BLINDMANS_BLUFF, true, false, 0x806FFF30, 0xAA721F56, 300},
                     {PG_BLINDMANS_BLUFF, true, false, 0x1234, 0xAA721F56, 400},
                     {PG_TEXAS_HOLD_EM, true, true, 0x806FFF30, 0xAA721F56, 500},
                     {PG_TEXAS_HOLD_EM, true, false, 0, 0x5EEF, 600}};
  for (const auto& c : cases) {
    Game()->m_GameType = c.type;
    character->m_bIsSeated = c.seated;
    character->m_bCardsOnHead = c.cardsOnHead;
    character->m_iHat = c.hat;
    character->m_iGender = c.gender;
    character->m_uAnimPose = 0;
    flow.SetPlayerIdlePoseRandomly(character);
    EXPECT_EQ(character->m_uAnimPose, c.pose) << "case pose " << c.pose;
  }
  // A null character must be accepted without a crash.
  flow.SetPlayerIdlePoseRandomly(nullptr);
  Game()->m_GameType = PG_TEXAS_HOLD_EM;
  for (int t = 0; t < 8; ++t) {
    CTable::s_pGlobalTable->Delete(CStringToID("TestPoses") + t);
  }
  // The flow's pose pointers still refer to the tables just deleted, so the flow is set up again
  // as the last step.
  flow.InitGame();
}

// The board's deal presentation step by step, one second of game time a call.
class CDealEventTest : public CSequenceTest {
 protected:
  void SetUp() override {
    CSequenceTest::SetUp();
    // The frame time is global to the process, so it is saved here and put back in TearDown. At
    // 1.0 a frame, the number of calls equals the seconds of game time.
    m_fSavedStep = CSystem::s_pCSystem->m_LastFrameTime;
    CSystem::s_pCSystem->m_LastFrameTime = 1.0f;
    gSetGameOption(CStringToID("gameSpeed"), 0);
    Game()->m_Nudge.mNudgeSubstate = 0;
    Flow().m_AbortAIEvent = 0;
  }
  void TearDown() override {
    CSystem::s_pCSystem->m_LastFrameTime = m_fSavedStep;
    gSetGameOption(CStringToID("gameSpeed"), 0);
    Game()->m_netMode = SESSION_LOCAL;
    CSequenceTest::TearDown();
  }
  // The calls, one a second of game time, until the presentation ends; 0 when it did not
  // within limit calls.
  static int CallsUntilOver(unsigned long phase, int limit, int dealerIdleAt = 0) {
    for (int call = 1; call <= limit; ++call) {
      // The idle is set before the call, so the presentation can end in that same call. Calls
      // count from 1, so the default 0 means the dealer never gets there by himself.
      if (call == dealerIdleAt) {
        Dealer()->m_iAnimSequenceID = kIdleSequence;
      }
      if (Flow().DealEvent(0, phase)) {
        return call;
      }
    }
    return 0;
  }
  f32 m_fSavedStep = 0.0f;
};

// With the game speed at 1, a single call must run the whole presentation. The counter rises by
// two because the start event and the end event both fire, and only the end event can still be
// seen as the current one. Substate 11 is the finishing step.
TEST_F(CDealEventTest, AFasterGameSpeedEndsTheDealInItsFirstCall) {
  ASSERT_NE(Dealer(), nullptr);
  gSetGameOption(CStringToID("gameSpeed"), 1);
  const struct {
    unsigned long phase;
    u32 endEvent;
    const char* title;
  } streets[] = {{0, 0x5B75D9B8, "The Flop"}, {1, 0xB7F18F2C, "The Turn"}, {2, 0xFD16E1EC, "The River"}};
  for (const auto& street : streets) {
    SCOPED_TRACE(street.title);
    Game()->m_Nudge.mNudgeSubstate = 0;
    Dealer()->m_iAnimSequenceID = 0;
    const int started = CScriptedEventManager::Get()->m_iEventsStarted;
    EXPECT_EQ(CallsUntilOver(street.phase, 1), 1);
    EXPECT_EQ(Dealer()->m_iAnimSequenceID, kIdleSequence) << "the dealer is sent back to his idle";
    EXPECT_EQ(CScriptedEventManager::Get()->m_uCurrentEvent, street.endEvent) << "the end event still fires";
    EXPECT_EQ(CScriptedEventManager::Get()->m_iEventsStarted, started + 2) << "the start and the end";
    EXPECT_EQ(Flow().m_AbortAIEvent, 0);
    EXPECT_EQ(Game()->m_Nudge.mNudgeSubstate, 11);
    EXPECT_STREQ(gVitalTickerString, street.title);
  }
}

// Over the network the time limit is 6 seconds for the turn and the river and 8 for the flop; in a
// local game it is 20. When the dealer reaches his idle sooner, the deal ends right there, as in
// the rows with 4 and 3.
TEST_F(CDealEventTest, TheDealWaitsForTheDealersIdleWithinItsTimeLimit) {
  struct {
    bool network;
    unsigned long phase;
    int dealerIdleAt;
    int over;
  } const cases[] = {{true, 2, 0, 6}, {true, 1, 0, 6}, {true, 0, 0, 8}, {false, 2, 0, 20}, {false, 0, 0, 20},
                     {false, 2, 4, 4}, {true, 2, 3, 3}};
  for (const auto& c : cases) {
    Game()->m_netMode = c.network ? SESSION_HOST : SESSION_LOCAL;
    Game()->m_Nudge.mNudgeSubstate = 0;
    // The limit of 40 calls is twice the longest expected wait, so a time limit that fails to work
    // shows up as 0 and not as an endless loop.
    const int over = CallsUntilOver(c.phase, 40, c.dealerIdleAt);
    EXPECT_EQ(over, c.over) << "network " << c.network << " phase " << c.phase << " idle at " << c.dealerIdleAt;
    if (c.dealerIdleAt == 0) {
      EXPECT_EQ(Dealer()->m_iAnimSequenceID, kIdleSequence) << "the time limit sends the dealer to his idle";
    }
  }
  Game()->m_Nudge.mNudgeSubstate = 11;
  Game()->m_netMode = SESSION_LOCAL;
  EXPECT_TRUE(Flow().DealEvent(0, 1)) << "the finishing step ends at once";
  Game()->m_Nudge.mNudgeSubstate = 5;
  EXPECT_FALSE(Flow().DealEvent(0, 1)) << "no other step";
}

// The valid phases are 0 to 2, so 3 is the first index past the end. The check must stop the
// program with its message before the index is used.
TEST_F(CDealEventTest, AFourthPhaseStopsTheProgram) {
  // The call has to die in a child process; this style starts that child by running the test
  // program afresh, which suits a process that may have other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(Flow().DealEvent(0, 3), "phaseIndex\\(3\\) must be less than NUM_DEAL_EVENTS\\(3\\)");
}

// The hole cards' deal: a faster game speed and a home game's first deal start and end it in
// one frame with the dealer in his idle; otherwise it waits while the dealer deals.
TEST_F(CDealEventTest, TheFirstCardsAreDealtAtOnceWhenSkippedAndOtherwiseWatched) {
  ASSERT_NE(Dealer(), nullptr);
  const struct {
    const char* name;
    int speed;
    bool firstHomeGameDeal;
    bool atOnce;
  } cases[] = {{"game speed 1", 1, false, true}, {"a home game's first deal", 0, true, true}, {"watched", 0, false, false}};
  for (const auto& c : cases) {
    gSetGameOption(CStringToID("gameSpeed"), c.speed);
    // The flag is set for the second case alone, but it must read 0 after each of them.
    Flow().m_bIsFirstDealOfHomeGame = c.firstHomeGameDeal ? 1 : 0;
    Flow().m_AbortAIEvent = 0;
    CNudge& nudge = EmptyRing();
    nudge.mActiveNudge = NS_DEAL_FIRST_CARDS_TO_PLAYERS;
    nudge.mNudgeSubstate = 0;
    eNudgeTypes result = NUDGE_CONTINUE;
    // NUDGE_CONTINUE asks for another call straight away, so the loop runs the substeps without
    // letting a frame pass. It ends with the event's own id when the deal is over, or with
    // NUDGE_NONE when it has to wait for the dealer.
    while (result == NUDGE_CONTINUE) {
      result = Flow().HandleAIEvent(NS_DEAL_FIRST_CARDS_TO_PLAYERS, 0, 0);
    }
    EXPECT_EQ(result, c.atOnce ? NS_DEAL_FIRST_CARDS_TO_PLAYERS : NUDGE_NONE) << c.name;
    EXPECT_EQ(Dealer()->m_iAnimSequenceID == kIdleSequence, c.atOnce) << c.name;
    EXPECT_EQ(Flow().m_bIsFirstDealOfHomeGame, 0) << c.name << ": the first deal is over";
    EXPECT_EQ(Flow().m_AbortAIEvent, 0) << c.name;
  }
}

}  // namespace
