// The betting of one table: turns, counts, amounts, round control, first to act, the
// valid-choice mask, the pending raise and the application of a final decision.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "System/Core/SysAssert.h"

namespace {

// These helpers accept an empty seat, which lets the loops below run over m_PlayerList without a
// separate null test.
bool InGame(const CPokerPlayer* p) { return p != nullptr && p->IsInGame(); }
bool InHand(const CPokerPlayer* p) { return p != nullptr && p->IsInHand(); }
// Seat fields can hold -1 for nobody, so they are tested with this before they index m_PlayerList.
bool IsSeat(int seat) { return seat >= 0 && seat < CPokerGame::kMaxSeats; }

}  // namespace

// --- Seats and turns -------------------------------------------------------------------

CPokerPlayer* CPokerGame::PlayerToLeft(int seat) const {
  // Only values below -1 stand for the player who is up. -1 itself is a valid start: the first
  // step turns it into seat 0.
  if (seat < -1) {
    seat = m_WhoIsUp;
  }
  int s = seat;
  // The starting seat is not excluded. When its player is the only one in the hand, the lap comes
  // back to him, so callers that walk round the table need their own stop condition.
  for (int step = 0; step < 20; ++step) {
    s = (s + 1) % kMaxSeats;
    // The remainder of a negative number is negative or zero in C++, so a start still below -1 is
    // brought to seat 0 here.
    if (s < 0) {
      s = 0;
    }
    if (InHand(m_PlayerList[s])) {
      return m_PlayerList[s];
    }
  }
  SysMessage("\n ++++ WARNING  Endless Loop in PlayerToLEFT\n\n ++++");
  return IsSeat(seat) ? m_PlayerList[seat] : nullptr;
}

// A null player becomes -1, which makes the search begin at seat 0 and not at the player who is
// up.
CPokerPlayer* CPokerGame::PlayerToLeft(const CPokerPlayer* player) const {
  return PlayerToLeft(player != nullptr ? player->m_PlayerIndex : -1);
}

// Unlike PlayerToLeft, every negative seat, -1 included, means the player who is up. If nobody is
// in the hand, the occupant of seat 0 is returned, who may be null.
CPokerPlayer* CPokerGame::PlayerToRight(int seat) const {
  if (seat < 0) {
    seat = m_WhoIsUp;
  }
  int s = seat;
  for (int step = 0; step < 40; ++step) {
    s = s <= 0 ? kMaxSeats - 1 : s - 1;
    if (InHand(m_PlayerList[s])) {
      return m_PlayerList[s];
    }
  }
  SysMessage("\nEndless Loop in PlayerToRight\n");
  return m_PlayerList[0];
}

// Null comes back both for an index out of range, which is logged, and for an empty seat, which is
// not, so callers have to test the result.
CPokerPlayer* CPokerGame::GetWhoIsUp() const {
  if (!IsSeat(m_WhoIsUp)) {
    SysMessage("\n\n--- ERROR in CPokerGame::GetWhoIsUp - INVALID m_WhoIsUp (%d) ----------\n\n", m_WhoIsUp);
    return nullptr;
  }
  return m_PlayerList[m_WhoIsUp];
}

CPokerPlayer* CPokerGame::GetWhoIsDisplayed() const {
  return GetPlayer(m_WhoIsDisplayed < 0 ? 0 : m_WhoIsDisplayed);
}

// Stores the turn and, depending on mode, announces it: 2 does so every time, 1 only if the seat
// changed, and other values stay quiet. The tick counts are cleared in every mode as long as the
// seat is occupied.
void CPokerGame::SetWhoIsUp(int seat, int mode) {
  const bool changed = gSetReplicated(*this, m_WhoIsUp, seat, GROUP_BETTING);
  CPokerPlayer* player = IsSeat(seat) ? m_PlayerList[seat] : nullptr;
  if (player == nullptr) {
    return;
  }
  // Only a warning: the turn is still given to this seat.
  if (!InHand(player) && mNumActivePlayersInCurrentHand > 1) {
    SysMessage("\n ++++ WARNING - SetWhoIsUp(%d): %s is not in the hand\n\n", seat, player->m_Name);
  }
  player->ClearTickCounts();
  if (mode == 2 || (mode == 1 && changed)) {
    player->SetIsUp();
    AddExternalEvent(NS_NEW_UP_PLAYER, static_cast<u32>(seat), 0, false);
  }
}

