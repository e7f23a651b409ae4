// The machines' return to player: the exact routine's best holds, and a short simulation
// through the state machine, holding what the exact routine picks, against the exact figure.
#include <gtest/gtest.h>

#include <cmath>

#include "Tools/VpRtp/VideoPokerReturn.h"

namespace {

TEST(ReturnToPlayer, ASimulationAgreesWithTheExactReturn) {
  for (CVideoPoker::eVPGameTypes type : {CVideoPoker::VP_GAME_JACKS_OR_BETTER, CVideoPoker::VP_GAME_DEUCES_WILD}) {
    const SExactReturn exact = gExactVideoPokerReturn(type);
    EXPECT_GT(exact.m_Return, 0.9) << type;
    EXPECT_LT(exact.m_Return, 1.02) << type;
    if (type == CVideoPoker::VP_GAME_JACKS_OR_BETTER) {
      // A dealt royal flush is held whole; four to the royal beat a pat flush.
      const int royal[5] = {CCard::CI_TS, CCard::CI_JS, CCard::CI_QS, CCard::CI_KS, CCard::CI_AS};
      EXPECT_EQ(31, exact.m_BestHold[gCombinationRank(royal, 5)]);
      const int flush[5] = {CCard::CI_3S, CCard::CI_TS, CCard::CI_JS, CCard::CI_QS, CCard::CI_KS};
      EXPECT_EQ(30, exact.m_BestHold[gCombinationRank(flush, 5)]);
    }
    const SSimulatedReturn simulated = gSimulateVideoPokerReturn(type, 40000, exact, 271828 + type);
    EXPECT_LE(std::fabs(simulated.m_Return - exact.m_Return), 3.0 * simulated.m_StandardError)
        << type << ": exact " << exact.m_Return << ", simulated " << simulated.m_Return << " +- "
        << simulated.m_StandardError;
  }
}

}  // namespace
