// The text lexer under every text data format: C-like names, integers (decimal, octal-looking,
// hexadecimal, with L/U suffixes, and character constants), floats, double-quoted strings with
// backslash escapes (delimited, never decoded), // and /* */ comments, and every other byte as
// a token of its own. The longest match wins; a longer form that turns out incomplete gives
// back the longest complete token it passed ("1e+" is 1, e, +). A string or character
// constant broken by a line end or a bad escape is its opening quote alone. A token longer
// than the window allows is TOK_ERROR, and scanning goes on after it.
#pragma once

#include "Console/Types.h"
#include "Container/TokenFile.h"

class CTextFile : public CTokenFile {
 public:
  int ScanForToken() override;

  // A number, optionally after a minus sign: TOK_INT, or for ExpectFloat also TOK_FLOAT.
  // False, with the value unchanged, for any other token (which is consumed).
  bool ExpectInt(int& iValue);
  bool ExpectFloat(float& fValue);

 private:
  // The byte at the cursor, refilling the window when the cursor reaches its threshold;
  // kTooLong when the token fills the window.
  int Byte();
  int ScanNumber();
  // A string (cQuote '"') or character constant ('\'').
  int ScanQuoted(u8 cQuote, int iToken);
  // After a backslash: 1 when a valid escape follows (it is consumed), 0 when not, or
  // kTooLong.
  int ScanEscape();
  // Consumes a line end at the cursor (CR, LF or CR LF); true when it was the line feed
  // appended at the end of the file.
  bool ScanLineEnd();
  // Skips a block comment from after its "/*"; true when the file ends inside it.
  bool SkipBlockComment();

  static constexpr int kTooLong = -1;
};
