// The lobby's peers: the records, the sorted player and observer lists, the peers' video and
// the player-list menu.
#include <cstdio>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/NetPregameLobby.h"
#include "Game/Code/Unlockables.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMenu.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "VideoChat/CVideoChat.h"

namespace {
const u32 kPeerID = SYSID("peerID");
const u32 kPlayerName = SYSID("playerName");
const u32 kCollectorChip = SYSID("COLLECTORCHIP");
const u32 kRank = SYSID("Rank");
const u32 kGroupTitle = SYSID("GroupTitle");
// The camera's remote video places.
const u32 kMaxRemoteVideo = 8;

CLevelManager* Levels() { return CLevelManager::Get(); }

// Appends a copy of the template and adds the peer id to it. UpdatePlayerListMenu later looks for
// that id to find the row to select again.
CTable* AddRow(CTable* rows, const CTable* rowTemplate, u32 peer, const char* name) {
  CTable* row = rows->AddTableToTail();
  row->CopyTable(*rowTemplate);
  row->AddInteger(kPeerID, static_cast<int>(peer));
  row->AddString(kPlayerName, name != nullptr ? name : "");
  return row;
}

void AddHeader(CTable* rows, const CTable* headerTemplate, const char* title) {
  CTable* row = rows->AddTableToTail();
  row->CopyTable(*headerTemplate);
  row->AddString(kGroupTitle, title);
}

// The display name of a peer's wagered chip, "N/A" when none.
const char* ChipName(u32 peer) {
  CUnlockable chip;
  // An id of 0 means the peer has no wagered chip; an id the unlockables do not know, or a chip
  // without a display name, ends in the same text.
  const u32 id = static_cast<u32>(CGameFlow::Get().GetCollectableByPeer(peer));
  if (id == 0 || !CUnlockablesManager::Get().GetUnlockable(id, chip, eUNLOCKABLE_COLLECTOR_CHIPS) ||
      chip.GetDisplayName() == nullptr) {
    return "N/A";
  }
  return chip.GetDisplayName();
}
// The table a peer's session player sits at, -1 when none.
int TableOfPeer(const CPokerSession& session, u32 peer) {
  for (int table = 0; table < session.GetNumGames(); ++table) {
    const CPokerGame* game = session.GetGame(table);
    // A missing game fails the loop condition at once, so it is passed over like a table without
    // the peer.
    for (int seat = 0; game != nullptr && seat < CPokerGame::kMaxSeats; ++seat) {
      if (game->m_PlayerList[seat] != nullptr && game->m_PlayerList[seat]->m_peerID == peer) {
        return table;
      }
    }
  }
  return -1;
}
}  // namespace

// Resets the record and marks it free: AddNewPeerID takes a slot whose id is kNoPeer.
void CNetPregameLobby::ClearPeerInfo(PeerInfo& info) {
  info = PeerInfo();
  info.iID = kNoPeer;
}

// The player and observer lists hold pointers into m_peers, so records, lists and counts are reset
// together; otherwise a list would point at cleared records.
void CNetPregameLobby::ClearPeers() {
  for (PeerInfo& info : m_peers) {
    ClearPeerInfo(info);
  }
  for (int i = 0; i < kMaxPeers; ++i) {
    m_players[i] = m_observers[i] = nullptr;
  }
  m_numPlayers = m_numObservers = 0;
  Levels()->m_iNumObservers = 0;
}

// Bubble sort by ascending peer id, swapping pointers only, so the records stay where they are.
// Ids 5, 3, 4 become 3, 5, 4 and then 3, 4, 5 in the first pass. The bounds add 1 instead of
// subtracting it, so a count of 0 does not wrap round.
void CNetPregameLobby::SortPeers(PeerInfo** list, u32 count) {
  for (u32 pass = 0; pass + 1 < count; ++pass) {
    for (u32 i = 0; i + 1 < count - pass; ++i) {
      if (list[i]->iID > list[i + 1]->iID) {
        PeerInfo* swap = list[i];
        list[i] = list[i + 1];
        list[i + 1] = swap;
      }
    }
  }
}

CNetPregameLobby::PeerInfo* CNetPregameLobby::FindPeer(u32 id) {
  // Free records carry kNoPeer, so without this test a search for it would return an empty slot as
  // if it were a peer.
  if (id == kNoPeer) {
    return nullptr;
  }
  for (PeerInfo& info : m_peers) {
    if (info.iID == id) {
      return &info;
    }
  }
  return nullptr;
}

