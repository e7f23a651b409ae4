// The Odin first round: the hole cards' table strength against the pot odds.
#include "Game/Code/AI/HoleStrengthTables.h"
#include "Game/Code/AI/PokerAIOdin.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "Game/Code/AI/PokerRandom.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const char* const s_RaiseNames[MAX_RAISE_TYPES] = {"RT_NONE", "RT_SMALL", "RT_MEDIUM",
                                                  "RT_BIG",  "RT_REALLY_BIG", "RT_ALL_IN"};

float Draw() { return frand(1.0f); }

}  // namespace

eRaiseTypes gOdinRaiseSize(float u, float big, float medium, eRaiseTypes small) {
  if (u < big) {
    return RT_BIG;
  }
  return u < medium ? RT_MEDIUM : small;
}

// A stored zero counts as missing, so a table cannot set a key to zero when its fallback is not
// zero: odin_preflop_bluff = 0 still plays as 0.2.
float gOdinFloatKey(const CTable* pTable, const char* key, float fallback) {
  f32 value = 0.0f;
  if (!pTable->TryToGetFloat(CStringToID(key), value) || value == 0.0f) {
    return fallback;
  }
  return value;
}

// Writes through the two references, so it must run after the table's own values are read or they
// would replace the random ones. The log text needs two float formats, optimism first.
void gOdinRandomize(const CTable* pTable, float& optimism, float& aggression, const char* log) {
  bool random = false;
  if (pTable->TryToGetBoolean(SYSID("Random"), random) && random) {
    optimism = 0.9f + frand(0.6f);
    aggression = frand(0.8f);
    AIReport1(log, optimism, aggression);
  }
}

void CAIPreFlopOdin::ProcessTableParameters(CTable* pTable) {
  m_Aggression = gOdinFloatKey(pTable, "odin_preflop_aggression", 0.0f);
  m_Optimism = gOdinFloatKey(pTable, "preflop_optimism", 1.0f);
  m_rr_raise = gOdinFloatKey(pTable, "odin_preflop_rr_raise", 1.4f);
  m_rr_fold = gOdinFloatKey(pTable, "odin_preflop_rr_fold", 0.9f);
  m_bluff = gOdinFloatKey(pTable, "odin_preflop_bluff", 0.2f);
  m_semi_bluff = gOdinFloatKey(pTable, "odin_preflop_semi_bluff", 0.2f);
  m_first_raise = gOdinFloatKey(pTable, "odin_preflop_first_raise", 0.0f);
  gOdinRandomize(pTable, m_Optimism, m_Aggression, "Randomizing PreFlop m_Optimism (%.3f) and m_Aggression (%.3f)");
}

// Returns the scaled strength and also writes rrfold, since the hint flag changes both the
// optimism and the folding bar. The table block depends on who is already in the pot.
float CAIPreFlopOdin::HoleStrength(float& rrfold) const {
  const CPokerPlayer* player = mp_Player;
  const CPokerGame* game = player->m_pGame;
  const int callers = game->mNumPlayersBetThisRound;
  const int opponents = game->mNumActivePlayersInCurrentHand - 1;
  // The smallest of callers, opponents and 3.
  int xcallers = opponents < 3 ? opponents : 3;
  xcallers = callers < xcallers ? callers : xcallers;
  const bool firstRoundProper =
      callers <= opponents && player->m_TotalBetThisRound <= 0 && game->m_NumRaisesThisRound == 0;
  float optimism = m_Optimism;
  rrfold = m_rr_fold;
  const float* block = nullptr;
  if (firstRoundProper) {
    block = game->m_NumPlayersActiveInGame == 2 ? gHoleStrengthBlock(HST_2P_ALWAYS_CALL, 0)
                                                 : gHoleStrengthBlock(HST_AGAINST_BLINDS_XN, callers < 7 ? callers : 7);
  } else if (xcallers == 0) {
    block = gHoleStrengthBlock(gAIHackHintFlag != 0 ? HST_AGAINST_BLINDS_XN : HST_2P_ALWAYS_CALL, 0);
  } else {
    // One to three callers pick blocks 0 to 2.
    block = gHoleStrengthBlock(HST_2P_TIGHT, xcallers - 1 < 7 ? xcallers - 1 : 7);
  }
  if (!firstRoundProper && gAIHackHintFlag != 0) {
    optimism = 0.9f;
    rrfold = 1.0f;
  }
  CHand* hand = mp_Player->GetCurrentHand();
  float sum = 0.0f;
  // Adds up each pair of hole cards. Two cards make one pair; four make six, so their sum is
  // averaged and raised by a tenth: six pairs at 0.5 give 3.0 * 1.1 / 6 = 0.55.
  for (int i = 0; i < hand->m_CardCount; ++i) {
    for (int j = i + 1; j < hand->m_CardCount; ++j) {
      sum += gHoleStrength(block, hand->GetCard(i), hand->GetCard(j));
    }
  }
  if (hand->m_CardCount != 2) {
    sum = sum * 1.1f / 6.0f;
  }
  float hs = sum * optimism;
  if (game->m_LimitType == BETLIMIT_MIN_LIMIT) {
    hs *= 0.65f;
  }
  return hs;
}

