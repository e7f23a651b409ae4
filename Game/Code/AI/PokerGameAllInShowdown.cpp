// The all-in showdown: once nobody can bet any more, the players' cards are turned up.
// The win percentages of the players in it come with the all-in showdown's odds.
#include "Game/Code/AI/PokerGame.h"
#include "System/Core/SysAssert.h"

int CPokerGame::CheckForAllInShowdown() {
  const int inHand = FigureNumActivePlayersInCurrentHand();
  if (mNumActiveNonAllInPlayers <= 1) {
    if (mNumPlayersInAllInShowDown == 0 && m_NumPlayersAllIn > 0) {
      const int listed = BuildAllInShowdownPlayerList();
      if (listed != inHand) {
        SysMessage(" -- ERROR in CheckForAllInShowdown - numSDPlayers(%d) != newplayers(%d)\n\n", listed, inHand);
      }
      SetNumPlayersInAllInShowDown(inHand);
    }
  } else {
    SetNumPlayersInAllInShowDown(0);
  }
  return mNumPlayersInAllInShowDown;
}

int CPokerGame::CheckToUpdateAllInWinPercentages() { return 0; }
