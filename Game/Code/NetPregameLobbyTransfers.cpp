// The host's blueprint transfers: a queue per peer, served in turn one acknowledged message at
// a time; the blueprints the host publishes; and the admission of connecting peers.
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/NetObserverStatus.h"
#include "Game/Code/NetPregameLobby.h"
#include "Game/Code/NetPregameLobbyMessages.h"
#include "Math/Random.h"
#include "MatchMaking/CMatchMaking.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
// The three tables named here are the copies that the host publishes. SetUpHostBlueprints fills
// them from the player's own tables, so the transfers never point at the originals, which stay
// free to change.
const u32 kNetworkDealerBlueprint = SYSID("NetworkDealerBlueprint");
const u32 kNetworkCustomRoomBlueprint = SYSID("NetworkCustomRoomBlueprint");
const u32 kNetworkPersonalRoomLayout = SYSID("NetworkPersonalRoomLayout");
const u32 kRoomLayoutHolder = 0x327A54F7;
const u32 kPersonalRoomLayout = SYSID("PersonalRoomLayout");
const u32 kCustomRoomBlueprint = SYSID("CustomRoomBlueprint");
const u32 kCustomPlayerBlueprint = SYSID("CustomPlayerBlueprint");
const u32 kDealerBlueprints = SYSID("dealer_blueprints");
const u32 kPersonalRoomDealerBlueprints = 0x38B1D0CA;
const u32 kPersonalRoomLevel = SYSID("level_ppr");
const u32 kInvalidPayload = SYSID("InvalidPayload");
const u32 kGameOver = SYSID("GameOver");
const u32 kPlayersFull = SYSID("PlayersFull");
const u32 kObserversFull = SYSID("ObserversFull");
const u32 kGameAlreadyStarted = SYSID("GameAlreadyStarted");

CTable* Global() { return CTable::s_pGlobalTable; }
// Without a system object the time is 0, so log lines and m_iLastTransferTime still get a value.
u32 Now() { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->GetTime() : 0; }
CLevelManager* Levels() { return CLevelManager::Get(); }

// A global table, made empty when missing.
CTable* GlobalTable(u32 name) {
  CTable* table = nullptr;
  return Global()->TryToGetTable(name, table) ? table : Global()->AddTable(name);
}

// Copies one table's contents over another's, in place.
void Replace(CTable* to, const CTable& from) {
  // The target is emptied first so that no item found only in the old contents survives. The table
  // object itself stays, which keeps pointers in waiting transfers good. The two must be different
  // tables: copying a table over itself would empty the source before it is read.
  to->DeleteAllItems();
  to->CopyTable(from);
}

// Match-making does not hold the data phase back: its session is active, or the consoles
// linked without it.
bool MatchMakingLetsDataEnd() {
  CMatchMaking& matchMaking = CMatchMaking::Get();
  if (matchMaking.GetCurrentMode() == MATCHMAKING_MODE_NONE) {
    return true;
  }
  const CMatchMakingSession::EStatus status = matchMaking.GetSessionStatus();
  return status == CMatchMakingSession::ACTIVE_HOST || status == CMatchMakingSession::ACTIVE_CLIENT;
}
}  // namespace

// Entries 0 to iPendingTransfers - 1 are the live ones, and a new entry goes behind them. An entry
// holds table pointers, not contents, so a table must outlive its entry. A full queue refuses the
// entry and stays unchanged.
bool CNetPregameLobby::AddTransferToQueue(PeerInfo& peer, const BPTransfer& transfer) {
  if (peer.iPendingTransfers >= static_cast<u32>(kMaxTransfers)) {
    SysMessage("CNetPregameLobby::AddTransferToQueue - ERROR! Trying to overflow the queue!\n");
    return false;
  }
  peer.transferQueue[peer.iPendingTransfers++] = transfer;
  return true;
}

