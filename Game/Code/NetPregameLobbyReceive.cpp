// The lobby's messages as they arrive. Every message comes from another console: each is
// taken only from the peer that may send it (the host, or on the host the peer it names),
// received blueprints are decoded with the checked reader and their values checked against
// this console's option definitions. A dropped message leaves one log line.
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/CustomizeKeys.h"
#include "Game/Code/CustomizeManager.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/LevelManager.h"
#include "Game/Code/NetPregameLobby.h"
#include "Game/Code/NetPregameLobbyMessages.h"
#include "Game/Code/Unlockables.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/OS/System.h"
#include "Table/Table.h"
#include "Table/TableItems.h"

namespace {
const u32 kPlayerLeaving = SYSID("PlayerLeaving");
const u32 kPokerHandChips = SYSID("pokerhand_chips");
const u32 kCustomizeBlueprint = SYSID("customize_blueprint");
const u32 kNetworkCustomRoomBlueprint = SYSID("NetworkCustomRoomBlueprint");
const u32 kNetworkPersonalRoomLayout = SYSID("NetworkPersonalRoomLayout");
const u32 kNetworkDealerBlueprint = SYSID("NetworkDealerBlueprint");
const u32 kPersonalRoomLayout = SYSID("PersonalRoomLayout");
const u32 kHost = CNetGamePeer::HOST_PEER_ID;

CTable* Global() { return CTable::s_pGlobalTable; }
// Reads as 0 while there is no system object.
u32 Now() { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->GetTime() : 0; }
CLevelManager* Levels() { return CLevelManager::Get(); }

// The chip a console wagers at a network table: the chip itself in the poker-hand series,
// else the series.
u32 WageredChipOrSeries() {
  const CUnlockablesManager& unlockables = CUnlockablesManager::Get();
  const u32 series = unlockables.GetCurrentWagerUnlockableSeries(eUNLOCKABLE_COLLECTOR_CHIPS);
  return series == kPokerHandChips ? unlockables.GetCurrentWagerUnlockable(eUNLOCKABLE_COLLECTOR_CHIPS) : series;
}

// Every value option the blueprint holds names a value of this console's definitions that
// is available; the definitions are always local ones.
bool BlueprintValuesValid(CTable& blueprint, u32& badOption, u32& badValue) {
  CTable* options = CCustomizeManager::GetOptionDefsOf(&blueprint);
  if (options == nullptr) {
    badOption = Customize::kCustomizeOptions;
    badValue = 0;
    return false;
  }
  // The manager is given a scratch copy to work on, while the loop below walks the received
  // blueprint itself.
  CTable scratch;
  scratch.CopyTable(blueprint);
  CCustomizeManager* manager = CCustomizeManager::Get();
  // The manager is shared, so a set-up still open from elsewhere is closed before this one; that
  // earlier set-up is not restored afterwards.
  if (manager->IsInitialized()) {
    manager->Exit();
  }
  manager->Init(&scratch, options, nullptr);
  bool valid = true;
  for (CTableItem* item = blueprint.GetItemByIndex(0); item != nullptr && valid; item = item->GetNextItem()) {
    CCustomizeOption option;
    // Passes over the entry naming the option tables, names the definitions do not know, and
    // options that are not of the value kind. Only what remains is checked, so an unknown name
    // does not by itself refuse a blueprint.
    if (item->GetName() == Customize::kCustomizeOptions || manager->GetOption(item->GetName(), option) == 0 ||
        option.GetType() != OPTION_VALUE) {
      continue;
    }
    // An item that is not a system id has no value to read and is tested as 0, so it passes only
    // if 0 is valid for that option.
    const u32 value = item->GetType() == CTableSysID::ms_iTypeID ? static_cast<CTableSysID*>(item)->m_iValue : 0;
    if (!manager->IsOptionValueValid(item->GetName(), value)) {
      badOption = item->GetName();
      badValue = value;
      valid = false;
    }
  }
  // Must come before the return: the manager was initialised with the address of scratch, which
  // ends with this function.
  manager->Exit();
  return valid;
}

// The kept bytes as tables into scratch tables, the first checked when asked (a player's
// blueprint: the dealer's and the room's name no option tables of this console); false
// (logged) for bytes that do not decode or a value the definitions do not know.
bool DecodeBlueprints(const char* message, u32 sender, const u8* data, u32 size, CTable& first, CTable* second,
                      bool checkFirst) {
  if (!gReadBlueprintData(data, size, &first, second)) {
    SysMessage("CNetPregameLobby - ERROR! Dropped %s from peer %u: its tables do not decode (%u bytes)\n", message,
               sender, size);
    return false;
  }
  u32 option = 0;
  u32 value = 0;
  if (checkFirst && !BlueprintValuesValid(first, option, value)) {
    SysMessage("CNetPregameLobby - ERROR! Dropped %s from peer %u: option 0x%08x has no value 0x%08x here\n", message,
               sender, option, value);
    return false;
  }
  return true;
}

// The global table of the name, emptied and filled from the decoded one, in place.
void StoreGlobal(u32 name, const CTable& from) { Global()->AddTable(name)->CopyTable(from); }
}  // namespace

