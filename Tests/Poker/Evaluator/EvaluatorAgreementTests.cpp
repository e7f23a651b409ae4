// The bit-mask evaluator orders hands as CHand does. The benchmark executable
// checks a million hands of each kind; these samples keep the tests quick.
#include <gtest/gtest.h>

#include "../PokerAgreement.h"

namespace {

TEST(EvaluatorAgreement, SevenCardHoldEmHands) {
  const SAgreementSample sample = gScoreAgreementSample(50000, 2, 642258283);
  EXPECT_TRUE(sample.HighAgrees());
  EXPECT_TRUE(sample.LowAgrees());
  EXPECT_TRUE(sample.EightAgrees());
}

TEST(EvaluatorAgreement, OmahaHands) {
  const SAgreementSample sample = gScoreAgreementSample(20000, 4, 314159);
  EXPECT_TRUE(sample.HighAgrees());
  EXPECT_TRUE(sample.EightAgrees());
}

}  // namespace