// Uses the same modes as SetWhoIsUp. Announcing also starts the decision timer, so a quiet call
// leaves the timer alone.
void CPokerGame::SetWhoIsDisplayed(int seat, int mode) {
  const bool changed = gSetReplicated(*this, m_WhoIsDisplayed, seat, GROUP_BETTING);
  if (IsSeat(seat) && (mode == 2 || (mode == 1 && changed))) {
    AddExternalEvent(NS_NEW_DISPLAYED_PLAYER, static_cast<u32>(seat), 0, false);
    StartNetDecisionTimer();
  }
}

// Announces the current turn again for a human who has not decided. A pre-move counts as a
// decision here, so it is not disturbed.
void CPokerGame::RepeatUndecidedTurn() {
  if (m_GameState != GS_BETTING || m_bAllBettingDone != 0 || !IsSeat(m_WhoIsUp)) {
    return;
  }
  const CPokerPlayer* up = m_PlayerList[m_WhoIsUp];
  if (up == nullptr || up->IsAI() || !InHand(up) || up->m_IsDecided != DECISION_NOT_MADE) {
    return;
  }
  // Mode 2 is needed because the seat stays the same; mode 1 would send no event and start no
  // timer.
  SetWhoIsUp(m_WhoIsUp, 2);
  SetWhoIsDisplayed(m_WhoIsUp, 2);
}

// --- Counts and positions ------------------------------------------------------------

int CPokerGame::FigureNumActivePlayersInCurrentHand() {
  // One pass over the seats refreshes all four counts. All-in players are still in the hand, so
  // five in the hand with two all in leaves three who can bet. Code that reads these counts after
  // a player's state has changed has to call this first.
  int inHand = 0;
  int allIn = 0;
  int humans = 0;
  for (const CPokerPlayer* p : m_PlayerList) {
    if (!InHand(p)) {
      continue;
    }
    ++inHand;
    allIn += p->m_bAllIn ? 1 : 0;
    humans += p->m_bIsAI ? 0 : 1;
  }
  SetNumActivePlayersInCurrentHand(inHand);
  SetNumPlayersAllIn(allIn);
  gSetReplicated(*this, mNumActiveNonAllInPlayers, inHand - allIn, GROUP_BETTING);
  SetNumActiveHumansInCurrentHand(humans);
  return inHand;
}

// Numbers the players who can still bet downwards from the first to act: with four of them the
// order is 4, 3, 2, 1, so the last to act holds 1. All-in players get -1. The numbering starts
// from mNumActiveNonAllInPlayers, which must be current.
void CPokerGame::SetPlayerBettingPositions() {
  const CPokerPlayer* first = IsSeat(m_FirstToBetPlayerIndex) ? m_PlayerList[m_FirstToBetPlayerIndex] : nullptr;
  // The marker moves only if its player has left the game. One who is merely out of the hand can
  // keep it, since the loop below uses the seat as a starting point and skips him.
  if (!InGame(first)) {
    const CPokerPlayer* left = PlayerToLeft(m_FirstToBetPlayerIndex < 0 ? -1 : m_FirstToBetPlayerIndex);
    if (left != nullptr) {
      gSetReplicated(*this, m_FirstToBetPlayerIndex, left->m_PlayerIndex, GROUP_BETTING);
    }
  }
  const int start = IsSeat(m_FirstToBetPlayerIndex) ? m_FirstToBetPlayerIndex : 0;
  int count = mNumActiveNonAllInPlayers;
  for (int k = 0; k < kMaxSeats; ++k) {
    CPokerPlayer* p = m_PlayerList[(start + k) % kMaxSeats];
    if (!InHand(p)) {
      continue;
    }
    if (p->m_bAllIn) {
      p->SetPlayerBettingPositionIndex(-1);
    } else {
      p->SetPlayerBettingPositionIndex(count--);
    }
  }
  // A remainder means the stored count and the seats disagree, as when the counts were not
  // refreshed beforehand.
  if (count != 0) {
    SysMessage("WARNING - invalid positionCount(%d)\n", count);
  }
}