// Only logs. The caller has to return by itself to have the message ignored.
void CNetPregameLobby::Drop(const char* message, const char* field, u32 value, u32 sender) {
  SysMessage("CNetPregameLobby - ERROR! Received %s when not expecting it! (%s %u, peer %u)\n", message, field, value,
             sender);
}

// Finds the global table a peer's profile names as its blueprint, creating an empty one if the
// name has no table yet. Null means there is no player, no profile or no usable name, so the
// session and its players must exist before blueprints can be stored.
CTable* CNetPregameLobby::PlayerBlueprintOf(u32 peer) const {
  const CPokerPlayer* player = peer == LocalPeerID() ? Session().GetKeyPlayer() : Session().FindPlayerByPeer(peer);
  u32 name = 0;
  if (player == nullptr || player->m_pPlayerProfile == nullptr ||
      !player->m_pPlayerProfile->TryToGetSysID(kCustomizeBlueprint, name) || name == 0) {
    return nullptr;
  }
  CTable* table = nullptr;
  return Global()->TryToGetTable(name, table) ? table : Global()->AddTable(name);
}

// The wager is looked up in the game flow by peer id, not taken from the record. That is why
// OnPlayerDetails adds the collectable before it passes the details on.
void CNetPregameLobby::SendPeerDetails(u32 to, const PeerInfo& about) {
  CNetMsg_PregamePlayerDetails details;
  details.m_iPeerID = about.iID;
  details.m_iCollectableWager = static_cast<u32>(CGameFlow::Get().GetCollectableByPeer(about.iID));
  details.m_bObserver = about.bObserver;
  Send(to, details);
}

void CNetPregameLobby::SendRank(u32 to, const PeerInfo& about) {
  CNetMsg_RankNotify rank;
  rank.m_iPeer = about.iID;
  rank.m_iRank = about.iRank;
  Send(to, rank);
}

// Copies the host's level settings into one message; OnGameInformation sets them again on the
// client. The chip field is the value the client compares with its own WageredChipOrSeries, so
// both sides must work it out in the same way.
void CNetPregameLobby::SendGameInformation(u32 to) {
  const CLevelManager* levels = Levels();
  CNetMsg_GameInformation info;
  info.m_netGameType = static_cast<u32>(levels->m_eNetGameType);
  info.m_iLevel = levels->GetCurrentLevelID();
  info.m_iCChip = WageredChipOrSeries();
  info.m_gameType = static_cast<u32>(levels->m_eGameType);
  info.m_iBuyIn = levels->m_iBuyIn;
  info.m_iMaxPlayers = static_cast<u32>(levels->GetNumberOfPlayers());
  info.m_iNumBots = static_cast<u32>(levels->GetNumberOfBots());
  info.m_iMaxObservers = static_cast<u32>(levels->GetMaxObservers());
  info.m_limitType = static_cast<u32>(levels->m_eLimit);
  info.m_iMinLimit = levels->m_iMinLimit;
  info.m_iAnte = levels->m_iAnte;
  info.m_iBlind = levels->m_iBlind;
  info.m_bPokerToolsAllowed = levels->m_bAllowPokerTools;
  info.m_bDigiMaskAllowed = levels->m_bAllowDigiMask;
  Send(to, info);
}

