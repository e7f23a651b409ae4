// The end of a hand: the side-pot layers, the showdown lists, sharing every layer among
// the best hands entitled to it (high and low halves in the split games), paying the
// winners, the Guts losers, the players who went out and the statistics.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerVariants.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "System/Core/SysAssert.h"

namespace {

// A low hand qualifies below this score: no pair and nothing above an eight.
const int kLowQualifier = 0x90000;

bool InGame(const CPokerPlayer* p) { return p != nullptr && p->IsInGame(); }
bool InHand(const CPokerPlayer* p) { return p != nullptr && p->IsInHand(); }

// The layer an all-in player caps; past the top layer for a player entitled to all.
int CapLayer(const CPot& pot, const CPokerPlayer* p) {
  // An all-in player is entitled to the layers up to and including the one that carries his index.
  // With layer 1 capped by seat 3 and layer 2 by seat 5, an all-in seat 3 gets 1, an all-in seat 5
  // gets 2, and a player who is not all-in gets kMaxLayers, so the test "cap >= 2" admits seat 5
  // and the others but not seat 3. Entry 0 is left out of the search.
  if (p->m_bAllIn) {
    for (int i = 1; i < pot.m_SidePotIndex; ++i) {
      if (pot.m_SidePotPlayerIndex[i] == p->m_PlayerIndex) {
        return i;
      }
    }
  }
  return CPot::kMaxLayers;
}

}  // namespace

// --- Showdown lists --------------------------------------------------------------------

CPokerPlayer* CPokerGame::GetShowdownPlayer(int i) const {
  // Reads the row chosen by m_CurrentShowdownType, so SetShowdownType decides which of the two
  // lists callers see. An index at or past m_NumShowdownPlayers is refused, so InitShowdownPlayers
  // has to set the count before the first read. Errors are logged and answered with null.
  if (m_CurrentShowdownType != 0 && m_CurrentShowdownType != 1) {
    SysMessage("\n ERROR - GetShowdownPlayer - Illegal m_CurrentShowdownType(%d)!\n\n", m_CurrentShowdownType);
    return nullptr;
  }
  if (i < 0 || i >= m_NumShowdownPlayers || i >= kMaxSeats) {
    SysMessage("\n ERROR - GetShowdownPlayer - Illegal index(%d) = 0x%X!\n\n", i, i);
    return nullptr;
  }
  return m_pShowdownPlayers[m_CurrentShowdownType][i];
}

void CPokerGame::SetShowdownPlayer(int i, CPokerPlayer* player) {
  // The index is checked against kMaxSeats and not against m_NumShowdownPlayers, because
  // BuildShowdownPlayerList clears the whole row through this method, entries past the count
  // included. An illegal index or type is ignored without a message.
  if ((m_CurrentShowdownType == 0 || m_CurrentShowdownType == 1) && i >= 0 && i < kMaxSeats) {
    gSetReplicated(*this, m_pShowdownPlayers[m_CurrentShowdownType][i], player, GROUP_SHOWDOWN);
  }
}

void CPokerGame::SetShowdownType(int type, bool high) {
  if (type != 0 && type != 1) {
    SysMessage("\n\n --- ERROR - illegal m_ShowdownType(%d)\n\n", type);
    // The type indexes a two-entry array below, so an illegal one is replaced by row 0 after the
    // message.
    type = 0;
  }
  gSetReplicated(*this, m_CurrentShowdownType, type, GROUP_SHOWDOWN);
  gSetReplicated(*this, m_ShowdownHandType[type], high ? 1 : 0, GROUP_SHOWDOWN);
}

void CPokerGame::InitShowdownPlayers(int n) {
  // One count serves both rows: in a split game the low list and the high list hold the same
  // players in a different order. The rows are then emptied, so this has to run before either list
  // is built.
  gSetReplicated(*this, m_NumShowdownPlayers, n, GROUP_SHOWDOWN);
  gSetReplicated(*this, m_ExtraShowdowns, 0, GROUP_SHOWDOWN);
  m_CurrentShowdownDisplay = 0;
  for (int type = 0; type < 2; ++type) {
    gSetReplicated(*this, m_ShowdownHandType[type], 0, GROUP_SHOWDOWN);
    for (CPokerPlayer*& entry : m_pShowdownPlayers[type]) {
      gSetReplicated(*this, entry, static_cast<CPokerPlayer*>(nullptr), GROUP_SHOWDOWN);
    }
  }
}

