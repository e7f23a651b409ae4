// The disc's fonts on a test screen drawn by the graphics system on Mesa's software renderer:
// each font's name with accented letters, a right-aligned column of amounts in monospaced
// digits, a wrapped paragraph, centred, right and baseline layouts and a shadowed line; the
// displayed picture against the reference picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Console/Host/Options.h"
#include "Console/OS/OS.h"
#include "Console/VI/VI.h"
#include "Font/FontText.h"
#include "Support/FontDiscTest.h"
#include "Support/TableTestEnvironment.h"
#include "Support/TestDisc.h"
#include "System/Config/EngineConfig.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/KYVGfx/SpritePoly.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/OS/System.h"
#include "Tests/Console/GX/GXTestSupport.h"
#include "Tools/FontWriter/FontRasterizer.h"

// Renders one screen of text in two rasterized fonts and compares the captured picture with a
// stored one. The test first brings up the console layer, the heaps and a temporary disc, writes
// the fonts onto that disc, and only then starts the graphics system and the font manager that
// depend on them. The screen is drawn inside the capture callback, from opening the console
// drawing to ending the frame. Changes to the positions, colours, strings or drawing order alter
// the picture and need a new reference.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {
const char kReference[] = VORN_TEST_DATA_DIR "/media/fonts.png";
const char kRecipe[] = VORN_SOURCE_DIR "/Data/DATA.PAK/Fonts/fontwriter.txt";
const u32 kFastPermHeap = 0x13C5CEBB;

