// Arbitrary bytes as a text file for the lexer: every token must lie inside the window and be
// no longer than it allows, lines only count up, every token consumes input, and the value
// functions take every number token they accept.
#include <cstdint>
#include <cstdlib>

#include "Container/TextFile.h"
#include "TableFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* pName = table_fuzz::PutOnDisc(data, size);
  CTextFile cFile;
  if (!cFile.Open(pName)) {
    std::abort();
  }
  int iLine = 1;
  u32 uSum = 0;
  for (size_t uTokens = 0;; ++uTokens) {
    int iLength;
    const char* pText;
    const int iToken = cFile.ReadNextToken(iLength, pText);
    if (iToken == TOK_EOF) {
      break;
    }
    if (iLength <= 0 || iLength > CTokenFile::kWindowSize - CTokenFile::kRefillMargin || uTokens > size ||
        cFile.GetLineNumber() < iLine) {
      std::abort();
    }
    iLine = cFile.GetLineNumber();
    for (int i = 0; i < iLength; ++i) {
      uSum += static_cast<u8>(pText[i]);
    }
    if ((iToken == TOK_INT || iToken == TOK_FLOAT) && iLength < CTokenFile::kMaxValueTokenLength) {
      int iValue;
      float fValue;
      CTokenFile::GetIntValue(iLength, pText, iValue);
      CTokenFile::GetFloatValue(iLength, pText, fValue);
    }
  }
  int iLength;
  const char* pText;
  if (cFile.ReadNextToken(iLength, pText) != TOK_EOF || uSum == 0xFFFFFFFF) {
    std::abort();
  }
  return 0;
}