// Compares strength with price as the ratio rr and picks a first decision from its band, then
// passes that through the stack guard, the random aggression and the raise cap. Each step works on
// what the one before left, so their order is part of the behaviour.
ePlayerDecision CAIPreFlopOdin::AIProcessPreFlopBettingRound() {
  CPokerPlayer* player = mp_Player;
  CPokerAI* ai = mp_AI;
  const CPokerGame* game = player->m_pGame;
  // HoleStrength uses the game and the hand unchecked and needs a pair of cards, so this test has
  // to come first.
  if (game == nullptr || player->GetCurrentHand() == nullptr || player->GetCurrentHand()->m_CardCount < 2) {
    return PD_FOLD;
  }
  const int callers = game->mNumPlayersBetThisRound;
  const bool nothingIn = player->m_TotalBetThisRound <= 0;
  float rrfold = m_rr_fold;
  const float hs = HoleStrength(rrfold);
  const float po1 = player->GetPotOdds();
  float po = po1;
  // When staying in costs next to nothing the odds would drive rr towards infinity, so the price
  // of one blind is used: blind 100 and pot 150 give 100 / 250 = 0.4. The 0.001 keeps the division
  // below defined.
  if (po < 0.001f) {
    const int denominator = game->m_Blind + game->GetPot(0);
    po = denominator != 0 ? static_cast<float>(game->m_Blind) / static_cast<float>(denominator) : 0.001f;
  }
  const float rr = hs / po;
  AIReport1("**** HS = %.4f, callers = %d,PO1 = %.3f,PO = %.3f, RR = %.3f", hs, callers, po1, po, rr);

  ePlayerDecision decision = PD_FOLD;
  // A strong hand that has already put money in fails nothingIn and drops to the calling band.
  if (rr > m_rr_raise && nothingIn) {
    decision = PD_CALL;
    if (Draw() > 0.1f) {
      // The second draw is made only if the first fails, so the shares are 40% big, 30% medium and
      // 30% small.
      const eRaiseTypes size = Draw() < 0.4f ? RT_BIG : (Draw() < 0.5f ? RT_MEDIUM : RT_SMALL);
      AIReport1("PODIN:  RAISING (%s) since RR > %.3f and it's my first bet", s_RaiseNames[size], m_rr_raise);
      decision = ai->DetermineRaiseAmount(size, 0);
    }
  } else if (rr > 1.0f) {
    AIReport1("PODIN: SEMI-BLUFF or CALLING since RR > 1.0");
    decision = PD_CALL;
    if (callers == 0 && nothingIn) {
      if (Draw() <= m_semi_bluff) {
        const eRaiseTypes size = Draw() < 0.7f ? RT_BIG : (Draw() < 0.7f ? RT_MEDIUM : RT_SMALL);
        decision = ai->DetermineRaiseAmount(size, 0);
      }
    } else {
      AIReport1("PODIN: Just CALLING, as callers == %d and I've bet %d", callers, player->m_TotalBetThisRound);
    }
  } else if (rr > rrfold) {
    const float pb = callers > 0 ? m_bluff * 0.25f : m_bluff;
    decision = Draw() <= pb ? PD_FOLD : ai->DetermineRaiseAmount(RT_BIG, 0);
    if (decision != PD_FOLD && (callers > 1 || game->m_NumPlayersAllIn > 0)) {
      AIReport1("PODIN: decided NOT to BLUFF, since too many (>1) callers (%d) or numPlayersAllIn (%d) > 0", callers,
                game->m_NumPlayersAllIn);
      decision = PD_FOLD;
    }
  } else {
    AIReport1("PODIN:  FOLDING since RR < %.2f", rrfold);
  }

  // A weak hand commits at most a third of the stack.
  const int cash = player->GetCash();
  // The bar for a weak hand rises with the table: 0.3 for two players, 0.4 for six.
  const float limit = 0.3f + 0.025f * static_cast<float>(game->m_NumPlayersActiveInGame - 2);
  const int third = cash / 3;
  const bool protect = hs < limit && cash > 2 * game->m_Blind;
  // The two tests run in this order so that a raise can end as a fold. With 900 in cash, a raise
  // of 400 becomes a call, and if staying in costs 350 that call folds too.
  if (decision == PD_RAISE && player->m_PlayerCurrentRaise > third && protect && Draw() > 0.1f) {
    decision = PD_CALL;
  }
  if (decision == PD_CALL && player->ToStayIn() > third && protect) {
    decision = PD_FOLD;
  }

  float agg = m_Aggression;
  if (callers >= 2) {
    agg *= 0.2f;
  } else if (callers == 1) {
    agg *= 0.5f;
  }
  if (decision == PD_CALL) {
    const float u = Draw();
    AIReport1("frand = %f", u);
    if (u < agg) {
      // With RT_BIG as the fallback size, big comes 60% of the time and medium 40%.
      const eRaiseTypes size = gOdinRaiseSize(Draw(), 0.5f, 0.9f, RT_BIG);
      AIReport1("(ODIN) %.3f pct random changed preflop CALL to RAISE(%s)", agg, s_RaiseNames[size]);
      decision = ai->DetermineRaiseAmount(size, 0);
    }
  }
  if (decision == PD_CALL && callers == 0 && Draw() < m_first_raise) {
    decision = ai->DetermineRaiseAmount(RT_BIG, 0);
  }
  const int raises = game->m_NumRaisesThisRound;
  // From the third raise on, a raise always becomes a call. At exactly two it survives only with
  // two players left, and then about half the time.
  if (decision == PD_RAISE && raises >= 2 &&
      (raises >= 3 || game->mNumActivePlayersInCurrentHand > 2 || Draw() > 0.5f)) {
    AIReport1("(ODIN) Reduced RAISE to a CALL as too many raises (%d)", raises);
    decision = PD_CALL;
  }
  player->SetWhatWouldAIDo(decision);
  return decision;
}