// --- Amounts ---------------------------------------------------------------------------

int CPokerGame::PlayerToStayIn(CPokerPlayer* player) const {
  // A null player stands for the one who is up. The result is what he must add to match m_Bet,
  // capped by his cash: with a bet of 100, 40 already in and 50 left, he owes 60 but gets 50. A
  // result equal to his cash therefore means that calling takes everything.
  if (player == nullptr) {
    player = GetWhoIsUp();
  }
  if (player == nullptr) {
    return 0;
  }
  int owe = player->m_TotalBetThisRound > 0 ? m_Bet - player->m_TotalBetThisRound : m_Bet;
  if (owe < 0) {
    owe = 0;
  }
  return owe > player->GetCash() ? player->GetCash() : owe;
}

int CPokerGame::GetCurrentBetting() const { return m_CurrentRaise + PlayerToStayIn(nullptr); }

// Rounds after the first allow one raise more: with a maximum of 3, the cap is reached at 3 in
// round 0 and at 4 later.
bool CPokerGame::ReachedMaxRaisesPerRound() const {
  return m_BettingRound == 0 ? m_NumRaisesThisRound >= m_MaxRaisesPerRound
                             : m_NumRaisesThisRound >= m_MaxRaisesPerRound + 1;
}

// A pot of 300 with 100 to call gives 3.0. When nothing is owed, -1 is returned, which also avoids
// dividing by zero.
float CPokerGame::FigureBettingPlayerPotOdds() const {
  const int owe = PlayerToStayIn(nullptr);
  if (owe == 0) {
    return -1.0f;
  }
  return static_cast<float>(GetPot(0)) / static_cast<float>(owe);
}

// True when a raise by the player who is up could win nothing more. Stakes are compared as cash
// plus what is already in the hand. With 500 for him and 300 for the largest all-in, another
// player with 250 leaves it true, while one with 350 makes it false, because those chips could
// still be contested.
bool CPokerGame::EverybodyAllInButBettingPlayer() const {
  const CPokerPlayer* up = GetWhoIsUp();
  if (up == nullptr) {
    return false;
  }
  bool anyAllIn = false;
  int most = 0;
  for (const CPokerPlayer* p : m_PlayerList) {
    if (p != up && InHand(p) && p->m_bAllIn) {
      anyAllIn = true;
      most = p->m_CashInCurrentHand > most ? p->m_CashInCurrentHand : most;
    }
  }
  const int total = up->GetCash() + up->m_CashInCurrentHand;
  if (!anyAllIn || total <= most) {
    return false;
  }
  for (const CPokerPlayer* p : m_PlayerList) {
    if (p != up && InHand(p) && !p->m_bAllIn) {
      const int other = p->GetCash() + p->m_CashInCurrentHand;
      if (other >= total || other > most) {
        return false;
      }
    }
  }
  return true;
}

// Compares with the first player of the showdown list, so without a list the answer is false. An
// equal hand counts as best.
bool CPokerGame::PlayerHasBestHand(int seat) {
  CPokerPlayer* p = IsSeat(seat) ? m_PlayerList[seat] : nullptr;
  CPokerPlayer* best = m_NumShowdownPlayers > 0 ? GetShowdownPlayer(0) : nullptr;
  if (!InHand(p) || best == nullptr) {
    return false;
  }
  CHand* hand = p->GetCurrentHand();
  return hand->IsBestOrEqualHand(hand->m_Score, best->GetHandScore());
}

int CPokerGame::OkayForHumanHint() const {
  if (IsKeyPlayerCurrentlyBetting() == 0) {
    return 0;
  }
  return m_AllowHint == HINT_MODE_OKAY ? 1 : 0;
}

// --- Round control ---------------------------------------------------------------------

void CPokerGame::StartNewBettingRound() {
  // The round number must advance first, since ResetCurrentRaise and SetMaximumBet both choose
  // their amounts by it. When it becomes 0 the hand is in its first round, and the clearing of
  // bets in EndCurrentBettingRound is skipped.
  SetBettingRound(m_BettingRound + 1);
  SetNumPlayersBetThisRound(0);
  if (m_BettingRound == 0) {
    ClearAllBettingDone();
  } else {
    EndCurrentBettingRound();
  }
  ResetCurrentRaise();
  SetMaximumBet();
  // -1 means nobody holds the marker at which SetNextPlayerUp ends the round.
  SetLastRaisePlayer(-1);
  for (CPokerPlayer* p : m_PlayerList) {
    if (p != nullptr) {
      p->InitPlayerForNewBettingRound();
    }
  }
  ClearRaiseCount();
}