// Takes entry 0 out of the queue whether or not it could be sent. True means that a message went
// out; false means that there was nothing to send or that the entry had no table and was dropped.
bool CNetPregameLobby::SendNextTransfer(PeerInfo& peer) {
  if (peer.iID == kNoPeer || peer.iPendingTransfers == 0) {
    return false;
  }
  const BPTransfer& next = peer.transferQueue[0];
  bool sent = false;
  switch (next.type) {
    case TRANSFER_DEALER_BP: {
      CNetMsg_DealerBlueprint message;
      message.m_pBPOut = next.dealerBP;
      // The assignment inside the condition is intended: sent records whether the entry has its
      // table, and the message goes out only then.
      if ((sent = next.dealerBP != nullptr)) {
        SysMessage("Sending dealer blueprint to peer %d at time %d\n", peer.iID, Now());
        Send(peer.iID, message);
      }
      break;
    }
    case TRANSFER_PPR_BP: {
      CNetMsg_PokerRoomBlueprint message;
      message.m_pBPOut = next.pprTrans.pBP;
      message.m_pLayoutOut = next.pprTrans.pLayout;
      if ((sent = next.pprTrans.pBP != nullptr && next.pprTrans.pLayout != nullptr)) {
        SysMessage("Sending PPR blueprint/layout to peer %d at time %d\n", peer.iID, Now());
        Send(peer.iID, message);
      }
      break;
    }
    case TRANSFER_PLAYER_BP: {
      CNetMsg_PlayerBlueprint message;
      message.m_iPeerID = next.playerTrans.iID;
      message.m_pBPOut = next.playerTrans.pPlayer;
      if ((sent = next.playerTrans.pPlayer != nullptr)) {
        SysMessage("Sending peer %d's blueprint to peer %d at time %d\n", next.playerTrans.iID, peer.iID, Now());
        Send(peer.iID, message);
      }
      break;
    }
  }
  // The entry is still in slot 0 here. The log must come before the removal below, since next
  // refers to that slot and not to a copy.
  if (!sent) {
    SysMessage("CNetPregameLobby::SendNextTransfer - ERROR! Transfer %d to peer %u has no table!\n",
               static_cast<int>(next.type), peer.iID);
  }
  // The last entry fills the gap, so nothing is shifted but the order changes: from A, B, C,
  // sending A leaves C, B. With a single entry, last is 0 and the slot is simply cleared.
  const u32 last = --peer.iPendingTransfers;
  peer.transferQueue[0] = peer.transferQueue[last];
  peer.transferQueue[last] = BPTransfer();
  if (sent) {
    m_iCurBPSendPeer = peer.iID;
  }
  return sent;
}

// Sends at most one message per call. The search starts behind the peer served last and wraps
// round, reaching that peer itself only at step kMaxPeers, so one long queue cannot starve the
// others. When no message could be sent, the call goes on to see whether the data phase can end.
void CNetPregameLobby::ServeTransfers() {
  for (u32 step = 1; step <= static_cast<u32>(kMaxPeers); ++step) {
    const u32 index = (m_iLastTransferPeerIndex + step) % kMaxPeers;
    PeerInfo& peer = m_peers[index];
    if (peer.iID == kNoPeer || peer.iPendingTransfers == 0) {
      continue;
    }
    if (!SendNextTransfer(peer)) {
      continue;
    }
    m_iLastTransferPeerIndex = index;
    m_iLastTransferTime = Now();
    // Outside the lobby a peer need not wait for the others: it is told that its data is complete
    // with its last transfer. bInGame keeps the closing loop below from telling it a second time.
    if (!m_bInLobby && peer.iPendingTransfers == 0) {
      peer.bInGame = true;
      Send(peer.iID, CNetMsg_PregameDataReady());
    }
    return;
  }
  if (!MatchMakingLetsDataEnd()) {
    return;
  }
  // One peer whose blueprint has yet to arrive keeps the phase open, because its arrival will
  // queue more transfers.
  for (const PeerInfo& peer : m_peers) {
    if (peer.iID != kNoPeer && peer.bExpectingBP) {
      return;
    }
  }
  m_bWaitingForData = false;
  // The host needs no message, and peers already marked in game have had theirs.
  for (PeerInfo& peer : m_peers) {
    if (peer.iID != kNoPeer && peer.iID != CNetGamePeer::HOST_PEER_ID && !peer.bInGame) {
      peer.bInGame = true;
      Send(peer.iID, CNetMsg_PregameDataReady());
    }
  }
}

