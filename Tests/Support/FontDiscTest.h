// Fonts on a test disc: descriptions written by the font writer's formatter with blank pages,
// a font list, the asset manager their pages load into, and the font singletons emptied after
// each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Font/FontManager.h"
#include "Font/FontObject.h"
#include "Font/FontObjectList.h"
#include "Console/GX/GX.h"
#include "Console/GX/GXBackend.h"
#include "Console/GX/GXRecorder.h"
#include "Engine/AssetManager/AssetTestFixture.h"
#include "System/Core/SysAssert.h"
#include "System/File/CacheManager.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"
#include "Tools/FontWriter/FontInfWriter.h"
#include "Tools/FontWriter/FontPagePng.h"

// A font of characters 32 to 127 on one page: every glyph 8 x 10 texels with advance 6 + code
// mod 5, but digits 7, "1" 5 and "8" 9; spacing 1, line height 2 + 14 + 4, cap height 11.
inline SFontInf MakeTestFont(const std::string& name, int firstChar = 32, int count = 96) {
  SFontInf inf;
  inf.fontName = name;
  inf.textureBase = name;
  inf.numPages = 1;
  inf.firstChar = firstChar;
  inf.xSpacing = 1;
  inf.ySpacing = 2;
  inf.yTop = 14;
  inf.yBottom = 4;
  inf.yCap = 11;
  for (int i = 0; i < count; ++i) {
    const int code = firstChar + i;
    SFontInfGlyph glyph;
    glyph.xOffset = 1;
    glyph.yOffset = -10;
    glyph.width = 8;
    glyph.height = 10;
    const bool bDigit = code >= '0' && code <= '9';
    glyph.advance = code == '1' ? 5 : code == '8' ? 9 : bDigit ? 7 : 6 + code % 5;
    glyph.page = 0;
    glyph.texelX = (i % 16) * 12;
    glyph.texelY = (i / 16) * 12;
    inf.glyphs.push_back(glyph);
  }
  return inf;
}

// A font's description and its blank pages on the disc at root (the block cache is told).
inline void gWriteTestFont(const std::string& root, const SFontInf& inf, int version = 2) {
  std::filesystem::create_directories(root + "/Fonts");
  for (int i = 0; i < inf.numPages; ++i) {
    char page[16];
    std::snprintf(page, sizeof(page), "%02d.PNG", i);
    std::string error;
    ASSERT_TRUE(WriteFontPagePng(root + "/Fonts/" + inf.textureBase + page, SFontPage(), error)) << error;
  }
  std::ofstream(root + "/Fonts/" + inf.fontName + ".inf", std::ios::binary) << FormatFontInf(inf, version);
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
}

inline void gWriteTestFontList(const std::string& root, const std::vector<std::string>& names) {
  std::string text = "FontList = [";
  for (const std::string& name : names) {
    text += " \"" + name + "\",";
  }
  std::filesystem::create_directories(root + "/Fonts");
  std::ofstream(root + "/Fonts/FontList.vqs", std::ios::binary) << text << " ];\n";
  CCacheManager::GetDefaultCache()->InvalidateDataBlocks();
}

// What the trace channel shows while f runs.
template <typename F>
std::string gTraced(F f) {
  SysSetTraceEnabled(true);
  ::testing::internal::CaptureStderr();
  f();
  std::string text = ::testing::internal::GetCapturedStderr();
  SysSetTraceEnabled(false);
  return text;
}

// Leaves the font manager, its list and the global table's font list as before start-up.
inline void gStopTestFonts() {
  CFontManager* manager = CFontManager::Get();
  if (manager->m_bInitialized) {
    manager->Exit();
  } else if (CFontObjectList::Get()->m_bInitialized) {
    CFontObjectList::Get()->Exit();
  }
  CTable::s_pGlobalTable->Delete(CStringToID("FontList"));
}

class CFontDiscTest : public CAssetTest {
 protected:
  void SetUp() override {
    static GXRecorder s_recorder;  // the library keeps it after the test
    GXHostSetBackend(&s_recorder);
    GXInit(nullptr, 0);
    m_iMaxTextures = 64;
    CAssetTest::SetUp();
  }
  void TearDown() override {
    gStopTestFonts();
    CAssetTest::TearDown();
    GXDrawDone();
  }

  void WriteFont(const SFontInf& inf, int version = 2) { gWriteTestFont(m_sRoot, inf, version); }
  void WriteFontList(const std::vector<std::string>& names) { gWriteTestFontList(m_sRoot, names); }
  // Writes the fonts and their list, then starts the manager.
  void StartFonts(const std::vector<SFontInf>& fonts) {
    std::vector<std::string> names;
    for (const SFontInf& inf : fonts) {
      WriteFont(inf);
      names.push_back(inf.fontName);
    }
    WriteFontList(names);
    ASSERT_TRUE(CFontManager::Get()->Init(0));
  }
};
