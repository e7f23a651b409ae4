// The table's side of tournaments: the finishing places of players going out, the faked
// field of one real table standing for many (its counters, refills and the roster's chips),
// the leader board and the change of venue at the final table.
#include "Game/Code/AI/LeaderBoard.h"
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "Game/Code/AI/UnlockableTypes.h"
#include "Math/Random.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

namespace {

// Simulates a large tournament around one real table by keeping a table count, a count of
// remaining players and the next finishing place. Each time enough seats have gone broke,
// CheckForTourneyUpdates halves the table count, deals the missing chips to roster players put
// into those seats, and resets the counters to fit the smaller field. In between,
// GetAwardPlaceForLeavingPlayer and ChangeRemainingTourneyPlayers let the unseen tables lose
// players too. Multi-table events take their counts and places from the session instead. The
// leader board and the level change read the state these steps leave behind.
const u32 kProChanceTable = 0x3FECE84F;
const u32 kAllProsEvent = 0x59556D8C;
const u32 kGenericProfile = 0xEBDFA257;
const u32 kChampionshipMainEvent = 0x90C84F54;
const u32 kFinalTableLevel = 0xF93D4574;
const int kDefaultProChance = 10;
const int kSeatWalkSteps = 20;
const int kCashAttempts = 30;

// The table count of a faked field after t tables.
int NextTableCount(int t) {
  // Halving 3 would give 1 and skip the two-table stage, hence the special case. From 384 the
  // counts run 192, 96, 48, 24, 12, 6, 3, 2, 1, and a larger field such as 1000 first drops to
  // 384.
  if (t > 384) {
    return 384;
  }
  return t == 3 ? 2 : t / 2;
}

// Claims the voice for a player; false when another player has it.
bool ClaimVoice(int voice) { return gPlayerManager.CheckForUnAllocatedVoice(voice) != 0; }

// The percent chance that a refill entrant is a professional when tables remain.
int ProChance(int tables, u32 event) {
  if (event == kAllProsEvent) {
    // Far above what a draw of GetRandom(101) can reach, so every entrant of this event is tried
    // as a professional.
    return 1000;
  }
  const CTable* pairs =
      CTable::s_pGlobalTable != nullptr ? CTable::s_pGlobalTable->GetTable(kProChanceTable, false) : nullptr;
  for (int i = 0; pairs != nullptr && i < pairs->m_iNumItems; ++i) {
    const CTable* pair = pairs->GetTableByIndex(i, false);
    // The first pair whose table count is at least the current one wins, so the pairs must be in
    // ascending order. With pairs (4, 50) and (16, 20), 8 tables give 20, and 17 tables fall
    // through to the default of 10.
    if (pair != nullptr && pair->m_iNumItems >= 2 && pair->GetIntegerByIndex(0, false) >= tables) {
      return pair->GetIntegerByIndex(1, false);
    }
  }
  return kDefaultProChance;
}

}  // namespace

// Bubble sort, highest value first and ties broken by the higher value2. Rows equal in both are
// not swapped, which keeps their order and lets the loop end. Zero or one row is left as it is.
void gDoSort1(structSort1* rows, int n) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i + 1 < n; ++i) {
      const structSort1& a = rows[i];
      const structSort1& b = rows[i + 1];
      if (b.value > a.value || (b.value == a.value && b.value2 > a.value2)) {
        const structSort1 held = rows[i];
        rows[i] = rows[i + 1];
        rows[i + 1] = held;
        swapped = true;
      }
    }
  }
}

int CPokerGame::GetNumCurrentTournamentTables() const {
  if (m_TournamentMode == TOURNAMENT_MULTI_TABLE && m_pPokerSession != nullptr) {
    // The session's return value is used as a table count here, despite the name of the method.
    return m_pPokerSession->IsMultiTableEvent();
  }
  return m_CurrentTournTables;
}

int CPokerGame::GetRemainingTourneyPlayers() const {
  int n;
  if (m_TournamentMode == TOURNAMENT_MULTI_TABLE && m_pPokerSession != nullptr) {
    n = m_pPokerSession->m_CurrentAwardPlace;
  } else if (m_netMode != SESSION_LOCAL) {
    n = 0;
    for (const CPokerPlayer* player : m_PlayerList) {
      n += player != nullptr && player->IsInGame() ? 1 : 0;
    }
  } else {
    n = m_RemainingTourneyPlayers;
    if (n < 1) {
      SysMessage("\n====== ERROR in GetRemainingTourneyPlayers = %d ----\n\n", n);
    }
  }
  // Callers can rely on at least 1, whichever of the three sources supplied the number.
  return n < 1 ? 1 : n;
}