// The fonts the disc's recipe names, made here as the disc builder makes them.
void WriteDiscFonts(const std::string& root) {
  std::ifstream recipe(kRecipe);
  std::string line;
  std::vector<std::string> names;
  std::filesystem::create_directories(root + "/Fonts");
  while (std::getline(recipe, line)) {
    std::istringstream words(line);
    std::string name, face;
    int size = 0;
    // Blank lines, comments and lines without a name, a face and a whole-number size are passed
    // over.
    if (line.empty() || line[0] == '#' || !(words >> name >> face >> size)) {
      continue;
    }
    SRasterizedFont font;
    std::string error;
    // An ASSERT returns only from the function it stands in, so this helper must return void, and
    // a failure here marks the test as failed without stopping the caller.
    ASSERT_TRUE(RasterizeFont("/usr/share/fonts/truetype/dejavu/" + face, size, name, font, error)) << error;
    for (size_t i = 0; i < font.pages.size(); ++i) {
      char page[16];
      // Pages are numbered from zero with two digits after the font's name, so the first page of
      // FontHelp is FontHelp00.PNG.
      std::snprintf(page, sizeof(page), "%02u.PNG", static_cast<unsigned>(i));
      ASSERT_TRUE(WriteFontPagePng(root + "/Fonts/" + name + page, font.pages[i], error)) << error;
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // fonts are loaded.
    std::ofstream(root + "/Fonts/" + name + ".inf") << FormatFontInf(font.inf);
    names.push_back(name);
  }
  // This also catches a recipe that could not be opened: the loop then never runs and the list
  // stays empty.
  ASSERT_EQ(names.size(), 2u);
  gWriteTestFontList(root, names);
}

void DrawText(CFontText& text, const char* string, float x, float y, bool bShadow = false) {
  text.SetText(string);
  if (bShadow) {
    // The shadow lies two units right of and below the text, and is drawn first so that the text
    // covers it.
    float sx = x + 2.0f;
    float sy = y + 2.0f;
    text.DrawShadow(sx, sy, false);
  }
  text.Draw(x, y, false);
}

// The screen: a dark background, then the texts in the shell pass.
void DrawScreen(CGfxSys& gfx) {
  gfx.InitConsole(640.0f, 448.0f, nullptr);
  gfx.SetRenderMode(RENDER_SHELL);
  // Without a texture the sprite is a flat rectangle. Its four UV pairs go round the corners from
  // the top left.
  gfx.SetCurrentTextureAsset(nullptr);
  SPolyT4 full(0, 0, 1, 0, 1, 1, 0, 1);
  // gColor4 takes alpha first, so this is an opaque dark blue.
  gfx.DrawSpriteUV4(0, 0, 640, 448, full, gColor4(255, 24, 40, 72), 0, 0, 0, false, false);

  CFontText help;
  help.SetFont(CStringToID("FontHelp"));
  help.m_cTintColor = gColor4(255, 255, 255, 255);
  // Accented letters are single Latin-1 bytes. The literal is split where the next letter is also
  // a hex digit, since an escape takes every hex digit that follows: C7 and the a after it would
  // otherwise be read as one number.
  DrawText(help, "FontHelp: \xC7" "a va? D\xE9j\xE0 vu, na\xEFve fa\xE7" "ade, Gr\xF6\xDF" "e", 20, 20);
  CFontText hud;
  hud.SetFont(CStringToID("FontHud"));
  hud.m_cTintColor = gColor4(255, 255, 220, 120);
  DrawText(hud, "FontHud: \xC9l\xE8ve \xE0 l'\xE9" "cole, \xF1" "and\xFA, \xD8resund", 20, 56);

  CFontText amounts;
  amounts.SetFont(CStringToID("FontHud"));
  // Digits of equal width together with right alignment keep the columns in line, even for the
  // narrow ones of $111. The x of 620 is the right edge of the column.
  amounts.m_bMonospaceNumbers = true;
  amounts.m_eXAlignment = X_RIGHT;
  amounts.m_cTintColor = gColor4(255, 160, 255, 160);
  DrawText(amounts, "$1,250\n$75\n$10,000\n$111", 620, 100);

  CFontText paragraph;
  paragraph.SetFont(CStringToID("FontHelp"));
  paragraph.m_cTintColor = gColor4(255, 220, 220, 220);
  char words[] = "Every player is dealt two cards face down, then five shared cards come face up.";
  // The line feeds are written into the array itself, which is then drawn as the wrapped
  // paragraph.
  paragraph.SetStringToMaxWidth(words, 380, 1.0f);
  DrawText(paragraph, words, 20, 100);

  CFontText centred;
  centred.SetFont(CStringToID("FontHelp"));
  centred.m_eXAlignment = X_CENTER;
  centred.m_eYAlignment = Y_CENTER;
  centred.m_cTintColor = gColor4(255, 255, 200, 100);
  // The point is the middle of the whole two-line box, both across and down.
  DrawText(centred, "Centred\nin two lines", 320, 270);
  CFontText right;
  right.SetFont(CStringToID("FontHud"));
  right.m_eXAlignment = X_RIGHT;
  right.m_cTintColor = gColor4(255, 120, 200, 255);
  DrawText(right, "Right-aligned", 620, 320);
  CFontText baseline;
  baseline.SetFont(CStringToID("FontHud"));
  baseline.m_eYAlignment = Y_BASELINE;
  baseline.m_fScaleX = baseline.m_fScaleY = 1.5f;
  baseline.m_cTintColor = gColor4(255, 255, 255, 255);
  SPolyT4 bar(0, 0, 1, 0, 1, 1, 0, 1);
  // Clears the texture again, so the bar is flat whatever the texts before it selected.
  gfx.SetCurrentTextureAsset(nullptr);
  // A line one unit high at the y of the text below, so the picture shows whether the letters
  // stand on their baseline.
  gfx.DrawSpriteUV4(20, 360, 300, 1, bar, gColor4(255, 255, 80, 80), 0, 0, 0, false, false);
  DrawText(baseline, "Baseline 0123", 20, 360);

  CFontText shadowed;
  shadowed.SetFont(CStringToID("FontHelp"));
  shadowed.m_cTintColor = gColor4(255, 255, 255, 255);
  shadowed.m_iAlpha = 230;
  DrawText(shadowed, "A shadowed line, half seen", 20, 400, true);
  // Closes the drawing that InitConsole opened; the frame is ended after that, still within the
  // capture.
  gfx.EndConsole(nullptr);
  CPlatformGfx::EndFrame();
}

TEST(FontPictureTest, TheTestScreenMatchesTheReferencePicture) {
  gxtest::UseHeadlessGL();
  HostGetOptions().fast = true;
  OSInit();
  VIInit();
  for (const char* alias : {"HeapAssetManager", "HeapPerm", "HeapRwPngImage", "HeapTemp", "HeapRwGlobal"}) {
    // Heaps that already exist are kept; the missing names become aliases of the test heap.
    if (!MemHeapExists(CStringToID(alias))) {
      MemAliasHeap(CStringToID(alias), STRATEGY_PERM, CStringToID("HeapTest"));
    }
  }
  for (const char* heap : {"HeapRwDriverPerm", "HeapRwDriverTemp"}) {
    // Each driver heap gets its own block of 4 MiB.
    MemCreateHeap(CStringToID(heap), STRATEGY_PERM, std::malloc(4u << 20), 4u << 20);
  }
  MemAliasHeap(kFastPermHeap, STRATEGY_PERM, CStringToID("HeapTest"));
  g_cEngineConfig.m_bRunFromCD = true;
  // Chosen before the screen is set up, because the platform decides its size.
  g_cEngineConfig.m_eEffectivePlatform = MAJOR_PLATFORM_WII;
  const std::string root = MountTestDisc("vorn-font-picture");
  ASSERT_FALSE(root.empty());
  // The fonts must be on the disc before the font manager is initialized further down.
  WriteDiscFonts(root);
  CAssetManager::Initialize(32, 4, 4, 4, 4, 4);
  CSystem system;
  system.m_fSystemStep = 1.0f / 30.0f;
  // Engine code reaches the system and the graphics system through these static pointers, so both
  // are set before the graphics start.
  CSystem::s_pCSystem = &system;
  CGfxSys* gfx = new CGfxSys;
  CSystem::s_pCGfxSys = gfx;
  gfx->SetupScreenSizeAndRasterSize();
  ASSERT_TRUE(gfx->Init(nullptr));
  ASSERT_TRUE(CFontManager::Get()->Init(0));

  const gxtest::Picture shown = gxtest::CaptureScreenshot([&] { DrawScreen(*gfx); });
  gxtest::ExpectMatchesReference(shown, kReference);

  // The fonts are stopped before the disc they came from is removed.
  gStopTestFonts();
  RemoveTestDisc(root);
  // Both retrace callbacks are cleared so that no later retrace calls into this test's graphics.
  VISetPreRetraceCallback(nullptr);
  VISetPostRetraceCallback(nullptr);
}
}  // namespace
