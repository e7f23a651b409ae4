// The saved game in progress of a table: written into the current slot when a local
// single-table game is set up and after every hand, read back when it is resumed.
#include <cstdio>

#include "Game/Code/AI/PlayerManager.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/ReplicatedField.h"
#include "Game/Code/AI/SavedGames.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "Game/Code/AI/UserPlayerName.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {

const u32 kDirtySavedGames = 0x80;
const u32 kProfileID = SYSID("ID");

// The kind's saved-players table, emptied; null when the global table holds none.
CTable* EmptySavedPlayersTable() {
  CTable* players = nullptr;
  if (!CTable::s_pGlobalTable->TryToGetTable(gGetSavedPlayersTableID(gGetCurrentSaveDataType()), players)) {
    return nullptr;
  }
  // The table is emptied and reused, so rows from the previous save do not pile up.
  players->DeleteAllItems();
  return players;
}

// A row takes one item from the table pool and one from the SysID pool. If either has run out, or
// there is no table, the row is left out while the save slot still keeps the player.
void AddSavedPlayerRow(CTable* players, u32 profile) {
  if (players != nullptr && CTable::GetNumFreePoolItems(CTable::ms_iTypeID) > 0 &&
      CTable::GetNumFreePoolItems(CTableSysID::ms_iTypeID) > 0) {
    players->AddTableToTail()->AddSysID(kProfileID, profile);
  }
}

// One trace line of what a saved game in progress keeps of the table: the hand count, the
// button and each seat's player and cash.
void TraceSavedState(const char* what, int hands, int button, CPokerPlayer* const* seats) {
  char line[1024];
  int at = std::snprintf(line, sizeof line, "%s game in progress: hand %d, button %d;", what, hands, button);
  // snprintf returns the length it wanted, which may exceed the buffer, so the position is checked
  // before each seat. Without that the remaining size would go below zero and turn into a huge
  // size_t. A full line simply stops early.
  for (int seat = 0; seat < CPokerGame::kMaxSeats && at > 0 && at < static_cast<int>(sizeof line); ++seat) {
    if (seats[seat] != nullptr) {
      at += std::snprintf(line + at, sizeof line - static_cast<size_t>(at), " seat %d %s %d;", seat,
                          seats[seat]->m_Name, seats[seat]->GetCash());
    }
  }
  SysMessage("%s\n", line);
}

}  // namespace

// Returns 0 and leaves the slot alone for demo, networked and multi-table games. With valid at 0
// the slot is still filled in, but it is marked as not usable and the save data is not flagged as
// dirty.
int CPokerGame::SaveGameInfo(int valid) {
  if (CTableFlowServices::Get().IsDemoMode() != 0 || m_netMode != SESSION_LOCAL || m_TournamentMode == TOURNAMENT_MULTI_TABLE) {
    return 0;
  }
  ssavedGameInfo& slot = *gGetSaveDataPtr(gGetCurrentSaveDataType());
  slot.m_ValidData = valid;
  if (valid != 0) {
    CTableFlowServices::Get().SetDataDirty(kDirtySavedGames);
  }
  slot.m_NumHands = m_NumHands;
  slot.m_HORSEGameChangeMod = m_HORSEGameChangeMod;
  slot.m_ButtonPlayerIndex = m_ButtonPlayerIndex;
  // Holds the maximum number of players, which RestoreGameInfo hands back to SetMaximumPlayers.
  slot.m_NumPlayers = m_MaximumPlayers;
  slot.m_CurrentAwardPlace = m_CurrentAwardPlace;
  slot.m_RemainingTourneyPlayers = GetRemainingTourneyPlayers();
  slot.m_CurrentTournTables = m_CurrentTournTables;

  // May be null; AddSavedPlayerRow then does nothing and the slot is written all the same.
  CTable* players = EmptySavedPlayersTable();
  for (int seat = 0; seat < kMaxSeats; ++seat) {
    sSavedPlayerInfo& info = slot.PlayerInfo[seat];
    // Every seat is reset before the check for a player, so one that has emptied since the last
    // save does not come back with its old cash or place.
    info.m_inUse = 0;
    info.m_Cash = 0;
    info.m_AwardPlace = -1;
    info.m_PlayerSysID = 0;
    info.m_ComebackPotential = 0;
    const CPokerPlayer* player = m_PlayerList[seat];
    if (player == nullptr) {
      continue;
    }
    std::snprintf(info.m_Name, sizeof info.m_Name, "%s", player->m_Name);
    info.m_inUse = 1;
    info.m_Cash = player->GetCash();
    info.m_AwardPlace = player->m_AwardPlace;
    info.m_PlayerSysID = player->m_PlayerSysID;
    info.m_ComebackPotential = player->m_ComebackPotential;
    // Cleared first, so that the figures of an earlier save in this slot do not mix with the new
    // ones.
    info.myStats.ClearStats();
    info.myStats.UpdateStats(&player->m_GameStats);
    AddSavedPlayerRow(players, player->m_PlayerSysID);
  }

  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    slot.m_TournPlayerList[i].CopyTourneyPlayerData(gPlayerManager.GetPMTournPlayer(i));
  }
  // The setup parameters are stored along with the progress, so the slot also describes which game
  // it belongs to.
  slot.sGameInitParams = globalGameInitParams;
  if (valid != 0) {
    TraceSavedState("Saved", m_NumHands, m_ButtonPlayerIndex, m_PlayerList);
  }
  return 1;
}