void CPokerGame::SetNumPlayersInAllInShowDown(int n) {
  if (n != mNumPlayersInAllInShowDown) {
    // A computation for another list of players has no one to give its figures to.
    m_AllInSimulation.Stop();
  }
  gSetReplicated(*this, mNumPlayersInAllInShowDown, n, GROUP_SHOWDOWN);
}

void CPokerGame::ClearAllInShowdownPlayers() {
  // The count goes to zero before the entries are emptied, and a change of count stops the running
  // simulation, so it is no longer at work when the players disappear from the list.
  SetNumPlayersInAllInShowDown(0);
  for (CPokerPlayer*& entry : m_pAllInShowdownPlayers) {
    gSetReplicated(*this, entry, static_cast<CPokerPlayer*>(nullptr), GROUP_SHOWDOWN);
  }
}

int CPokerGame::BuildAllInShowdownPlayerList() {
  int n = 0;
  for (CPokerPlayer* p : m_PlayerList) {
    if (InHand(p)) {
      gSetReplicated(*this, m_pAllInShowdownPlayers[n++], p, GROUP_SHOWDOWN);
    }
  }
  // The count is only returned, not stored, and entries past it keep their old contents. The
  // caller has to pass it on or clear the list first.
  return n;
}

int CPokerGame::BuildShowdownPlayerList(bool countShowdown) {
  // Empty the whole row first: a shorter list than last time would otherwise leave old players
  // behind its end.
  for (int i = 0; i < kMaxSeats; ++i) {
    SetShowdownPlayer(i, nullptr);
  }
  int n = 0;
  for (CPokerPlayer* p : m_PlayerList) {
    if (!InHand(p)) {
      continue;
    }
    // The score is that of the current hand, so SetAllPlayersCurrentHand must have picked the high
    // or low hand before the list is built. Entries are packed in seat order without gaps;
    // SortShowdownPlayerList ranks them afterwards.
    p->GetCurrentHand()->ScoreMyHand(p->GetOrderedCommunityCards());
    p->MarkUpdated(CPokerPlayer::GROUP_HAND);
    SetShowdownPlayer(n++, p);
    // AllocateWinnings passes true for its last list alone, so a split game, which builds a low
    // and a high list, still counts one showdown per player and hand.
    if (countShowdown) {
      ++p->m_HandStats.m_NumShowdowns;
      p->MarkUpdated(CPokerPlayer::GROUP_HAND_STATS);
    }
  }
  return n;
}

int CPokerGame::SortShowdownPlayerList() {
  // Sorts the current row best hand first by swapping neighbours and starting again from the top
  // after each swap, until a pass finds nothing to swap. What "best" means is left to the current
  // hand's IsBestHand, so the same loop ranks high and low hands. It returns the score of the
  // first entry, or 0 for an empty list.
  CPokerPlayer** list = m_pShowdownPlayers[m_CurrentShowdownType & 1];
  const int n = m_NumShowdownPlayers < kMaxSeats ? m_NumShowdownPlayers : kMaxSeats;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < n && !swapped; ++i) {
      CPokerPlayer* upper = list[i];
      CPokerPlayer* lower = list[i + 1];
      if (upper == nullptr) {
        SysMessage("\n ERROR - showdown player #%d is NULL - make a CLEAN build \n\n", i);
        continue;
      }
      if (lower == nullptr) {
        SysMessage("\n ERROR - showdown pNextPlayer #%d is NULL -  make a CLEAN build \n\n", i + 1);
        continue;
      }
      const int upperScore = upper->GetHandScore();
      const int lowerScore = lower->GetHandScore();
      // Equal hands are ordered by the chips put in, smallest first: of two equal hands with 300
      // and 100 in the pot, the one with 100 moves up. The short stack, which reaches the fewest
      // layers, is thus served first while its group is still complete. The comparison has to stay
      // strict, since swapping equal stakes would keep the loop running forever.
      swapped = upperScore == lowerScore ? upper->m_CashInCurrentHand > lower->m_CashInCurrentHand
                                         : lower->GetCurrentHand()->IsBestHand(lowerScore, upperScore);
      if (swapped) {
        SetShowdownPlayer(i, lower);
        SetShowdownPlayer(i + 1, upper);
      }
    }
  }
  return n > 0 && list[0] != nullptr ? list[0]->GetHandScore() : 0;
}

