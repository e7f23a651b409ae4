/*
 * Scores every five-card set and compares the number of sets and the high, low and eight-low
 * checksums with stored constants.
 */
#include <gtest/gtest.h>

#include "../EvaluatorChecksums.h"

namespace {

TEST(EvaluatorChecksums, EveryFiveCardSetScoresAsTheFirstEvaluator) {
  const SEvaluatorChecksums sums = gChecksumAllSets(5);
  EXPECT_EQ(sums.m_Sets, kFiveCardChecksums.m_Sets);
  EXPECT_EQ(sums.m_High, kFiveCardChecksums.m_High);
  EXPECT_EQ(sums.m_Low, kFiveCardChecksums.m_Low);
  EXPECT_EQ(sums.m_Eight, kFiveCardChecksums.m_Eight);
}

}  // namespace
