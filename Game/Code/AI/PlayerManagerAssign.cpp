// Choosing the field of a game from the roster: the order of the records by assignment
// type, the players in use with no voice twice, and the seats written for the game's set-up.
#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

// Writes the field of a game into the global assigned-players list. A ready list can be copied in
// whole; otherwise the roster's indexes are permuted, the records are rebuilt in that order,
// records are marked in use while their voices are free, and the marked ids become seats. The
// permutation, the records and the voice counts are shared members, so RandomizePlayers has to run
// before InitializeInUsePlayers, and both before the seats are read.
const u32 kAssignedPlayers = 0xB3C27DAD;
const u32 kRookie = 0xE5F7E890;
const u32 kGenericMale = 0x933A90AA;
const int kSeatsPerTable = 9;

CTable* GlobalTable(u32 id) { return CTable::s_pGlobalTable->GetTable(id, false); }

}  // namespace

void CPlayerManager::SwapIndexes(int a, int b) {
  const u16 swap = m_RandomizedIndexes[a];
  m_RandomizedIndexes[a] = m_RandomizedIndexes[b];
  m_RandomizedIndexes[b] = swap;
}

// The copy of playerTable stays in the list only with PM_ASSIGN_SAVED_PLAYERS or PM_ASSIGN_NONE;
// other types replace it with a drawn field. A table that is missing or too short turns the type
// to PM_ASSIGN_RANDOM, which the caller sees in the return value.
ePMAssignmentTypes CPlayerManager::AssignPlayersForGame(u32 playerTable, ePMAssignmentTypes type, int players,
                                                        u32 featuredPro, bool seatUser) {
  if (players < 1 || players > kMaxAssignedPlayers) {
    SysWarning("CPlayerManager::AssignPlayersForGame - WARNING! %d players cannot be seated\n", players);
    return PM_ASSIGN_NONE;
  }
  const bool roster = InitAllPlayers();
  CTable* assigned = GlobalTable(kAssignedPlayers);
  if (assigned == nullptr) {
    assigned = CTable::s_pGlobalTable->AddTable(kAssignedPlayers);
  }
  if (playerTable != 0) {
    const CTable* table = GlobalTable(playerTable);
    if (table != nullptr && table->m_iNumItems >= 2 && table->m_iNumItems >= players) {
      assigned->CopyTable(*table);
    } else {
      if (table != nullptr) {
        SysMessage("ERROR - Table %x does NOT have enough players (%d)\n", playerTable, table->m_iNumItems);
      } else {
        SysWarning("Using random players because table %x was not found!\n", playerTable);
      }
      type = PM_ASSIGN_RANDOM;
    }
  }
  if (type != PM_ASSIGN_SAVED_PLAYERS && type != PM_ASSIGN_NONE) {
    u32 seats[kNumTournPlayers];
    const int count = roster ? FillSeats(seats, type, players, featuredPro, seatUser) : FillWithoutRoster(seats, seatUser);
    CTable fresh;
    for (int i = 0; i < count; ++i) {
      fresh.AddTableToTail()->AddSysID(SYSID("id"), seats[i]);
    }
    assigned->CopyTable(fresh);
  }
  ++m_AssignedCount;
  return type;
}

int CPlayerManager::FillSeats(u32* seats, ePMAssignmentTypes type, int players, u32 pro, bool seatUser) {
  // Rounds up to whole tables: 9 players give (8 / 9 + 1) * 9 = 9 seats, 10 give 18, and the limit
  // of 99 gives 99, which fits the caller's array of 100.
  const int count = ((players - 1) / kSeatsPerTable + 1) * kSeatsPerTable;
  for (int i = 0; i < count; ++i) {
    seats[i] = kRookie;
  }
  const CTable* pros = gGetProPlayerTable();
  if (type == PM_ASSIGN_ALL_PROS_USER_SELECTABLE && pros != nullptr) {
    // Seat 0 stays the rookie's, so selected pros start at 1; the shuffle then covers just those n
    // seats, and the rookie fill stays behind them.
    int n = 1;
    for (int j = 0; j < pros->m_iNumItems && n < count; ++j) {
      if (CTableFlowServices::Get().IsProSelected(j) != 0) {
        seats[n++] = pros->GetSysIDByIndex(j, false);
      }
    }
    for (int i = 0; i < n; ++i) {
      const int j = GameRandom.GetRandom(n);
      const u32 swap = seats[i];
      seats[i] = seats[j];
      seats[j] = swap;
    }
    return count;
  }
  if (type == PM_ASSIGN_ALL_PROS_USER_SELECTABLE) {
    type = PM_ASSIGN_RANDOM;
  }
  const int first = RandomizePlayers(type, players, pro);
  // Without the user his own id is kept out. With him the id in pro is kept out, except for the
  // featured-pro type, where 0 bars no roster player.
  const u32 skip = !seatUser ? kRookie : (type == PM_ASSIGN_FEATURED_PRO ? 0 : pro);
  InitializeInUsePlayers(players, first, skip);
  int n = 0;
  // Voices may run out before enough records are in use; the seats left over keep the rookie id.
  for (int i = 0; i < kNumTournPlayers && n < players; ++i) {
    if (m_PMTournPlayerList[i].m_InUse) {
      seats[n++] = m_PMTournPlayerList[i].m_PlayerSysID;
    }
  }
  return count;
}

