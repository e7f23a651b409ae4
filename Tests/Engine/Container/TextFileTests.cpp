// The text lexer over files on the disc: tokens, line counting, the 4 KB window.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Container/TextFile.h"
#include "Support/DiscTestEnvironment.h"

namespace {
// One token as the tests compare it: its code, its exact text and the line reported right after it
// was read.
struct SToken {
  int iCode;
  std::string sText;
  int iLine;
  bool operator==(const SToken& o) const { return iCode == o.iCode && sText == o.sText && iLine == o.iLine; }
};

// Lets a failed comparison print tokens readably. It has to stay in the namespace of SToken for
// GoogleTest to find it.
std::ostream& operator<<(std::ostream& os, const SToken& t) {
  return os << "{" << t.iCode << ", \"" << t.sText << "\", line " << t.iLine << "}";
}

class CTextFileTest : public CDiscTest {
 protected:
  // Every token of the text up to the end, with its line.
  std::vector<SToken> Tokens(const std::string& text) {
    WriteDisc("t.txt", text);
    CTextFile cFile;
    EXPECT_TRUE(cFile.Open("t.txt"));
    std::vector<SToken> tokens;
    // Only TOK_EOF ends the loop. TOK_ERROR is kept like any other token, which the test of an
    // overlong token relies on.
    for (;;) {
      int iLength;
      const char* pText;
      const int iCode = cFile.ReadNextToken(iLength, pText);
      if (iCode == TOK_EOF) {
        break;
      }
      // The text is copied by its length before the next read, so the loop needs neither a
      // terminating zero nor a pointer that stays valid.
      tokens.push_back({iCode, std::string(pText, static_cast<size_t>(iLength)), cFile.GetLineNumber()});
    }
    return tokens;
  }
};

struct SLexCase {
  const char* pText;
  std::vector<std::pair<int, std::string>> expected;
};

// Where a longer match fails, the lexer goes back to the last complete one. In "1e+" the exponent
// has no digits, so the result is 1, then the name e, then the plus sign. A character that starts
// no longer token is returned with its own value as the code, taken as unsigned: byte 0xC8 gives
// 200, not a negative number. Character constants count as TOK_INT, and quotes and suffixes stay
// in the text.
const SLexCase kCases[] = {
    {"1e+", {{TOK_INT, "1"}, {TOK_NAME, "e"}, {'+', "+"}}},
    {"0x", {{TOK_INT, "0"}, {TOK_NAME, "x"}}},
    {"2.5e", {{TOK_FLOAT, "2.5"}, {TOK_NAME, "e"}}},
    {"1.5e-", {{TOK_FLOAT, "1.5"}, {TOK_NAME, "e"}, {'-', "-"}}},
    {"1. .5 1e3 1.5e-3f 2E+7L",
     {{TOK_FLOAT, "1."}, {TOK_FLOAT, ".5"}, {TOK_FLOAT, "1e3"}, {TOK_FLOAT, "1.5e-3f"}, {TOK_FLOAT, "2E+7L"}}},
    {"0x1F 017 12L 0x1fUL 9z",
     {{TOK_INT, "0x1F"}, {TOK_INT, "017"}, {TOK_INT, "12L"}, {TOK_INT, "0x1fUL"}, {TOK_INT, "9"}, {TOK_NAME, "z"}}},
    {"x = -5;", {{TOK_NAME, "x"}, {'=', "="}, {'-', "-"}, {TOK_INT, "5"}, {';', ";"}}},
    {"_a1 . a/b", {{TOK_NAME, "_a1"}, {'.', "."}, {TOK_NAME, "a"}, {'/', "/"}, {TOK_NAME, "b"}}},
    {"'a' '' '\\''", {{TOK_INT, "'a'"}, {TOK_INT, "''"}, {TOK_INT, "'\\''"}}},
    {"\"\" \"a\\x41\\101\\\"\\[\\]\\n\"", {{TOK_STRING, "\"\""}, {TOK_STRING, "\"a\\x41\\101\\\"\\[\\]\\n\""}}},
    // A string broken by a line end or a bad escape is its opening quote alone.
    {"\"abc\nd", {{'"', "\""}, {TOK_NAME, "abc"}, {TOK_NAME, "d"}}},
    {"\"a\\qb\"", {{'"', "\""}, {TOK_NAME, "a"}, {'\\', "\\"}, {TOK_NAME, "qb"}, {'"', "\""}}},
    {"\"\\x\"", {{'"', "\""}, {'\\', "\\"}, {TOK_NAME, "x"}, {'"', "\""}}},
    {"a /* b\n*/ c // d\ne", {{TOK_NAME, "a"}, {TOK_NAME, "c"}, {TOK_NAME, "e"}}},
    {"@\x01\xC8", {{'@', "@"}, {1, "\x01"}, {200, "\xC8"}}},
};

TEST_F(CTextFileTest, TokensAreTheLongestCompleteMatch) {
  for (const SLexCase& c : kCases) {
    std::vector<std::pair<int, std::string>> got;
    for (const SToken& t : Tokens(c.pText)) {
      // Lines are left out here; the next test checks them.
      got.emplace_back(t.iCode, t.sText);
    }
    EXPECT_EQ(got, c.expected) << "text: " << c.pText;
  }
}

TEST_F(CTextFileTest, CountsLinesOfEveryEnding) {
  // A carriage return with a line feed counts as one line end, and either of them alone counts as
  // one too.
  EXPECT_EQ(Tokens("a\r\nb\rc\nd"),
            (std::vector<SToken>{{TOK_NAME, "a", 1}, {TOK_NAME, "b", 2}, {TOK_NAME, "c", 3}, {TOK_NAME, "d", 4}}));
  EXPECT_EQ(Tokens("/* one\r\n two */ x"), (std::vector<SToken>{{TOK_NAME, "x", 2}}));
  // An unclosed comment swallows the rest of the text without giving an error token.
  EXPECT_EQ(Tokens("x /* never closed\n\n"), (std::vector<SToken>{{TOK_NAME, "x", 1}}));
  EXPECT_EQ(Tokens("last\r"), (std::vector<SToken>{{TOK_NAME, "last", 1}})) << "no final newline";

  WriteDisc("empty.txt", "");
  CTextFile cFile;
  EXPECT_EQ(cFile.GetLineNumber(), 0) << "no file open";
  ASSERT_TRUE(cFile.Open("empty.txt"));
  int iLength = -1;
  const char* pText = nullptr;
  EXPECT_EQ(cFile.ReadNextToken(iLength, pText), TOK_EOF);
  EXPECT_EQ(cFile.GetLineNumber(), 1);
  EXPECT_EQ(cFile.ReadNextToken(iLength, pText), TOK_EOF) << "again";
  EXPECT_EQ(iLength, 0);
}

TEST_F(CTextFileTest, TokensAcrossTheWindowComeBackWhole) {
  const std::string name(20, 'n');
  const std::string text(3000, 'q');
  // Every start from just before the first refill to past the window's end.
  for (int iPad = 3830; iPad < 4110; iPad += 7) {
    // The comment is exactly iPad bytes long, 2 + (iPad - 4) + 2, so the name starts at offset
    // iPad. The string starts 21 bytes later, at 3851 in the first round, and its 3002 bytes
    // always end beyond offset 4096. The starts 4082 and 4089 also put the 20-byte name itself
    // across that offset.
    const std::string padding = "/*" + std::string(static_cast<size_t>(iPad - 4), ' ') + "*/";
    EXPECT_EQ(
        Tokens(padding + name + " \"" + text + "\" 12345.5"),
        (std::vector<SToken>{{TOK_NAME, name, 1}, {TOK_STRING, "\"" + text + "\"", 1}, {TOK_FLOAT, "12345.5", 1}}))
        << "padding " << iPad;
  }
  // Blank runs and comments are not tokens: any length.
  EXPECT_EQ(Tokens(std::string(20000, ' ') + "// " + std::string(9000, 'c') + "\nx"),
            (std::vector<SToken>{{TOK_NAME, "x", 2}}));
}

TEST_F(CTextFileTest, ATokenLongerThanTheWindowIsAnError) {
  const std::vector<SToken> tokens = Tokens(std::string(5000, 'a') + " b");
  // Must be an ASSERT, since the lines below index the tokens.
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0].iCode, TOK_ERROR);
  // The error token holds as much as the window can keep for one token, not the whole run of
  // letters.
  EXPECT_EQ(tokens[0].sText.size(), static_cast<size_t>(CTokenFile::kWindowSize - CTokenFile::kRefillMargin));
  EXPECT_EQ(tokens[1].iCode, TOK_NAME) << "scanning goes on after it";
  // Nothing is lost at the cut: the error and the name after it add up to the 5000 letters.
  EXPECT_EQ(tokens[0].sText.size() + tokens[1].sText.size(), 5000u);
  EXPECT_EQ(tokens[2], (SToken{TOK_NAME, "b", 1}));
}

