// The all-in showdown: once nobody can bet any more, the players' cards are turned up and,
// in the Hold'em family, every player's chance of winning and his outs are worked out
// before each further card.
#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/WinSimulation.h"
#include "System/Core/SysAssert.h"

namespace {

// Passed to Start as the size of the whole computation, and to Run by whoever wants the rest at
// once, since what is left can never exceed it.
const int kAllInIterations = 5000;
// The evaluations of random deals one update of a local table plays (two players' 1,750
// deals), so that no update plays all 5,000; the display, or the next card, completes
// what is left. A networked table plays half in the update that starts and the rest in
// the next.
const int kAllInEvaluationsPerUpdate = 3500;
// A floor under the per-player division: 3,500 evaluations shared by 15 players would give only
// 233 deals, so 250 are played instead.
const int kMinDealsPerUpdate = 250;
const int kFullBoard = 5;
const int kNumSuits = 4;
const int kNumFaces = 13;
const int kFlushDrawOuts = 6;

// Other variants still go through StartAllInWinPercentages, which clears their figures and then
// declines to simulate.
bool SimulatesAllIns(ePokerGameType type) {
  return type == PG_TEXAS_HOLD_EM || type == PG_TEXAS_HOLD_EM_WC || type == PG_BLINDMANS_BLUFF;
}

const char* PlayerName(const CPokerPlayer* player) { return player->m_Name; }

// Each deal costs one evaluation per player, so the local share shrinks as players are added: two
// get 1,750 deals, five get 700. Other modes play 2,500 whatever the number of players. The
// simulation must have been started, because its player count is the divisor.
int DealsPerUpdate(const CWinSimulation& simulation, ePokerSessionNetMode mode) {
  if (mode != SESSION_LOCAL) {
    return kAllInIterations / 2;
  }
  const int deals = kAllInEvaluationsPerUpdate / simulation.GetNumPlayers();
  return deals > kMinDealsPerUpdate ? deals : kMinDealsPerUpdate;
}

}  // namespace