// Clears each player's bet and round total along with the table's amounts. Pre-moves go too, folds
// included, because they were chosen for the round that is ending.
void CPokerGame::EndCurrentBettingRound() {
  for (CPokerPlayer* p : m_PlayerList) {
    if (p != nullptr) {
      p->PlaceBet(0, false);
      p->SetCashInCurrentRound(0);
      p->ClearIsUp();
    }
  }
  ClearLastBet();
  ClearRaise();
  ResetCurrentRaise();
  ClearAllBettingDone();
  InvalidatePreMoves(true);
  ClearQuickPlay("End of betting round", 0);
}

// Picks the opening raise from the first amount that is set: the limit, the blind, then twice the
// ante. With a limit of 10 that rises in round 2, rounds 0 and 1 give 10 and later rounds 20.
void CPokerGame::ResetCurrentRaise() {
  int raise = m_MinLimit;
  if (raise != 0) {
    if (m_BettingRound >= m_BettingRoundWhenLimitsRaise) {
      raise *= 2;
    }
  } else if (m_Blind != 0) {
    raise = m_Blind;
  } else if (m_Ante != 0) {
    raise = 2 * m_Ante;
  } else {
    SysMessage("\n----------  ERROR - What is the m_CurrentRaise???\n\n");
    raise = 10;
  }
  gSetReplicated(*this, m_CurrentRaise, raise, GROUP_BETTING);
}

void CPokerGame::SetMaximumBet() {
  // The tournament's whole cash serves as the cap where no limit type lowers it.
  int most = m_TournTotalCash;
  if (m_LimitType == BETLIMIT_POT_LIMIT) {
    most = GetPot(0) < 5 ? 5 : GetPot(0);
  } else if (m_LimitType == BETLIMIT_MIN_LIMIT) {
    most = m_BettingRound >= m_BettingRoundWhenLimitsRaise ? 2 * m_MinLimit : m_MinLimit;
    // Here the minimum equals the maximum, so a bet has just one size. IncCurrentRaise uses the
    // minimum as its step.
    SetMinimumBet(most);
  }
  gSetReplicated(*this, m_MaximumBet, most, GROUP_BETTING);
}

