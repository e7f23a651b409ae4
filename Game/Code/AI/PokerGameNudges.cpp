// Queueing a table's nudges, with the parameter tables of the kinds that carry one.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerSession.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

// Turns a table event into an entry of the nudge queue and, on a host, forwards it to the
// networked table. AddExternalEvent is the way in: it chooses the parameter to queue and asks
// BuildNudgeParamTable for a table of named values when the kind carries one. The builder returns
// that table's name, or 0 for none, in which case the caller's first parameter is queued as it is.
// Values are read from the game and its players at the moment of the call, so the state an event
// reports must be set before it is raised.
u32 CPokerGame::BuildNudgeParamTable(eNudgeTypes type, u32 param1, u32 param2) {
  if (type != NS_NEW_UP_PLAYER && type != NS_NEW_DISPLAYED_PLAYER && type != NS_PLAYER_BETTING_COMPLETE &&
      type != NS_SESSION_PLAYER_REMOVED && type != NS_PLAYER_TABLE_CHANGE) {
    return 0;
  }
  if (m_pNudgeParamTable == nullptr || m_AssetType == GAME_ASSETS_NONE) {
    return 0;
  }
  if (type == NS_SESSION_PLAYER_REMOVED || type == NS_PLAYER_TABLE_CHANGE) {
    SysAssert(m_pPokerSession != nullptr, "CPokerGame::AddExternalEvent - nudge %d needs a session", type);
  }
  // A bad seat is logged by GetPlayer; nothing is built for it.
  const CPokerPlayer* player = nullptr;
  // Players are looked up before AddUniqueTable, so a bad seat leaves no empty table behind. The
  // two kinds about the player who is up or displayed need no lookup.
  if (type == NS_PLAYER_BETTING_COMPLETE) {
    player = GetPlayer(static_cast<int>(param1));
    if (player == nullptr) {
      return 0;
    }
  } else if (type == NS_SESSION_PLAYER_REMOVED) {
    player = m_pPokerSession->GetSessionPlayer(static_cast<int>(param1));
  } else if (type == NS_PLAYER_TABLE_CHANGE) {
    // The first parameter packs two numbers: the session player in the high 16 bits and the
    // previous table in the low 16. 0x00030002 is session player 3 coming from table 2.
    player = m_pPokerSession->GetSessionPlayer(static_cast<int>(param1 >> 16));
  }

  CTable* params = m_pNudgeParamTable->AddUniqueTable();
  switch (type) {
    case NS_NEW_UP_PLAYER:
      params->AddInteger(NudgeKeys::kPlayerIndex, m_WhoIsUp);
      params->AddInteger(NudgeKeys::kGamePhase, m_GamePhase);
      break;
    case NS_NEW_DISPLAYED_PLAYER:
      params->AddInteger(NudgeKeys::kPlayerIndex, m_WhoIsDisplayed);
      params->AddInteger(NudgeKeys::kGamePhase, m_GamePhase);
      break;
    case NS_PLAYER_BETTING_COMPLETE:
      params->AddInteger(NudgeKeys::kPlayerIndex, player->m_PlayerIndex);
      params->AddInteger(NudgeKeys::kLastDecision, player->m_LastDecision);
      params->AddInteger(NudgeKeys::kLastRaise, player->m_LastRaiseAmount);
      params->AddInteger(NudgeKeys::kTotalBet, m_Bet);
      params->AddInteger(NudgeKeys::kGamePhase, m_GamePhase);
      params->AddString(NudgeKeys::kDisplayName, player->m_Name);
      break;
    case NS_SESSION_PLAYER_REMOVED:
      params->AddInteger(NudgeKeys::kSessionPlayer, player->m_SessionPlayerIndex);
      // A player without a game is reported at table -1.
      params->AddInteger(NudgeKeys::kTableIndex,
                         player->m_pGame != nullptr ? player->m_pGame->m_SessionGameIndex : -1);
      params->AddInteger(NudgeKeys::kPlayerIndex, player->m_PlayerIndex);
      break;
    default:  // NS_PLAYER_TABLE_CHANGE
      params->AddInteger(NudgeKeys::kSessionPlayer, player->m_SessionPlayerIndex);
      params->AddInteger(NudgeKeys::kPreviousTable, static_cast<int>(param1 & 0xFFFF));
      params->AddInteger(NudgeKeys::kPreviousPlayerIndex, static_cast<int>(param2));
      params->AddInteger(NudgeKeys::kNewTable, player->m_pGame != nullptr ? player->m_pGame->m_SessionGameIndex : -1);
      params->AddInteger(NudgeKeys::kNewPlayerIndex, player->m_PlayerIndex);
      break;
  }
  return params->GetName();
}

// Returns whether the nudge was queued here. A host without assets returns false yet still sends
// the event on.
bool CPokerGame::AddExternalEvent(eNudgeTypes type, u32 param1, u32 param2, bool fromNetwork) {
  u32 param = param1;
  // Discard events refer to the player who is up, whatever the caller passed.
  if (type == NS_INIT_DISCARD || type == NS_DISCARD_HUMAN_CARDS || type == NS_DISCARD_CPU_CARDS) {
    param = static_cast<u32>(m_WhoIsUp);
  } else {
    const u32 table = BuildNudgeParamTable(type, param1, param2);
    if (table != 0) {
      param = table;
    }
  }

  bool queued = false;
  if (m_AssetType != GAME_ASSETS_NONE) {
    queued = m_Nudge.Queue(type, param);
  }
  // The original parameters are sent, not the table's name, because that table belongs to this
  // game's own m_pNudgeParamTable. Events that came from the network are not sent back out.
  if (m_netMode == SESSION_HOST && !fromNetwork && type != NS_INIT_HUMAN_LOST) {
    SendExternalEventToTable(type, param1, param2);
  }
  return queued;
}
