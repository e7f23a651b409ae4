// The board's nudges: each street is the deal presentation of its phase, with its start and
// end events and ticker line, and the HUD shows the street's cards once it ends.
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/PokerHUD.h"
#include "Game/Code/ScriptedEventManager.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Game/Code/Ticker.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

TEST_F(CGameFlowTest, EachStreetIsTheDealPresentationOfItsPhase) {
  const struct {
    eNudgeTypes type;
    u32 endEvent;
    const char* title;
    int firstCard;
    int cards;
  } cases[] = {
      {NS_DEAL_FLOP, 0x5B75D9B8, "The Flop", 0, 3},
      {NS_DEAL_TURN, 0xB7F18F2C, "The Turn", 3, 1},
      {NS_DEAL_RIVER, 0xFD16E1EC, "The River", 4, 1},
  };
  gSetGameOption(CStringToID("gameSpeed"), 0);
  Flow().m_AbortAIEvent = 0;
  CPokerHUD* hud = CPokerHUD::Get();
  for (const auto& c : cases) {
    for (int card = 0; card < CPokerHUD::kNumCommunityCards; ++card) {
      hud->SetCommunityCardShown(static_cast<unsigned long>(card), false);
    }
    CNudge& nudge = EmptyRing();
    nudge.mActiveNudge = c.type;
    nudge.mNudgeSubstate = 0;
    const int started = CScriptedEventManager::Get()->m_iEventsStarted;
    // Without a dealer in the scene and with the commentary silent nothing holds it.
    EXPECT_EQ(Flow().HandleAIEvent(c.type, 0, 0), c.type) << c.title;
    EXPECT_EQ(CScriptedEventManager::Get()->m_iEventsStarted, started + 2) << c.title << ": its start and end";
    EXPECT_EQ(CScriptedEventManager::Get()->m_uCurrentEvent, c.endEvent) << c.title;
    EXPECT_STREQ(gVitalTickerString, c.title);
    for (int card = 0; card < CPokerHUD::kNumCommunityCards; ++card) {
      const bool street = card >= c.firstCard && card < c.firstCard + c.cards;
      EXPECT_EQ(hud->IsCommunityCardShown(static_cast<unsigned long>(card)), street) << c.title << " card " << card;
    }
  }
}

}  // namespace