// Chooses the seat by variant and round, moves on from an all-in player, sets everyone's relative
// position and finally hands over the turn. The order matters, because positions and turn both
// start from the final m_FirstToBetPlayerIndex.
void CPokerGame::DetermineFirstToBet() {
  const bool bigBlindSeated = IsSeat(m_BigBlindPlayerIndex) && m_PlayerList[m_BigBlindPlayerIndex] != nullptr;
  CPokerPlayer* first = nullptr;
  if (gIsBlindOrderGame(m_GameType) || gIsDrawGame(m_GameType)) {
    const bool openerSeated = IsSeat(m_OpeningBetPlayerIndex) && m_PlayerList[m_OpeningBetPlayerIndex] != nullptr;
    if (m_BettingRound == 0 && bigBlindSeated) {
      first = PlayerToLeft(m_BigBlindPlayerIndex);
    } else if (m_GameType == PG_JACKSORBETTER_DRAW && m_BettingRound == 1 && openerSeated) {
      // One step right and one step left lands on the opener if he is still in the hand, and
      // otherwise on the next player in the hand after him.
      first = PlayerToLeft(PlayerToRight(m_OpeningBetPlayerIndex));
    } else {
      first = PlayerToLeft(m_ButtonPlayerIndex);
    }
  } else if (gIsStudGame(m_GameType)) {
    if (m_BettingRound == 0) {
      CPokerPlayer* bringIn = DetermineWorstHandShowing();
      if (bringIn != nullptr) {
        // The lowest card showing pays the forced bet, which is already his action, so betting
        // starts with the player to his left.
        bringIn->PlaceInitialBet(m_ForcedBet, PD_FORCEDBET);
        first = PlayerToLeft(bringIn);
      }
    } else {
      first = DetermineBestHandShowing();
    }
  } else {
    SysWarning("Unsupport GameType in DetermineFirstToBet");
  }
  if (first != nullptr) {
    gSetReplicated(*this, m_FirstToBetPlayerIndex, first->m_PlayerIndex, GROUP_BETTING);
  }

  CPokerPlayer* p = IsSeat(m_FirstToBetPlayerIndex) ? m_PlayerList[m_FirstToBetPlayerIndex] : nullptr;
  if (p != nullptr && p->m_bAllIn) {
    // The walk ends when it returns to the marked seat; if everybody is all in, the marker stays
    // where it was.
    for (CPokerPlayer* next = PlayerToLeft(p); next != nullptr && next->m_PlayerIndex != m_FirstToBetPlayerIndex;
         next = PlayerToLeft(next)) {
      if (!next->m_bAllIn) {
        gSetReplicated(*this, m_FirstToBetPlayerIndex, next->m_PlayerIndex, GROUP_BETTING);
        break;
      }
    }
  }

  const int start = IsSeat(m_FirstToBetPlayerIndex) ? m_FirstToBetPlayerIndex : 0;
  // Positions are fractions of the table in betting order. If four are in the hand and nobody else
  // is in the game, they are 0.25, 0.5, 0.75 and 1. The guard keeps an empty hand from dividing by
  // zero.
  const float step = mNumActivePlayersInCurrentHand > 0 ? 1.0f / mNumActivePlayersInCurrentHand : 1.0f;
  int k = 1;
  for (int i = 0; i < kMaxSeats; ++i) {
    CPokerPlayer* seated = m_PlayerList[(start + i) % kMaxSeats];
    if (InGame(seated)) {
      seated->SetPosition(k++ * step);
    }
  }
  // Mode 2 announces the turn even when the same seat was up last.
  SetWhoIsUp(m_FirstToBetPlayerIndex, 2);
  SetWhoIsDisplayed(m_FirstToBetPlayerIndex, 2);
}

// Finds the player who must bring in the betting: the lowest card showing, or the highest in razz,
// with the suit deciding between equal faces. Index 2 is the third card, the first one stud deals
// face up.
CPokerPlayer* CPokerGame::DetermineWorstHandShowing() const {
  const bool razz = m_HighLowGameType == 2;
  int bestFace = razz ? 1 : 15;
  int bestSuit = razz ? 0 : 4;
  CPokerPlayer* worst = nullptr;
  for (CPokerPlayer* p : m_PlayerList) {
    if (!InHand(p)) {
      continue;
    }
    const CCard* card = (razz ? p->m_LowHand : p->m_HighHand).GetCard(2);
    if (card == nullptr) {
      continue;
    }
    const bool beats = razz ? (card->m_Face > bestFace || (card->m_Face == bestFace && card->m_Suit > bestSuit))
                            : (card->m_Face < bestFace || (card->m_Face == bestFace && card->m_Suit < bestSuit));
    if (beats) {
      bestFace = card->m_Face;
      bestSuit = card->m_Suit;
      worst = p;
    }
  }
  return worst != nullptr ? worst : m_PlayerList[0];
}

// Scores only what the table can see. The hole cards are skipped, and the end at six cards leaves
// out the seventh, which stud deals face down. With two hole cards, indexes 2 to 5 are scored.
CPokerPlayer* CPokerGame::DetermineBestHandShowing() const {
  CCard* board[kMaxCommunityCards + 1] = {};
  GetCommunityCards(board);
  CPokerPlayer* best = nullptr;
  int bestScore = 0;
  for (CPokerPlayer* p : m_PlayerList) {
    if (!InHand(p)) {
      continue;
    }
    CHand* hand = p->GetCurrentHand();
    if (best == nullptr) {
      // The starting score is the worst possible for the kind of hand: high for lowball, where low
      // wins, and 0 otherwise.
      bestScore = hand->m_bLowBallHand ? 0xFFFFFF : 0;
    }
    CCard* shown[CHand::kMaxScoredCards + 1];
    int n = 0;
    const int end = hand->m_CardCount < 6 ? hand->m_CardCount : 6;
    for (int i = m_NumInitialHoleCards; i < end; ++i) {
      shown[n++] = hand->GetCard(i);
    }
    shown[n] = nullptr;
    const int score = hand->ScoreAnyHand(shown, n, board, bestScore);
    if (best == nullptr || hand->IsBestHand(score, bestScore)) {
      best = p;
      bestScore = score;
    }
  }
  return best != nullptr ? best : m_PlayerList[0];
}

