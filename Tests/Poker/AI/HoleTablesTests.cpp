// The hole-strength tables of the sample disc: the telling values of the Part's table
// against the generated entries and their standard errors, a regenerated entry, and the
// loader's refusal of malformed tables.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Game/Code/AI/HoleStrengthTables.h"
#include "Tests/Poker/Support/AIData.h"
#include "Tools/HoleTables/HoleTables.h"

namespace {

// Compares the loaded hole-strength tables with the text they come from. The standard errors, the
// seed and the number of deals stand only in comments of that text, so the tests read the file a
// second time as plain text beside loading it as data. Entry turns a holding into its place in a
// block, and that one index serves both the loaded values and the errors. The loaded tables are
// shared by the whole program, so each test loads the AI data first. The last test feeds the
// loader spoiled tables and checks that the loaded ones keep their values.
const char* const kSource = VORN_SOURCE_DIR "/Data/DATA.PAK/AI/HoleStrengths.vqs";

// A file that cannot be opened gives an empty string. The callers notice: no standard errors are
// found, and the scan for the seed does not read its two values.
std::string ReadSource() {
  std::ifstream file(kSource);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The standard errors of a table, from the comment line after each row.
std::vector<double> StandardErrors(const std::string& text, const char* table) {
  std::vector<double> errors;
  size_t at = text.find(std::string(table) + " = [");
  // The closing bracket bounds the search, so the error lines of the next table are not added to
  // this one.
  const size_t end = text.find("];", at);
  while ((at = text.find("// se", at)) < end) {
    // Skips the five characters of the marker and takes the rest of the line; the loop below reads
    // numbers until something is not one.
    std::istringstream line(text.substr(at + 5, text.find('\n', at) - at - 5));
    for (double e = 0.0; line >> e;) {
      errors.push_back(e);
    }
    // Moves past this marker, or the next search would find it again and the loop would not end.
    ++at;
  }
  return errors;
}

// A block is a 13 by 13 grid with the deuce as 0 and the ace as 12. Suited holdings have the
// higher rank as the row, the others the lower: AKs is 12 * 13 + 11 = 167, AKo is 11 * 13 + 12 =
// 155. A pair gives the same index either way, AA being 168, and its third character is the
// string's closing zero, so it needs no letter.
int Entry(const char* holding) {
  const std::string ranks = "23456789TJQKA";
  const int a = static_cast<int>(ranks.find(holding[0]));
  const int b = static_cast<int>(ranks.find(holding[1]));
  const int hi = a > b ? a : b;
  const int lo = a > b ? b : a;
  return holding[2] == 's' ? hi * 13 + lo : lo * 13 + hi;
}

struct STellingValue {
  eHoleStrengthTable m_Table;
  int m_Block;
  const char* m_Holding;
  double m_Value;
  bool m_KnownDisagreement;  // no model of the tool reaches it (see the closing note)
};

const STellingValue kTellingValues[] = {
    {HST_2P_ALWAYS_CALL, 0, "AA", 0.849, false},     {HST_2P_ALWAYS_CALL, 0, "KK", 0.821, false},
    {HST_2P_ALWAYS_CALL, 0, "AKs", 0.666, false},    {HST_2P_ALWAYS_CALL, 0, "AKo", 0.652, false},
    {HST_2P_ALWAYS_CALL, 0, "T9s", 0.539, false},    {HST_2P_ALWAYS_CALL, 0, "72o", 0.346, false},
    {HST_AGAINST_BLINDS_XN, 0, "AA", 0.733, false},  {HST_AGAINST_BLINDS_XN, 0, "KK", 0.689, false},
    {HST_AGAINST_BLINDS_XN, 0, "AKs", 0.508, false}, {HST_AGAINST_BLINDS_XN, 0, "AKo", 0.482, false},
    {HST_AGAINST_BLINDS_XN, 0, "T9s", 0.387, false}, {HST_AGAINST_BLINDS_XN, 0, "72o", 0.206, false},
    {HST_AGAINST_BLINDS_XN, 7, "AA", 0.276, false},  {HST_AGAINST_BLINDS_XN, 7, "KK", 0.224, true},
    {HST_AGAINST_BLINDS_XN, 7, "AKs", 0.127, true},  {HST_AGAINST_BLINDS_XN, 7, "AKo", 0.083, true},
    {HST_AGAINST_BLINDS_XN, 7, "T9s", 0.104, true},  {HST_AGAINST_BLINDS_XN, 7, "72o", 0.066, true},
    {HST_2P_TIGHT, 0, "AA", 0.842, true},            {HST_2P_TIGHT, 0, "KK", 0.762, true},
    {HST_2P_TIGHT, 0, "AKs", 0.632, false},          {HST_2P_TIGHT, 0, "AKo", 0.616, true},
    {HST_2P_TIGHT, 0, "T9s", 0.380, false},          {HST_2P_TIGHT, 0, "72o", 0.273, false},
    {HST_2P_TIGHT, 2, "AA", 0.623, true},            {HST_2P_TIGHT, 2, "KK", 0.517, true},
    {HST_2P_TIGHT, 2, "AKs", 0.285, true},           {HST_2P_TIGHT, 2, "AKo", 0.389, true},
    {HST_2P_TIGHT, 2, "T9s", 0.261, true},           {HST_2P_TIGHT, 2, "72o", 0.120, true},
    {HST_AGAINST_BLINDS, 0, "AA", 0.733, false},     {HST_AGAINST_BLINDS, 0, "KK", 0.690, false},
    {HST_AGAINST_BLINDS, 0, "AKs", 0.506, false},    {HST_AGAINST_BLINDS, 0, "AKo", 0.486, false},
    {HST_AGAINST_BLINDS, 0, "T9s", 0.387, false},    {HST_AGAINST_BLINDS, 0, "72o", 0.206, false},
};

TEST(PokerHoleTables, TheTellingValuesMatchTheGeneratedEntriesWithinThreeStandardErrors) {
  ASSERT_TRUE(ai_test::LoadAIData());
  const std::string text = ReadSource();
  for (const STellingValue& v : kTellingValues) {
    const std::vector<double> errors = StandardErrors(text, gHoleStrengthTableName(v.m_Table));
    // One error for every entry of every block is what makes the index below valid. With 169
    // entries in a block, KK (154) in block 7 is error 7 * 169 + 154 = 1337.
    ASSERT_EQ(errors.size(), static_cast<size_t>(gHoleStrengthTableBlocks(v.m_Table) * kHoleStrengthBlockSize));
    const int index = Entry(v.m_Holding);
    const double entry = gHoleStrengthBlock(v.m_Table, v.m_Block)[index];
    const double error = errors[static_cast<size_t>(v.m_Block * kHoleStrengthBlockSize + index)];
    ASSERT_GT(error, 0.0);
    // The distance is counted in standard errors. With an error of 0.001, an entry of 0.851
    // against 0.849 is 2 away and passes, while 0.853 is 4 away and does not.
    const double distance = std::fabs(entry - v.m_Value) / error;
    // A marked row must stay more than three errors away. If a new table brings it closer, the
    // test fails until the mark is taken off.
    if (v.m_KnownDisagreement) {
      // Known disagreement: the tool's model of this table does not give the telling value.
      EXPECT_GT(distance, 3.0) << gHoleStrengthTableName(v.m_Table) << " block " << v.m_Block << " " << v.m_Holding
                               << " now agrees: mark it so";
    } else {
      EXPECT_LE(distance, 3.0) << gHoleStrengthTableName(v.m_Table) << " block " << v.m_Block << " " << v.m_Holding
                               << ": " << entry << " against " << v.m_Value << " (se " << error << ")";
    }
  }
}

TEST(PokerHoleTables, AnEntryMadeAgainWithTheFilesSeedIsTheSame) {
  ASSERT_TRUE(ai_test::LoadAIData());
  const std::string text = ReadSource();
  unsigned long long seed = 0;
  int deals = 0;
  // Both numbers must be read, since the simulation repeats the file's entries only with the same
  // seed and the same number of deals.
  ASSERT_EQ(std::sscanf(text.c_str(), "// The AI's hole-strength tables, made by: holetables --seed %llu --deals %d",
                        &seed, &deals),
            2);
  const float* first = gHoleStrengthBlock(HST_2P_ALWAYS_CALL, 0);
  std::vector<double> ranking(first, first + kHoleStrengthBlockSize);
  for (const char* holding : {"AA", "72o"}) {
    const int index = Entry(holding);
    char made[16];
    // The share goes through text with four decimals before the comparison, so a simulated 0.84937
    // equals a table entry of 0.8494.
    std::snprintf(made, sizeof made, "%.4f", holetables::SimulateEntry(0, 0, index, deals, seed, nullptr).m_Share);
    EXPECT_FLOAT_EQ(std::stof(made), first[index]) << holding;
  }
  const int index = Entry("T9s");
  char made[16];
  std::snprintf(made, sizeof made, "%.4f",
                holetables::SimulateEntry(2, 0, index, deals, seed, ranking.data()).m_Share);
  EXPECT_FLOAT_EQ(std::stof(made), gHoleStrengthBlock(HST_2P_TIGHT, 0)[index]);
}

TEST(PokerHoleTables, AMalformedTableIsRefusedAndTheTablesStay) {
  ASSERT_TRUE(ai_test::LoadAIData());
  const float before = gHoleStrengthBlock(HST_2P_ALWAYS_CALL, 0)[Entry("AA")];
  struct SCase {
    const char* m_Name;
    int m_Extra;       // floats more (or fewer) than the table holds
    float m_Bad;       // a value put into the first entry
    bool m_Integer;    // the first entry an integer item
  };
  // The not-a-number case is separate from the range cases because NaN compares false both with
  // "below 0" and with "above 1".
  const SCase cases[] = {{"short", -1, 0.5f, false},
                         {"long", 1, 0.5f, false},
                         {"above one", 0, 1.5f, false},
                         {"negative", 0, -0.1f, false},
                         {"not a number", 0, std::nanf(""), false},
                         {"an integer", 0, 0.5f, true}};
  for (const SCase& c : cases) {
    CTable* source = CTable::s_pGlobalTable->AddUniqueTable();
    for (int t = 0; t < NUM_HOLE_STRENGTH_TABLES; ++t) {
      const eHoleStrengthTable table = static_cast<eHoleStrengthTable>(t);
      CTable* array = source->AddTable(CStringToID(gHoleStrengthTableName(table)));
      // Only table 1 is spoiled; the others are well formed and filled with 0.25. A loader that
      // stored tables as it read them would leave 0.25 where the aces' entry of about 0.849 was,
      // and the check below would show it.
      int count = gHoleStrengthTableBlocks(table) * kHoleStrengthBlockSize + (t == 1 ? c.m_Extra : 0);
      for (int i = 0; i < count; ++i) {
        if (t == 1 && i == 0 && c.m_Integer) {
          // The integer takes the place of the first float, so the count stays right and only the
          // item's type is wrong.
          array->AddIntegerToTail(0);
        } else {
          array->AddFloatToTail(t == 1 && i == 0 ? c.m_Bad : 0.25f);
        }
      }
    }
    EXPECT_FALSE(gLoadHoleStrengthTables(*source)) << c.m_Name;
    EXPECT_EQ(gHoleStrengthBlock(HST_2P_ALWAYS_CALL, 0)[Entry("AA")], before) << c.m_Name;
    CTable::s_pGlobalTable->Delete(source->GetName());
  }
}

}  // namespace