void CPokerGame::SetRemainingTourneyPlayers(int n) {
  if (n < 1) {
    SysMessage("\n====== ERROR trying to SetRemainingTourneyPlayers to %d ----\n\n", n);
    n = 1;
  }
  m_RemainingTourneyPlayers = n;
}

void CPokerGame::SetCurrentAwardPlaceBasedOnTables(int tables) {
  if (m_TournamentMode == TOURNAMENT_MULTI_TABLE) {
    return;
  }
  const int remaining = tables * m_MaximumPlayers;
  SetRemainingTourneyPlayers(remaining);
  // With 48 tables of 8 seats, 384 players remain and the next stage has 192, so (384 - 192) / 50
  // gives 3 per hand. With 8 tables the division gives 0, which switches off the random drift in
  // ChangeRemainingTourneyPlayers.
  m_AverageNumTourneyPlayersLeavingPerHand = (remaining - NextTableCount(tables) * m_MaximumPlayers) / 50;
  // The first place handed out lies up to about half the table count below the full field, as if
  // others had already gone out elsewhere.
  m_CurrentAwardPlace = remaining - (GameRandom.GetRandom(tables) + 1) / 2;
}

void CPokerGame::ChangeRemainingTourneyPlayers() {
  if (m_TournamentMode == TOURNAMENT_MULTI_TABLE) {
    return;
  }
  int v = m_CurrentAwardPlace;
  if (GetNumCurrentTournamentTables() > 3 && m_AverageNumTourneyPlayersLeavingPerHand > 1) {
    const int d = GameRandom.GetRandom(m_AverageNumTourneyPlayersLeavingPerHand);
    // The count may drift down but must stay above the next place to be awarded. With 384
    // remaining, place 370 and a draw of 2 it becomes 382; with 371 remaining the same draw would
    // pass the place, so it settles on 370.
    if (m_RemainingTourneyPlayers - d > m_CurrentAwardPlace) {
      v = m_RemainingTourneyPlayers - d;
    }
  }
  SetRemainingTourneyPlayers(v);
}

bool CPokerGame::SessionGivesPlaces() const {
  return m_pPokerSession != nullptr && (m_TournamentMode == TOURNAMENT_MULTI_TABLE || m_netMode != SESSION_LOCAL);
}

// Each call uses up a place, so call it once per player going out. The place returned is the one
// before the step; the step only decides what the next player gets.
int CPokerGame::GetAwardPlaceForLeavingPlayer(CPokerPlayer*, int onlyOnePlace) {
  int place;
  if (SessionGivesPlaces()) {
    place = m_pPokerSession->GetPlayerAwardPlace(m_SessionGameIndex, 0);
  } else {
    place = m_CurrentAwardPlace;
    int step = 1;
    const int tables = GetNumCurrentTournamentTables();
    if (onlyOnePlace == 0 && tables > 1) {
      // A step above 1 stands for players leaving the other tables at the same time.
      step = GameRandom.GetRandom(tables) + 1;
      // Random steps stop near the size of the next stage so the places do not run ahead of the
      // field. With 8 tables of 8 seats and 5 players with chips the floor is 5 + 32 = 37: from
      // place 40 a step of 4 would reach 36, so the step becomes 1 and the next place is 39.
      if (place - step <= FigureNumPlayersWithCash() + NextTableCount(tables) * m_MaximumPlayers) {
        step = 1;
      }
    }
    m_CurrentAwardPlace = place - step;
  }
  m_RemainingTourneyPlayers = place - 1 < 1 ? 1 : place - 1;
  return place;
}

