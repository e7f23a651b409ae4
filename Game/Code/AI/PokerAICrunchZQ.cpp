// The ZQ cruncher: one step of the hand's strength computation per call.
#include "Game/Code/AI/PokerAIZQ.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerVariants.h"

namespace {

const int kLastStudBoardCard = 6;

}  // namespace

ePlayerDecision CAICrunchZQ::CrunchNumbers(bool force) {
  CPokerPlayer* player = mp_Player;
  if (!player->GetNeedEvaluation() && !force) {
    return PD_NONE;
  }
  CPokerGame* game = player->m_pGame;
  CHand* hand = player->GetCurrentHand();
  // In stud the player's own up cards stand for the board, in every step of the
  // computation so that the setup and the holes see the same board.
  CCard* studBoard[CHand::kCardSlots] = {};
  CCard** board = player->GetOrderedCommunityCards();
  if (gIsStudGame(game->m_GameType)) {
    int n = 0;
    for (int i = game->m_NumInitialHoleCards; i < hand->m_CardCount && i < kLastStudBoardCard; ++i) {
      studBoard[n++] = hand->GetCard(i);
    }
    gOrderCards(studBoard, n);
    board = studBoard;
  }
  if (hand->DetermineHandStrength(board, game->m_OrderedKnownCards) < 0.0f) {
    return PD_THINKING;
  }
  player->SetNeedEvaluation(false);
  return PD_NONE;
}
