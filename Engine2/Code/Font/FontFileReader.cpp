/*
 * Turns a token stream into a font object. Read looks for section headings and passes the known
 * sections to their own methods; the header must come before the glyphs, because it gives the page
 * count and the character range that size the glyph table. The Expect methods and ReadInt use up a
 * token even when it does not match, so a mismatch ends the reading. Results go straight into the
 * font, which keeps what was already filled in when a later part fails.
 */
#include "Font/FontFileReader.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Container/TextFile.h"
#include "Font/FontObject.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"

namespace {
constexpr int kMaxCharacterCode = 256;
}  // namespace

CFontFileReader::CFontFileReader(CTextFile& file, const char* directory, const char* fileName,
                                 PFontPageLoader pfnLoadPages)
    : m_rFile(file),
      m_pDirectory(directory),
      m_pFileName(fileName),
      m_pfnLoadPages(pfnLoadPages),
      m_bHeaderRead(false),
      m_iNumPages(0),
      m_aTextureBase(),
      m_aFatalMessage() {}

EFontFileResult CFontFileReader::Fatal(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(m_aFatalMessage, sizeof(m_aFatalMessage), format, args);
  va_end(args);
  return FONTFILE_FATAL;
}

bool CFontFileReader::ExpectChar(int character) {
  int length;
  const char* text;
  return m_rFile.ReadNextToken(length, text) == character;
}

bool CFontFileReader::ExpectName(const char* name) {
  int length;
  const char* text;
  return m_rFile.ReadNextToken(length, text) == TOK_NAME && PStringToID(length, text) == CStringToID(name);
}

// A minus sign is taken as a token of its own: "-" and then "12" give -12. Overlong constants are
// refused here because GetIntValue is fatal on them. On failure value is untouched.
bool CFontFileReader::ReadInt(int& value) {
  int length;
  const char* text;
  int token = m_rFile.ReadNextToken(length, text);
  const bool bNegative = token == '-';
  if (bNegative) {
    token = m_rFile.ReadNextToken(length, text);
  }
  if (token != TOK_INT || length >= CTokenFile::kMaxValueTokenLength) {
    return false;
  }
  CTokenFile::GetIntValue(length, text, value);
  value = bNegative ? gNegateInt(value) : value;
  return true;
}

bool CFontFileReader::ExpectString(char* dest, int size) {
  int length;
  const char* text;
  // Two of the characters are the quotes, so length 2 is an empty string. With size 256 the text
  // may have 255 characters, which leaves room for the NUL.
  if (m_rFile.ReadNextToken(length, text) != TOK_STRING || length < 2 || length - 2 >= size) {
    return false;
  }
  CTokenFile::CopyToken(dest, text + 1, length - 2);
  return true;
}

EFontFileResult CFontFileReader::Read(CFontObject& font) {
  static const u32 s_iBegin = SYSID("FONT_BEGIN");
  static const u32 s_iHeader = SYSID("FONT_HEADER");
  static const u32 s_iGlyphs = SYSID("FONT_GLYPHS");
  for (;;) {
    int length;
    const char* text;
    int token = m_rFile.ReadNextToken(length, text);
    if (token == TOK_EOF) {
      return FONTFILE_OK;
    }
    if (token == TOK_ERROR) {
      return FONTFILE_MALFORMED;
    }
    // Tokens outside a heading are skipped, which is how the block of an unknown section is passed
    // over.
    if (token != '[') {
      continue;
    }
    if (m_rFile.ReadNextToken(length, text) != TOK_NAME) {
      // A bracket that does not begin a proper heading ends the reading with success, keeping what
      // was read so far.
      return FONTFILE_OK;
    }
    // The id is taken now because text is valid just until the next token is read.
    const u32 section = PStringToID(length, text);
    if (m_rFile.ReadNextToken(length, text) != ']') {
      return FONTFILE_OK;
    }
    EFontFileResult result = FONTFILE_OK;
    if (section == s_iBegin) {
      result = ReadBegin();
    } else if (section == s_iHeader) {
      result = ReadHeader(font);
    } else if (section == s_iGlyphs) {
      result = ReadGlyphs(font);
    }
    if (result != FONTFILE_OK) {
      return result;
    }
  }
}

