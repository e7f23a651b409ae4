// Scripted players for whole-hand tests: the local humans of a table play through the
// HUD's input calls, choosing at random (seeded) among the actions the valid-choice mask
// offers, all-ins included; in draw games they hold random cards. A presenter stands in
// for the game flow: it plays every queued nudge at once, doing the human's draw when the
// table asks for it.
#pragma once

#include <random>

#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Table/Table.h"

class CScriptedPlayers {
 public:
  explicit CScriptedPlayers(u32 seed) : m_Random(seed) {}

  // A local human, played by the script.
  static void MakeScripted(CPokerPlayer& player) {
    player.SetAI(false);
    player.m_bIsLocal = true;
  }

  // The player who is up, when he is a local human waiting for his decision.
  static CPokerPlayer* Waiting(const CPokerGame& game) {
    CPokerPlayer* up = game.GetWhoIsUp();
    if (game.m_GameState != GS_BETTING || up == nullptr || up->m_bIsAI || !up->m_bIsLocal ||
        up->m_BettingSubstate != 20 || up->m_IsDecided != DECISION_NOT_MADE) {
      return nullptr;
    }
    return up;
  }

  // Presses a random legal input for the waiting player, who becomes the key player.
  // Returns his decision, PD_NONE when nobody was waiting.
  ePlayerDecision Act(CPokerGame& game) {
    CPokerPlayer* up = Waiting(game);
    if (up == nullptr) {
      return PD_NONE;
    }
    game.SetKeyPlayer(up);
    const int mask = game.DetermineValidBettingChoices();
    // Weights: fold 1, check 3, call 3, bet or raise 2, all in 1.
    static const int kWeights[5] = {1, 3, 3, 2, 1};
    int total = 0;
    for (int bit = 0; bit < 5; ++bit) {
      total += (mask >> bit & 1) != 0 ? kWeights[bit] : 0;
    }
    int pick = total > 0 ? static_cast<int>(m_Random() % static_cast<u32>(total)) : 0;
    int action = 1;
    for (int bit = 0; bit < 5; ++bit) {
      if ((mask >> bit & 1) == 0) {
        continue;
      }
      if (pick < kWeights[bit]) {
        action = 1 << bit;
        break;
      }
      pick -= kWeights[bit];
    }
    switch (action) {
      case 0x01:
        game.HandleInputFold();
        break;
      case 0x08:
        game.IncCurrentRaise(RAISE_CLEAR, 1);
        game.HandleInputRaiseInc(1 + static_cast<int>(m_Random() % 3));
        game.HandleInputBet();
        break;
      case 0x10:
        game.HandleInputRaiseMax();
        break;
      default:  // check or call
        game.HandleInputRaiseNothing();
        break;
    }
    return up->m_Decision;
  }

  // The draw of the human who is up: random hold marks, then the draw completes.
  void Discard(CPokerGame& game) {
    CPokerPlayer* up = game.GetWhoIsUp();
    if (up == nullptr || up->m_bIsAI) {
      return;
    }
    for (int i = 0; i < 5; ++i) {
      if (m_Random() % 2 != 0) {
        up->ToggleCardHoldMode(i);
      }
    }
    up->CompleteDrawDiscarding();
  }

  // Plays every queued nudge at once, deleting the parameter tables it used as the game
  // flow does; returns how many.
  int Present(CPokerGame& game) {
    int played = 0;
    while (game.m_Nudge.NudgePending() > 0) {
      game.m_Nudge.InitNewNudge(0);
      const eNudgeTypes kind = game.m_Nudge.mActiveNudge;
      const u32 param = game.m_Nudge.mActiveParams;
      if (kind == NS_DISCARD_HUMAN_CARDS) {
        Discard(game);
      }
      const bool hasTable = kind == NS_NEW_UP_PLAYER || kind == NS_NEW_DISPLAYED_PLAYER ||
                            kind == NS_PLAYER_BETTING_COMPLETE || kind == NS_SESSION_PLAYER_REMOVED ||
                            kind == NS_PLAYER_TABLE_CHANGE;
      if (hasTable && game.m_pNudgeParamTable != nullptr && game.m_pNudgeParamTable->ContainsTable(param)) {
        game.m_pNudgeParamTable->Delete(param);
      }
      game.m_Nudge.ClearActiveNudge();
      ++played;
    }
    return played;
  }

  // One update of the table with its presentation and its players.
  void Step(CPokerGame& game) {
    Act(game);
    game.Update();
    Present(game);
  }

  std::mt19937 m_Random;
};