// Checks the id range and, on a client, the sender, then casts to the type that belongs to the id.
// The casts are unchecked, so each case must match the type registered for that id. Rules that
// hold for one message only are left to its case or handler.
void CNetPregameLobby::HandleMessage(u32 sender, const CNetMessage* pMessage) {
  const bool host = IsHost();
  const u32 id = pMessage->m_iMsgID;
  if (id < NETMSG_PREGAME_PLAYER_DETAILS || id > NETMSG_PREGAME_RANK_NOTIFY) {
    return;
  }
  // A client takes lobby messages from the host alone.
  if (!host && sender != kHost) {
    Drop("a lobby message from a client", "message", id, sender);
    return;
  }
  switch (id) {
    case NETMSG_PREGAME_PLAYER_DETAILS:
      OnPlayerDetails(sender, *static_cast<const CNetMsg_PregamePlayerDetails*>(pMessage));
      break;
    case NETMSG_PREGAME_ROOM_BLUEPRINT:
      OnRoomBlueprint(sender, *static_cast<const CNetMsg_PokerRoomBlueprint*>(pMessage));
      break;
    case NETMSG_PREGAME_DEALER_BLUEPRINT:
      OnDealerBlueprint(sender, *static_cast<const CNetMsg_DealerBlueprint*>(pMessage));
      break;
    case NETMSG_PREGAME_PLAYER_BLUEPRINT:
      OnPlayerBlueprint(sender, *static_cast<const CNetMsg_PlayerBlueprint*>(pMessage));
      break;
    case NETMSG_PREGAME_BLUEPRINT_ACK:
      // Only the peer the host is waiting for may confirm. Clearing m_iCurBPSendPeer marks that
      // wait as over, so a second acknowledgement from the same peer is dropped.
      if (!host || sender != m_iCurBPSendPeer) {
        Drop("NETMSG_PREGAME_BLUEPRINT_ACK", "awaited peer", m_iCurBPSendPeer, sender);
        return;
      }
      m_iCurBPSendPeer = kNoPeer;
      break;
    case NETMSG_PREGAME_BEGIN_AUTOSTART_TIMER: {
      const u32 elapsed = static_cast<const CNetMsg_AutoStartTimer*>(pMessage)->m_iTimeElapsed;
      // The host runs the countdown itself, so it refuses this message, and a client refuses an
      // elapsed time longer than the whole countdown.
      if (host || elapsed > kMultiTableAutoStartTime) {
        Drop("NETMSG_PREGAME_BEGIN_AUTOSTART_TIMER", "elapsed", elapsed, sender);
        return;
      }
      m_bIsAutoStart = true;
      // Moves the start back onto this console's clock: with Now() at 90000 and 20000 ms elapsed,
      // the countdown began at 70000. Only the elapsed time is sent, so the two clocks need not
      // agree.
      m_iAutoStartTime = Now() - elapsed;
      // A start time of 0 stands for no countdown, as the test in OnPlayerDetails shows, so a
      // computed 0 is moved to 1.
      if (m_iAutoStartTime == 0) {
        m_iAutoStartTime = 1;
      }
      break;
    }
    case NETMSG_PREGAME_GAME_INFO:
      OnGameInformation(sender, *static_cast<const CNetMsg_GameInformation*>(pMessage));
      break;
    case NETMSG_PREGAME_DATA_READY:
      if (host) {
        Drop("NETMSG_PREGAME_DATA_READY", "message", id, sender);
        return;
      }
      m_bWaitingForData = false;
      break;
    case NETMSG_PREGAME_RANK_NOTIFY:
      OnRankNotify(sender, *static_cast<const CNetMsg_RankNotify*>(pMessage));
      break;
    default:
      break;
  }
}

