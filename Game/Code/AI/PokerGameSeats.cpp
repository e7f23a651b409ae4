// The table's membership (seats, observers, the players just out and the newcomers) and
// its board (community cards, the cards the presentation revealed, known cards).
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "System/Core/SysAssert.h"

namespace {

// GetCommunityCards and GetOrderedCommunityCards write a null after the last card, so a caller's
// array needs seven entries to take a full board of six.
const int kMaxReadableCommunityCards = 6;

bool IsSeat(int seat) { return seat >= 0 && seat < CPokerGame::kMaxSeats; }

}  // namespace

CPokerPlayer* CPokerGame::GetPlayer(int seat) const {
  if (!IsSeat(seat)) {
    SysMessage("\n\n--- ERROR in CPokerGame::GetPlayer - INVALID playerIndex (%d) ----------\n\n", seat);
    return nullptr;
  }
  return m_PlayerList[seat];
}

// Changes the table's slot alone; the player's own game pointer and seat index are up to the
// caller. A null player empties the seat.
void CPokerGame::SetPlayer(int seat, CPokerPlayer* player) {
  if (!IsSeat(seat)) {
    SysMessage("++++++EXTREME WARNING! CPokerGame::SetPlayer - Trying to set player out of index range!\n");
    return;
  }
  gSetReplicated(*this, m_PlayerList[seat], player, GROUP_SEATS);
}

CPokerPlayer* CPokerGame::GetAnyValidPlayer() const {
  for (CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr) {
      return player;
    }
  }
  return nullptr;
}

// Recounts from the seats instead of trusting m_NumPlayersActiveInGame. Three seated players in
// the game with 500, 0 and 200 in cash count as 2.
int CPokerGame::FigureNumPlayersInGame() const {
  int n = 0;
  for (const CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr && player->GetCash() > 0 && player->IsInGame()) {
      ++n;
    }
  }
  return n;
}

// Seats a player with fresh cash figures, all taken from m_InitialStartingCash, whereas
// AddExistingPlayer leaves his cash alone. Bad arguments are caught by the asserts, not by the
// return value.
bool CPokerGame::AddNewPlayer(CPokerPlayer* player, int seat) {
  SysAssert(player != nullptr, "CPokerGame::AddNewPlayer - no player");
  SysAssert(IsSeat(seat), "CPokerGame::AddNewPlayer - illegal seat %d", seat);
  SysAssert(FigureNumPlayersInGame() < kMaxSeats, "CPokerGame::AddNewPlayer - the table is full");
  SetPlayer(seat, player);
  player->SetGame(this);
  player->SetPlayerGameIndex(seat);
  player->ClearPlayer();
  player->InitCurrentHand();
  player->SetInitialCash(m_InitialStartingCash);
  player->SetStartingHandCash(m_InitialStartingCash);
  player->InitCash(m_InitialStartingCash);
  player->ClearIsOut();
  player->SetIsFolded(true);
  if (m_bAIGame != 0) {
    player->SetAI(true);
  }
  player->SetupAI(nullptr);
  AppendNewTournPlayer(player);
  SetNumPlayersActiveInGame(m_NumPlayersActiveInGame + 1);
  if (CountsSeatsInPlay()) {
    // The table total grows by one stake: 4000 becomes 5000 when the starting cash is 1000.
    // RemovePlayerFromGame lowers it under the same condition.
    gSetReplicated(*this, m_InitialCashOnTable, m_InitialCashOnTable + m_InitialStartingCash, GROUP_RULES);
  }
  return true;
}

bool CPokerGame::AddExistingPlayer(CPokerPlayer* player, int seat) {
  SysAssert(IsSeat(seat), "CPokerGame::AddExistingPlayer - illegal seat %d", seat);
  // The table grows to cover the seat: seat 7 at a table of 6 raises the maximum to 8.
  if (seat >= m_MaximumPlayers) {
    SetMaximumPlayers(seat + 1);
  }
  SetPlayer(seat, player);
  // A null player is a valid request to empty the seat, so it succeeds here before anything is
  // dereferenced.
  if (player == nullptr) {
    return true;
  }
  player->SetGame(this);
  player->SetPlayerGameIndex(seat);
  if (m_GameState < GS_WONGAME) {
    AppendNewTournPlayer(player);
    SetNumPlayersActiveInGame(m_NumPlayersActiveInGame + 1);
  }
  return true;
}