// --- Layers ----------------------------------------------------------------------------

void CPokerGame::CheckForSidePots() {
  FigureNumActivePlayersInCurrentHand();
  if (gIsGutsGame(m_GameType)) {
    // A Guts pot carries over with its layers: this hand's layers are the all-ins of this hand.
    mPot.ClearLayers();
    for (const CPokerPlayer* p : m_PlayerList) {
      if (InGame(p) && p->m_bAllIn) {
        mPot.SetNewSidePot(p->m_CashInCurrentHand, p->m_PlayerIndex);
      }
    }
  }
  // The highest stake of anyone in the game, folded or not, and of players who have left the table
  // decides whether the layers reach far enough to hold all the chips.
  int top = 0;
  for (const CPokerPlayer* p : m_PlayerList) {
    if (InGame(p) && p->m_CashInCurrentHand > top) {
      top = p->m_CashInCurrentHand;
    }
  }
  for (const int departed : m_DepartedCashInHand) {
    top = departed > top ? departed : top;
  }
  mPot.SortSidePots();
  // If A is all-in for 100 while B and C have put in 300, the last layer ends at 100 and a further
  // one up to 300 is added. Its owner is -1, so CapLayer finds no player capped by it. The layers
  // are sorted beforehand because this test reads the last one as the highest, and again
  // afterwards to keep that order.
  if (top > mPot.m_SidePotMax[mPot.m_SidePotIndex - 1]) {
    mPot.SetNewSidePot(top, -1);
    mPot.SortSidePots();
  }
  // The totals are rebuilt from the stakes and not added to, so the method can be called again
  // during a hand without counting chips twice.
  mPot.ClearSidePotTotals();
  for (const CPokerPlayer* p : m_PlayerList) {
    if (InGame(p)) {
      mPot.PutPlayerCashInSidePots(p->m_CashInCurrentHand);
    }
  }
  // Chips of players who have left stay in the pot and must fill the layers too, or the layers
  // would add up to less than the pot.
  for (const int departed : m_DepartedCashInHand) {
    mPot.PutPlayerCashInSidePots(departed);
  }
  MarkUpdated(GROUP_POT);
}

// --- Sharing ---------------------------------------------------------------------------

void CPokerGame::AllocateWinnings() {
  // Works out who wins how much but moves no chips: it fills the showdown lists and each player's
  // win amount, and DeductWinningsFromPot later turns these into cash. The number of active
  // players must be up to date on entry, since it sets the length of the lists. Old win amounts
  // are cleared first because the sharing adds to them.
  InitShowdownPlayers(mNumActivePlayersInCurrentHand);
  SetShowdownType(0, true);
  ClearAllPlayersWinnings();
  if (mNumActivePlayersInCurrentHand == 0) {
    SetNumPlayersWinningMoney(0);
    BuildShowdownPlayerList(false);
    SysMessage("WARNING: There are no active players to allocate winnings to.\n");
    return;
  }
  if (mNumActivePlayersInCurrentHand == 1) {
    SetNumPlayersWinningMoney(1);
    BuildShowdownPlayerList(false);
    CPokerPlayer* winner = GetShowdownPlayer(0);
    if (winner != nullptr) {
      // A lone player takes the whole pot, with no ranking and no walk through the layers.
      winner->SetWinAmount(GetPot(0));
      winner->PrintFinalHandOutcome(1);
    }
    return;
  }

  // Bit 0 selects high, so values 1 and 3 play high and 0 and 2 play low. A split game overrides
  // this below, because its main list is the high one.
  bool high = (m_HighLowGameType & 1) != 0;
  if (gIsHiLoSplitGame(m_GameType)) {
    gSetReplicated(*this, m_ExtraShowdowns, 1, GROUP_SHOWDOWN);
    // The low hands get row 1 so that the high list, built later in row 0, leaves them intact and
    // both results can be shown. The order type, current hand, build, sort matters: each step
    // works on what the one before selected.
    SetShowdownType(1, false);
    SetAllPlayersCurrentHand(false);
    BuildShowdownPlayerList(false);
    const int best = SortShowdownPlayerList();
    // The list runs best low first, so if its first entry does not qualify no other one does. The
    // pot is then not divided and the high hands play for all of it.
    if (best < kLowQualifier) {
      SysMessage("\n  Awarding Split Pot : Low\n\n");
      mPot.SetUpSplitPots();
      GiveWinningsToPlayers(1);
      // The low row is wound up before the high pass starts, which pays from row 0.
      mPot.CleanUpSplitPots();
      MarkUpdated(GROUP_POT);
    } else {
      gSetReplicated(*this, m_ExtraShowdowns, 0, GROUP_SHOWDOWN);
      CPokerPlayer* lowest = GetShowdownPlayer(0);
      char cards[128] = "";
      if (lowest != nullptr) {
        lowest->GetCurrentHand()->GetBestCardsString(cards, true);
      }
      SysMessage("\n  No One Qualitifes for Split Pot:Low - %s has Lowest hand is %s\n\n",
                 lowest != nullptr ? lowest->m_Name : "", cards);
    }
    high = true;
    SysMessage("\n  Awarding Split Pot: High\n\n");
  } else {
    SysMessage("\n  Awarding Single Pot for %s Hand \n\n", high ? "High" : "Low");
  }

  SetShowdownType(0, high);
  SetAllPlayersCurrentHand(high);
  BuildShowdownPlayerList(true);
  SortShowdownPlayerList();
  GiveWinningsToPlayers(0);
  // This has to follow the main sharing, as it hands out what that has left in the layers of row
  // 0.
  GiveLayerRemainders();

  int total = 0;
  SetNumPlayersWinningMoney(GetNumPlayersWithWinnings(total));
  // A check only: the difference is logged and the win amounts stay as they are.
  if (total != GetPot(0)) {
    SysMessage("\n\n ERROR - totalWinnings(%d) != pot(%d) sp0=%d, sp1=%d\n", total, GetPot(0),
               mPot.GetTotalInSidePots(0), mPot.GetTotalInSidePots(1));
  }
}

