// Arbitrary bytes as a font description: the reader fills a font object on pages of 256 x
// 256 without pictures, and a font that reads is measured, wrapped and looked up over every
// character code. Reading must stay inside the file and the glyph table inside its entries.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Container/TextFile.h"
#include "Font/FontFileReader.h"
#include "Font/FontObject.h"
#include "Font/FontPages.h"
#include "TableFuzzSupport.h"

namespace {
class CBlankPages : public CFontPages {
 public:
  explicit CBlankPages(int count) : m_iCount(count) {}
  int GetNumPages() const override { return m_iCount; }
  SFontPageTexture GetPage(int) const override { return SFontPageTexture{nullptr, 256.0f, 256.0f}; }

 private:
  int m_iCount;
};

bool LoadBlankPages(CFontPages*& pPages, const char*, int count) {
  pPages = new CBlankPages(count);
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* pName = table_fuzz::PutOnDisc(data, size);
  CTextFile file;
  if (!file.Open(pName)) {
    return 0;
  }
  CFontObject font;
  font.Init();
  CFontFileReader reader(file, "Fonts/", pName, &LoadBlankPages);
  const EFontFileResult result = reader.Read(font);
  file.Close();
  if (result == FONTFILE_OK && font.m_pIndexTable != nullptr) {
    const CFontHeader& header = font.m_cHeader;
    if (header.m_iChr0 + kFontDigitEntries < 0 || header.m_iChr0 + header.m_iChrN > 256) {
      std::abort();
    }
    char text[258];
    for (int i = 0; i < 256; ++i) {
      text[i] = static_cast<char>(i == 0 ? ' ' : i);
      font.GetGlyph(static_cast<u8>(i), (i & 1) != 0);
    }
    text[256] = '\0';
    int width;
    int height;
    font.CalcBoundingBox(text, width, height, true);
    font.SetStringToMaxWidth(text, 100, 1.0f);
  }
  return 0;
}