// A newcomer gets the dealer, and the room as well on the personal room level. Only an observer
// gets the players' blueprints here; a player gets them from QueueBlueprintExchange once his own
// has arrived.
void CNetPregameLobby::QueueNewcomerTransfers(PeerInfo& newcomer) {
  BPTransfer dealer{};
  dealer.type = TRANSFER_DEALER_BP;
  // GlobalTable makes the table when it is missing, so this entry has a table to send even if no
  // dealer was published.
  dealer.dealerBP = GlobalTable(kNetworkDealerBlueprint);
  AddTransferToQueue(newcomer, dealer);
  if (Levels()->GetCurrentLevelID() == kPersonalRoomLevel) {
    BPTransfer room{};
    room.type = TRANSFER_PPR_BP;
    room.pprTrans.pBP = GlobalTable(kNetworkCustomRoomBlueprint);
    room.pprTrans.pLayout = GlobalTable(kRoomLayoutHolder);
    AddTransferToQueue(newcomer, room);
  }
  if (!newcomer.bObserver) {
    return;
  }
  for (const PeerInfo& other : m_peers) {
    // A player whose blueprint is still expected is left out. When it arrives,
    // QueueBlueprintExchange queues it for this observer too.
    if (other.iID == kNoPeer || &other == &newcomer || other.bObserver || other.bExpectingBP) {
      continue;
    }
    BPTransfer player{};
    player.type = TRANSFER_PLAYER_BP;
    player.playerTrans.iID = other.iID;
    player.playerTrans.pPlayer = PlayerBlueprintOf(other.iID);
    if (player.playerTrans.pPlayer != nullptr) {
      AddTransferToQueue(newcomer, player);
    }
  }
}

// Runs once the sender's blueprint is in. Peers still expecting theirs are skipped, so each pair
// is exchanged when the later of the two arrives: if A comes first and B second, A's call skips B,
// and B's call queues B for A and A for B.
void CNetPregameLobby::QueueBlueprintExchange(u32 sender) {
  PeerInfo* from = FindPeer(sender);
  CTable* received = PlayerBlueprintOf(sender);
  if (from == nullptr || received == nullptr) {
    return;
  }
  for (PeerInfo& other : m_peers) {
    if (other.iID == kNoPeer || other.iID == sender || other.bExpectingBP) {
      continue;
    }
    // The host already holds the sender's blueprint, read above as received, so it gets no entry.
    // Its own blueprint still goes back to the sender.
    if (other.iID != CNetGamePeer::HOST_PEER_ID) {
      BPTransfer theirs{};
      theirs.type = TRANSFER_PLAYER_BP;
      theirs.playerTrans = {sender, received};
      AddTransferToQueue(other, theirs);
    }
    // An observer receives blueprints but has none to give back.
    CTable* own = other.bObserver ? nullptr : PlayerBlueprintOf(other.iID);
    if (own != nullptr) {
      BPTransfer back{};
      back.type = TRANSFER_PLAYER_BP;
      back.playerTrans = {other.iID, own};
      AddTransferToQueue(*from, back);
    }
  }
}

// Removes the entries that carry this player's blueprint from every peer's queue. Other entries
// waiting for the player himself stay.
void CNetPregameLobby::DeletePlayerTransfers(u32 player) {
  for (PeerInfo& peer : m_peers) {
    for (u32 i = 0; i < peer.iPendingTransfers;) {
      const BPTransfer& entry = peer.transferQueue[i];
      if (entry.type != TRANSFER_PLAYER_BP || entry.playerTrans.iID != player) {
        ++i;
        continue;
      }
      // The last entry moves into slot i, so i is not advanced and the moved entry is tested next.
      // With P, D, P and both P matching, the first removal leaves P, D and the second leaves D.
      const u32 last = --peer.iPendingTransfers;
      peer.transferQueue[i] = peer.transferQueue[last];
      peer.transferQueue[last] = BPTransfer();
    }
  }
}