// Passes the turn to the next player who can act. Null tells the caller that nobody is left to act
// in this round.
CPokerPlayer* CPokerGame::SetNextPlayerUp() {
  gSetReplicated(*this, m_LastPlayerUpIndex, m_WhoIsUp, GROUP_BETTING);
  CPokerPlayer* p = PlayerToLeft(m_WhoIsUp);
  if (p == nullptr) {
    return nullptr;
  }
  // Bounded: when everybody is all in and nobody holds the round's marker.
  for (int step = 0; p->m_bAllIn && p->m_PlayerIndex != m_LastRaisePlayerIndex; ++step) {
    if (step == kMaxSeats) {
      return nullptr;
    }
    p = PlayerToLeft(p);
  }
  if (p->m_PlayerIndex == m_LastRaisePlayerIndex) {
    return nullptr;
  }
  // The only player with chips has no one to bet against, so without a debt his turn is skipped.
  // If he owes something, he still gets it, to call or fold.
  if (mNumActiveNonAllInPlayers == 1 && PlayerToStayIn(p) == 0) {
    return nullptr;
  }
  SetWhoIsUp(p->m_PlayerIndex, 1);
  return p;
}

// A pre-selected fold holds whatever the amount, so callers can let folds stand; other pre-moves
// depend on the bet they were made against.
void CPokerGame::InvalidatePreMoves(bool includingFolds) {
  for (CPokerPlayer* p : m_PlayerList) {
    if (p != nullptr && p->m_IsDecided == DECISION_PREMOVE_MADE && (includingFolds || p->m_Decision != PD_FOLD)) {
      p->MakeReadyForDeciding();
    }
  }
}

// The bits are 0x01 fold, 0x02 check, 0x04 call, 0x08 bet and 0x10 all in. In no limit, a player
// owing 20 with 500 in cash gets 0x1F & 0x1D = 0x1D: everything but check. Without a player up,
// only fold remains.
int CPokerGame::DetermineValidBettingChoices() const {
  CPokerPlayer* p = GetWhoIsUp();
  if (p == nullptr) {
    return 0x01;
  }
  int mask = m_LimitType == BETLIMIT_NO_LIMIT ? 0x1F : 0x0F;
  const bool capReached = ReachedMaxRaisesPerRound();
  if (capReached) {
    mask &= 0x17;
  }
  const int owe = PlayerToStayIn(p);
  const bool cantOpen = p->PlayerCantOpen();
  if ((owe == 0 || cantOpen || gIsGutsGame(m_GameType)) && m_GameType != PG_INDIAN) {
    // Check (stay), bet and all in; the Guts games keep their fold (drop), and a player
    // who may not open is not offered a bet.
    mask &= gIsGutsGame(m_GameType) ? 0x1B : 0x1A;
    if (cantOpen) {
      mask &= ~0x08;
    }
  } else {
    mask &= 0x1D;
    if (p->GetCash() > owe) {
      // Nobody could match a further bet, so only folding or calling makes sense.
      if (EverybodyAllInButBettingPlayer()) {
        mask = 0x05;
      }
    } else {
      // PlayerToStayIn never exceeds the cash, so this is the case where calling takes all of it:
      // with 60 against a bet of 100, the choice is fold or all in. Once raises are capped, it is
      // offered as a plain call.
      mask = capReached ? 0x05 : 0x11;
    }
  }
  int actions = 0;
  for (int bit = 0; bit < 5; ++bit) {
    actions += (mask >> bit) & 1;
  }
  if (actions < 2) {
    SysMessage("\n++++++ ONLY %d betting choices in DetermineValidBettingChoices (%d) +++++\n\n", actions, mask);
  }
  return mask;
}