void CPokerGame::GiveWinningsToPlayers(int row) {
  mPot.SavedSidePot(row);
  // Walks the sorted list one group of equal hands at a time and lets mPot.AwardSidePots give each
  // member his part of the given row. A weaker group gets its turn only while chips remain, for
  // instance when the best hand was all-in for a small stake and could not reach the upper layers.
  CPokerPlayer** list = m_pShowdownPlayers[m_CurrentShowdownType & 1];
  int n = m_NumShowdownPlayers < kMaxSeats ? m_NumShowdownPlayers : kMaxSeats;
  if (row == 1) {
    // Low halves go only to qualifying lows; the list runs best first.
    int qualifying = 0;
    while (qualifying < n && list[qualifying] != nullptr && list[qualifying]->GetHandScore() < kLowQualifier) {
      ++qualifying;
    }
    n = qualifying;
  }
  int remaining = 0;
  int divisor = 0;
  for (int i = 0; i < n; ++i) {
    CPokerPlayer* p = list[i];
    if (p == nullptr) {
      continue;
    }
    // A new group starts here. Equal hands are neighbours after sorting, so counting forward from
    // this player until a hand falls short finds the whole group.
    if (remaining == 0) {
      const int score = p->GetHandScore();
      int size = 1;
      while (i + size < n && list[i + size] != nullptr &&
             p->GetCurrentHand()->IsBestOrEqualHand(list[i + size]->GetHandScore(), score)) {
        ++size;
      }
      remaining = divisor = size;
    }
    if (remaining > 1 || divisor > 1) {
      m_bIsSplitPot = 1;
      SysMessage(" numPlayersSameHand = %d,   divisor =  %d\n", remaining, divisor);
    }
    const int walk = mPot.AwardSidePots(p, divisor, row, m_MinChipSize);
    p->PrintFinalHandOutcome(0);
    const int left = mPot.GetTotalInSidePots(row);
    --remaining;
    // For three equal hands the divisor passed on is 3, then 2, then 1: the number of members
    // still to be served, this one included. After the last member it is not lowered, so it does
    // not reach 0, and the next group sets both counters afresh.
    if (remaining > 0 && --divisor < 1) {
      SysMessage("\n\n ERROR - Illegal divisor in Give_WinningsToPlayers\n");
      divisor = 1;
    }
    // The row is used up, so weaker hands get nothing. The message appears only when the last
    // player on the list was still owed something.
    if (left <= 0) {
      if (i == n - 1 && (walk != 0 || remaining > 0)) {
        SysMessage("\n\n Pos. ERROR - Last player wants more -No money remains in Side pots\n");
      }
      break;
    }
    if (walk == 0 && remaining == 0) {
      SysMessage("\n\n ERROR - Think I'm done BUT money (%d) remains in Side pots\n", left);
    }
  }
  MarkUpdated(GROUP_POT);
}

