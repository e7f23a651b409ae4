// The Odin later rounds: the cruncher's strength drawn into a fold, call or raise band,
// checked against the pot odds, with aggression and stack protection.
#include "Game/Code/AI/PokerAIOdin.h"
#include "Game/Code/AI/PokerAIStrengthType.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "Game/Code/AI/PokerVariants.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

// Turns a strength figure, scaled by the optimism, into a decision that passes through several
// corrections in a fixed order. DrawBand makes the first choice at random near the band edges; the
// pot odds then fold it or rescue a fold, aggression may lift a call to a raise, and stack
// protection has the last word. The table parameters supply the optimism and the two aggressions.
// The outcome is stored on the player as well as returned.
void CAIPostFlopOdin::ProcessTableParameters(CTable* pTable) {
  m_EHSType = gReadEHSType(pTable);
  m_AllInPost = 0;
  pTable->TryToGetInteger(SYSID("AllInPost"), m_AllInPost);
  m_Optimism = gOdinFloatKey(pTable, "postflop_optimism", 1.0f);
  m_InitialAggression = gOdinFloatKey(pTable, "odin_preflop_aggression", 0.0f);
  m_Aggression = gOdinFloatKey(pTable, "odin_postflop_aggression", 0.0f);
  // Comes last so that its draws replace the values just read. The round 0 aggression isn't passed
  // in and keeps its table value.
  gOdinRandomize(pTable, m_Optimism, m_Aggression, "Randomizing postflop m_Optimism (%.3f) and m_Aggression (%.3f)");
}

int CAIPostFlopOdin::DrawBand(float hs) const {
  const float m1 = gIsGutsGame(mp_Player->m_pGame->m_GameType) ? 0.55f : 0.5f;
  const float d1 = 0.1f;
  const float m2 = 0.7f;
  const float d2 = 0.1f;
  AIReport1("f = %.3f,  (m1-d1 = %.3f, m1+d1 = %.3f)  .. (m2-d2 = %.3f, m2+d2 = %.3f)", hs, m1 - d1, m1 + d1, m2 - d2,
            m2 + d2);
  const float u = frand(1.0f);
  if (hs <= m1 - d1) {
    return 0;
  }
  if (hs <= m1 + d1) {
    // The chance of a call rises evenly across the zone: in a normal game 0.45 lies a quarter of
    // the way from 0.4 to 0.6 and calls about one time in four.
    return u > (hs - (m1 - d1)) / (2.0f * d1) ? 0 : 1;
  }
  if (hs <= m2 + d2) {
    // In guts games the first zone ends at 0.65, already inside this one, so the raise chance
    // starts at about a quarter there instead of at zero.
    return u > (hs - (m2 - d2)) / (2.0f * d2) ? 1 : 2;
  }
  return 2;
}