bool CPokerGame::CheckForTourneyUpdates() {
  if (m_TournamentMode != TOURNAMENT_FAKING || GetNumCurrentTournamentTables() <= 1) {
    return false;
  }
  ClearNewTournPlayers();
  int withChips = 0;
  int busted = 0;
  int tableCash = 0;
  for (const CPokerPlayer* player : m_PlayerList) {
    if (player == nullptr) {
      continue;
    }
    if (player->GetCash() > 0) {
      ++withChips;
      tableCash += player->GetCash();
    } else {
      ++busted;
      if (player->m_IsOut != OS_LOST_ALL_MONEY) {
        SysMessage(" ---  %s has no money and has left the game!\n", player->m_Name);
      }
    }
  }
  // Half the occupied seats being broke is enough: 4 busted against 4 with chips refills, 3
  // against 5 does not.
  bool refill = busted >= withChips;
  if (m_NumForcedOutPlayers != 0) {
    busted = m_NumForcedOutPlayers;
    m_NumForcedOutPlayers = 0;
    refill = true;
  }
  if (!refill) {
    return false;
  }
  // With all the chips already on this table there is nothing to deal to newcomers, so the field
  // collapses to one table without a refill.
  if (tableCash >= m_TournTotalCash) {
    SysMessage("\n ---  ERROR - tourney money problems - cash = %d, total = %d\n", tableCash, m_TournTotalCash);
    m_CurrentTournTables = 1;
    MarkUpdated(GROUP_TOURNAMENT);
    return false;
  }
  const int tables = NextTableCount(GetNumCurrentTournamentTables());
  m_CurrentTournTables = tables;
  MarkUpdated(GROUP_TOURNAMENT);
  const int chance = ProChance(tables, m_iCurrentEvent);
  // The voice counts are cleared before the staying players claim theirs, and the newcomers claim
  // last, so a newcomer cannot take a voice in use at the table.
  for (u16& count : gPlayerManager.m_VoiceCount) {
    count = 0;
  }
  const int average = m_TournTotalCash / (tables * (m_MaximumPlayers > 0 ? m_MaximumPlayers : 1));

  // The busted seats, the earliest out first; the voices of the players who stay are taken.
  structSort1 rows[kMaxSeats];
  int numRows = 0;
  for (int seat = 0; seat < kMaxSeats; ++seat) {
    const CPokerPlayer* player = m_PlayerList[seat];
    if (player == nullptr) {
      continue;
    }
    if (player->GetCash() > 0) {
      if (!ClaimVoice(player->m_VoiceIndex)) {
        SysMessage("\n=== ERROR  - 2 players with same voice (%s - %d) =====\n\n", player->m_Name,
                   player->m_VoiceIndex);
      }
    } else {
      // Sorting on the finishing place puts the highest number, the earliest exit, first; value3
      // carries the seat through the sort.
      rows[numRows++] = {player->m_AwardPlace, 0, seat, 0, player->m_Name};
    }
  }
  if (numRows != busted) {
    SysMessage("\n === WARNING - %d busted seats but %d rows to refill\n\n", busted, numRows);
  }
  gDoSort1(rows, numRows);
  // This return also protects the division by numRows below.
  if (numRows == 0) {
    return false;
  }

  const bool finalTable = tables == 1;
  const int need = (m_TournTotalCash - tableCash) / numRows;
  int featured = -1;
  if (finalTable && m_FeaturedProID != 0) {
    featured = m_FeaturedProID == kGenericProfile ? GameRandom.GetRandom(3) : GameRandom.GetRandom(numRows);
  }
  const int minFeatured = average * 80 / 100;
  int left = numRows;
  bool added = false;
  for (int i = 0; i < numRows && tableCash < m_TournTotalCash; ++i) {
    CPokerPlayer* player = m_PlayerList[rows[i].value3];
    if (player->GetCash() > 0) {
      continue;
    }
    int stack;
    const bool allRemaining = finalTable && left == 1;
    if (allRemaining) {
      stack = m_TournTotalCash - tableCash;
    } else if (i == featured && m_FeaturedProID == kGenericProfile) {
      // The stack runs from 80 to just under 180 percent of the average: for 5000, from 4000 to
      // 8999.
      stack = minFeatured + EngRandom32.GetRandom(average);
    } else {
      // Two draws are added so that stacks cluster around the average instead of spreading evenly.
      stack = EngRandom32.GetRandom(average) + EngRandom32.GetRandom(average);
      // On the final table a stack above the even share of the missing chips is halved, leaving
      // something for the seats still to fill.
      if (finalTable && i != numRows - 1 && stack > need) {
        stack /= 2;
        SysMessage(" ----Add Tourney Player on final table, Reducing money = $%d, Aver = $%d\n", stack, average);
      }
    }
    int cash = stack;
    if (!allRemaining) {
      for (int k = 0; k < 4; ++k) {
        // Rounds the stack down to whole chips and adds a few, fewer on each try. With a chip of
        // 25 and a stack of 1010 the first try is 25 * (5 + 40) = 1125; if that does not fit, the
        // stack is halved to 505 and the next is 25 * (4 + 20) = 600. m_MinChipSize must not be
        // zero.
        cash = m_MinChipSize * ((5 - k) + stack / m_MinChipSize);
        if (tableCash + cash < m_TournTotalCash) {
          break;
        }
        SysMessage(" ----Cant Add Tourney Player, Reducing money = $%d\n", cash);
        stack /= 2;
      }
    }
    // The last try may still be too large, so the cap keeps the table from holding more than the
    // tournament total.
    if (cash > m_TournTotalCash - tableCash) {
      cash = m_TournTotalCash - tableCash;
    }
    if (cash < 1) {
      SysMessage(" ----Cant Add New Tourney Player, money = $%d\n", cash);
      break;
    }
    const bool pro = GameRandom.GetRandom(101) < chance || i == featured;
    AddNewTournPlayer(player, cash, pro, i == featured);
    tableCash += cash;
    --left;
    added = true;
  }

  if (finalTable) {
    // Counted after the refill so that the newcomers are included.
    const int remaining = FigureNumPlayersWithCash();
    SetRemainingTourneyPlayers(remaining);
    m_CurrentAwardPlace = remaining;
  } else {
    SetCurrentAwardPlaceBasedOnTables(tables);
  }
  return added;
}