void CPokerGame::GiveLayerRemainders() {
  // Gives out what the main sharing left in the layers of row 0, one layer at a time and down to
  // the single chip. It relies on the current list still being the sorted one from that pass.
  CPokerPlayer** list = m_pShowdownPlayers[m_CurrentShowdownType & 1];
  const int n = m_NumShowdownPlayers < kMaxSeats ? m_NumShowdownPlayers : kMaxSeats;
  for (int layer = 1; layer < mPot.m_SidePotIndex; ++layer) {
    int left = mPot.m_SidePotTotals[0][layer];
    // The first group of equal hands with a member entitled to the layer won it.
    for (int i = 0; i < n && left > 0;) {
      if (list[i] == nullptr) {
        ++i;
        continue;
      }
      const int score = list[i]->GetHandScore();
      int end = i + 1;
      while (end < n && list[end] != nullptr &&
             list[i]->GetCurrentHand()->IsBestOrEqualHand(list[end]->GetHandScore(), score)) {
        ++end;
      }
      int entitled = 0;
      for (int j = i; j < end; ++j) {
        // A member of the group who went all-in below this layer has no claim to it. If that holds
        // for the whole group, the layer passes to the next best group; if no one on the list is
        // entitled, the chips stay where they are.
        entitled += CapLayer(mPot, list[j]) >= layer ? 1 : 0;
      }
      if (entitled > 0) {
        const int share = left / entitled;
        // The first entitled player takes the indivisible rest: 101 chips for two players give a
        // share of 50 and 1 odd chip, so 51 and 50.
        int odd = left - share * entitled;
        for (int j = i; j < end; ++j) {
          if (CapLayer(mPot, list[j]) >= layer) {
            list[j]->IncWinAmount(share + odd);
            odd = 0;
          }
        }
        mPot.m_SidePotTotals[0][layer] = 0;
        left = 0;
      }
      i = end;
    }
  }
  MarkUpdated(GROUP_POT);
}

// --- Paying out ------------------------------------------------------------------------

int CPokerGame::DeductWinningsFromPot() {
  // Turns the win amounts set by AllocateWinnings into cash, taking the same sum out of the pot,
  // and returns how many players hold the best hand. The pot size is read before any payment,
  // because the leftover further down is worked out from it.
  int total = 0;
  GetNumPlayersWithWinnings(total);
  const int pot = GetPot(0);
  if (total != pot) {
    SysMessage("\n\n ERROR - totalWinnings(%d) != pot(%d) sp0=%d, sp1=%d\n", total, pot, mPot.GetTotalInSidePots(0),
               mPot.GetTotalInSidePots(1));
  }
  const CPokerPlayer* first = m_NumShowdownPlayers > 0 ? GetShowdownPlayer(0) : nullptr;
  // This check also covers the direct uses of list[0] below, which would otherwise read through a
  // null entry when nobody is on the list.
  if (first == nullptr) {
    return 0;
  }
  CPokerPlayer** list = m_pShowdownPlayers[m_CurrentShowdownType & 1];
  const int n = m_NumShowdownPlayers < kMaxSeats ? m_NumShowdownPlayers : kMaxSeats;
  CHand* bestHand = list[0]->GetCurrentHand();
  const int best = list[0]->GetHandScore();
  int numBest = 0;
  for (int i = 0; i < n; ++i) {
    CPokerPlayer* p = list[i];
    if (p == nullptr) {
      continue;
    }
    const int won = p->m_WinAmount;
    p->AddCash(won);
    AddPot(-won);
    // Players who won nothing are recorded as well, with an amount of 0.
    m_pGameHistory->Record(PE_WIN, p->m_PlayerIndex, won);
    numBest += bestHand->IsBestOrEqualHand(p->GetHandScore(), best) ? 1 : 0;
    if (won <= 0) {
      continue;
    }
    // Getting back less than one's own stake does not count as a win: a player who put in 300 and
    // collects a layer of 200 receives the cash, but his statistics stay unchanged. Getting back
    // exactly 300 counts.
    if (won < p->m_CashInCurrentHand) {
      SysMessage("%s (%s) Adds cash(%d) but did not win.\n", p->m_Name, p->m_bAllIn ? "All In" : "Not all in", won);
    } else {
      ++p->m_HandStats.m_HandsWon;
      p->m_HandStats.m_NumAllInWins += p->m_bAllIn ? 1 : 0;
      // A lone player on the list took the pot uncontested, so no showdown win is counted.
      p->m_HandStats.m_NumShowdownsWon += n > 1 ? 1 : 0;
      p->MarkUpdated(CPokerPlayer::GROUP_HAND_STATS);
      SysMessage("%s Adds cash(%d) and wins\n", p->m_Name, won);
    }
  }
  // Chips outside every layer (a Guts pot carried over) go to the best hands.
  const int left = pot - total;
  if (left > 0 && numBest > 0) {
    SysMessage("Pot was left with money in it, divvying it out to players with the best hand...");
    if (m_netMode == SESSION_LOCAL) {
      SysMessage("+++ ERROR! This shouldn't have happened in a single player game!!!\n");
    }
    // With 250 in the pot and 200 allotted, 50 are left. Three best hands share them as 16 each
    // with 2 odd chips, which go to the first, so 18, 16 and 16.
    const int share = left / numBest;
    int odd = left - share * numBest;
    for (int i = 0; i < n; ++i) {
      CPokerPlayer* p = list[i];
      if (p != nullptr && bestHand->IsBestOrEqualHand(p->GetHandScore(), best)) {
        const int amount = share + odd;
        odd = 0;
        // The win amount has to grow along with the cash, because ResolveGutsLosers adds up the
        // win amounts to find what each loser owes.
        p->SetWinAmount(p->m_WinAmount + amount);
        p->AddCash(amount);
        AddPot(-amount);
      }
    }
  }
  return numBest;
}

