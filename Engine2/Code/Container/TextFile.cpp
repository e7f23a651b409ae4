/*
 * Splits the bytes of a sliding window into tokens, looking up each byte's classes in a table
 * built at compile time. ScanForToken skips blanks, line ends and comments, then picks a scanner
 * by the token's first byte; the token is left between m_pToken and m_pCursor. Bytes are fetched
 * through Byte, which may refill the window and move its contents, so positions are kept in the
 * status (m_pToken, m_pBufferMark), which the refill adjusts, and not in local pointers. ExpectInt
 * and ExpectFloat sit on top and turn tokens into signed values.
 */
#include "Container/TextFile.h"

#include <cstring>

namespace {
// Character classes, one bit each.
const u8 kBlank = 1;
// The two quoted classes leave out line ends, the backslash and their own quote, so a double quote
// may stand unescaped in a character constant and a single quote in a string.
const u8 kStringChar = 2;
const u8 kOctal = 4;
const u8 kHex = 8;
const u8 kDecimal = 16;
const u8 kCharChar = 32;
const u8 kSuffix = 64;
const u8 kNameChar = 128;

struct SCharClasses {
  u8 m_aClass[256];
};

constexpr SCharClasses MakeCharClasses() {
  SCharClasses cClasses{};
  for (int c = 0; c < 256; ++c) {
    u8 bits = 0;
    if (c == ' ' || c == '\t' || c == '\v' || c == '\f') {
      bits |= kBlank;
    }
    const bool bLineEnd = c == '\n' || c == '\r';
    if (!bLineEnd && c != '\\' && c != '"') {
      bits |= kStringChar;
    }
    if (!bLineEnd && c != '\\' && c != '\'') {
      bits |= kCharChar;
    }
    const bool bDigit = c >= '0' && c <= '9';
    const bool bLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c >= '0' && c <= '7') {
      bits |= kOctal;
    }
    if (bDigit || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) {
      bits |= kHex;
    }
    if (bDigit) {
      bits |= kDecimal;
    }
    if (c == 'L' || c == 'U' || c == 'l' || c == 'u') {
      bits |= kSuffix;
    }
    if (bDigit || bLetter || c == '_') {
      bits |= kNameChar;
    }
    cClasses.m_aClass[c] = bits;
  }
  return cClasses;
}

constexpr SCharClasses kCharClasses = MakeCharClasses();

// Whether c (a byte, or negative for none) has one of the class bits.
inline bool Is(int c, u8 bits) { return c >= 0 && (kCharClasses.m_aClass[c] & bits) != 0; }

// The test for c > 0 matters: strchr also finds the terminating null, so a zero byte would
// otherwise pass as an escape.
bool IsSimpleEscape(int c) { return c > 0 && std::strchr("abfnrtv?'\"\\[]", c) != nullptr; }
}  // namespace

int CTextFile::Byte() {
  CTokenStatus& cStatus = *m_pStatus;
  // Once the end of the file is in the window the threshold no longer applies, and the remaining
  // bytes are read up to m_pBufferEOF.
  if (cStatus.m_pBufferEOF == nullptr && cStatus.m_pCursor >= cStatus.m_pBufferFill) {
    cStatus.m_pCursor = cStatus.FillBuffer(cStatus.m_pCursor);
    // Still past the threshold after a refill: the token already began at or near the window's
    // start, so moving it freed too little room.
    if (cStatus.m_pBufferEOF == nullptr && cStatus.m_pCursor >= cStatus.m_pBufferFill) {
      return kTooLong;
    }
  }
  // The appended line feed ends every token, so the scan never gets here; it stops if it does.
  if (cStatus.m_pBufferEOF != nullptr && cStatus.m_pCursor >= cStatus.m_pBufferEOF) {
    return -2;
  }
  return *cStatus.m_pCursor;
}