void CPokerGame::AddNewTournPlayer(CPokerPlayer* player, int cash, bool pro, bool featured) {
  player->UpdatePreviousInfo();
  player->InitPlayerForGame(this, player->m_PlayerIndex, cash);
  int choice = -1;
  if (pro || featured) {
    // Professionals are searched from the end of the roster and ordinary entrants from the front.
    // If no professional fits, choice stays -1 and the ordinary search takes over.
    for (int i = CPlayerManager::kNumTournPlayers - 1; i >= 0 && choice < 0; --i) {
      const CTournamentPlayer* entry = GetTournPlayer(i);
      if (entry->m_InUse || !entry->m_Pro) {
        continue;
      }
      if (featured) {
        if (entry->m_PlayerSysID != m_FeaturedProID) {
          continue;
        }
        SysMessage("\n ----Adding Featured Pro %s ======\n\n", entry->m_Name);
      } else {
        if (entry->m_PlayerSysID == m_FeaturedProID || entry->m_PlayerSysID == kGenericProfile) {
          continue;
        }
        SysMessage("\n ----Adding NON Featured Pro %s ======\n\n", entry->m_Name);
      }
      if (ClaimVoice(entry->m_VoiceIndex)) {
        choice = i;
      } else {
        SysMessage("\n ---- MAJOR ERROR - 2 Pros with same voice (%s - %d) !!!!!\n\n", entry->m_Name,
                   entry->m_VoiceIndex);
      }
    }
  }
  for (int i = 0; i < CPlayerManager::kNumTournPlayers && choice < 0; ++i) {
    const CTournamentPlayer* entry = GetTournPlayer(i);
    // The voice test comes last because it claims the voice; running it on an entry already in use
    // would take one for nobody.
    if (!entry->m_InUse && ClaimVoice(entry->m_VoiceIndex)) {
      choice = i;
    }
  }
  if (choice >= 0) {
    player->ChangePlayerData(choice);
    CTournamentPlayer* entry = GetTournPlayer(choice);
    entry->m_InUse = true;
  } else {
    SysMessage("\n WARNING === all tourney players used up - creating someone new\n\n");
    player->ChangePlayerData(-1);
  }
  SysMessage(" ----Add New Tourney Player %s with $%d\n", player->m_Name, cash);
  AppendNewTournPlayer(player);
}

void CPokerGame::UpdateTournPlayersCash() {
  if (m_TournamentMode != TOURNAMENT_FAKING) {
    return;
  }
  int last = -1;
  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    CTournamentPlayer* entry = GetTournPlayer(i);
    if (entry->m_InUse) {
      continue;
    }
    int value = 0;
    for (int attempt = 0; attempt < kCashAttempts && value <= 0; ++attempt) {
      int seat = last;
      const CPokerPlayer* reference = nullptr;
      for (int step = 0; step < kSeatWalkSteps && reference == nullptr; ++step) {
        // The walk resumes after the seat used last, so successive roster entries copy their
        // stacks from different players. The step limit ends it when nobody has chips.
        seat = (seat + 1) % kMaxSeats;
        const CPokerPlayer* player = m_PlayerList[seat];
        reference = player != nullptr && player->GetCash() > 0 ? player : nullptr;
      }
      if (reference == nullptr) {
        seat = 0;
        reference = m_PlayerList[0];
      }
      last = seat;
      if (reference != nullptr) {
        value = reference->m_StartingHandCash > 0 ? reference->m_StartingHandCash : reference->GetCash();
      }
    }
    if (value <= 0) {
      value = 100;
    }
    const int f = value / 5 + 1;
    const int a = GameRandom.GetRandom(101) % f;
    const int b = GameRandom.GetRandom(101) % f;
    // Scatters the stack around the reference. For 100, f is 21 and a and b lie between 0 and 20,
    // giving 79 to 119; with a chip of 25 these round down to 75 and 100. The result is at least
    // one chip.
    const int c = value - f + a + b;
    entry->m_Cash = c >= m_MinChipSize ? c / m_MinChipSize * m_MinChipSize : m_MinChipSize;
  }
}