int CPokerGame::FigureNumPlayersWithBestHand() const {
  const CPokerPlayer* first = m_NumShowdownPlayers > 0 ? GetShowdownPlayer(0) : nullptr;
  if (first == nullptr) {
    return 0;
  }
  CPokerPlayer* const* list = m_pShowdownPlayers[m_CurrentShowdownType & 1];
  const int n = m_NumShowdownPlayers < kMaxSeats ? m_NumShowdownPlayers : kMaxSeats;
  // Every entry is measured against the first, so the list must already be sorted best first;
  // otherwise the count would refer to some other hand.
  const int best = list[0]->GetHandScore();
  int count = 0;
  for (int i = 0; i < n; ++i) {
    count += list[i] != nullptr && list[0]->GetCurrentHand()->IsBestOrEqualHand(list[i]->GetHandScore(), best);
  }
  return count;
}

int CPokerGame::ResolveGutsLosers() {
  if (!gIsGutsGame(m_GameType)) {
    return 0;
  }
  // The winners should have been paid by now: what the losers pay in below is the pot for the next
  // hand. A remainder is only reported, and the payments are added on top of it.
  if (GetPot(0) != 0) {
    SysMessage(" ==== Pot not ZERO (%d) in ResolveGutsLosers!\n\n", GetPot(0));
  }
  int winnings = 0;
  GetNumPlayersWithWinnings(winnings);
  CPokerPlayer** list = m_pShowdownPlayers[m_CurrentShowdownType & 1];
  const int n = m_NumShowdownPlayers < kMaxSeats ? m_NumShowdownPlayers : kMaxSeats;
  int losers = 0;
  for (int i = 0; i < n; ++i) {
    CPokerPlayer* p = list[i];
    if (p == nullptr || p->m_WinAmount >= 1) {
      continue;
    }
    // Each loser at the showdown matches the total won, but never with more than he has. After
    // winnings of 60, losers holding 200 and 40 pay 60 and 40, and the pot carries 100 into the
    // next hand.
    const int pays = winnings < p->GetCash() ? winnings : p->GetCash();
    p->AddCash(-pays);
    AddPot(pays);
    ++losers;
  }
  return losers;
}

// --- Players who went out and the statistics -------------------------------------------

