// The poker tools over the shipped HUD screen: the tools' texts by game and
// stage of the hand, the outs grid's marks, the pages gated by the tools
// unlockable, a network table's refusal and the overlay requests.
#include <string>

#include "Game/Code/LevelManager.h"
#include "Game/Code/PokerHUDOuts.h"
#include "Game/Code/Shell/HUDScript.h"
#include "Game/Code/Unlockables.h"
#include "HUDFixture.h"
#include "QueuedMorph.h"
#include "Support/TestPokerTools.h"

namespace {

// Fixture for the script functions behind the tools. A provider answers 1 and leaves its text
// under "value" in the table it is given; Provided() turns that into a string, or "(none)" if
// either part is missing. The text is copied into the result before the table goes away.
class HUDToolsTest : public CHUDTest {
 protected:
  static std::string Provided(ScriptFunction provider) {
    CTable params;
    const char* text = nullptr;
    return provider(nullptr, &params) == 1 && params.TryToGetString(ID("value"), text) ? text : "(none)";
  }
};

TEST_F(HUDToolsTest, TheChanceOfAnOutFollowsTheOutsAndTheBoard) {
  ASSERT_TRUE(PlayToHumansTurn());
  // A flop of three cards the human does not hold: 47 cards unseen.
  CHand& hand = *Human()->GetCurrentHand();
  ASSERT_EQ(hand.m_CardCount, 2);
  // Three cards fill the first entries and the fourth stays null.
  CCard* flop[4] = {};
  // No bound on i is needed: at most two cards can be passed over as the human's own, so the third
  // is found among the first five.
  for (int i = 0, found = 0; found < 3; ++i) {
    CCard* card = &Game()->GetDeck()->m_pOrderedDeckCards[i];
    if (card->m_Index != hand.GetCard(0)->m_Index && card->m_Index != hand.GetCard(1)->m_Index) {
      flop[found++] = card;
    }
  }
  // 52 cards less the two in hand and the three of the flop.
  ASSERT_EQ(hand.MakeUnseenDeck(flop), 47);
  Game()->m_NumCommunityCards = 3;
  Human()->SetNumOuts(9);
  // 9 / 47 is 0.1915, shown with one decimal.
  EXPECT_EQ(Provided(HUDGetOutsPercentString), "Chance of hitting an Out\n9/47 = 19.1%  ");
  EXPECT_EQ(Provided(HUDGetOutsString), std::string("9 Outs for ") + Human()->m_Name);

  // A count of -1 means the outs are not figured, and the text then depends on the board: too
  // early with no cards, a blank line at three, too late at five.
  Human()->SetNumOuts(-1);
  const struct {
    int board;
    const char* text;
  } kNotFigured[] = {{0, "Outs only valid after the flop"}, {3, " "}, {5, "No cards remain to be drawn"}};
  for (const auto& c : kNotFigured) {
    Game()->m_NumCommunityCards = c.board;
    EXPECT_EQ(Provided(HUDGetOutsPercentString), c.text) << c.board;
  }
  EXPECT_EQ(Provided(HUDGetOutsString), std::string("Outs for ") + Human()->m_Name + " : N/A");
}

TEST_F(HUDToolsTest, OutsideHoldemTheToolsSayTheyAreNotAvailableAndTheGridIsDimmed) {
  Game()->m_GameType = PG_OMAHA;
  EXPECT_EQ(Provided(HUDGetOutsString), "Outs only available in Texas Hold 'em games");
  EXPECT_EQ(Provided(HUDHandRankString), "Hand rank only available in Texas Hold 'em games");
  EXPECT_EQ(Provided(HUDHandRankBestHandString), " ");
  HUD()->InitOutsHelpScreen(false);
  for (const char* suit : gOutsSuitContainers) {
    for (int j = 0; j < 13; ++j) {
      // The alpha is read from the queued morph because no frame has run to apply it to the card.
      // Here it is 0, unlike the 70 of a card that is merely not an out.
      EXPECT_EQ(gQueuedMorphAlpha(Object(suit)->GetChildByIndex(j)), 0) << suit << " " << j;
    }
  }
}

TEST_F(HUDToolsTest, TheGridMarksTheKeyPlayersOutsAceFirst) {
  Human()->ClearOutsList();
  // The count is set apart from the list, so both are filled to agree.
  Human()->SetNumOuts(2);
  Human()->AddToOutsList(CCard::CI_AS);
  Human()->AddToOutsList(CCard::CI_2C);
  HUD()->InitOutsHelpScreen(false);
  // Children run from the ace at 0 down to the two at 12, so the ace of spades lights SpadeOuts 0
  // and the two of clubs ClubOuts 12. An out gets 255 and another card 70.
  const struct {
    const char* suit;
    int child;
    int alpha;
  } kCases[] = {{"SpadeOuts", 0, 255}, {"SpadeOuts", 1, 70}, {"ClubOuts", 12, 255}, {"ClubOuts", 0, 70},
                {"HeartOuts", 0, 70}};
  for (const auto& c : kCases) {
    EXPECT_EQ(gQueuedMorphAlpha(Object(c.suit)->GetChildByIndex(c.child)), c.alpha) << c.suit << " " << c.child;
  }
  // The outs list is still filled, so it is the fold alone that dims the ace.
  Human()->m_bIsFolded = true;
  HUD()->InitOutsHelpScreen(false);
  EXPECT_EQ(gQueuedMorphAlpha(Object("SpadeOuts")->GetChildByIndex(0)), 70) << "a folded player has no outs";
}

TEST_F(HUDToolsTest, TheToolPageNeedsTheUnlockableAndTheHintPageStandsInWithoutIt) {
  const u32 tools = ID("PokerToolsUnlockable");
  CTestPokerTools owned(tools);
  CShObject* menu = CShManager::GetShObject(0x261262B1, false);
  CShObject* tool = Object("PokerToolsPage");
  CShObject* hint = Object("PokerToolsHintPage");
  CTable params;
  // Names the unlockable that decides which of the two pages below can take the focus.
  params.AddSysID(0x05342624, tools);
  params.AddSysID(ID("ToolScreen"), ID("PokerToolsPage"));
  params.AddSysID(ID("HintScreen"), ID("PokerToolsHintPage"));
  // Both changes are covered, gaining the unlockable and losing it. The last case leaves it
  // missing, which the count below relies on.
  for (bool have : {false, true, false}) {
    owned.Own(tools, have ? 1 : 0);
    EXPECT_EQ(HUDSetChildrenObjectsFocusableState(menu, &params), 1);
    EXPECT_EQ(tool->m_bFocusable != 0, have);
    EXPECT_EQ(hint->m_bFocusable != 0, !have);
  }
  // The queue's length is noted before the same state is set again; a second grey-out would make
  // it longer.
  const int greyed = tool->m_pMorphQueue != nullptr ? tool->m_pMorphQueue->m_iNumItems : 0;
  EXPECT_EQ(HUDSetChildrenObjectsFocusableState(menu, &params), 1);
  EXPECT_EQ(tool->m_pMorphQueue != nullptr ? tool->m_pMorphQueue->m_iNumItems : 0, greyed)
      << "no grey-out without a change";
  // Without the parameters or without a menu the function answers 0.
  CTable none;
  EXPECT_EQ(HUDSetChildrenObjectsFocusableState(menu, &none), 0);
  EXPECT_EQ(HUDSetChildrenObjectsFocusableState(nullptr, &params), 0);
}

TEST_F(HUDToolsTest, ANetworkTableThatRefusesToolsAnswersNo) {
  CLevelManager& level = *CLevelManager::Get();
  // The level manager is shared beyond this test, so its two settings are put back below. The
  // checks in between are EXPECTs, which carry on after a failure, so the restoring is still
  // reached.
  const s32 net = level.m_iIsNetGame;
  const bool allowed = level.m_bAllowPokerTools;
  // The "No" handler raises the help request, so it shows whether it ran.
  CTable params;
  CTable* handler = params.AddTable(ID("Events"))->AddTableToTail();
  handler->AddSysID(ID("Event"), ID("No"));
  handler->AddSysID(ID("HandlerFunc"), ID("HUDRequestHelp"));
  // It takes a network game and a ban together to refuse: with net 0 the same ban has no effect.
  const struct {
    s32 net;
    bool allowed;
    u8 refused;
  } kCases[] = {{0, false, 0}, {1, true, 0}, {1, false, 1}};
  for (const auto& c : kCases) {
    level.m_iIsNetGame = c.net;
    level.m_bAllowPokerTools = c.allowed;
    // Cleared for each case, or a help request raised by an earlier one would still show.
    Flow().m_bRequestingHelp = 0;
    HUDHandleEventOnAllowPokerTools(nullptr, &params);
    EXPECT_EQ(Flow().m_bRequestingHelp, c.refused) << c.net << c.allowed;
  }
  level.m_iIsNetGame = net;
  level.m_bAllowPokerTools = allowed;

  // A table without "request" counts as asking, an explicit false takes the request back, and a
  // null table is answered with 0.
  CTable request;
  EXPECT_EQ(HUDRequestPokerTools(nullptr, &request), 1);
  EXPECT_EQ(Flow().m_bRequestingPokerTools, 1);
  request.AddBoolean(ID("request"), false);
  HUDRequestPokerTools(nullptr, &request);
  EXPECT_EQ(Flow().m_bRequestingPokerTools, 0);
  EXPECT_EQ(HUDRequestPokerTools(nullptr, nullptr), 0);
}

}  // namespace