// Takes the first free record, links it into the player or observer list and sorts that list.
// Returns null for kNoPeer or when no record is free. It does not look for an existing record of
// the same id; OnPlayerDetails does that with FindPeer beforehand.
CNetPregameLobby::PeerInfo* CNetPregameLobby::AddNewPeerID(u32 id, bool observer) {
  if (id == kNoPeer) {
    return nullptr;
  }
  PeerInfo* info = nullptr;
  for (PeerInfo& record : m_peers) {
    if (record.iID == kNoPeer) {
      info = &record;
      break;
    }
  }
  if (info == nullptr) {
    SysMessage("CNetPregameLobby::AddNewPeerID - ERROR! No room for peer %u!\n", id);
    return nullptr;
  }
  info->iID = id;
  info->bObserver = observer;
  if (observer) {
    m_observers[m_numObservers++] = info;
    SortPeers(m_observers, m_numObservers);
    // Only the host copies the observer count to the level manager here.
    if (IsHost()) {
      Levels()->m_iNumObservers = m_numObservers;
    }
    return info;
  }
  m_players[m_numPlayers++] = info;
  SortPeers(m_players, m_numPlayers);
  // At a multi-table game video depends on who shares the local table, so it is left to
  // AddVideoForPeersAtTable.
  if (id != LocalPeerID() && !Levels()->IsNetMultiTableGame() && m_bVideoDisplay) {
    AddPlayerVideo(id);
  }
  return info;
}

void CNetPregameLobby::RemovePeerID(u32 id) {
  PeerInfo* info = FindPeer(id);
  if (info == nullptr) {
    return;
  }
  PeerInfo** list = info->bObserver ? m_observers : m_players;
  // A reference, so the decrement below changes the member count itself.
  u32& count = info->bObserver ? m_numObservers : m_numPlayers;
  for (u32 i = 0; i < count; ++i) {
    if (list[i] == info) {
      // The last entry fills the gap, which breaks the order, so the list is sorted again after
      // the loop. Removing 3 from 3, 5, 8 gives 8, 5 and then 5, 8.
      list[i] = list[count - 1];
      list[--count] = nullptr;
      break;
    }
  }
  SortPeers(list, count);
  if (info->bObserver && IsHost()) {
    Levels()->m_iNumObservers = m_numObservers;
  }
  // The record is cleared last, because its bObserver flag is still needed above to choose the
  // list and to update the count.
  ClearPeerInfo(*info);
}

// The index is a position in the sorted player list, not a peer id, so it can change when a peer
// joins or leaves. Outside multi-table games the answer is 0 whatever the index.
int CNetPregameLobby::DetermineTableForPlayer(int index) const {
  if (!Levels()->IsNetMultiTableGame()) {
    return 0;
  }
  if (index < 0 || static_cast<u32>(index) >= m_numPlayers) {
    return -1;
  }
  return TableOfPeer(Session(), m_players[index]->iID);
}

// Uses the lowest free video place; when the places are full the peer simply gets no video.
void CNetPregameLobby::AddPlayerVideo(u32 peer) {
  CVideoChat* chat = CVideoChat::Get();
  for (u32 index = 0; index < kMaxRemoteVideo; ++index) {
    if (!chat->IsRemoteVideoInUse(index, nullptr)) {
      chat->AddPeerVideo(peer, index);
      return;
    }
  }
}

// Starts from no video and adds back the remote players whose table equals the local one, so peers
// who were moved away lose theirs.
void CNetPregameLobby::AddVideoForPeersAtTable() {
  CVideoChat::Get()->RemoveAllPeerVideo();
  const int localTable = TableOfPeer(Session(), LocalPeerID());
  for (u32 i = 0; i < m_numPlayers; ++i) {
    if (m_players[i]->iID != LocalPeerID() && DetermineTableForPlayer(static_cast<int>(i)) == localTable) {
      AddPlayerVideo(m_players[i]->iID);
    }
  }
}

void CNetPregameLobby::FormatRank(u32 rank, char* out, u32 size) {
  static const char* const kTitles[] = {"Rookie", "Amateur", "Semi-Pro", "Professional", "Champion"};
  // Ten ranks make a tier, with the last one open-ended: 7 gives tier 0, "7 - Rookie"; 23 gives
  // tier 2, "23 - Semi-Pro"; 57 would be tier 5 and is held at 4, "57 - Champion". Rank 0 falls in
  // tier 0 but is shown as "Unranked".
  const u32 tier = rank / 10 < 4 ? rank / 10 : 4;
  std::snprintf(out, size, "%u - %s", rank, rank == 0 ? "Unranked" : kTitles[tier]);
}

void CNetPregameLobby::FormatPlayersHeader(char* out, u32 size) const {
  std::snprintf(out, size, "Players (%u / %d)", m_numPlayers, Levels()->GetNumberOfPlayers());
}

