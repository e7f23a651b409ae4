// The ZQ later rounds: a strategy carried from round to round, moved by the hand's
// strength at the player's first action of each round.
#include "Game/Code/AI/PokerAIStrengthType.h"
#include "Game/Code/AI/PokerAIZQ.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Compares strength, price and position with limits that depend on the current strategy. At the
// player's first action of a round AIProcessGenericRound has UpdateStrategy choose the strategy
// and store it in the AI object; later actions of that round read it back unchanged and use a
// second set of limits. A final pot odds test can still fold the result before it is stored on the
// player.
void CAIPostFlopZQ::ProcessTableParameters(CTable* pTable) { m_EHSType = gReadEHSType(pTable); }

// Rules run in order and later ones override earlier ones; where none applies the old strategy
// stays. The weak line climbs with the round: 0.25 in round 1, 0.45 in round 3.
void CAIPostFlopZQ::UpdateStrategy(float ehs, bool last, int round, int r, int tight) {
  eStratTypes s = mp_AI->m_CurStrategy;
  const float weak = 0.15f + 0.10f * static_cast<float>(round);
  if (!last) {
    // Exactly four cards count, a draw still to be completed. A strength above 0.52 further down
    // replaces the semi-bluff again, while a weak one leaves it alone.
    if ((mp_AI->m_MaxCardsSameSuit == 4 || mp_AI->m_MaxCardsInOrder == 4) && s != STRAT_SLOW_PLAY) {
      s = STRAT_SEMI_BLUFF;
    }
    if (ehs > 0.9f) {
      s = STRAT_SLOW_PLAY;
    } else if (ehs < weak && s != STRAT_SEMI_BLUFF) {
      if (s != STRAT_SLOW_PLAY_BLUFF) {
        // Tighter players choose the slow-played bluff less often: with a tightness of 70 an r of
        // 80 gives it and an r of 50 gives the plain bluff.
        s = r > tight ? STRAT_SLOW_PLAY_BLUFF : STRAT_BLUFF;
      }
    } else if (ehs > 0.52f) {
      s = STRAT_NORMAL;
    } else if (s == STRAT_SLOW_PLAY && ehs < 0.88f) {
      s = STRAT_NORMAL;
    }
  } else {
    // No card is left to complete a draw, so a semi-bluff becomes a plain bluff before the
    // strength is looked at.
    if (s == STRAT_SEMI_BLUFF || (s == STRAT_SLOW_PLAY_BLUFF && r < tight)) {
      s = STRAT_BLUFF;
    }
    if (ehs > 0.9f) {
      s = STRAT_SLOW_PLAY;
    } else if (ehs < weak) {
      s = STRAT_BLUFF;
    } else if (ehs > 0.5f) {
      s = STRAT_NORMAL;
    }
  }
  mp_AI->SetCurStrategy(s);
}

