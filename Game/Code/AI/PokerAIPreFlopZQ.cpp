// The ZQ first round: the scorer's rating plus the seat position, with bluffs and slow
// play chosen by the character's tightness.
#include "Game/Code/AI/PokerAIZQ.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"

// The first action of the round picks a strategy from the score and seat; later actions read it
// back from m_CurStrategy and follow it. PD_CALL is the starting decision, so a branch that sets
// nothing calls.
ePlayerDecision CAIPreFlopZQ::AIProcessPreFlopBettingRound() {
  CPokerPlayer* player = mp_Player;
  CPokerAI* ai = mp_AI;
  const CPokerGame* game = player->m_pGame;
  const CAIScorer* scorer = ai->mp_AIScorer;
  const int cash = player->GetCash();
  const int toStay = player->ToStayIn();
  // The price as a percentage of the player's cash: 50 out of 1000 is 5. No cash counts as 100,
  // which also avoids dividing by zero.
  const float stake = cash > 0 ? 100.0f * static_cast<float>(toStay) / static_cast<float>(cash) : 100.0f;
  // One draw serves the whole decision, so its tests are linked. Where it is compared with tight,
  // a tighter player passes less often.
  const int r = GameRandom.GetRandom(101);
  const int tight = player->m_AttrTightnessPercent.mCurrent;
  const float raises = static_cast<float>(game->m_NumRaisesThisRound);
  const float live = static_cast<float>(game->mNumActiveNonAllInPlayers);
  const int allins = game->m_NumPlayersAllIn;
  const int betnum = player->m_CurrentRoundBetNum;
  const int score = scorer->m_InitialCardsScore;
  // A position of 0.5 adds 75 points to the score.
  const int eff = score + static_cast<int>(150.0f * player->m_Position);
  const eInitialHandTypes kind = scorer->m_InitialCardsHandType;
  const CCard* topCard = player->GetCurrentHand()->GetOrderedCard(0);
  const int top = topCard != nullptr && topCard->m_Index >= 0 ? gAllCardFaces[topCard->m_Index] : 0;

  ePlayerDecision decision = PD_CALL;
  if (betnum == 0) {
    ai->SetInitialStrategy(STRAT_NORMAL);
    // A score of 700 is reached by the scorer's first two groups, whose lowest row rates 790.
    if (score >= 700 || eff >= 750) {
      ai->SetInitialStrategy(STRAT_SLOW_PLAY);
      if ((player->m_bHasButton && r < 60) || r < 30) {
        decision = ai->DetermineRaiseAmount(RT_MEDIUM, 0);
      }
    } else if (eff >= 600) {
      decision = ai->DetermineRaiseAmount(RT_MEDIUM, 0);
    } else if (eff >= 400) {
      if (toStay == 0) {
        decision = ai->DetermineRaiseAmount(RT_MEDIUM, 0);
      }
    } else {
      decision = PD_FOLD;
      ai->SetInitialStrategy(STRAT_BLUFF);
      // The looser the player, the more kinds qualify: at a tightness of 70, suited connectors,
      // suited cards and low pairs do, but plain connected cards do not.
      const bool playable = (kind == IHT_SUITEDCONNECTOR && tight <= 92) || (kind == IHT_SUITED && tight <= 75) ||
                            (kind == IHT_CONNECTED && tight <= 60) || (kind == IHT_LOW_PAIR && tight <= 72) ||
                            (top == CF_ACE && live < 5.0f) || (top == CF_KING && live < 4.0f);
      if (playable) {
        if (stake > 12.0f || allins != 0) {
          decision = PD_FOLD;
        } else {
          decision = PD_CALL;
          if (r > tight) {
            ai->SetInitialStrategy(STRAT_SLOW_PLAY_BLUFF);
          }
        }
      }
    }
  } else {
    eStratTypes strategy = ai->m_CurStrategy;
    // Someone all in cannot be bluffed out, so the hand is dropped; otherwise the bluff is played
    // exactly like a real slow play.
    if (strategy == STRAT_SLOW_PLAY_BLUFF && allins != 0) {
      decision = PD_FOLD;
    } else {
      if (strategy == STRAT_SLOW_PLAY_BLUFF) {
        strategy = STRAT_SLOW_PLAY;
      }
      switch (strategy) {
        case STRAT_SLOW_PLAY: {
          const ePlayerDecision last = player->GetLastBetDecision();
          if (raises > 4.0f) {
            decision = ai->DetermineRaiseAmount(RT_BIG, 0);
          } else if (last == PD_CHECK || last == PD_CALL) {
            decision = ai->DetermineRaiseAmount(RT_MEDIUM, 0);
          } else if (r > tight) {
            decision = ai->DetermineRaiseAmount(RT_SMALL, 0);
          }
          break;
        }
        case STRAT_BLUFF:
          if (kind == IHT_SUITEDCONNECTOR && betnum < 2) {
            decision = PD_CALL;
          } else if (stake > static_cast<float>(betnum)) {
            decision = PD_FOLD;
          }
          break;
        default:
          // Each raise lifts the bar by 120, so after two raises eff must be above 540.
          if (static_cast<float>(eff) > 300.0f + 120.0f * raises) {
            decision = ai->DetermineRaiseAmount(RT_SMALL, 0);
          } else if (stake > 8.0f) {
            decision = PD_FOLD;
          }
          break;
      }
    }
  }
  // No further raise is possible at the round's limit or when staying in already costs more than
  // the cash, so the player calls.
  if (decision == PD_RAISE && (game->ReachedMaxRaisesPerRound() || toStay > cash)) {
    decision = PD_CALL;
  }
  player->SetWhatWouldAIDo(decision);
  return decision;
}