void CNetPregameLobby::OnPlayerDetails(u32 sender, const CNetMsg_PregamePlayerDetails& message) {
  const bool host = IsHost();
  const u32 peer = message.m_iPeerID;
  // A console may announce only itself to the host. On a client the message comes from the host
  // and may describe another peer.
  if (host && peer != sender) {
    Drop("NETMSG_PREGAME_PLAYER_DETAILS", "peer id", peer, sender);
    return;
  }
  // Refusing a known id keeps one record per peer, which AddNewPeerID does not check itself.
  if (FindPeer(peer) != nullptr) {
    Drop("NETMSG_PREGAME_PLAYER_DETAILS", "peer already in the lobby", peer, sender);
    return;
  }
  // Observers do not wager, so a chip sent along with the observer flag is ignored.
  if (!message.m_bObserver && message.m_iCollectableWager != 0) {
    CGameFlow::Get().AddCollectable(peer, message.m_iCollectableWager);
  }
  PeerInfo* newcomer = AddNewPeerID(peer, message.m_bObserver);
  if (newcomer == nullptr) {
    return;
  }
  // Opens the way for a single blueprint from this peer: OnPlayerBlueprint accepts one only while
  // the flag is set and clears it after storing. Observers and the local console are not waited
  // for.
  newcomer->bExpectingBP = !message.m_bObserver && peer != LocalPeerID();
  if (host) {
    // The newcomer is sent the set-up first, then the peers. If 7 joins a host with peers 3 and 5,
    // then 7 gets the details of the host, 3, 5 and itself, while 3 and 5 each get those of 7.
    SendGameInformation(peer);
    for (const PeerInfo& other : m_peers) {
      if (other.iID == kNoPeer) {
        continue;
      }
      SendPeerDetails(peer, other);
      if (other.bRankKnown) {
        SendRank(peer, other);
      }
      // The newcomer already has its own details from the call above, and the host is this
      // console, so neither is sent the announcement.
      if (other.iID != peer && other.iID != kHost) {
        SendPeerDetails(other.iID, *newcomer);
      }
    }
    // A countdown already running is passed on, so the newcomer can join it part-way through.
    if (m_iAutoStartTime != 0) {
      BeginAutoStartTimer(peer);
    }
    QueueNewcomerTransfers(*newcomer);
    StartCountdownIfReady();
  }
  if (!Levels()->IsNetMultiTableGame()) {
    m_bListUpdated = true;
  }
}

void CNetPregameLobby::OnRoomBlueprint(u32 sender, const CNetMsg_PokerRoomBlueprint& message) {
  // Acknowledged before anything is checked: the host waits for this peer's answer, and a
  // blueprint dropped further down must not leave it waiting.
  Send(sender, CNetMsg_BlueprintAck());
  if (IsHost()) {
    Drop("poker room blueprint", "message", message.m_iMsgID, sender);
    return;
  }
  CTable room;
  CTable layoutHolder;
  if (!DecodeBlueprints("poker room blueprint", sender, message.m_pBPData, message.m_iBPDataSize, room,
                        &layoutHolder, false)) {
    return;
  }
  CTable* layout = nullptr;
  StoreGlobal(kNetworkCustomRoomBlueprint, room);
  // The second table is only a holder; the layout is a table inside it. If it is absent, the room
  // is still stored and the earlier network layout stays as it was.
  if (layoutHolder.TryToGetTable(kPersonalRoomLayout, layout)) {
    StoreGlobal(kNetworkPersonalRoomLayout, *layout);
  }
  SysMessage("Received Custom Room blueprint/layout from host at time %d\n", Now());
}

void CNetPregameLobby::OnDealerBlueprint(u32 sender, const CNetMsg_DealerBlueprint& message) {
  Send(sender, CNetMsg_BlueprintAck());
  if (IsHost()) {
    Drop("dealer blueprint", "message", message.m_iMsgID, sender);
    return;
  }
  CTable dealer;
  // Decoded into a local table first, so a message that fails leaves the stored dealer blueprint
  // unchanged.
  if (!DecodeBlueprints("dealer blueprint", sender, message.m_pBPData, message.m_iBPDataSize, dealer, nullptr, false)) {
    return;
  }
  StoreGlobal(kNetworkDealerBlueprint, dealer);
  SysMessage("Recieved Dealer blueprint from host at time %d\n", Now());
}

void CNetPregameLobby::OnPlayerBlueprint(u32 sender, const CNetMsg_PlayerBlueprint& message) {
  const bool host = IsHost();
  const u32 peer = message.m_iPeerID;
  // Only a client acknowledges, since the host's sends are the ones that wait. On the host, a peer
  // may deliver only its own blueprint.
  if (!host) {
    Send(sender, CNetMsg_BlueprintAck());
  } else if (peer != sender) {
    Drop("NETMSG_PREGAME_PLAYER_BLUEPRINT", "peer id", peer, sender);
    return;
  }
  PeerInfo* owner = FindPeer(peer);
  // Refuses an unknown peer, an observer, the local console and a repeat after one was accepted,
  // because the flag is clear in those cases.
  if (owner == nullptr || !owner->bExpectingBP) {
    Drop("NETMSG_PREGAME_PLAYER_BLUEPRINT", "peer not expected", peer, sender);
    return;
  }
  CTable* target = PlayerBlueprintOf(peer);
  if (target == nullptr) {
    SysMessage(
        "NETMSG_PREGAME_PLAYER_BLUEPRINT - ERROR! Blueprint received for peer %d, but his poker player is nowhere to "
        "be found!\n",
        peer);
    return;
  }
  // Decoding and the value check work on this local table. The target is emptied only after both
  // succeed, so a bad message does not wipe the player's present blueprint.
  CTable blueprint;
  if (!DecodeBlueprints("NETMSG_PREGAME_PLAYER_BLUEPRINT", sender, message.m_pDataIn, message.m_iDataSize, blueprint,
                        nullptr, true)) {
    return;
  }
  target->DeleteAllItems();
  target->CopyTable(blueprint);
  SysMessage("Received blueprint for peer %d at time %d\n", peer, Now());
  // Cleared only after storing, so a peer whose blueprint was dropped earlier can still send
  // another.
  owner->bExpectingBP = false;
  if (host) {
    // The host now holds this peer's blueprint and queues its exchange with the others.
    QueueBlueprintExchange(peer);
  }
}