ePlayerDecision CAIPostFlopZQ::AIProcessGenericRound(int round) {
  CPokerPlayer* player = mp_Player;
  const CPokerGame* game = player->m_pGame;
  CAIBet* bet = mp_AI->mp_AIBet;
  const int cash = player->GetCash();
  const int toStay = player->ToStayIn();
  const bool need = toStay > 0;
  // The price as a percentage of the cash: 50 out of 1000 is 5. Without cash it counts as 100,
  // which also avoids a division by zero.
  const float stake = cash > 0 ? 100.0f * static_cast<float>(toStay) / static_cast<float>(cash) : 100.0f;
  const int r = GameRandom.GetRandom(101);
  const int tight = player->m_AttrTightnessPercent.mCurrent;
  const float raises = static_cast<float>(game->m_NumRaisesThisRound);
  const float live = static_cast<float>(game->mNumActiveNonAllInPlayers);
  const int allins = game->m_NumPlayersAllIn;
  const int betnum = player->m_CurrentRoundBetNum;
  const bool last = game->IsLastBettingRound(round);
  const bool p1 = player->m_PlayerBettingPositionIndex == 1;
  const float fround = static_cast<float>(round);
  float ehs = gChosenStrength(player->GetCurrentHand(), m_EHSType);

  if (betnum == 0) {
    UpdateStrategy(ehs, last, round, r, tight);
  }
  eStratTypes s = mp_AI->m_CurStrategy;
  if (betnum == 0 && s == STRAT_SLOW_PLAY_BLUFF) {
    // The bluff poses as a strong hand. The figure stays below the 0.99 that earns a big raise,
    // and its main effect is to pass the pot odds test at the end. Later actions of the round use
    // the real strength.
    ehs = 0.88f;
  }
  // Nothing needed to stay in: the same in the first and the later actions.
  const auto unopposed = [&]() {
    // With four live players position 1 raises medium above 0.53 and the others raise small above
    // 0.61.
    if (p1 && ehs > 0.37f + 0.04f * live) {
      return bet->DetermineRaiseAmount(RT_MEDIUM, 0);
    }
    if (ehs > 0.45f + 0.04f * live) {
      return bet->DetermineRaiseAmount(RT_SMALL, 0);
    }
    return PD_CALL;
  };

  // Stands wherever a branch below sets nothing.
  ePlayerDecision decision = PD_CALL;
  // An all-in player can't be bluffed out of the pot, so the bluff is given up.
  if (s == STRAT_SLOW_PLAY_BLUFF && allins != 0) {
    decision = PD_FOLD;
  } else {
    if (s == STRAT_SLOW_PLAY_BLUFF) {
      // Changes the local copy alone; the AI object still holds the bluff for the next action.
      s = STRAT_SLOW_PLAY;
    }
    if (betnum == 0) {
      switch (s) {
        case STRAT_SLOW_PLAY:
          if (p1 && !need) {
            decision = bet->DetermineRaiseAmount(last ? RT_BIG : RT_SMALL, 0);
          } else if (raises >= 0.5f * live) {
            // Two raises among four live players are enough.
            decision = bet->DetermineRaiseAmount(RT_MEDIUM, 0);
          } else if (last && ehs >= 0.99f) {
            decision = bet->DetermineRaiseAmount(RT_BIG, 0);
          } else if (GameRandom.GetRandom(101) < 20) {
            decision = bet->DetermineRaiseAmount(RT_SMALL, 0);
          }
          break;
        case STRAT_SEMI_BLUFF:
          if (last) {
            AIReport1("Error - Semi-bluff in Last Round\n");
          } else if (stake < 5.0f) {
            decision = p1 && allins == 0 ? bet->DetermineRaiseAmount(RT_SMALL, 0) : PD_CALL;
          } else {
            decision = need ? PD_FOLD : PD_CALL;
          }
          break;
        case STRAT_BLUFF:
          if (last) {
            if (allins != 0 && need) {
              decision = PD_FOLD;
            } else if (stake >= 8.0f) {
              // Nothing to pay at this price means that the player has no cash, where the stake
              // was set to 100.
              decision = need ? PD_FOLD : PD_CALL;
            } else if (stake < 5.0f) {
              decision = p1 ? bet->DetermineRaiseAmount(RT_SMALL, 0) : PD_CALL;
            } else {
              // A price from 5 up to 8 percent is answered with a raise, bigger from position 1.
              decision = bet->DetermineRaiseAmount(p1 ? RT_BIG : RT_SMALL, 0);
            }
          } else if (round == 1) {
            decision = ehs < 0.2f + 0.1f * raises && stake > 1.0f ? PD_FOLD : PD_CALL;
          } else if (stake < 5.0f) {
            decision = p1 ? bet->DetermineRaiseAmount(RT_SMALL, 0) : PD_CALL;
          } else {
            decision = need ? PD_FOLD : PD_CHECK;
          }
          break;
        default:
          if (!need) {
            decision = unopposed();
          } else if (ehs > 0.65f + 0.10f * raises) {
            // Each raise lifts the bar: after one, a medium raise needs more than 0.75 and a small
            // one more than 0.66.
            decision = bet->DetermineRaiseAmount(RT_MEDIUM, 0);
          } else if (ehs > 0.52f + 0.14f * raises) {
            decision = bet->DetermineRaiseAmount(RT_SMALL, 0);
          } else if (ehs < 0.10f * fround + 0.05f * raises) {
            decision = PD_FOLD;
          } else if (last && player->GetHandType() == HT_HIGHCARD && live > 2.0f) {
            decision = PD_FOLD;
          } else if (stake > 40.0f && ehs < 0.85f) {
            decision = PD_FOLD;
          }
          break;
      }
    } else {
      const ePlayerDecision lastBet = player->GetLastBetDecision();
      switch (s) {
        case STRAT_SLOW_PLAY:
          if (last) {
            const bool allIn = live <= 2.0f || lastBet == PD_CHECK || lastBet == PD_CALL;
            decision = bet->DetermineRaiseAmount(allIn ? RT_ALL_IN : RT_BIG, 0);
          } else if (betnum == 1) {
            decision = bet->DetermineRaiseAmount(RT_MEDIUM, 0);
          }
          break;
        case STRAT_SEMI_BLUFF:
          if (last) {
            AIReport1("Error - Semi-bluff in Last Round\n");
          } else if (stake >= 5.0f) {
            decision = need ? PD_FOLD : PD_CHECK;
          }
          break;
        case STRAT_BLUFF:
          if (last) {
            if (allins != 0 && need) {
              decision = PD_FOLD;
            } else if (live <= 2.0f && stake < 15.0f && betnum == 1) {
              decision = bet->DetermineRaiseAmount(RT_MEDIUM, 0);
            }
          } else if (round == 1) {
            if (stake >= 5.0f) {
              decision = PD_FOLD;
            } else if (betnum == 1 && stake <= 2.0f) {
              decision = bet->DetermineRaiseAmount(RT_MEDIUM, 0);
            }
          } else if (stake >= 7.0f) {
            decision = PD_FOLD;
          } else if (betnum == 1 && stake <= 4.0f) {
            decision = bet->DetermineRaiseAmount(RT_MEDIUM, 0);
          }
          break;
        default:
          if (!need) {
            decision = unopposed();
          } else if (ehs > 0.65f + 0.12f * raises) {
            decision = bet->DetermineRaiseAmount(RT_MEDIUM, 0);
          } else if (ehs > 0.54f + 0.15f * raises) {
            // Stricter than at the first action: in round 2 after one raise the fold line is 0.35
            // instead of 0.25, and a stake above 10 folds where 40 was the limit.
            decision = bet->DetermineRaiseAmount(RT_SMALL, 0);
          } else if (ehs < 0.15f * fround + 0.05f * raises || stake > 10.0f) {
            decision = PD_FOLD;
          }
          break;
      }
    }
  }
  // Overrules raises as well, so a plain bluff survives only while the pot odds don't exceed its
  // real strength.
  if (decision != PD_CHECK && player->GetPotOdds() > ehs) {
    decision = PD_FOLD;
  }
  player->SetWhatWouldAIDo(decision);
  return decision;
}