// Lays the saved progress over a table that InitGameParameters has already set up and seated. It
// returns 0 if there is no slot, but does not look at m_ValidData: the caller asks
// gIsSaveGameDataValid first.
int CPokerGame::RestoreGameInfo() {
  const ssavedGameInfo* saved = gGetSaveDataPtr(gGetCurrentSaveDataType());
  if (saved == nullptr) {
    return 0;
  }
  SetNumHandsPlayed(saved->m_NumHands);
  gSetReplicated(*this, m_HORSEGameChangeMod, saved->m_HORSEGameChangeMod, GROUP_RULES);
  gSetReplicated(*this, m_ButtonPlayerIndex, saved->m_ButtonPlayerIndex, GROUP_BUTTON);
  m_CurrentAwardPlace = saved->m_CurrentAwardPlace;
  m_RemainingTourneyPlayers = saved->m_RemainingTourneyPlayers;
  // At least one player must remain in the tournament, so a lower saved number is logged and
  // raised to 1.
  if (m_RemainingTourneyPlayers < 1) {
    SysMessage("\n====== ERROR trying to SetRemainingTourneyPlayers to %d ----\n\n", m_RemainingTourneyPlayers);
    m_RemainingTourneyPlayers = 1;
  }
  gSetReplicated(*this, m_CurrentTournTables, saved->m_CurrentTournTables, GROUP_TOURNAMENT);
  SetMaximumPlayers(saved->m_NumPlayers);

  for (int seat = 0; seat < kMaxSeats; ++seat) {
    CPokerPlayer* player = m_PlayerList[seat];
    const sSavedPlayerInfo& info = saved->PlayerInfo[seat];
    // A seat is restored only if it is filled both now and in the save; otherwise it keeps its
    // fresh new-game state.
    if (player == nullptr || info.m_inUse == 0) {
      continue;
    }
    // The user's name is looked up again, with the saved one passed along, while other players
    // take the saved name directly.
    player->SetPlayerName(info.m_PlayerSysID == kUserPlayerSysID ? gGetUserPlayerName(info.m_Name) : info.m_Name);
    player->InitCash(info.m_Cash);
    player->AwardPlayerWithPlace(info.m_AwardPlace, false);
    // A different player in the seat is only logged; the saved cash, place and statistics are
    // still given to him.
    if (info.m_PlayerSysID != player->m_PlayerSysID) {
      SysMessage("BAD PLAYER SYS ID\n");
    }
    player->m_ComebackPotential = info.m_ComebackPotential;
    player->m_GameStats.UpdateStats(&info.myStats);
    // The statistics are written straight into the field without a setter, so the group has to be
    // marked by hand.
    player->MarkUpdated(CPokerPlayer::GROUP_GAME_STATS);
  }

  for (int i = 0; i < CPlayerManager::kNumTournPlayers; ++i) {
    gPlayerManager.GetPMTournPlayer(i)->CopyTourneyPlayerData(&saved->m_TournPlayerList[i]);
  }
  // Runs after the loop because it depends on each player's restored cash.
  SetAllPlayersStartingHandCash();
  TraceSavedState("Restored", m_NumHands, m_ButtonPlayerIndex, m_PlayerList);
  return 1;
}
