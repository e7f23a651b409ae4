// Money and ordinal formatting, Latin-1 case changes and value clamping.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "Game/Code/Globals.h"

namespace {

// Runs the formatting, case and clamping helpers over small tables of inputs and expected results.
// The rows sit on the edges where a rule changes, and include the smallest int, whose magnitude
// does not fit in an int. The money functions write into the caller's buffer and are told its
// size, which a separate case makes too small on purpose.
struct SMoneyCase {
  int m_iAmount;
  int m_iDollar;
  const char* m_pFull;
  const char* m_pShort;
};

TEST(GlobalsMoney, FullAndShortFormsOfATableOfAmounts) {
  // The short form starts at 100,000: 99,999 is still written out. It keeps one decimal, so
  // 2,001,002,003 becomes 2.0bil, and the minus sign goes before the dollar sign.
  const SMoneyCase cases[] = {
      {0, 0, "0", "0"},
      {999, 0, "999", "999"},
      {1000, 0, "1,000", "1,000"},
      {1005, 0, "1,005", "1,005"},
      {99999, 0, "99,999", "99,999"},
      {100000, 0, "100,000", "100.0K"},
      {1000000, 0, "1,000,000", "1.0mil"},
      {2500000, 0, "2,500,000", "2.5mil"},
      {1000000000, 0, "1,000,000,000", "1.0bil"},
      {2001002003, 0, "2,001,002,003", "2.0bil"},
      {-1234567, 1, "-$1,234,567", "-$1.2mil"},
      {-50, 1, "-$50", "-$50"},
      {INT_MIN, 0, "-2,147,483,648", "-2.1bil"},
  };
  for (const SMoneyCase& c : cases) {
    SCOPED_TRACE(c.m_iAmount);
    char buffer[32];
    gFormatMoneyString(buffer, sizeof buffer, c.m_iAmount, c.m_iDollar);
    EXPECT_STREQ(buffer, c.m_pFull);
    gFormatMoneyStringShort(buffer, sizeof buffer, c.m_iAmount, c.m_iDollar);
    EXPECT_STREQ(buffer, c.m_pShort);
  }
}

TEST(GlobalsMoney, ASmallBufferIsCutAndTerminatedWithoutOverrun) {
  char buffer[8];
  std::memset(buffer, 'x', sizeof buffer);
  // A size of 4 leaves room for three characters and the terminator, so "1,000" becomes "1,0". The
  // x at index 4 shows that nothing was written past the given size.
  gFormatMoneyString(buffer, 4, 1000, 0);
  EXPECT_STREQ(buffer, "1,0");
  EXPECT_EQ(buffer[4], 'x');
  gFormatMoneyStringShort(buffer, 4, 2500000, 1);
  EXPECT_STREQ(buffer, "$2.");
  EXPECT_EQ(buffer[4], 'x');
}

TEST(GlobalsText, OrdinalSuffixes) {
  // Endings 11 to 13 take "th" in any hundred, as in 111 and 212, while 21 and 1001 go by the last
  // digit. A negative number goes by its magnitude, so -1 gives "st".
  const struct {
    int n;
    const char* suffix;
  } cases[] = {{0, "th"},   {1, "st"},   {2, "nd"},   {3, "rd"},   {4, "th"},  {11, "th"},
               {12, "th"},  {13, "th"},  {21, "st"},  {22, "nd"},  {23, "rd"}, {111, "th"},
               {212, "th"}, {1001, "st"}, {-1, "st"}, {-12, "th"}, {INT_MIN, "th"}};
  for (const auto& c : cases) {
    EXPECT_STREQ(gGetNumberSuffix(c.n), c.suffix) << c.n;
  }
}

TEST(GlobalsText, CaseChangesCoverAsciiAndLatin1Letters) {
  // Latin-1 letter pairs lie 0x20 apart like the ASCII ones: \xE0 becomes \xC0. The characters {
  // and @ border the ASCII letter ranges and stay as they are.
  char upper[] = "ab z\xE0\xE9\xF7\xFD\xFE\xFF{@1";
  gStrToUpper(upper);
  EXPECT_EQ(std::string(upper), "AB Z\xC0\xC9\xD7\xDD\xFE\xFF{@1");
  char lower[] = "AB Z\xC0\xC9\xD7\xDD\xDE\xDF[`1";
  gStrToLower(lower);
  EXPECT_EQ(std::string(lower), "ab z\xE0\xE9\xF7\xFD\xDE\xDF[`1");
}

TEST(GlobalsText, SetMinMaxClampsAndTellsWhichWay) {
  const struct {
    int value, min, max, result, clamped;
  } cases[] = {{5, 0, 10, 0, 5}, {-1, 0, 10, -1, 0}, {11, 0, 10, 1, 10}, {0, 0, 10, 0, 0}, {10, 0, 10, 0, 10}};
  for (const auto& c : cases) {
    // Works on a copy, because the function clamps its argument in place. It returns -1 below the
    // range, 1 above it and 0 inside, with both bounds counted as inside.
    int value = c.value;
    EXPECT_EQ(gSetMinMax(value, c.min, c.max, 0), c.result) << c.value;
    EXPECT_EQ(value, c.clamped) << c.value;
  }
}

}  // namespace
