// The ticker line that opens a hand: its number, or the blinds going up on that very hand.
#include <cstring>

#include "Game/Code/GameFlowPredicates.h"
#include "Game/Code/Ticker.h"
#include "Tests/Game/GameFlow/GameFlowFixture.h"

namespace {

// Runs three hand openings in a row on one game and checks the result code of
// gInitNewHandTickerMessage, the pending kind left on the ticker and the text in
// gVitalTickerString. The cases share the game, so what hand 11 leaves behind is the state hand 12
// starts from.
TEST_F(CGameFlowTest, ANewHandIsAnnouncedByNumberOrByItsBlindIncrease) {
  CTicker* ticker = gGetTicker();
  ASSERT_NE(ticker, nullptr);
  CPokerGame* game = Game();
  game->m_BlindHandCountModNumber = 10;
  const struct {
    int hand;
    bool increase;
    int result;
    eTickerPendingInfo pending;
    const char* line;  // null: the increase's own message
  } cases[] = {{3, false, 0, TICKER_PENDING_NEW_HAND, "Dealing Hand #3"},
               {11, true, 3, TICKER_PENDING_BLIND_INCREASE, nullptr},
               {12, true, 3, TICKER_PENDING_NEW_HAND, "Dealing Hand #12"}};
  for (const auto& c : cases) {
    game->m_NumHands = c.hand;
    // The increase is set before hands 11 and 12 and both return 3, yet only hand 11 announces it.
    if (c.increase) {
      game->SetBlindInc(400);
    }
    // Cleared before each call, so the kind checked below was set by this call.
    ticker->m_PendingVitalInfo = TICKER_PENDING_NONE;
    EXPECT_EQ(gInitNewHandTickerMessage(), c.result) << c.hand;
    EXPECT_EQ(ticker->m_PendingVitalInfo, c.pending) << c.hand;
    if (c.line != nullptr) {
      EXPECT_STREQ(gVitalTickerString, c.line);
    } else {
      EXPECT_LT(std::strlen(gVitalTickerString), sizeof gVitalTickerString);
      EXPECT_STRNE(gVitalTickerString, "Dealing Hand #11");
    }
  }
}

}  // namespace