void CNetPregameLobby::OnGameInformation(u32 sender, const CNetMsg_GameInformation& message) {
  // A second set-up would make a second session.
  if (IsHost() || !m_bInLobby || Session().m_sessionStatus != STATUS_NO_SESSION) {
    Drop("NETMSG_PREGAME_GAME_INFO", "session status", Session().m_sessionStatus, sender);
    return;
  }
  const u32 own = WageredChipOrSeries();
  // Compared before the level settings are touched, so a client that cannot join leaves with its
  // own settings unchanged. In the poker-hand series the very chip must match; otherwise the same
  // series is enough.
  if (message.m_iCChip != own) {
    SysMessage(
        "CNetPregameLobby - Cannot join this game because the currently selected collector chip doesn't match the "
        "hosted chip type!\n");
    Peer().Disconnect(kPlayerLeaving, false);
    return;
  }
  CLevelManager* levels = Levels();
  levels->SetNetGameType(static_cast<eNetGameType>(message.m_netGameType));
  levels->SetCurrentLevel(message.m_iLevel);
  levels->SetCurrentGameType(static_cast<ePokerGameType>(message.m_gameType));
  levels->m_iBuyIn = message.m_iBuyIn;
  levels->SetNumberOfPlayers(static_cast<int>(message.m_iMaxPlayers));
  levels->SetNumberOfBots(static_cast<int>(message.m_iNumBots));
  levels->SetMaxObservers(static_cast<int>(message.m_iMaxObservers));
  levels->SetGameLimitType(static_cast<eBetLimitType>(message.m_limitType));
  levels->SetGameMinLimit(static_cast<int>(message.m_iMinLimit));
  levels->SetGameAnte(static_cast<int>(message.m_iAnte));
  levels->SetGameBlind(static_cast<int>(message.m_iBlind), false);
  levels->m_bAllowPokerTools = message.m_bPokerToolsAllowed;
  levels->m_bAllowDigiMask = message.m_bDigiMaskAllowed;
  // Asked only after the settings above are in place. The answer decides how the session is
  // created and, below, whether this console has a blueprint to send: an observer has none.
  const bool observing = levels->IsClientObserving();
  CreatePokerSession(SESSION_CLIENT, observing);
  m_bWaitingToSendBlueprint = !observing;
}

void CNetPregameLobby::OnRankNotify(u32 sender, const CNetMsg_RankNotify& message) {
  const bool host = IsHost();
  // On the host a peer may report only its own rank; a client accepts from the host the rank of
  // whichever peer it names.
  if (host && message.m_iPeer != sender) {
    Drop("NETMSG_PREGAME_RANK_NOTIFY", "peer", message.m_iPeer, sender);
    return;
  }
  PeerInfo* info = FindPeer(message.m_iPeer);
  if (info == nullptr) {
    Drop("NETMSG_PREGAME_RANK_NOTIFY", "peer not in the lobby", message.m_iPeer, sender);
    return;
  }
  // The flag is kept apart from the value because 0 is a real rank, shown as "Unranked", while a
  // rank not yet known is shown as dashes.
  info->bRankKnown = true;
  info->iRank = message.m_iRank;
  if (host) {
    for (const PeerInfo& other : m_peers) {
      // The host passes the rank on to the clients, the one it came from included. It leaves out
      // free records and itself.
      if (other.iID != kNoPeer && other.iID != kHost) {
        SendRank(other.iID, *info);
      }
    }
  }
  // Marks the player list as changed; UpdatePlayerListMenu clears the flag once it has rebuilt the
  // menu.
  m_bListUpdated = true;
}