// Publishes copies of the local player, a dealer, the room layout and the room. It has to run
// before the transfers are sent, since they read the published tables.
void CNetPregameLobby::SetUpHostBlueprints() {
  CTable* own = nullptr;
  CTable* key = PlayerBlueprintOf(LocalPeerID());
  // The test key != own matters because Replace empties its target first and would wipe a table
  // copied over itself.
  if (Global()->TryToGetTable(kCustomPlayerBlueprint, own) && key != nullptr && key != own) {
    Replace(key, *own);
  }
  const bool personalRoom = Levels()->GetCurrentLevelID() == kPersonalRoomLevel;
  CTable* list = nullptr;
  if (Global()->TryToGetTable(personalRoom ? kPersonalRoomDealerBlueprints : kDealerBlueprints, list) &&
      list->m_iNumItems > 0) {
    // An entry is either the dealer's table itself or the SysID of a global table. Any other type,
    // or an ID without a table, leaves the published dealer as it was. The count test above keeps
    // the draw from an empty list.
    const CTableItem* item = list->GetItemByIndex(EngAsyncRandom.GetRandom(list->m_iNumItems));
    const CTable* dealer = nullptr;
    if (item->GetType() == CTable::ms_iTypeID) {
      dealer = static_cast<const CTable*>(item);
    } else if (item->GetType() == CTableSysID::ms_iTypeID) {
      dealer = Global()->GetTable(static_cast<const CTableSysID*>(item)->m_iValue, false);
    }
    if (dealer != nullptr) {
      Replace(GlobalTable(kNetworkDealerBlueprint), *dealer);
    }
  }
  CTable* layout = GlobalTable(kPersonalRoomLayout);
  CTable* holder = GlobalTable(kRoomLayoutHolder);
  // The layout travels as a named item inside the holder, and QueueNewcomerTransfers sends the
  // holder. A missing layout was made empty above, so the holder always gets its item.
  Replace(holder->AddTable(kPersonalRoomLayout), *layout);
  Replace(GlobalTable(kNetworkPersonalRoomLayout), *layout);
  CTable* room = nullptr;
  if (Global()->TryToGetTable(kCustomRoomBlueprint, room)) {
    Replace(GlobalTable(kNetworkCustomRoomBlueprint), *room);
  }
}

bool CNetPregameLobby::CPeerEvaluator::ValidateNewPeer(const CNetMessage* pPayload, u32& reason) {
  return m_pLobby->ValidateNewPeer(pPayload, reason);
}

// The checks run from general to particular: payload, session, free records, then seats or
// observer places. reason is written only on refusal. Admitting an observer changes the level
// manager's count, so this is more than a query.
bool CNetPregameLobby::ValidateNewPeer(const CNetMessage* pPayload, u32& reason) {
  if (pPayload == nullptr || pPayload->m_iMsgID != NETMSG_OBSERVER_STATUS) {
    reason = kInvalidPayload;
    return false;
  }
  // The cast relies on the message ID tested above.
  const bool observe = static_cast<const CNetMsg_ObserverStatus*>(pPayload)->m_bWantsToObserve;
  const eSessionStatus status = Session().m_sessionStatus;
  if (status == STATUS_FINISHED || status == STATUS_CANCELLED) {
    reason = kGameOver;
    return false;
  }
  CLevelManager* levels = Levels();
  // An open table takes peers while play is under way; other game types close at
  // STATUS_PENDING_READY.
  if (levels->m_eNetGameType != NETGAMETYPE_OPEN_TABLE && status >= STATUS_PENDING_READY) {
    reason = kGameAlreadyStarted;
    return false;
  }
  // Every record of the lobby in use: no room for another peer, whatever it wants.
  if (m_numPlayers + m_numObservers >= static_cast<u32>(kMaxPeers)) {
    reason = observe ? kObserversFull : kPlayersFull;
    return false;
  }
  const int observers = levels->GetNumberOfObservers();
  if (!observe) {
    // Connected peers less observers gives the seats taken. With 6 seats, 8 connected and 2
    // observers, 6 <= 6 refuses the player; with 7 connected, 6 <= 5 fails and he is admitted.
    if (levels->GetNumberOfPlayers() <= static_cast<int>(Peer().GetNumCurrentPlayers()) - observers) {
      reason = kPlayersFull;
      return false;
    }
    return true;
  }
  if (observers >= levels->GetMaxObservers()) {
    reason = kObserversFull;
    return false;
  }
  // The place is taken at admission, so that the next observer to ask is measured against the new
  // count.
  levels->m_iNumObservers = static_cast<u32>(observers + 1);
  return true;
}
