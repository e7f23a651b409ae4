// The pace of the table: animated chip counts, quick play and the game-speed option,
// sitting out, and whose turn the key player's HUD is showing.
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/TableFlowServices.h"
#include "System/Core/SysAssert.h"

namespace {

const u32 kSitOutOption = 0x97CC6361;
const u32 kSkipCPUBettingOption = 0xA0421C44;

}  // namespace

// Returns true while the pot or any player's shown cash is still moving. Every player is stepped
// on each call, even once something is known to be moving.
bool CPokerGame::UpdateAllCashDisplays() {
  bool moving = mPot.UpdateDisplayedPot(0);
  for (CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr && player->UpdateDisplayedCash()) {
      moving = true;
    }
  }
  return moving;
}

// An all-in showdown ends the round even if betting has not been marked as done.
bool CPokerGame::CheckToEndBettingRound() const { return m_bAllBettingDone != 0 || mNumPlayersInAllInShowDown > 0; }

// Returns 1 while the key player is betting, 2 while his turn waits for the deal animation, and 0
// otherwise. He must be both the player up and the one displayed; a negative displayed index is
// read as seat 0.
int CPokerGame::IsKeyPlayerCurrentlyBetting() const {
  const CPokerPlayer* key = GetKeyPlayer();
  const int displayed = m_WhoIsDisplayed < 0 ? 0 : m_WhoIsDisplayed;
  if (key == nullptr || key->m_PlayerIndex != displayed || key->m_PlayerIndex != m_WhoIsUp || !key->m_bIsUp) {
    return 0;
  }
  if (m_GameState == GS_BETTING) {
    return 1;
  }
  return m_GameState == GS_WAIT_DEAL_ANIM_COMPLETE ? 2 : 0;
}

// Reads the speed option afresh, in local games only. 0 restores the normal wait, any other value
// cuts it to one tick, and 2 also starts quick play at maximum speed. Moving away from 2 ends only
// that mode, leaving skipping alone.
void CPokerGame::CheckToInitQuickPlay() {
  if (m_netMode != SESSION_LOCAL) {
    return;
  }
  m_GameSpeedMode = CTableFlowServices::Get().GetGameSpeedOption();
  if (m_GameSpeedMode != 0) {
    SetAllPlayersWaitTime(1);
    if (m_GameSpeedMode == 2) {
      SetQuickPlay(QUICK_PLAY_MAX_SPEED);
    } else if (m_QuickPlay == QUICK_PLAY_MAX_SPEED) {
      ClearQuickPlay("Game Speed Option Just Changed", 1);
    }
  } else {
    SetAllPlayersWaitTime(m_PlayerNormalWaitTicks);
    if (m_QuickPlay == QUICK_PLAY_MAX_SPEED) {
      ClearQuickPlay("Game Speed Option Just Changed To Normal", 1);
    }
  }
}

// A mode can only be raised here; going down takes ClearQuickPlay. Asking for a lower mode still
// brings the displays up to date.
void CPokerGame::SetQuickPlay(eQuickPlayModes mode) {
  if (mode == m_QuickPlay) {
    return;
  }
  // The shown amounts catch up with the real ones before the pace changes, so no count is left
  // halfway through its animation.
  mPot.m_Pot[0].Init(mPot.m_Pot[0].mCurrentValue);
  for (CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr) {
      player->SetDisplayedCashToCurrent();
    }
  }
  if (mode > m_QuickPlay) {
    m_QuickPlay = mode;
  }
}

// Demo and networked games report no quick play whatever m_QuickPlay holds, so code that acts on
// the mode should ask here and not read the field.
eQuickPlayModes CPokerGame::GetQuickPlay() const {
  if (CTableFlowServices::Get().IsDemoMode() != 0 || m_netMode != SESSION_LOCAL) {
    return QUICK_PLAY_NONE;
  }
  return m_QuickPlay;
}

// Without force only skipping is cleared; maximum speed ends only when force is set, as
// CheckToInitQuickPlay does.
void CPokerGame::ClearQuickPlay(const char* reason, int force) {
  if (m_QuickPlay == QUICK_PLAY_NONE || (m_QuickPlay != QUICK_PLAY_SKIPPING && force == 0)) {
    return;
  }
  SysMessage("++++ Clearing Quick Play(was %d) at %d - Reason = %s +++++++ \n", m_QuickPlay, m_GameTickCount,
             reason != nullptr ? reason : "Unknown");
  m_QuickPlay = QUICK_PLAY_NONE;
}

// Applies only when quick play is off, in a local game that is betting or about to. The displayed
// player must be missing, an AI or not up, so a human's own turn is never skipped.
bool CPokerGame::OkayToSkipCPUBetting() const {
  if (GetQuickPlay() != QUICK_PLAY_NONE) {
    return false;
  }
  if (m_netMode != SESSION_LOCAL || (m_GameState != GS_BETTING && m_PendingGameState != GS_BETTING)) {
    return false;
  }
  const CPokerPlayer* displayed = GetPlayer(m_WhoIsDisplayed < 0 ? 0 : m_WhoIsDisplayed);
  const bool computerOrNotUp = displayed == nullptr || displayed->IsAI() || !displayed->m_bIsUp;
  return computerOrNotUp && CTableFlowServices::Get().GetGameOption(kSkipCPUBettingOption) != 0;
}

// Only notes the wish; CheckForSittingOutPlayers puts it into effect at the deal.
void CPokerGame::CheckKeyPlayerSittingOutStatus() {
  CPokerPlayer* key = GetKeyPlayer();
  if (key != nullptr) {
    key->SetPendingSittingOut(CTableFlowServices::Get().GetGameOption(kSitOutOption) != 0);
  }
}

// Turns pending wishes into real ones and folds those players. Returns 0 in the usual case, or the
// number sitting out when that is everybody in the game.
int CPokerGame::CheckForSittingOutPlayers() {
  int inGame = 0;
  int sittingOut = 0;
  for (CPokerPlayer* player : m_PlayerList) {
    if (player == nullptr || !player->IsInGame()) {
      continue;
    }
    ++inGame;
    player->SetSittingOut(player->m_bPendingSittingOut);
    if (player->m_bPendingSittingOut) {
      player->SetIsFolded(true);
      ++sittingOut;
    }
  }
  SetAllPlayersSittingOut(0);
  // If all three of three players sit out, everyone would be folded and the hand would have nobody
  // in it. The button is unfolded to keep one player live, and 3 is stored.
  if (inGame > 0 && sittingOut == inGame) {
    SysMessage("\n WARNING - numSittingOut == numPlayersInGame - correcting\n\n");
    CPokerPlayer* button = GetPlayer(m_ButtonPlayerIndex);
    if (button != nullptr) {
      button->SetIsFolded(false);
    }
    SetAllPlayersSittingOut(sittingOut);
  }
  return m_AllPlayersSittingOut;
}

// Marks the group as updated only on a real change, so repeating the same count causes no extra
// update.
void CPokerGame::SetAllPlayersSittingOut(int n) {
  if (m_AllPlayersSittingOut != n) {
    m_AllPlayersSittingOut = n;
    MarkUpdated(GROUP_HAND);
  }
}

void CPokerGame::SetAllPlayersCurrentHand(bool high) {
  for (CPokerPlayer* player : m_PlayerList) {
    if (player != nullptr) {
      player->SetCurrentHand(high);
    }
  }
}