TEST(CTokenFileValueTest, ValuesAreThoseOfAtoiAndAtof) {
  // Conversion is plain decimal even where the lexer accepts other forms: "0x1F" stops at the x
  // and gives 0, "017" gives 17 rather than octal 15, and a character constant gives 0. The last
  // entry is one above INT_MAX.
  const std::pair<const char*, int> kInts[] = {{"0x1F", 0}, {"017", 17}, {"'a'", 0},
                                               {"12L", 12}, {"08", 8},   {"2147483648", INT_MIN}};
  for (const auto& [pText, iExpected] : kInts) {
    // Starts at -1 so that a value never written cannot pass for an expected 0.
    int iValue = -1;
    EXPECT_TRUE(CTokenFile::GetIntValue(static_cast<int>(std::strlen(pText)), pText, iValue));
    EXPECT_EQ(iValue, iExpected) << pText;
  }
  float fValue = 0.0f;
  // Only the first 4 characters, "1.5f", belong to the token, and the suffix does not change the
  // value.
  EXPECT_TRUE(CTokenFile::GetFloatValue(4, "1.5fXYZ", fValue));
  EXPECT_EQ(fValue, 1.5f);
  // A token of exactly kMaxValueTokenLength characters is already too long; the limit itself is
  // excluded.
  const std::string longText(CTokenFile::kMaxValueTokenLength, '1');
  int iValue = 0;
  EXPECT_DEATH(CTokenFile::GetIntValue(static_cast<int>(longText.size()), longText.c_str(), iValue), "Token too long");
}