ePlayerDecision CAIPostFlopOdin::AIProcessGenericRound(int round) {
  CPokerPlayer* player = mp_Player;
  CPokerAI* ai = mp_AI;
  const CPokerGame* game = player->m_pGame;
  // The optimism can push this above 1: a strength of 0.7 with an optimism of 1.5 gives 1.05.
  const float hs = gChosenStrength(player->GetCurrentHand(), m_EHSType) * m_Optimism;
  const float po = player->GetPotOdds();
  const int raises = game->m_NumRaisesThisRound;
  const int need = player->ToStayIn();
  const int cash = player->GetCash();
  const int players = game->m_NumPlayersActiveInGame;
  ePlayerDecision decision = PD_FOLD;

  if (m_AllInPost != 0 && players == 2) {
    // All in when the strength exceeds the stack's share of stack plus pot.
    const float whole = static_cast<float>(cash) + static_cast<float>(game->GetPot(0));
    // With 1000 in cash and a pot of 500, a strength of 0.7 gives 1050, which exceeds 1000, so the
    // player moves all in. This path returns before any of the corrections below.
    decision = hs * whole > static_cast<float>(cash) ? ai->DetermineRaiseAmount(RT_ALL_IN, 0) : PD_FOLD;
    player->SetWhatWouldAIDo(decision);
    return decision;
  }

  int band = DrawBand(hs);
  if (gIsGutsGame(game->m_GameType)) {
    band = DrawBand(hs);
  }
  if (hs > 0.9f && need > 0) {
    AIReport1("(ODIN) RE-RAISING because HS (%.3f) > 0.900, (PO = %.3f)", hs, po);
    decision = ai->DetermineRaiseAmount(gOdinRaiseSize(frand(1.0f), 0.5f, 0.9f, RT_SMALL), 0);
  } else if (band == 2 && need == 0 && frand(1.0f) > 0.1f) {
    AIReport1("(ODIN) RAISING because HS (%.3f) roughly > 0.700, (PO = %.3f)", hs, po);
    decision = ai->DetermineRaiseAmount(gOdinRaiseSize(frand(1.0f), 0.5f, 0.9f, RT_SMALL), 0);
  } else if (band >= 1) {
    AIReport1("(ODIN) CALLING because HS roughly (%.3f) > 0.500 and < 0.700  (PO = %.3f)", hs, po);
    decision = PD_CALL;
  } else {
    AIReport1("(ODIN) FOLDING because HS roughly (%.3f) < 0.500, (PO = %.3f)", hs, po);
  }
  // Applies to raises too. The rescue below needs hs > po, so it can't undo a fold made here.
  if (decision != PD_CHECK && po > hs) {
    AIReport1("(ODIN) changed checking to FOLD/CHECK because potOdds (%.3f) > HS (%.3f)", po, hs);
    decision = PD_FOLD;
  }

  // A local copy, so the reductions below last for this call only.
  float agg = m_Aggression;
  if (round == 0) {
    AIReport1("(ODIN) using preflop aggression %.3f, (not postflop %.3f)", m_InitialAggression, m_Aggression);
    agg = m_InitialAggression;
  }
  // Drawn once, so that the trial raise and the real one further down have the same size.
  const eRaiseTypes size = gOdinRaiseSize(frand(1.0f), 0.3f, 0.9f, RT_SMALL);
  // The line rises with the players: four of them give 0.35 in round 0 and 0.57 later.
  const float limit = round == 0 ? 0.3f + 0.025f * static_cast<float>(players - 2)
                                 : 0.5f + 0.035f * static_cast<float>(players - 2);
  if (decision == PD_FOLD && hs > po && need < cash / 4) {
    AIReport1(
        "(ODIN) changed folding to CHECK/CALL because potOdds (%.3f) < HS (%.3f), and amountToStay (%d) small (%d "
        "raises)",
        po, hs, need, raises);
    decision = PD_CALL;
    if (raises > 0 || hs < 0.15f) {
      AIReport1("(ODIN) and reducing aggression x0.20, since someone raised, or HS (%.3f) weak", hs);
      // Both cuts can apply: an aggression of 0.8 drops to 0.16 here and to 0.016 when the trial
      // raise exceeds a third of the cash.
      agg *= 0.2f;
    }
    if (hs < limit) {
      // Only the pending raise is wanted from the bet component here.
      player->ClearPlayerCurrentRaise();
      ai->DetermineRaiseAmount(size, 0);
      if (player->m_PlayerCurrentRaise > cash / 3) {
        agg *= 0.1f;
      }
    }
  }
  if (decision == PD_CALL && need < cash / 4) {
    const float u = frand(1.0f);
    AIReport1("frand = %f", u);
    if (u < agg) {
      AIReport1("(ODIN) %.3f pct random changed CALL to RAISE", agg);
      decision = ai->DetermineRaiseAmount(size, 0);
    }
  }
  // A call lifted to a raise just above isn't touched, since it needed less than a quarter of the
  // cash; this catches the calls and raises that came from the bands.
  if (decision != PD_FOLD && need > cash / 3 && hs < limit) {
    AIReport1(
        "PODIN:  POSTFLOP STACK PROTECTION FOLDING since amountToStay(%d) > myCash/3 (%d) && hs (%.3f) < %.3f", need,
        cash / 3, hs, limit);
    decision = PD_FOLD;
  }
  player->SetWhatWouldAIDo(decision);
  return decision;
}