int CTextFile::ScanForToken() {
  CTokenStatus& cStatus = *m_pStatus;
  if (cStatus.m_pBufferStart == nullptr) {
    cStatus.m_pCursor = cStatus.FillBuffer(cStatus.m_pCursor);
  }
  for (;;) {
    // Blanks and comments move the token start along, so only real tokens are limited by
    // the window.
    cStatus.m_pToken = cStatus.m_pBufferMark = cStatus.m_pCursor;
    const int c = Byte();
    if (c < 0) {
      return TOK_EOF;
    }
    if (Is(c, kBlank)) {
      ++cStatus.m_pCursor;
      continue;
    }
    if (c == '\n' || c == '\r') {
      if (ScanLineEnd()) {
        cStatus.m_pToken = cStatus.m_pCursor;
        return TOK_EOF;
      }
      continue;
    }
    if (c == '/') {
      ++cStatus.m_pCursor;
      const int next = Byte();
      if (next == '/') {
        for (;;) {
          cStatus.m_pToken = cStatus.m_pCursor;
          const int b = Byte();
          // The line end stays unread for the main loop, which counts the line and notices the end
          // of the file.
          if (b < 0 || b == '\n' || b == '\r') {
            break;
          }
          ++cStatus.m_pCursor;
        }
        continue;
      }
      if (next == '*') {
        ++cStatus.m_pCursor;
        if (SkipBlockComment()) {
          cStatus.m_pToken = cStatus.m_pCursor;
          return TOK_EOF;
        }
        continue;
      }
      return '/';
    }
    // Digits belong to the name class too but cannot start a name: "a1" is one token, "1a" is 1
    // and then a.
    if (Is(c, kNameChar) && !Is(c, kDecimal)) {
      int b;
      while (Is(b = Byte(), kNameChar)) {
        ++cStatus.m_pCursor;
      }
      return b == kTooLong ? TOK_ERROR : TOK_NAME;
    }
    if (c == '.') {
      ++cStatus.m_pCursor;
      if (!Is(Byte(), kDecimal)) {
        return '.';
      }
      // Goes back to the dot so that ScanNumber sees all of ".5". The token start is used because
      // the look-ahead may have moved the window.
      cStatus.m_pCursor = cStatus.m_pToken;
      return ScanNumber();
    }
    if (Is(c, kDecimal)) {
      return ScanNumber();
    }
    if (c == '"') {
      return ScanQuoted('"', TOK_STRING);
    }
    if (c == '\'') {
      return ScanQuoted('\'', TOK_INT);
    }
    ++cStatus.m_pCursor;
    return c;
  }
}

bool CTextFile::ScanLineEnd() {
  CTokenStatus& cStatus = *m_pStatus;
  const int c = Byte();
  ++cStatus.m_pCursor;
  // CR LF counts as one line. A CR as the file's last byte pairs with the appended line feed and
  // so reports the end.
  if (c == '\r' && Byte() == '\n') {
    ++cStatus.m_pCursor;
  }
  if (cStatus.m_pBufferEOF != nullptr && cStatus.m_pCursor >= cStatus.m_pBufferEOF) {
    return true;
  }
  // Reached only for line ends of the file itself, so the appended line feed does not raise the
  // line number.
  ++cStatus.m_iLineNumber;
  cStatus.m_pBufferLine = cStatus.m_pCursor;
  return false;
}

bool CTextFile::SkipBlockComment() {
  CTokenStatus& cStatus = *m_pStatus;
  for (;;) {
    cStatus.m_pToken = cStatus.m_pCursor;
    const int c = Byte();
    if (c < 0) {
      return true;
    }
    if (c == '\n' || c == '\r') {
      if (ScanLineEnd()) {
        return true;
      }
      continue;
    }
    ++cStatus.m_pCursor;
    if (c == '*') {
      cStatus.m_pToken = cStatus.m_pCursor;
      if (Byte() == '/') {
        ++cStatus.m_pCursor;
        return false;
      }
    }
  }
}

int CTextFile::ScanNumber() {
  CTokenStatus& cStatus = *m_pStatus;
  int c = Byte();
  if (c == '0') {
    ++cStatus.m_pCursor;
    c = Byte();
    if (c == 'x' || c == 'X') {
      cStatus.m_pBufferMark = cStatus.m_pCursor;  // "0" alone is complete
      ++cStatus.m_pCursor;
      // Without a hex digit only the "0" is taken: "0xg" gives 0 and then the name xg.
      if (!Is(Byte(), kHex)) {
        cStatus.m_pCursor = cStatus.m_pBufferMark;
        return TOK_INT;
      }
      while (Is(c = Byte(), kHex)) {
        ++cStatus.m_pCursor;
      }
      while (Is(c = Byte(), kSuffix)) {
        ++cStatus.m_pCursor;
      }
      return c == kTooLong ? TOK_ERROR : TOK_INT;
    }
    // No hexadecimal prefix: the leading zero is scanned again as an ordinary digit, so "0755" is
    // one integer and "0.5" a float.
    cStatus.m_pCursor = cStatus.m_pToken;
  }
  while (Is(c = Byte(), kDecimal)) {
    ++cStatus.m_pCursor;
  }
  bool bFloat = false;
  if (c == '.') {
    ++cStatus.m_pCursor;
    while (Is(c = Byte(), kDecimal)) {
      ++cStatus.m_pCursor;
    }
    bFloat = true;
  }
  if (c == kTooLong) {
    return TOK_ERROR;
  }
  // Marks the longest complete number so far, to return to if the "e" starts no exponent. "1e5"
  // becomes a float even without a dot.
  cStatus.m_pBufferMark = cStatus.m_pCursor;
  if (c == 'e' || c == 'E') {
    ++cStatus.m_pCursor;
    c = Byte();
    if (c == '+' || c == '-') {
      ++cStatus.m_pCursor;
      c = Byte();
    }
    if (!Is(c, kDecimal)) {
      // Not an exponent: back to the number before the "e".
      cStatus.m_pCursor = cStatus.m_pBufferMark;
      return c == kTooLong ? TOK_ERROR : (bFloat ? TOK_FLOAT : TOK_INT);
    }
    while (Is(c = Byte(), kDecimal)) {
      ++cStatus.m_pCursor;
    }
    bFloat = true;
  }
  if (bFloat) {
    // A float takes one suffix letter at most, while an integer takes a run of them, as in "10UL".
    // The "f" of "1f" is no integer suffix and becomes a name.
    if (c == 'f' || c == 'F' || c == 'l' || c == 'L') {
      ++cStatus.m_pCursor;
      c = Byte();
    }
    return c == kTooLong ? TOK_ERROR : TOK_FLOAT;
  }
  while (Is(c = Byte(), kSuffix)) {
    ++cStatus.m_pCursor;
  }
  return c == kTooLong ? TOK_ERROR : TOK_INT;
}