TEST_F(CTextFileTest, ExpectReadsAnOptionallyNegativeNumber) {
  // The minus sign is a token of its own, so a blank may stand between it and the number.
  WriteDisc("n.txt", "- 5 -2.5 -3 x 7");
  CTextFile cFile;
  ASSERT_TRUE(cFile.Open("n.txt"));
  int iValue = 0;
  float fValue = 0.0f;
  EXPECT_TRUE(cFile.ExpectInt(iValue));
  EXPECT_EQ(iValue, -5);
  EXPECT_TRUE(cFile.ExpectFloat(fValue));
  EXPECT_EQ(fValue, -2.5f);
  EXPECT_TRUE(cFile.ExpectFloat(fValue));
  EXPECT_EQ(fValue, -3.0f) << "an integer, negated, then converted";
  // The name x is no number, so the call fails and leaves iValue alone. It still uses up the
  // token, so the next call reads 7.
  EXPECT_FALSE(cFile.ExpectInt(iValue));
  EXPECT_EQ(iValue, -5) << "unchanged";
  EXPECT_TRUE(cFile.ExpectInt(iValue)) << "the name was consumed";
  EXPECT_EQ(iValue, 7);
}

TEST_F(CTextFileTest, OpeningAndMisuse) {
  CTextFile cFile;
  int iLength = -1;
  const char* pText = nullptr;
  // Reading without a file reports the end of the text instead of failing.
  EXPECT_EQ(cFile.ReadNextToken(iLength, pText), TOK_EOF) << "no file";
  EXPECT_FALSE(cFile.Close()) << "not initialised: reported only";
  EXPECT_FALSE(cFile.Open("missing.txt"));
  EXPECT_EQ(cFile.GetLineNumber(), 0);
  WriteDisc("a.txt", "a");
  WriteDisc("b.txt", "b");
  ASSERT_TRUE(cFile.Open("a.txt"));
  ASSERT_TRUE(cFile.Open("b.txt")) << "the open file is closed first";
  // The first token comes from the second file, so nothing of a.txt is left in the window.
  EXPECT_EQ(cFile.ReadNextToken(iLength, pText), TOK_NAME);
  EXPECT_EQ(std::string(pText, 1), "b");
  // Init stops the program on a file that is already open, whereas Close without one above only
  // returns false.
  EXPECT_DEATH(cFile.Init(), "CTokenFile::Init - Already initialized!");
}
}  // namespace
