// The chip check of a console's hand log.
#include <gtest/gtest.h>

#include <cstdio>

#include "Tests/Poker/Pots/PotTestTable.h"
#include "Tools/PokerNetPeer/HandLog.h"

namespace {

// Player 0 posts a blind and leaves the table within one frame of this console (a console
// that saw both changes at once): he took his stack less the blind, which stays in the pot.
TEST(HandLog, ABlindPostedByAPlayerWhoLeftInTheSameFrameStaysInTheCount) {
  CPotTable table({1000, 1000, 1000}, 5);
  CPokerGame& game = table.m_Game;
  game.m_GameState = GS_BETTING;
  game.m_netMode = SESSION_HOST;
  game.m_InitialCashOnTable = 3000;
  FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  CHandLog log(out);
  game.m_NumHands = 1;
  log.Frame(game);
  game.m_NumHands = 2;
  log.Frame(game);
  table.Put(0, 50);
  ASSERT_TRUE(game.RemovePlayerFromGame(table.Player(0).m_PlayerIndex));
  log.Frame(game);
  game.m_NumHands = 3;
  log.Frame(game);
  EXPECT_EQ(log.HandsWritten(), 2);
  EXPECT_EQ(log.ChipErrors(), 0);
  // Chips that leave the pot for nobody's stack are still an error.
  game.AddPot(-50);
  log.Frame(game);
  game.m_NumHands = 4;
  log.Frame(game);
  EXPECT_EQ(log.ChipErrors(), 1);
  std::fclose(out);
}

}  // namespace