// The token keeps both quotes and its escapes as written. When the constant is broken, the cursor
// returns to just after the opening quote, so the text behind it is scanned again as ordinary
// tokens: "ab cut off by a line end gives the quote and then the name ab.
int CTextFile::ScanQuoted(u8 cQuote, int iToken) {
  CTokenStatus& cStatus = *m_pStatus;
  const u8 bodyClass = cQuote == '"' ? kStringChar : kCharChar;
  ++cStatus.m_pCursor;
  for (;;) {
    const int c = Byte();
    if (c == cQuote) {
      ++cStatus.m_pCursor;
      return iToken;
    }
    if (c == '\\') {
      ++cStatus.m_pCursor;
      const int escape = ScanEscape();
      if (escape == kTooLong) {
        return TOK_ERROR;
      }
      if (escape == 0) {
        break;
      }
      continue;
    }
    if (Is(c, bodyClass)) {
      ++cStatus.m_pCursor;
      continue;
    }
    if (c == kTooLong) {
      return TOK_ERROR;
    }
    break;
  }
  // A line end or a bad escape: the opening quote alone.
  cStatus.m_pCursor = cStatus.m_pToken + 1;
  return cQuote;
}

int CTextFile::ScanEscape() {
  CTokenStatus& cStatus = *m_pStatus;
  int c = Byte();
  if (IsSimpleEscape(c)) {
    ++cStatus.m_pCursor;
    return 1;
  }
  u8 digitClass;
  if (c == 'x') {
    ++cStatus.m_pCursor;
    c = Byte();
    digitClass = kHex;
  } else {
    digitClass = kOctal;
  }
  // At least one digit must follow, after which the run has no length limit: "\x41bad" is one
  // escape of five hex digits.
  if (!Is(c, digitClass)) {
    return c == kTooLong ? kTooLong : 0;
  }
  while (Is(c = Byte(), digitClass)) {
    ++cStatus.m_pCursor;
  }
  return c == kTooLong ? kTooLong : 1;
}

// The minus is a token of its own, so blanks or comments may stand between it and the number.
bool CTextFile::ExpectInt(int& iValue) {
  int iLength;
  const char* pText;
  int iToken = ReadNextToken(iLength, pText);
  const bool bNegative = iToken == '-';
  if (bNegative) {
    iToken = ReadNextToken(iLength, pText);
  }
  // The length is checked here because GetIntValue asserts on a token that does not fit its
  // buffer.
  if (iToken != TOK_INT || iLength >= kMaxValueTokenLength) {
    return false;
  }
  int iRead;
  GetIntValue(iLength, pText, iRead);
  iValue = bNegative ? gNegateInt(iRead) : iRead;
  return true;
}

bool CTextFile::ExpectFloat(float& fValue) {
  int iLength;
  const char* pText;
  int iToken = ReadNextToken(iLength, pText);
  const bool bNegative = iToken == '-';
  if (bNegative) {
    iToken = ReadNextToken(iLength, pText);
  }
  if (iLength >= kMaxValueTokenLength) {
    return false;  // a number too long to read
  }
  // Integers are accepted and converted: "-3" gives -3.0.
  if (iToken == TOK_INT) {
    int iRead;
    GetIntValue(iLength, pText, iRead);
    fValue = static_cast<float>(bNegative ? gNegateInt(iRead) : iRead);
    return true;
  }
  if (iToken == TOK_FLOAT) {
    float fRead;
    GetFloatValue(iLength, pText, fRead);
    fValue = bNegative ? -fRead : fRead;
    return true;
  }
  return false;
}