int CPokerGame::BuildJustOutPlayerList() {
  ForcePlayersOut();
  CPokerPlayer* out[kMaxSeats] = {};
  int k = 0;
  for (int seat = 0; seat < kMaxSeats; ++seat) {
    // Clearing and filling share one loop. This is sound because k never exceeds the current seat,
    // so an entry already written is not cleared by a later step.
    SetJustOutPlayer(seat, nullptr);
    CPokerPlayer* p = m_PlayerList[seat];
    if (p == nullptr || !p->IsInGame()) {
      continue;
    }
    const int chips = p->GetCash();
    // With a minimum of 100, a player holding 80 is marked 1, and one holding 150 is marked 2, but
    // only if he has no mark yet. A mark of 1 is thus not weakened when his stack recovers a
    // little.
    if (chips <= m_MinCashForComeback) {
      p->m_ComebackPotential = 1;
    } else if (chips <= 2 * m_MinCashForComeback && p->m_ComebackPotential == 0) {
      p->m_ComebackPotential = 2;
    }
    if (chips < 1) {
      SetJustOutPlayer(k, p);
      out[k++] = p;
      p->SetExitState(EXIT_LEAVE);
      p->SetIsOut(OS_ABOUT_TO_GO_OUT);
    }
  }
  SetNumJustOutPlayers(k);
  if (k == 1) {
    out[0]->AwardPlayerWithPlace(GetAwardPlaceForLeavingPlayer(out[0], 0), false);
  } else if (k >= 2) {
    // Most starting chips first, equal ones in list order; the last row is placed first.
    for (int i = 1; i < k; ++i) {
      CPokerPlayer* row = out[i];
      int j = i;
      for (; j > 0 && out[j - 1]->m_StartingHandCash < row->m_StartingHandCash; --j) {
        out[j] = out[j - 1];
      }
      out[j] = row;
    }
    // Places are given from the smallest starting stack upwards, and the row number tells
    // GetAwardPlaceForLeavingPlayer how many players going out in the same hand rank ahead. Only
    // the local array is sorted; the list kept by SetJustOutPlayer stays in seat order.
    for (int j = k - 1; j >= 0; --j) {
      out[j]->AwardPlayerWithPlace(GetAwardPlaceForLeavingPlayer(out[j], j), false);
    }
  }
  return k;
}

void CPokerGame::ClearAllPlayersWinnings() {
  for (CPokerPlayer* p : m_PlayerList) {
    if (p != nullptr) {
      p->SetWinAmount(0);
    }
  }
}

int CPokerGame::GetNumPlayersWithWinnings(int& total) const {
  // The total is overwritten, not added to. The sum covers every seat at the table and not just
  // the showdown list.
  total = 0;
  int n = 0;
  for (const CPokerPlayer* p : m_PlayerList) {
    if (p != nullptr && p->m_WinAmount > 0) {
      total += p->m_WinAmount;
      ++n;
    }
  }
  return n;
}

int CPokerGame::FigureNumPlayersWithCash() const {
  int n = 0;
  for (const CPokerPlayer* p : m_PlayerList) {
    n += p != nullptr && p->GetCash() > 0 ? 1 : 0;
  }
  return n;
}

int CPokerGame::SetAllPlayersStartingHandCash() {
  int withChips = 0;
  int chips = 0;
  for (CPokerPlayer* p : m_PlayerList) {
    if (p != nullptr) {
      // This amount later ranks players who go out in the same hand, so it has to be taken before
      // any chips of the new hand are bet.
      p->SetStartingHandCash(p->GetCash());
      chips += p->GetCash();
      withChips += p->GetCash() > 0 ? 1 : 0;
    }
  }
  const int tableCash = CountsSeatsInPlay() ? m_InitialCashOnTable : m_TournTotalCash;
  // The comparison makes sense only when a single table is left, as chips at other tables are not
  // part of this sum. A mismatch is logged and nothing is corrected.
  if (GetNumCurrentTournamentTables() == 1 && chips != tableCash) {
    SysMessage("\n ERROR -- PLAYERS MONEY(%d) NOT Equal to Table Cash(%d)\n\n", chips, tableCash);
  }
  return withChips;
}

void CPokerGame::UpdateAllPlayersOverallStats() {
  for (CPokerPlayer* p : m_PlayerList) {
    if (p == nullptr) {
      continue;
    }
    p->m_GameStats.UpdateStats(&p->m_HandStats);
    p->MarkUpdated(CPokerPlayer::GROUP_GAME_STATS);
    // The career statistics held by the player are updated only when the saved ones could not be,
    // so a hand is entered in one of the two places.
    if (!p->UpdateSavedCareerStats(&p->m_HandStats)) {
      p->m_CareerStats.UpdateStats(&p->m_HandStats);
    }
    // Clearing comes last, after both totals have taken the hand in. Without it the same hand
    // would be added again at the next update.
    p->m_HandStats.ClearStats();
  }
}