// An illegal seat and an empty one both return false. The player object is not deleted, and the
// local pointer is still needed after the seat is cleared to find him in the lists below.
bool CPokerGame::RemovePlayerFromGame(int seat) {
  CPokerPlayer* player = GetPlayer(seat);
  if (player == nullptr) {
    return false;
  }
  player->SetGame(nullptr);
  SetPlayer(seat, nullptr);
  player->DiscardHand();
  if (m_GameState == GS_NONE || m_GameState == GS_INACTIVE) {
    return true;
  }
  // Kept by seat, not by player, and added up: if players who had 50 and 30 in the hand leave the
  // same seat, it holds 80, unless it is reset in between.
  m_DepartedCashInHand[seat] += player->m_CashInCurrentHand;
  if (CountsSeatsInPlay()) {
    // What leaves the total is the cash he holds now, not his starting stake: 6000 less a player
    // with 1500 leaves 4500.
    gSetReplicated(*this, m_InitialCashOnTable, m_InitialCashOnTable - player->GetCash(), GROUP_RULES);
  }

  // References to the seat or the player are dropped from here on; otherwise the next player in
  // this seat would inherit the last raise or the opening bet.
  if (m_LastRaisePlayerIndex == seat) {
    SetLastRaisePlayer(-1);
  }
  if (m_OpeningBetPlayerIndex == seat) {
    SetOpeningBetPlayer(-1);
  }
  if (m_LastPlayerUpIndex == seat) {
    m_LastPlayerUpIndex = -1;
    MarkUpdated(GROUP_BETTING);
  }
  if (m_pLastPlayerFolded == player) {
    SetLastPlayerFolded(nullptr);
  }
  if (RemoveFromList(m_pJustOutPlayer, m_NumJustOutPlayers, player)) {
    MarkUpdated(GROUP_JUST_OUT);
  }
  if (RemoveFromList(m_pNewTournPlayers, m_NumNewTournPlayers, player)) {
    MarkUpdated(GROUP_NEW_TOURN_PLAYERS);
  }
  if (player->IsInGame()) {
    SetNumPlayersActiveInGame(m_NumPlayersActiveInGame - 1);
  }

  // The seat is already empty, so the leaver is not counted. Players left without cash do not
  // count either, so this can be zero with seats still taken.
  if (FigureNumPlayersInGame() == 0) {
    if (m_TournamentMode != TOURNAMENT_MULTI_TABLE) {
      // Pending and current state get the same value, so no change is left waiting. The fields are
      // written directly, and one mark covers all three.
      m_PendingGameState = GS_INACTIVE;
      m_GameState = GS_INACTIVE;
      m_SubState = 0;
      MarkUpdated(GROUP_STATE);
    } else {
      // A dispersion request that is already set keeps its value.
      if (m_NeedDispersion == 0) {
        SetNeedPlayerDispersion(2);
      }
      SetPendingGameState(GS_GAME_OVER);
      ForceGameState(GS_GAME_OVER);
    }
  }
  return true;
}

// Fills the gap with the last entry, so order is not kept: removing B from A, B, C, D leaves A, D,
// C. The result tells the caller whether to mark the group.
bool CPokerGame::RemoveFromList(CPokerPlayer** list, int& count, const CPokerPlayer* player) {
  for (int i = 0; i < count && i < kMaxSeats; ++i) {
    if (list[i] == player) {
      list[i] = list[count - 1];
      list[count - 1] = nullptr;
      --count;
      return true;
    }
  }
  return false;
}

// When the list is full the player is left out silently, though callers still count him as active.
void CPokerGame::AppendNewTournPlayer(CPokerPlayer* player) {
  if (m_NumNewTournPlayers < kMaxSeats) {
    m_pNewTournPlayers[m_NumNewTournPlayers++] = player;
    MarkUpdated(GROUP_NEW_TOURN_PLAYERS);
  }
}

void CPokerGame::SetJustOutPlayer(int i, CPokerPlayer* player) {
  if (IsSeat(i)) {
    gSetReplicated(*this, m_pJustOutPlayer[i], player, GROUP_JUST_OUT);
  }
}

void CPokerGame::SetNumJustOutPlayers(int n) { gSetReplicated(*this, m_NumJustOutPlayers, n, GROUP_JUST_OUT); }