int CPlayerManager::FillWithoutRoster(u32* seats, bool seatUser) {
  // The records are generated players of the generic male profile, for the faked fields.
  for (CTournamentPlayer& record : m_PMTournPlayerList) {
    record.Clear();
    record.m_PlayerSysID = kGenericMale;
    record.m_Sex = SEX_MALE;
    AssignRandomName(record.m_Name, SEX_MALE);
  }
  seats[0] = kRookie;
  return seatUser ? 1 : 0;
}

int CPlayerManager::RandomizePlayers(ePMAssignmentTypes type, int players, u32 pro) {
  ClearNameCounts();
  // The same field keeps its records and in-use marks, so only the name cursors go back; -1 makes
  // InitializeInUsePlayers start at record 0.
  if (type == PM_ASSIGN_SAME_AS_PREVIOUS) {
    return -1;
  }
  RandomizeAllNames();
  // Index 0 is handled as the user and 1 to p - 1 as the pros, so the two groups are shuffled
  // within their own ranges. With 4 pros p is 5: indexes 1 to 4 mix, then 5 to 99.
  const int p = m_NumPros + 1 < kNumTournPlayers ? m_NumPros + 1 : kNumTournPlayers;
  for (int i = 0; i < kNumTournPlayers; ++i) {
    m_RandomizedIndexes[i] = static_cast<u16>(i);
  }
  for (int i = 1; i < p; ++i) {
    SwapIndexes(i, 1 + GameRandom.GetRandom(p - 1));
  }
  for (int i = p; i < kNumTournPlayers; ++i) {
    SwapIndexes(i, p + GameRandom.GetRandom(kNumTournPlayers - p));
  }
  int r = GameRandom.GetRandom(players);
  const bool featured = type == PM_ASSIGN_FEATURED_PRO && pro != 0;
  if (type == PM_ASSIGN_ALL_PROS) {
    SwapIndexes(0, r);
  } else if (type == PM_ASSIGN_ALL_PROS_NO_ROOKIE) {
    SwapIndexes(0, 9);
    r = -1;
  } else if (type == PM_ASSIGN_NO_PROS || type == PM_ASSIGN_RANDOM_TOURNAMENT) {
    // The professionals move to the end.
    for (int i = 1; i < p; ++i) {
      // With p at 4 the swaps are 1 with 99, 2 with 98 and 3 with 97.
      SwapIndexes(i, kNumTournPlayers - i);
    }
    SwapIndexes(0, r);
  } else if (!featured) {
    for (int i = 1; i < kNumTournPlayers; ++i) {
      SwapIndexes(i, 1 + GameRandom.GetRandom(kNumTournPlayers - 1));
    }
    SwapIndexes(0, r);
  }
  for (int i = 0; i < kNumTournPlayers; ++i) {
    m_PMTournPlayerList[i].InitTournPlayerData(m_DefaultPlayerIDs[m_RandomizedIndexes[i]]);
  }
  // With two players r is 0 or 1, so the user and the pro fill records 0 and 1 in either order: r
  // 1 puts the rookie in 1 and the pro in 0.
  if (featured && r < 2) {
    m_PMTournPlayerList[r].InitTournPlayerData(kRookie);
    m_PMTournPlayerList[1 - r].InitTournPlayerData(pro);
  }
  return r;
}

int CPlayerManager::InitializeInUsePlayers(int players, int first, u32 skip) {
  for (u16& count : m_VoiceCount) {
    count = 0;
  }
  int inUse = 0;
  const int start = first >= 0 && first < kNumTournPlayers ? first : 0;
  // Record "first", then every other record from 0 upward; records in use already (the same
  // field as before) keep their places and voices.
  for (int step = -1; step < kNumTournPlayers && inUse < players; ++step) {
    const int i = step < 0 ? start : step;
    CTournamentPlayer& record = m_PMTournPlayerList[i];
    // The start record had its turn at step -1; a second visit would find it in use and count it
    // twice.
    if (step >= 0 && i == start) {
      continue;
    }
    if (record.m_InUse) {
      CheckForUnAllocatedVoice(record.m_VoiceIndex);
      // The skip test comes first because the voice check also claims the voice, and a barred
      // record must not use one up.
      ++inUse;
    } else if (record.m_PlayerSysID != skip && CheckForUnAllocatedVoice(record.m_VoiceIndex) != 0) {
      record.m_InUse = true;
      ++inUse;
    }
  }
  return inUse;
}