EFontFileResult CFontFileReader::ReadBegin() {
  int length;
  const char* text;
  int version = 0;
  if (!ExpectChar('{') || m_rFile.ReadNextToken(length, text) != TOK_NAME || !ReadInt(version)) {
    return FONTFILE_MALFORMED;
  }
  if (version != 2) {
    return Fatal("%s is the wrong version!\n", m_pFileName);
  }
  return FONTFILE_OK;
}

EFontFileResult CFontFileReader::ReadHeader(CFontObject& font) {
  if (m_bHeaderRead || !ExpectChar('{')) {
    return FONTFILE_MALFORMED;
  }
  char name[kMaxPath + 1];
  char base[kMaxPath + 1];
  if (!ExpectName("FONT_NAME")) {
    return Fatal("FONT_NAME\n");
  }
  if (!ExpectString(name, sizeof(name))) {
    return FONTFILE_MALFORMED;
  }
  font.SetName(CStringToID(name));
  if (!ExpectName("TEXTURE_FILE")) {
    return Fatal("TEXTURE_FILE\n");
  }
  // snprintf returns the full length even when it cuts the text, so a result above kMaxPath means
  // the path did not fit.
  if (!ExpectString(base, sizeof(base)) ||
      std::snprintf(m_aTextureBase, sizeof(m_aTextureBase), "%s%s", m_pDirectory, base) > kMaxPath) {
    return FONTFILE_MALFORMED;
  }
  if (!ExpectName("NUM_TEXTURES")) {
    return Fatal("NUM_TEXTURES\n");
  }
  int values[13];
  for (int& value : values) {
    if (!ReadInt(value)) {
      return FONTFILE_MALFORMED;
    }
  }
  if (!ExpectChar('}')) {
    return FONTFILE_MALFORMED;
  }
  m_iNumPages = values[0];
  const int first = values[3];
  const int count = values[4];
  // Codes are bytes: the font must lie within 0 to 255 and hold a character.
  if (first < 0 || count < 1 || count > kMaxCharacterCode - first) {
    return FONTFILE_MALFORMED;
  }
  CFontHeader& header = font.m_cHeader;
  header.m_iFlgs = values[1];
  header.m_iKrnN = values[2];
  // The digit copies sit at the front of the table, so the first code is moved down by their
  // number. With 10 of them, first 32 and count 96 give 22 and 106, and 'A' (65) is found at 65 -
  // 22 = 43.
  header.m_iChr0 = first - kFontDigitEntries;
  header.m_iChrN = count + kFontDigitEntries;
  float* metrics[8] = {&header.m_fXSpc, &header.m_fYSpc, &header.m_fXLft, &header.m_fXRgt,
                       &header.m_fYTop, &header.m_fYBtm, &header.m_fYCap, &header.m_fYOvr};
  for (int i = 0; i < 8; ++i) {
    *metrics[i] = static_cast<float>(values[5 + i]);
  }
  m_bHeaderRead = true;
  return FONTFILE_OK;
}