void CNetPregameLobby::UpdatePlayerListMenu(CShObject* object, CTable* rowTemplate, CTable* headerTemplate) {
  CShObjMenu* menu = CShObjMenu::CastToCShObjMenu(object);
  SysAssert(menu != nullptr && rowTemplate != nullptr && headerTemplate != nullptr,
            "CNetPregameLobby::UpdatePlayerListMenu - ERROR! Needs a menu, a row and a header template!\n");
  // The selection is remembered by peer id, as row positions shift when the list is rebuilt. It
  // must be read before ClearAllMenuItems.
  int selectedPeer = -1;
  if (menu->m_pSelection != nullptr) {
    menu->m_pSelection->m_cTags.TryToGetInteger(kPeerID, selectedPeer);
  }
  menu->ClearAllMenuItems();
  CTable* global = CTable::s_pGlobalTable;
  CTable* rows = global->AddUniqueTable();
  char text[64];
  // Writes into the shared text buffer and returns it, so a result lasts only until the next use
  // of that buffer.
  auto rankText = [&text](const PeerInfo* info, bool titled) {
    if (info == nullptr || !info->bRankKnown) {
      std::snprintf(text, sizeof text, "---");
    } else if (titled) {
      FormatRank(info->iRank, text, sizeof text);
    } else {
      std::snprintf(text, sizeof text, "%u", info->iRank);
    }
    return text;
  };
  if (Levels()->IsNetMultiTableGame()) {
    for (int table = 0; table < Session().GetNumGames(); ++table) {
      const CPokerGame* game = Session().GetGame(table);
      int seated = 0;
      for (int seat = 0; game != nullptr && seat < CPokerGame::kMaxSeats; ++seat) {
        seated += game->m_PlayerList[seat] != nullptr ? 1 : 0;
      }
      // Leaves out empty tables with their header. A missing game also counts 0 seats, so game is
      // not null in the loop below.
      if (seated == 0) {
        continue;
      }
      std::snprintf(text, sizeof text, "Table %d", table + 1);
      AddHeader(rows, headerTemplate, text);
      for (const CPokerPlayer* player : game->m_PlayerList) {
        if (player == nullptr) {
          continue;
        }
        // A seat whose peer id has no lobby record, such as a bot's, shows "N/A" for the chip and
        // dashes for the rank.
        const bool human = FindPeer(player->m_peerID) != nullptr;
        CTable* row = AddRow(rows, rowTemplate, player->m_peerID, player->m_Name);
        row->AddString(kCollectorChip, human ? ChipName(player->m_peerID) : "N/A");
        row->AddString(kRank, rankText(human ? FindPeer(player->m_peerID) : nullptr, true));
      }
    }
  } else {
    FormatPlayersHeader(text, sizeof text);
    AddHeader(rows, headerTemplate, text);
    for (u32 i = 0; i < m_numPlayers; ++i) {
      const u32 id = m_players[i]->iID;
      const CNetGamePeer::CPeerInfo* record = Peer().GetPeerInfoByID(id);
      // A remote player without a network record has no name to show and is skipped; the local
      // player stays and uses this console's own nickname.
      if (record == nullptr && id != LocalPeerID()) {
        continue;
      }
      CTable* row = AddRow(rows, rowTemplate, id, record != nullptr ? record->nickName : Peer().GetNickName());
      row->AddString(kCollectorChip, ChipName(id));
      row->AddString(kRank, rankText(m_players[i], true));
    }
    if (Levels()->GetMaxObservers() > 0) {
      std::snprintf(text, sizeof text, "Observers (%u / %d)", m_numObservers, Levels()->GetMaxObservers());
      AddHeader(rows, headerTemplate, text);
      for (u32 i = 0; i < m_numObservers; ++i) {
        const u32 id = m_observers[i]->iID;
        const CNetGamePeer::CPeerInfo* record = Peer().GetPeerInfoByID(id);
        CTable* row = AddRow(rows, rowTemplate, id, record != nullptr ? record->nickName : Peer().GetNickName());
        row->AddString(kCollectorChip, "N/A");
        row->AddString(kRank, rankText(m_observers[i], false));
      }
    }
  }
  // Row 0 is a group header, so the default selection is the first row after it.
  int select = 1;
  int index = 0;
  for (CTableItem* item = rows->GetItemByIndex(0); item != nullptr; item = item->GetNextItem(), ++index) {
    int peer = -1;
    if (selectedPeer >= 0 && static_cast<CTable*>(item)->TryToGetInteger(kPeerID, peer) && peer == selectedPeer) {
      select = index;
    }
  }
  CShManager::Get()->CreateLayoutFromArray(*rows, menu, true);
  // The rows table was only a temporary under a unique global name; it is deleted once the layout
  // has been built from it.
  global->Delete(rows->GetName());
  menu->SelectItemByIndex(select);
  if (Levels()->IsNetMultiTableGame() && m_bVideoDisplay) {
    AddVideoForPeersAtTable();
  }
  m_bListUpdated = false;
}