void CPokerGame::AddObserver(CPokerPlayer* player) {
  for (int i = 0; i < m_NumObservers; ++i) {
    if (m_ObserverList[i] == player) {
      return;
    }
  }
  SysAssert(m_NumObservers < kMaxObservers, "ADDED TOO MANY OBSERVERS!\n");
  m_ObserverList[m_NumObservers++] = player;
  MarkUpdated(GROUP_OBSERVERS);
}

void CPokerGame::RemoveObserver(CPokerPlayer* player) {
  for (int i = 0; i < m_NumObservers; ++i) {
    if (m_ObserverList[i] == player) {
      m_ObserverList[i] = m_ObserverList[m_NumObservers - 1];
      m_ObserverList[m_NumObservers - 1] = nullptr;
      --m_NumObservers;
      MarkUpdated(GROUP_OBSERVERS);
      return;
    }
  }
}

CPokerPlayer* CPokerGame::GetObserver(int i) const {
  return (i >= 0 && i < m_NumObservers) ? m_ObserverList[i] : nullptr;
}

void CPokerGame::ClearCommunityCards() {
  m_NumCommunityCards = 0;
  MarkUpdated(GROUP_COMMUNITY);
  for (int i = 0; i < kMaxCommunityCards; ++i) {
    m_CommunityCards[i] = nullptr;
    m_OrderedCommunityCardsHigh[i] = nullptr;
    m_OrderedCommunityCardsLow[i] = nullptr;
    m_DisplayedCommunityCards[i] = nullptr;
  }
  m_DisplayedCommunityCardsIndex = 0;
  m_CommCardsFlushSuit = 0;
  m_CommCardsMaxMatchingSuit = 0;
  m_CommCardsMaxInOrder = 0;
  ClearKnownCards();
}

void CPokerGame::SetNumCommunityCards(int n) { gSetReplicated(*this, m_NumCommunityCards, n, GROUP_COMMUNITY); }

// On an empty board this returns false and leaves the output untouched, while
// GetOrderedCommunityCards still writes a terminating null.
bool CPokerGame::GetCommunityCards(CCard** out) const {
  SysAssert(m_NumCommunityCards <= kMaxReadableCommunityCards, "CPokerGame::GetCommunityCards - %d community cards",
            m_NumCommunityCards);
  if (m_NumCommunityCards <= 0) {
    return false;
  }
  for (int i = 0; i < m_NumCommunityCards; ++i) {
    out[i] = m_CommunityCards[i];
  }
  out[m_NumCommunityCards] = nullptr;
  return true;
}

bool CPokerGame::GetOrderedCommunityCards(CCard** out, bool low) const {
  SysAssert(m_NumCommunityCards <= kMaxReadableCommunityCards,
            "CPokerGame::GetOrderedCommunityCards - %d community cards", m_NumCommunityCards);
  if (m_NumCommunityCards <= 0) {
    out[0] = nullptr;
    return false;
  }
  CCard* const* ordered = low ? m_OrderedCommunityCardsLow : m_OrderedCommunityCardsHigh;
  for (int i = 0; i < m_NumCommunityCards; ++i) {
    out[i] = ordered[i];
  }
  out[m_NumCommunityCards] = nullptr;
  return true;
}

CCard* CPokerGame::GetCommunityCard(int i) const {
  if (i < 0 || i >= kMaxCommunityCards) {
    SysMessage("\n Trying to get illegal Comm Card(%d)\n\n", i);
    return nullptr;
  }
  return i < m_NumCommunityCards ? m_CommunityCards[i] : nullptr;
}

// Clamps the request to the cards on the board: asking for 5 with 3 dealt shows 3. No group is
// marked, and WriteCommunity does not send these fields.
void CPokerGame::UpdateDisplayedCommunityCards(int n) {
  if (n > m_NumCommunityCards) {
    SysMessage("\n ERROR - Trying to get update illegal Comm Card(%d-%d)\n\n", n, m_NumCommunityCards);
    n = m_NumCommunityCards;
  }
  if (n < 0) {
    n = 0;
  }
  for (int i = 0; i < n; ++i) {
    m_DisplayedCommunityCards[i] = m_CommunityCards[i];
  }
  m_DisplayedCommunityCardsIndex = n;
}

void CPokerGame::ClearKnownCards() {
  m_NumKnownCards = 0;
  for (int i = 0; i < kMaxKnownCards; ++i) {
    m_KnownCards[i] = nullptr;
    m_OrderedKnownCards[i] = nullptr;
  }
  MarkUpdated(GROUP_KNOWN);
}