EFontFileResult CFontFileReader::ReadGlyphs(CFontObject& font) {
  if (!m_bHeaderRead || font.m_pIndexTable != nullptr) {
    return FONTFILE_MALFORMED;
  }
  if (m_iNumPages < 0 || m_iNumPages > kMaxPages) {
    return Fatal("m_iNumTextures\n");
  }
  CFontHeader& header = font.m_cHeader;
  const int count = header.m_iChrN - kFontDigitEntries;
  // The trailing parentheses zero the entries, so glyphs skipped below keep a null texture. The
  // pointer also marks the section as read: a second glyph section is malformed.
  font.m_pIndexTable = new CFontIndex[header.m_iChrN + kFontDigitEntries]();
  SysAssert(font.m_pIndexTable != nullptr, "RegisterFontFile - Unable to allocate index table!\n");
  if (m_pfnLoadPages == nullptr || !m_pfnLoadPages(font.m_pTextures, m_aTextureBase, m_iNumPages)) {
    return Fatal("RegisterFontFile - Unable to load font textures!\n");
  }
  if (!ExpectChar('{')) {
    return FONTFILE_MALFORMED;
  }
  for (int i = 0; i < count; ++i) {
    int record[8];
    for (int& value : record) {
      if (!ReadInt(value)) {
        return FONTFILE_MALFORMED;
      }
    }
    const int page = record[5];
    // A negative page is allowed and means a glyph without a picture.
    if (page >= m_iNumPages) {
      return Fatal("%s: a glyph's page is beyond the font's pages!\n", m_pFileName);
    }
    CFontIndex& glyph = font.m_pIndexTable[kFontDigitEntries + i];
    glyph.m_fDX = static_cast<float>(record[4]) + header.m_fXSpc;
    if (page < 0 || record[2] == 0 || record[3] == 0) {
      continue;
    }
    const SFontPageTexture asset = font.m_pTextures->GetPage(page);
    // The quad and its texture area both grow by a quarter unit, keeping one texel to a unit. A
    // glyph 16 wide at texel 32 covers 31.875 to 48.125, an eighth beyond on either side, before
    // the division by the page size.
    const float texelX = static_cast<float>(record[6]) - 0.125f;
    const float texelY = static_cast<float>(record[7]) - 0.125f;
    glyph.m_pTA = asset.m_pAsset;
    glyph.m_fPx = static_cast<float>(record[0]) + 0.125f;
    glyph.m_fPy = static_cast<float>(record[1]) + 0.125f;
    glyph.m_fPw = static_cast<float>(record[2]) + 0.25f;
    glyph.m_fPh = static_cast<float>(record[3]) + 0.25f;
    glyph.m_fTl = texelX / asset.m_fWidth;
    glyph.m_fTr = (texelX + glyph.m_fPw) / asset.m_fWidth;
    glyph.m_fTt = texelY / asset.m_fHeight;
    glyph.m_fTb = (texelY + glyph.m_fPh) / asset.m_fHeight;
  }
  MakeMonospacedDigits(font);
  // Two closing braces are due: this section's own, and one for the brace that ReadBegin takes and
  // leaves open.
  if (!ExpectChar('}') || !ExpectChar('}')) {
    return FONTFILE_MALFORMED;
  }
  return FONTFILE_OK;
}

// Fills the front entries with centred copies of the digits, given the advance of the widest. If
// that is 12 and '1' advances 8, its copy starts 2 further right and advances 12. The originals
// lie behind these entries, so they stay proportional.
void CFontFileReader::MakeMonospacedDigits(CFontObject& font) {
  // A font without every digit has no monospaced digits.
  const CFontHeader& header = font.m_cHeader;
  const int first = header.m_iChr0 + kFontDigitEntries;
  if (first > '0' || header.m_iChr0 + header.m_iChrN <= '9') {
    return;
  }
  const CFontIndex* digits[kFontDigitEntries];
  float widest = 0.0f;
  for (int d = 0; d < kFontDigitEntries; ++d) {
    digits[d] = &font.m_pIndexTable['0' + d - header.m_iChr0];
    widest = digits[d]->m_fDX > widest ? digits[d]->m_fDX : widest;
  }
  for (int d = 0; d < kFontDigitEntries; ++d) {
    CFontIndex& entry = font.m_pIndexTable[d];
    entry = *digits[d];
    entry.m_fPx += 0.5f * (widest - digits[d]->m_fDX);
    entry.m_fDX = widest;
  }
}
