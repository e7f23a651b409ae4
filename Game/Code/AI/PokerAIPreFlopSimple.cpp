// The fixed-decision and the scripted tight first rounds, on block 0 of the tight table.
#include "Game/Code/AI/CardBits.h"
#include "Game/Code/AI/HoleStrengthTables.h"
#include "Game/Code/AI/PokerAISimple.h"
#include "Game/Code/AI/PokerGame.h"
#include "Game/Code/AI/PokerPlayer.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

const u32 kBelowJackDeuce = 0xB2000;

const float* TightBlock() { return gHoleStrengthBlock(HST_2P_TIGHT, 0); }

// The tight table's entry for the player's first two cards.
float HoleStrength(CPokerPlayer* player) {
  const CHand* hand = player->GetCurrentHand();
  return gHoleStrength(TightBlock(), hand->GetCard(0), hand->GetCard(1));
}

// The tight table's entry of a holding by ranks (0 deuce to 12 ace).
float NamedStrength(int hi, int lo, bool suited) {
  // The square table keeps suited hands on one side of the diagonal and offsuit on the other. With
  // 13 ranks, J5 suited is 9 * 13 + 3 = 120 and J5 offsuit is 3 * 13 + 9 = 48; a pair lands on the
  // same cell either way.
  return TightBlock()[suited ? hi * kHoleStrengthRanks + lo : lo * kHoleStrengthRanks + hi];
}

float StrengthTT() { return NamedStrength(8, 8, false); }
float StrengthJ5s() { return NamedStrength(9, 3, true); }

// The decisions below all return through here, so the one recorded on the player matches the one
// returned.
ePlayerDecision Store(CPokerPlayer* player, ePlayerDecision decision) {
  player->SetWhatWouldAIDo(decision);
  return decision;
}

}  // namespace

void CAIPreFlopFixedDecision::ProcessTableParameters(CTable* pTable) {
  u32 decision = 0;
  pTable->TryToGetSysID(SYSID("PreFlopDecision"), decision);
  if (decision == SYSID("FOLD")) {
    m_Decision = PD_FOLD;
  } else if (decision == SYSID("CALL")) {
    m_Decision = PD_CALL;
  } else if (decision == SYSID("ALLIN")) {
    m_Decision = PD_ALLIN;
  } else {
    m_Decision = PD_RAISE;
  }
  // Cleared first so that a threshold from an earlier table does not linger when the key is
  // absent.
  m_Threshold = 0.0f;
  pTable->TryToGetFloat(SYSID("PreFlopThreshold"), m_Threshold);
}

// A strength equal to the threshold folds; only a higher one plays the fixed decision.
ePlayerDecision CAIPreFlopFixedDecision::AIProcessPreFlop() {
  const float hs = HoleStrength(mp_Player);
  if (hs <= m_Threshold) {
    AIReport1("HS (%.3f) <= Threshold (%.3f) so FOLDING", hs, m_Threshold);
    return Store(mp_Player, PD_FOLD);
  }
  AIReport1("HS (%.3f) > Threshold (%.3f) so fixed decision %d", hs, m_Threshold, m_Decision);
  // A raise needs an amount, so it goes through DetermineRaiseAmount; the other decisions are
  // returned as they are.
  return Store(mp_Player, m_Decision == PD_RAISE ? mp_AI->DetermineRaiseAmount(RT_SMALL, 0) : m_Decision);
}

// Works through three gates: the evaluator's value of the two cards, then whether anyone has bet,
// then the table strength against J5 suited. The tight table is consulted only once someone is in.
ePlayerDecision CAIPreFlopQOLMTP::AIProcessPreFlop() {
  const CHand* hand = mp_Player->GetCurrentHand();
  CCardBits hole;
  for (int i = 0; i < 2; ++i) {
    const CCard* card = hand->GetCard(i);
    // Keeps empty and unknown cards out of the bit set, which takes an index from 0 to 51.
    if (card != nullptr && card->m_Index >= 0 && card->m_Index < 52) {
      hole.AddCard(card->m_Index);
    }
  }
  if (hole.Evaluate().m_value < kBelowJackDeuce) {
    AIReport1("QOLM TP: FOLDING since hand worse than J2");
    return Store(mp_Player, PD_FOLD);
  }
  if (mp_Player->m_pGame->mNumPlayersBetThisRound == 0) {
    AIReport1("QOLM TP: CALLING as we have a Jack or better, and nobody raised.");
    return Store(mp_Player, PD_CHECK);
  }
  const float hs = HoleStrength(mp_Player);
  if (hs >= StrengthJ5s()) {
    AIReport1("QOLM TP: CALLING, as our hs (%.3f) >= hsJ5s (%.3f)", hs, StrengthJ5s());
    return Store(mp_Player, PD_CALL);
  }
  AIReport1("QOLM TP: FOLDING, as our hs (%.3f) < hsJ5s (%.3f)", hs, StrengthJ5s());
  return Store(mp_Player, PD_FOLD);
}

// Raises on any two cards while nobody is in, without looking at them. After that the bars are
// tested from the highest down, which relies on TT standing above J5 suited in the table.
ePlayerDecision CAIPreFlopQOLMTA::AIProcessPreFlop() {
  if (mp_Player->m_pGame->mNumPlayersBetThisRound == 0) {
    AIReport1("QOLM TA: RAISING as nobody in");
    return Store(mp_Player, mp_AI->DetermineRaiseAmount(RT_SMALL, 0));
  }
  const float hs = HoleStrength(mp_Player);
  if (hs >= StrengthTT()) {
    AIReport1("QOLM TA: RAISING since hand (%.3f) better than TT (%.3f), and someone else in", hs, StrengthTT());
    return Store(mp_Player, mp_AI->DetermineRaiseAmount(RT_SMALL, 0));
  }
  if (hs >= StrengthJ5s()) {
    AIReport1("QOLM TA: CALLING since hand (%.3f) better than J5s (%.3f), and someone else in", hs, StrengthJ5s());
    return Store(mp_Player, PD_CALL);
  }
  AIReport1("QOLM TA: FOLDING since hand worse (%.3f) than J5s (%.3f), and someone else in", hs, StrengthJ5s());
  return Store(mp_Player, PD_FOLD);
}