// Recounting comes first because it refreshes mNumActiveNonAllInPlayers and m_NumPlayersAllIn,
// which the tests below read. One player with chips left has nobody to bet against, hence "<= 1"
// and not "== 0".
int CPokerGame::CheckForAllInShowdown() {
  const int inHand = FigureNumActivePlayersInCurrentHand();
  if (mNumActiveNonAllInPlayers <= 1) {
    // The list is built only while no showdown stands, so repeated calls keep its order. That
    // order matters: m_OutsDeck and the simulation's results refer to players by their position in
    // it.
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

// Starts the computation for the present board and plays its first share;
// ContinueAllInWinPercentages plays the later ones. The result is the number of community cards,
// so 0 can mean either no showdown or an empty board.
int CPokerGame::CheckToUpdateAllInWinPercentages() {
  if (mNumPlayersInAllInShowDown < 2) {
    return 0;
  }
  // A computation still running from the card before gives its figures first.
  CompleteAllInWinPercentages();
  if (!StartAllInWinPercentages()) {
    m_NumOutsTieCards = 0;
    EvaluateAllInShowdown(m_NumCommunityCards, m_NumOutsTieCards);
  } else if (m_AllInSimulation.Run(DealsPerUpdate(m_AllInSimulation, m_netMode))) {
    ReportAllInWinPercentages();
  }
  return m_NumCommunityCards;
}

// Does nothing unless a computation is running, so it can be called at every update. Two local
// players finish on the third share: 1,750 + 1,750 + 1,500 deals.
void CPokerGame::ContinueAllInWinPercentages() {
  if (!m_AllInSimulation.IsRunning()) {
    return;
  }
  if (m_netMode != SESSION_LOCAL) {
    CompleteAllInWinPercentages();
  } else if (m_AllInSimulation.Run(DealsPerUpdate(m_AllInSimulation, m_netMode))) {
    ReportAllInWinPercentages();
  }
}

// Does the whole computation in one call and logs no report. The tie count is only returned, not
// stored in m_NumOutsTieCards, and 0 also stands for a computation that could not start.
int CPokerGame::UpdateAllInWinPercentages() {
  if (!StartAllInWinPercentages()) {
    return 0;
  }
  m_AllInSimulation.Run(kAllInIterations);
  return ApplyAllInWinPercentages();
}

void CPokerGame::CompleteAllInWinPercentages() {
  if (!m_AllInSimulation.IsRunning()) {
    return;
  }
  m_AllInSimulation.Run(kAllInIterations);
  ReportAllInWinPercentages();
}

// The board size comes from the simulation, not from m_NumCommunityCards, because the next card
// may already lie on the table when an older computation is completed. Applying must come first:
// the report reads the percentages and outs it stores.
void CPokerGame::ReportAllInWinPercentages() {
  m_NumOutsTieCards = ApplyAllInWinPercentages();
  EvaluateAllInShowdown(m_AllInSimulation.GetNumBoard(), m_NumOutsTieCards);
}

bool CPokerGame::StartAllInWinPercentages() {
  m_AllInSimulation.Stop();
  const int numPlayers = mNumPlayersInAllInShowDown;
  SysAssert(numPlayers >= 0 && numPlayers <= kMaxSeats, "UpdateAllInWinPercentages - %d players", numPlayers);
  int holes[2 * kMaxSeats];
  for (int i = 0; i < numPlayers; ++i) {
    CPokerPlayer* player = m_pAllInShowdownPlayers[i];
    if (player == nullptr) {
      SysMessage("UpdateAllInWinPercentages - no player %d in the all-in showdown\n", i);
      return false;
    }
    // Cleared before any check that can fail, so that figures from an earlier board do not linger.
    // This also covers the variants turned away after the loop.
    player->SetWinPercentage(0.0f);
    player->ClearOutsList();
    CHand* hand = player->GetCurrentHand();
    const CCard* first = hand != nullptr ? hand->GetCard(0) : nullptr;
    const CCard* second = hand != nullptr ? hand->GetCard(1) : nullptr;
    if (first == nullptr || second == nullptr || first->m_Index < 0 || first->m_Index >= kNumDeckIndexes ||
        second->m_Index < 0 || second->m_Index >= kNumDeckIndexes) {
      SysMessage("UpdateAllInWinPercentages - %s has no hole cards\n", PlayerName(player));
      return false;
    }
    // Player i's cards take slots 2i and 2i + 1, so list position 3 fills slots 6 and 7.
    holes[2 * i] = first->m_Index;
    holes[2 * i + 1] = second->m_Index;
  }
  if (!SimulatesAllIns(m_GameType)) {
    return false;
  }
  const int numBoard = m_NumCommunityCards;
  // The flop brings three cards at once, so a board of one or two cannot be a finished street.
  SysAssert(numBoard == 0 || numBoard == 3 || numBoard == 4 || numBoard == kFullBoard, "bad cc, %d", numBoard);
  int board[kFullBoard];
  for (int i = 0; i < numBoard; ++i) {
    board[i] = m_CommunityCards[i]->m_Index;
  }
  // -1 marks a card as nobody's out; afterwards an entry equal to i makes that card an out of the
  // player at list position i.
  for (int& status : m_OutsDeck) {
    status = -1;
  }
  m_NumOutsTieCards = 0;
  return m_AllInSimulation.Start(2, holes, numBoard, board, numPlayers, kAllInIterations);
}

// Moves the finished results to the players. Entry i of the results belongs to list position i, so
// the showdown list must not change between the start and this call.
int CPokerGame::ApplyAllInWinPercentages() {
  const int numPlayers = m_AllInSimulation.GetNumPlayers();
  const int numBoard = m_AllInSimulation.GetNumBoard();
  float win[kMaxSeats];
  const int ties = m_AllInSimulation.Finish(m_OutsDeck, win, nullptr);
  int outs = 0;
  for (int i = 0; i < numPlayers; ++i) {
    CPokerPlayer* player = m_pAllInShowdownPlayers[i];
    player->SetWinPercentage(win[i]);
    // With five cards on the board nothing is left to come, so nobody has outs.
    if (numBoard == kFullBoard) {
      continue;
    }
    player->ClearNumOuts();
    for (int card = 0; card < kNumDeckIndexes; ++card) {
      if (m_OutsDeck[card] == i) {
        player->AddToOutsList(static_cast<CCard::eCardIndex>(card));
        ++outs;
      }
    }
  }
  // Every card must be on the board, in a hand, somebody's out or a tie card. With two players on
  // the flop, 3 + 4 are known, so outs and ties must add up to 45.
  if (numBoard != kFullBoard && numBoard + 2 * numPlayers + outs + ties != kNumDeckIndexes) {
    SysMessage("UpdateAllInWinPercentages - %d board, %d hole, %d outs and %d tie cards do not make the deck\n",
               numBoard, 2 * numPlayers, outs, ties);
  }
  return ties;
}

// A running computation is completed before copying; otherwise the display would take the zeros
// set when it started.
void CPokerGame::UpdateDisplayedAllInWinPercentages() {
  CompleteAllInWinPercentages();
  for (CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr) {
      player->m_DisplayedWinPercentage = player->m_WinPercentage;
    }
  }
}

// Only writes to the log: it compares the players with the highest and lowest chances and
// describes what the latter still needs.
void CPokerGame::EvaluateAllInShowdown(int numBoardCards, int numTieCards) {
  const int numPlayers = mNumPlayersInAllInShowDown;
  if (numPlayers < 2 || numBoardCards >= kFullBoard) {
    return;
  }
  int leader = 0;
  int trailer = 0;
  for (int i = 1; i < numPlayers; ++i) {
    if (m_pAllInShowdownPlayers[i]->m_WinPercentage > m_pAllInShowdownPlayers[leader]->m_WinPercentage) {
      leader = i;
    }
    if (m_pAllInShowdownPlayers[i]->m_WinPercentage < m_pAllInShowdownPlayers[trailer]->m_WinPercentage) {
      trailer = i;
    }
  }
  const CPokerPlayer* ahead = m_pAllInShowdownPlayers[leader];
  CPokerPlayer* behind = m_pAllInShowdownPlayers[trailer];
  const int outs = behind->m_NumOuts > 0 ? behind->m_NumOuts : 0;
  char list[CPokerPlayer::kMaxOuts * 4 + 1];
  behind->BuildOutsString(list);
  SysMessage("SHOWDOWN REPORT - %s is ahead(%dp) - Outs(%d) for (worst-%dp) %s: %s\n", PlayerName(ahead),
             static_cast<int>(ahead->m_WinPercentage), outs, static_cast<int>(behind->m_WinPercentage),
             PlayerName(behind), list);
  if (outs == 0) {
    // No single card wins, yet some deals did, so two cards must fall together. That needs at
    // least two still to come, hence fewer than four on the board.
    if (behind->m_WinPercentage > 0.0f && numBoardCards < 4) {
      SysMessage("   %s needs Runner-Runner to win.\n", PlayerName(behind));
    } else if (numTieCards > 0) {
      SysMessage("   %s can only tie!\n", PlayerName(behind));
    } else {
      SysMessage("   %s is drawing dead!\n", PlayerName(behind));
    }
    return;
  }
  EvaluateOuts(behind, trailer);
}

void CPokerGame::EvaluateOuts(CPokerPlayer* player, int listIndex) {
  int bySuit[kNumSuits] = {};
  int byFace[kNumFaces] = {};
  for (int card = 0; card < kNumDeckIndexes; ++card) {
    if (m_OutsDeck[card] == listIndex) {
      // A card index is suit * 13 + face: 30 gives suit 2 and face 4, the six of hearts.
      ++bySuit[card / kNumFaces];
      ++byFace[card % kNumFaces];
    }
  }
  static const char* const kSuitNames[kNumSuits] = {"clubs ", "diamonds ", "hearts ", "spades "};
  static const char kFaceNames[] = "23456789TJQKA";
  for (int suit = 0; suit < kNumSuits; ++suit) {
    // Four cards of a suit leave nine in the deck, and opponents may hold some of them, so the
    // threshold lies below nine.
    if (bySuit[suit] >= kFlushDrawOuts) {
      SysMessage("   Only the %swill help %s!\n", kSuitNames[suit], PlayerName(player));
      SysMessage("   %s has a flush draw (%d outs).\n", PlayerName(player), bySuit[suit]);
    }
  }
  for (int face = 0; face < kNumFaces; ++face) {
    if (byFace[face] >= 2) {
      SysMessage("   %s pairs or fills a straight with a %c (%d outs).\n", PlayerName(player), kFaceNames[face],
                 byFace[face]);
    }
  }
}
