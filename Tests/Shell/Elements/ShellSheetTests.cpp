// The sprite-sheet generator against the INF loader: every rectangle it drew comes back as an
// element of that name, and faulty sheets and INF files are refused.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "Shell/Code/ShInfFileLoader.h"
#include "Shell/ShellTestDisc.h"
#include "System/Platform/BlockFont.h"
#include "Tools/ShellSheet/ShellSheet.h"

namespace {

// Draws sprite sheets from text descriptions, loads the written INF files through the shell and
// compares the elements with the rectangles they came from. The data goes from gParseSheet into an
// SSheet, through gWriteSheet into the test's root, and back through LoadINF into the shell's
// element and texture file pools. Other tests stop at the parsed sheet or its drawn pixels, or
// hand the parser and the INF loader small faulty texts. StartShell has to come before a load,
// since the pools checked belong to the shell it returns.
class ShellSheets : public CShellTest {};

// A file that cannot be opened gives an empty string here, so the trouble shows only when the
// caller parses the text.
std::string CommonSheetText() {
  std::ifstream in(std::string(VORN_SOURCE_DIR) + "/Data/Sheets/Common.sheet");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(ShellSheets, EveryDrawnRectangleReadsBackAsItsElement) {
  SSheet sheet;
  std::string error;
  ASSERT_TRUE(gParseSheet(CommonSheetText(), sheet, error)) << error;
  // Writes the INF file and images below the test's root; LoadINF further down finds them there
  // through sheet.directory.
  ASSERT_TRUE(gWriteSheet(sheet, m_sRoot, error)) << error;
  CShManager& shell = StartShell();
  ASSERT_TRUE(shell.LoadINF(sheet.directory.c_str(), false));
  // Without this the loop below would pass on an empty sheet without checking anything.
  ASSERT_FALSE(sheet.rects.empty());
  for (const SSheetRect& r : sheet.rects) {
    const CShElement* pElement = shell.m_cElements.GetElement(CStringToID(r.name.c_str()));
    ASSERT_NE(nullptr, pElement) << r.name;
    EXPECT_EQ(r.image, pElement->m_iTextureIndex) << r.name;
    EXPECT_EQ(r.x, pElement->m_fTextureX) << r.name;
    EXPECT_EQ(r.y, pElement->m_fTextureY) << r.name;
    EXPECT_EQ(r.w, pElement->m_fElementW) << r.name;
    EXPECT_EQ(r.h, pElement->m_fElementH) << r.name;
    EXPECT_EQ(FORMAT_RGBA32, pElement->m_eFormat) << r.name;
  }
  const CShTextureFile* pFile = shell.m_cTextureFiles.GetTextureFile(sheet.base.c_str());
  ASSERT_NE(nullptr, pFile);
  EXPECT_EQ(static_cast<int>(sheet.imageSizes.size()), pFile->m_iNumFiles);
  // Each element holds one link to its texture file, so the count equals the number of rectangles.
  EXPECT_EQ(static_cast<int>(sheet.rects.size()), pFile->m_iLinkageCount);

  std::vector<u8> pixels;
  ASSERT_TRUE(gDrawSheetImage(sheet, 0, pixels, error)) << error;
  // Relies on the first rectangle of Common.sheet being a labelled disc in image 0. Reordering the
  // sheet breaks the pixel checks that follow.
  const SSheetRect& disc = sheet.rects[0];
  // Left of its letter, on the middle row.
  const size_t inside = (static_cast<size_t>(disc.y + disc.h / 2) * sheet.imageSizes[0][0] + disc.x + 5) * 4;
  // Four bytes make a pixel, so this is the first byte of the top left pixel and corner + 3 is its
  // alpha.
  const size_t corner = (static_cast<size_t>(disc.y) * sheet.imageSizes[0][0] + disc.x) * 4;
  EXPECT_EQ(disc.rgba[0], pixels[inside]) << "a disc fills its inside";
  EXPECT_EQ(0, pixels[corner + 3]) << "and leaves its corners clear";
}

TEST_F(ShellSheets, TheButtonsCarryTheirLettersInWhite) {
  SSheet sheet;
  std::string error;
  ASSERT_TRUE(gParseSheet(CommonSheetText(), sheet, error)) << error;
  const std::map<std::string, std::string> kLetters = {
      {"ButtonA", "A"}, {"ButtonB", "B"}, {"ButtonPlus", "+"}, {"ButtonMinus", "-"}};
  // Counts the matches, so that a button missing from the sheet fails at the end instead of being
  // passed over.
  int buttons = 0;
  for (const SSheetRect& r : sheet.rects) {
    const auto letter = kLetters.find(r.name);
    if (letter == kLetters.end()) {
      continue;
    }
    ++buttons;
    ASSERT_EQ(r.label, letter->second) << r.name;
    // White where the letter's glyph is lit, three pixels to a glyph pixel, centred.
    std::vector<u8> pixels;
    ASSERT_TRUE(gDrawSheetImage(sheet, r.image, pixels, error)) << error;
    const SBlockGlyph* glyph = gBlockGlyph(r.label[0]);
    ASSERT_NE(glyph, nullptr);
    const int width = sheet.imageSizes[r.image][0];
    int lit = 0;
    for (int y = 0; y < kBlockGlyphHeight * 3; ++y) {
      for (int x = 0; x < kBlockGlyphWidth * 3; ++x) {
        // The integer division drops half pixels: a spare width of 25 starts the glyph 12 pixels
        // in. The drawing code has to round the same way, or the glyph is looked for one pixel
        // off.
        const int px = r.x + (r.w - kBlockGlyphWidth * 3) / 2 + x;
        const int py = r.y + (r.h - kBlockGlyphHeight * 3) / 2 + y;
        const u8* p = &pixels[(static_cast<size_t>(py) * width + px) * 4];
        const bool isWhite = p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255;
        // Counts image pixels, so one lit glyph pixel adds nine. The total guards against a blank
        // glyph, with which the loop would require nothing.
        lit += gBlockGlyphLit(*glyph, x / 3, y / 3) ? 1 : 0;
        // Checked one way only: a lit glyph pixel must be opaque white, while an unlit one may
        // have whatever colour the button has there.
        EXPECT_TRUE(isWhite || !gBlockGlyphLit(*glyph, x / 3, y / 3)) << r.name << " " << x << "," << y;
      }
    }
    EXPECT_GT(lit, 0) << r.name;
  }
  EXPECT_EQ(buttons, 4);
}

TEST_F(ShellSheets, NamesMadeForAnIdHaveThatIdAndKeepTheirPrefix) {
  for (u32 id : {0xFDCECF6Au, 0x01113296u, 0x28F1B865u, 0x00010000u, 0xFFFFFFFFu}) {
    const std::string name = gSheetNameForID("MsgPart", id);
    // Seven letters of prefix and ten made ones. The made ones run from '`' (0x60) to 'o' (0x6F),
    // 16 codes that differ only in their low four bits.
    ASSERT_EQ(17u, name.size()) << std::hex << id;
    EXPECT_EQ(0u, name.find("MsgPart"));
    EXPECT_EQ(id, CStringToID(name.c_str())) << name;
    for (char c : name.substr(7)) {
      EXPECT_TRUE(c >= '`' && c <= 'o') << name;
    }
  }
  // The smallest id with a name is 0x00010000, tried in the list above; one less gets an empty
  // string as the failure answer.
  EXPECT_EQ("", gSheetNameForID("MsgPart", 0xFFFF)) << "below 0x10000 no name has the id";
  std::ifstream in(std::string(VORN_SOURCE_DIR) + "/Data/Sheets/MessageBox.sheet");
  std::stringstream text;
  text << in.rdbuf();
  SSheet sheet;
  std::string error;
  ASSERT_TRUE(gParseSheet(text.str(), sheet, error)) << error;
  // The rectangle is found by its position, counted from zero, so one added before it in
  // MessageBox.sheet breaks this check.
  EXPECT_EQ(CShMessageBox::kDarkeningElement, CStringToID(sheet.rects[21].name.c_str())) << sheet.rects[21].name;
}

TEST_F(ShellSheets, FaultySheetDescriptionsAreRefusedByLine) {
  // The numbers after a rectangle's name are image, x, y, width and height. In the first text the
  // rectangle starts at 4 and is 8 wide, so it reaches 12 in an image of 8. The last text has no
  // bad line but lacks a base, so its error names the needed keys instead of a line.
  const struct {
    const char* pText;
    const char* pError;
  } kCases[] = {
      {"dir A/\ninf A.inf\nbase A\nimage 8 8\nrect X 0 4 4 8 8 box 1 2 3 4\n", "line 5"},  // outside the image
      {"dir A/\ninf A.inf\nbase A\nimage 8 8\nrect X 1 0 0 8 8 box 1 2 3 4\n", "line 5"},  // no image 1
      {"dir A/\ninf A.inf\nbase A\nimage 8 8\nrect X 0 0 0 8 8 star 1 2 3 4\n", "line 5"},
      {"dir A/\nbogus\n", "line 2"},
      {"dir A/\ninf A.inf\nbase A\nimage 8 8\nrect X@12 0 0 0 8 8 box 1 2 3 4\n", "line 5"},  // not 8 digits
      {"dir A/\ninf A.inf\nbase A\nimage 8 8\nrect X@0000FFFF 0 0 0 8 8 box 1 2 3 4\n", "line 5"},  // no name has it
      {"dir A/\ninf A.inf\nbase A\nimage 8 8\nrect X 0 0 0 8 8 disc 1 2 3 4 ?\n", "line 5"},  // no such letter
      {"dir A/\ninf A.inf\nbase A\nimage 8 8\nrect X 0 0 0 8 8 disc 1 2 3 4 AB\n", "line 5"},  // too wide
      {"dir A/\ninf A.inf\nbase A\nimage 8 8\nrect X 0 0 0 8 8 card 1 2 3 4\n", "line 5"},      // no card named
      {"dir A/\ninf A.inf\nbase A\nimage 8 8\nrect X 0 0 0 8 8 card 1 2 3 4 1S\n", "line 5"},   // no such rank
      {"dir A/\ninf A.inf\nbase A\nimage 8 8\nrect X 0 0 0 8 8 card 1 2 3 4 AX\n", "line 5"},   // no such suit
      {"dir A/\ninf A.inf\n", "needs dir, inf, base"},
  };
  for (const auto& c : kCases) {
    SSheet sheet;
    std::string error;
    EXPECT_FALSE(gParseSheet(c.pText, sheet, error)) << c.pText;
    EXPECT_NE(std::string::npos, error.find(c.pError)) << error;
  }
}

TEST_F(ShellSheets, MalformedInfFilesAnswerZero) {
  // Ends right before the texture count, so each case adds its own count and the rest of the file.
  // In an entry the second number is the bits per pixel.
  const std::string head = "[SPRITE_BEGIN] { VERSION 2 TEXTURE_FILE \"T\" NUM_TEXTURES ";
  const std::string entry = "{ 0 32 0 0 0 0 0 8 8 \"Dot\" }";
  const struct {
    std::string text;
    int result;
  } kCases[] = {
      {head + "1 [SPRITE_LIST] { " + entry + " } }\n[SPRITE_END]", 1},
      {head + "1 [SPRITE_LIST] { " + entry + " } }\n", 0},                            // no SPRITE_END
      {head + "17 [SPRITE_LIST] { } } [SPRITE_END]", 0},                             // more than 16 images
      {head + "1 [SPRITE_LIST] { { 0 16 0 0 0 0 0 8 8 \"Odd\" } } } [SPRITE_END]", 0},  // 16 bits per pixel
      {head + "1 [SPRITE_LIST] { { 0 32 0 0 0 0 0 8 \"Short\" } } } [SPRITE_END]", 0},
      {"[SPRITE_BEGIN] { VERSION 2 TEXTURE_FILE \"" + std::string(64, 'n') + "\" NUM_TEXTURES 1 } [SPRITE_END]", 0},
      {"[SPRITE_BEGIN] { VERSION 3 TEXTURE_FILE \"T\" NUM_TEXTURES 1 [SPRITE_LIST] { } } [SPRITE_END]", 0},
      {"[SPRITE_BEGIN] { VERSION 2 NUM_TEXTURES 1 [SPRITE_LIST] { } } [SPRITE_END]", 0},
      {head + "1 [SPRITE_LIST] { { 0 32 0 0 0 0 0 8 8 \"\" } } } [SPRITE_END]", 0},  // no name
  };
  // One shell serves all the cases, so elements loaded by an earlier text are still in the pool
  // for the later ones.
  CShManager& shell = StartShell();
  for (const auto& c : kCases) {
    // Every case overwrites the same file, so the loader has to read it anew each time.
    WriteDisc("Inf/Test.inf", c.text);
    EXPECT_EQ(c.result, CShInfFileLoader::Get()->LoadFromFile("Inf/", "Test.inf", nullptr)) << c.text;
  }
  EXPECT_EQ(0, CShInfFileLoader::Get()->LoadFromFile("Inf/", "Missing.inf", nullptr));
  EXPECT_EQ(1, shell.m_cElements.GetElement(CStringToID("Dot")) != nullptr) << "elements read before a fault stay";
}

TEST_F(ShellSheets, ASharedTextureFileKeepsTheFirstCountAndDuplicateNamesTheFirstElement) {
  CShManager& shell = StartShell();
  WriteDisc("Inf/One.inf", "[SPRITE_BEGIN] { VERSION 2 TEXTURE_FILE \"Same\" NUM_TEXTURES 2 [SPRITE_LIST] { "
                           "{ 0 32 0 0 1 4 4 8 8 \"Dot\" } } } [SPRITE_END]");
  WriteDisc("Inf/Two.inf", "[SPRITE_BEGIN] { VERSION 2 TEXTURE_FILE \"Same\" NUM_TEXTURES 5 [SPRITE_LIST] { "
                           "{ 0 32 0 0 0 0 0 2 2 \"Dot\" } { 0 8 0 0 0 0 0 2 2 \"Other\" } } } [SPRITE_END]");
  // Receives the texture file that the first load creates. pAgain stays null because the second
  // load finds "Same" already in the pool.
  CNamedClass* pNew = nullptr;
  ASSERT_EQ(1, CShInfFileLoader::Get()->LoadFromFile("Inf/", "One.inf", &pNew));
  ASSERT_NE(nullptr, pNew);
  CNamedClass* pAgain = nullptr;
  ASSERT_EQ(1, CShInfFileLoader::Get()->LoadFromFile("Inf/", "Two.inf", &pAgain));
  EXPECT_EQ(nullptr, pAgain) << "no new texture file";
  const CShTextureFile* pFile = shell.m_cTextureFiles.GetTextureFile("Same");
  EXPECT_EQ(pNew, pFile);
  // The first file said 2 images and the second 5; the count of the file that created the entry
  // stands.
  EXPECT_EQ(2, pFile->m_iNumFiles);
  EXPECT_EQ(1, shell.m_cTextureFiles.m_iCurNumberOfTextureFiles);
  // Three entries were read, Dot, Dot and Other, but only two elements exist, and each holds one
  // link.
  EXPECT_EQ(2, pFile->m_iLinkageCount) << "the duplicate gave its link back";
  // 4 comes from One.inf; the Dot in Two.inf lies at 0 and must not overwrite it.
  EXPECT_EQ(4.0f, shell.m_cElements.GetElement(CStringToID("Dot"))->m_fTextureX);
  // An entry of 8 bits per pixel becomes IA4, as one of 32 becomes RGBA32 in the round trip above.
  EXPECT_EQ(FORMAT_IA4, shell.m_cElements.GetElement(CStringToID("Other"))->m_eFormat);
}

}  // namespace