void CPokerGame::ClearNewTournPlayers() {
  if (m_NumNewTournPlayers == 0) {
    return;
  }
  for (CPokerPlayer*& player : m_pNewTournPlayers) {
    player = nullptr;
  }
  m_NumNewTournPlayers = 0;
  MarkUpdated(GROUP_NEW_TOURN_PLAYERS);
}

int CPokerGame::ForcePlayersOut() {
  m_NumForcedOutPlayers = 0;
  return 0;
}

void CPokerGame::BuildPlayersCashList(structSort1* rows, int& count) const {
  for (const CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr) {
      // The place is negated so that, among players with equal cash, the better finish sorts
      // higher: fifth (-5) comes before seventh (-7). Rows are appended at count, which the caller
      // must initialise.
      rows[count++] = {player->GetCash(), -player->m_AwardPlace, m_SessionGameIndex,
                       static_cast<int>(player->m_peerID), player->m_Name};
    }
  }
}

// The caller's array must hold the seats plus the roster entries added, up to 8 per table and at
// most the whole roster. Entries in use are skipped because those players are already listed from
// their seats.
int CPokerGame::SortPlayersByCash(structSort1* rows, int addRoster) const {
  int count = 0;
  BuildPlayersCashList(rows, count);
  const int tables = GetNumCurrentTournamentTables();
  if (tables >= 2 && addRoster != 0) {
    const int entries = 8 * tables < CPlayerManager::kNumTournPlayers ? 8 * tables : CPlayerManager::kNumTournPlayers;
    for (int i = 0; i < entries; ++i) {
      const CTournamentPlayer* entry = GetTournPlayer(i);
      if (!entry->m_InUse) {
        rows[count++] = {entry->m_Cash, 0, 0, -1, entry->m_Name};
      }
    }
  }
  gDoSort1(rows, count);
  return count;
}

// Depends on the list of new players, so it must run after the refill and before
// ClearNewTournPlayers. At two tables it merely logs a warning; the level changes when one table
// is left.
bool CPokerGame::NeedLevelChange() {
  const int tables = GetNumCurrentTournamentTables();
  const bool wanted = m_netMode == SESSION_LOCAL && IsCareerGame() && m_NumNewTournPlayers > 0 && tables <= 2;
  u32 level = 0;
  if (wanted) {
    if (tables == 1) {
      level = kFinalTableLevel;
      const CPokerPlayer* key = GetKeyPlayer();
      // The unlock goes to a local human key player who has not yet been given a finishing place.
      if (key != nullptr && key->m_AwardPlace == 0 && !key->IsAI() && key->m_bIsLocal) {
        CTableFlowServices::Get().AwardUnlockable(kFinalTableLevel, eUNLOCKABLE_LEVELS, 1);
      }
    } else {
      SysMessage("\n ==== WARNING - Can't change level in Need Level Change()+++++++\n\n");
    }
  }
  if (level != 0) {
    gSavedGameData[gGetCurrentSaveDataType()].sGameInitParams.iCurrentLevel = level;
  }
  m_iNewLevelID = level;
  return level != 0;
}

int CPokerGame::FigureVORNChampionshipDayNumber() {
  int day = 0;
  if (m_iCurrentEvent == kChampionshipMainEvent) {
    const int t = GetNumCurrentTournamentTables();
    // Along the halving sequence, 384 tables are day 1, 192 day 2, 96 day 3, 48 and 24 day 4, 12
    // and 6 day 5, 3 and 2 day 6, and the last table day 7. Other events get 0.
    day = t <= 1 ? 7 : t <= 3 ? 6 : t <= 12 ? 5 : t <= 48 ? 4 : t <= 96 ? 3 : t <= 192 ? 2 : 1;
  }
  m_VORNDayNumber = day;
  return day;
}