void CPokerGame::IncCurrentRaise(eRaiseIncTypes type, int steps) {
  const CPokerPlayer* key = GetKeyPlayer();
  if (key == nullptr) {
    return;
  }
  const int step = steps * m_MinimumBet;
  // What the key player would have left after calling, and so the most he can raise. With 500 in
  // cash and 100 to call that is 400; a maximum bet of 200 lowers it to 200 except in no limit.
  const int headroom = key->GetCash() - key->ToStayIn();
  int most = m_LimitType == BETLIMIT_NO_LIMIT || m_MaximumBet > headroom ? headroom : m_MaximumBet;
  if (most < 0) {
    SysMessage("\n ++=WARNING maxPossibleRaise is %d in IncCurrentRaise()\n\n", most);
    most = 0;
  }
  int pending = m_KeyPlayerPendingRaiseAmt;
  switch (type) {
    case RAISE_INCREMENT:
      // The first increment jumps straight to the current raise and later ones add a step. With a
      // raise of 20 and steps of 10, the amount goes 0, 20, 30; decrements stop at 20.
      pending = pending < m_CurrentRaise ? m_CurrentRaise : pending + step;
      break;
    case RAISE_DECREMENT:
      pending = pending - step < m_CurrentRaise ? m_CurrentRaise : pending - step;
      break;
    case RAISE_ALL_IN:
      pending = most;
      break;
    case RAISE_CLEAR:
      pending = 0;
      break;
  }
  // The cap is applied last and wins over the lower bound: with only 15 left after calling, a
  // raise of 20 becomes 15.
  m_KeyPlayerPendingRaiseAmt = pending > most ? most : pending;
}

// --- Applying a decision ---------------------------------------------------------------

void CPokerGame::HandlePlayerFinalDecision(ePlayerDecision decision, int raiseAmount) {
  // Takes the decision of the player who is up. Bets and all-ins get their amount worked out here
  // first; the others go straight to FinalizeDecision with no raise.
  CPokerPlayer* p = GetWhoIsUp();
  if (p == nullptr) {
    return;
  }
  if (m_GameState != GS_BETTING) {
    SysMessage("\n  +++++===== EXTREME WARNING -- %s is BETTING while !GS_BETTING!!!!!\n\n", p->m_Name);
    return;
  }
  if (decision == PD_RAISE) {
    // A raise travels as PD_BET; PD_RAISE can only come from a peer.
    SysMessage("CPokerGame::HandlePlayerFinalDecision - PD_RAISE from %s refused.\n", p->m_Name);
    return;
  }
  const int cash = p->GetCash();
  int raise = 0;
  if (decision == PD_BET) {
    raise = raiseAmount < cash ? raiseAmount : cash;
  } else if (decision == PD_ALLIN) {
    const int owe = PlayerToStayIn(nullptr);
    // Going all in is split into the call and what lies above it: 500 in cash with 200 owed
    // becomes a bet of 300. If the debt takes all the cash, it is only a call.
    raise = owe < cash ? cash - owe : 0;
    decision = raise != 0 ? PD_BET : PD_CALL;
  } else {
    p->FinalizeDecision(decision, 0);
    return;
  }
  gSetReplicated(*this, m_CurrentRaise, raise, GROUP_BETTING);
  // A bet changes the price for the others, so their pre-moves lapse, except folds. The bettor is
  // left out because his own decision is about to be finalized.
  if (decision == PD_BET) {
    for (CPokerPlayer* other : m_PlayerList) {
      if (other != nullptr && other != p && other->m_IsDecided == DECISION_PREMOVE_MADE &&
          other->m_Decision != PD_FOLD) {
        other->MakeReadyForDeciding();
      }
    }
  }
  if (raise != 0) {
    if (m_BettingRound == 0) {
      p->SetNumPreFlopRaises(1);
      // The first bet of a Jacks-or-better hand opens it, whoever makes it.
      if (m_GameType == PG_JACKSORBETTER_DRAW && ProgressiveGameNoOpeners()) {
        // DetermineFirstToBet looks this player up in round 1 to decide where betting starts.
        SetOpeningBetPlayer(p->m_PlayerIndex);
      }
    }
    // An opening bet counts as well, so it uses up one of the raises that ReachedMaxRaisesPerRound
    // allows.
    gSetReplicated(*this, m_NumRaisesThisRound, m_NumRaisesThisRound + 1, GROUP_BETTING);
  }
  p->FinalizeDecision(decision, raise);
}
