// Who sits where: a session player leaving the table, with his character and his seat's
// props, and players moved between tables. Their parameters are entries of the table's
// parameter table; without one there is nothing to present.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerSession.h"
#include "Game/Code/ComponentManager/CompositeObject.h"
#include "Game/Code/ComponentManager/CompositeObjectManager.h"
#include "Game/Code/Components/3DChipComponent.h"
#include "Game/Code/GameFlow.h"
#include "Game/Code/GameFlowNudgeHandlers.h"
#include "Game/Code/Globals.h"
#include "Game/Code/PokerHUD.h"
#include "System/Core/SysAssert.h"
#include "Table/Table.h"

namespace {

void Hide(u32 id) {
  CCompositeObject* object = CCompositeObjectManager::Instance()->GetCompositeObjectByID(id);
  if (object != nullptr) {
    object->m_bIsHidden = true;
  }
}

}  // namespace

eNudgeTypes gNudgeSessionPlayerRemoved(CGameFlow&, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  if (game.m_pNudgeParamTable == nullptr) {
    return type;
  }
  CTable* entry = gNudgeEntry(game, param, "NS_SESSION_PLAYER_REMOVED - ERROR! Parameters for nudge not found! (key %d)\n");
  if (entry == nullptr) {
    return type;
  }
  int sessionIndex = -1;
  int gameIndex = -1;
  int seat = -1;
  entry->TryToGetInteger(NudgeKeys::kSessionPlayer, sessionIndex);
  entry->TryToGetInteger(NudgeKeys::kTableIndex, gameIndex);
  entry->TryToGetInteger(NudgeKeys::kPlayerIndex, seat);
  if (sessionIndex < 0 || sessionIndex >= NUM_PLAYER_SLOTS) {
    gNudgeFault(game, "NS_SESSION_PLAYER_REMOVED - session player %d is not a player slot.\n", sessionIndex);
  } else {
    Hide(gGetPlayerID(sessionIndex));
    if (gameIndex == gs_Poker.GetFocusedGameIndex()) {
      if (seat < 0 || seat >= CGameFlow::kMaxSeats) {
        gNudgeFault(game, "NS_SESSION_PLAYER_REMOVED - seat %d is not a seat.\n", seat);
      } else {
        Hide(CGameFlow::ms_iSplatterChipStackNames[seat]);
        gSetStackValue(CCompositeObjectManager::Instance()->GetCompositeObjectByID(
                           CGameFlow::ms_iPlayerChipStackNames[seat]),
                       0);
        Hide(CGameFlow::ms_iBetChipStackNames[seat]);
        Hide(CGameFlow::ms_iPlayerCardStackNames[seat]);
        Hide(CGameFlow::ms_iPlayerChairNames[seat]);
      }
    }
  }
  game.m_pNudgeParamTable->Delete(static_cast<u32>(param));
  return type;
}

eNudgeTypes gNudgePlayerTableChange(CGameFlow& flow, CPokerGame& game, eNudgeTypes type, unsigned long param, int) {
  if (game.m_pNudgeParamTable == nullptr) {
    return type;
  }
  if (gNudgeEntry(game, param, "NS_PLAYER_TABLE_CHANGE - ERROR! Parameters for nudge not found! (key %d)\n") ==
      nullptr) {
    return type;
  }
  flow.RespotAllPlayers();
  flow.ShowAllPlayers();
  CPokerHUD::Get()->UpdateAllPlayerInfoBoxes(false);
  game.m_pNudgeParamTable->Delete(static_cast<u32>(param));
  return type;
}
