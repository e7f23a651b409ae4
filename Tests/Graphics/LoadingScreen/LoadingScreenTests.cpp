// The loading screen: frame pacing, picture names, tips, the bar and its race to full.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Support/TableTestEnvironment.h"
#include "Table/Table.h"
#include "Tests/Graphics/Support/LoadingScreenFixture.h"

// Drives the one shared loading screen through Enable, a pump or a draw, and Disable, then checks
// its fields, the frames the fixture counted or the quads recorded from the graphics calls. The
// clock is the fixture's s_Now, which stands still unless a test moves it or sets s_Step, so
// intervals can be tested to the millisecond. Every test takes the screen down before it ends.
// Where closing frames are not wanted, m_showBar is cleared first, because Disable races the bar
// to full only while the bar is shown.
VORN_TABLE_TEST_ENVIRONMENT();

namespace {

const u32 kPicture = 0xA89FC74B;  // "Loading"

class LoadingScreenTest : public CLoadingScreenTest {
 protected:
  CLoadingScreen& Screen() { return *CLoadingScreen::Get(); }

  // The width of the picture now registered as "Loading", 0 when none.
  static u32 PictureWidth() {
    CTextureAsset* asset = CAssetManager::s_pGlobalAssetManager->GetTexture(kPicture);
    return asset != nullptr ? asset->GetWidth() : 0;
  }
};

TEST_F(LoadingScreenTest, FramesArePresentedAtMostEvery33Milliseconds) {
  // The interval in milliseconds follows the video standard: 40 is two PAL fields at 50 Hz, and 33
  // is about two fields at 60 Hz.
  const struct {
    u8 pal;
    u32 interval;
  } cases[] = {{0, 33}, {1, 40}};
  for (const auto& c : cases) {
    g_cEngineConfig.m_bIsPAL = c.pal;
    Screen().Reset();
    Screen().Enable(3, false, nullptr, false, false);
    const u32 start = s_Now;
    // Reading the count also resets it, so this call drops whatever was shown before and the check
    // below sees only this case's frames.
    FramesShown();
    EXPECT_FALSE(Screen().DrawAndRender(true)) << "no time has passed";
    s_Now = start + c.interval;
    EXPECT_FALSE(Screen().DrawAndRender(true)) << "exactly the interval is not more";
    s_Now = start + c.interval + 1;
    EXPECT_TRUE(Screen().DrawAndRender(true));
    // The wait restarts at each presented frame. Without PAL, 34 + 20 = 54 ms have passed since
    // the start, which is more than 33, but only 20 since the last frame.
    s_Now += 20;
    EXPECT_FALSE(Screen().DrawAndRender(true)) << "20 ms after a frame";
    EXPECT_EQ(FramesShown(), 1u) << "PAL " << int(c.pal);
    Screen().Disable();
  }
  // Taken down, the pump presents nothing.
  s_Now += 1000;
  EXPECT_FALSE(Screen().DrawAndRender(true));
  EXPECT_EQ(FramesShown(), 0u);
}

TEST_F(LoadingScreenTest, PicturesAreNamedByNumberTerritoryAndLanguage) {
  WritePicture("Screens/Loading00a.png", 8, 4, 10, 20, 30);
  WritePicture("Screens/Loading00.png", 16, 4, 10, 20, 30);
  // Art 0 has two pictures and successive calls of Enable alternate between them, beginning with
  // the one ending in a. The widths 8 and 16 tell which file was loaded.
  for (u32 expected : {8u, 16u, 8u}) {
    Screen().Enable(0, false, nullptr, false, false);
    EXPECT_EQ(PictureWidth(), expected);
    Screen().Disable();
    EXPECT_EQ(PictureWidth(), 0u) << "Disable releases the picture";
  }

  // Art -1 and -2 select named pictures; the other numbers are written with two digits, so 7
  // becomes 07. PAL replaces the Loading prefix, and the European legal pictures add a language
  // letter, where Dutch takes the e picture.
  const struct {
    long art;
    u32 territory;
    u32 language;
    u8 pal;
    const char* file;
  } cases[] = {
      {-1, TERRITORY_AMERICA, LANGUAGE_US_ENGLISH, 0, "Screens/Loading_legal_Gamecube.png"},
      {-1, TERRITORY_EUROPE, LANGUAGE_FRENCH, 0, "Screens/Loading_legal_Gamecube_f.png"},
      {-1, TERRITORY_EUROPE, LANGUAGE_DUTCH, 1, "Screens/PAL_legal_Gamecube_e.png"},
      {-1, TERRITORY_EUROPE, LANGUAGE_GERMAN, 1, "Screens/PAL_legal_Gamecube_g.png"},
      {-2, TERRITORY_JAPAN, LANGUAGE_JAPANESE, 0, "Screens/Loading_renderware.png"},
      {7, TERRITORY_AMERICA, LANGUAGE_US_ENGLISH, 0, "Screens/Loading07.png"},
      {12, TERRITORY_EUROPE, LANGUAGE_UK_ENGLISH, 1, "Screens/PAL12.png"},
  };
  // A different width for each file, 20, 24 and so on up to 44, proves which one was opened, even
  // with the files of earlier cases still in place.
  u32 width = 20;
  for (const auto& c : cases) {
    WritePicture(c.file, width, 4, 0, 0, 0);
    g_cEngineConfig.m_eTerritory = static_cast<ETerritoryCode>(c.territory);
    g_cEngineConfig.m_eLanguage = static_cast<ELanguageSetting>(c.language);
    g_cEngineConfig.m_bIsPAL = c.pal;
    Screen().Enable(c.art, false, nullptr, false, false);
    EXPECT_EQ(PictureWidth(), width) << c.file;
    EXPECT_EQ(Screen().m_artLevelNum, c.art);
    Screen().Disable();
    width += 4;
  }
}

TEST_F(LoadingScreenTest, ASecondEnableKeepsThePictureAndTheLoadStart) {
  WritePicture("Screens/Loading01.png", 8, 4, 0, 0, 0);
  WritePicture("Screens/Loading02.png", 12, 4, 0, 0, 0);
  Screen().Enable(1, true, "Level", false, false);
  const u32 start = Screen().m_LoadStartTime;
  EXPECT_EQ(start, s_Now);
  s_Now += 500;
  m_System.Tick();
  // If this call took effect, the width would be 12, the bar would go and the level name would be
  // null.
  Screen().Enable(2, false, nullptr, false, false);
  EXPECT_EQ(PictureWidth(), 8u);
  EXPECT_TRUE(Screen().m_showBar);
  EXPECT_STREQ(Screen().mp_LevelName, "Level");
  EXPECT_EQ(Screen().m_LoadStartTime, start);
  Screen().m_showBar = false;
  Screen().Disable();
  EXPECT_EQ(Screen().m_PreviousLoadTime, 500u);
  EXPECT_EQ(Screen().m_LoadStartTime, 0u);
  EXPECT_FALSE(Screen().m_enabled);
}

TEST_F(LoadingScreenTest, TipsAreTakenInTurnAndCutToTheBuffer) {
  CTable* tips = CTable::s_pGlobalTable->AddTable(0x2AC81507);
  for (const char* tip : {"tip 0", "tip 1", "tip 2", "tip 3"}) {
    tips->AddStringToTail(tip);
  }
  // The position moves on before a tip is taken, so the first is tip 1 rather than tip 0; after
  // tip 3 it wraps to the start.
  for (const char* expected : {"tip 1", "tip 2", "tip 3", "tip 0", "tip 1"}) {
    Screen().Enable(5, false, nullptr, true, false);
    EXPECT_STREQ(Screen().m_tipString, expected);
    EXPECT_TRUE(Screen().m_showTip);
    Screen().Disable();
  }

  const std::string longTip(300, 'x');
  tips->DeleteAllItems();
  tips->AddStringToTail(longTip.c_str());
  Screen().Enable(5, false, nullptr, true, false);
  EXPECT_EQ(std::strlen(Screen().m_tipString), 255u);
  Screen().Disable();

  // An empty table keeps the last tip; the demo tip falls back to "Demo".
  tips->DeleteAllItems();
  Screen().Enable(5, false, nullptr, true, false);
  EXPECT_EQ(std::strlen(Screen().m_tipString), 255u);
  Screen().Disable();
  Screen().Enable(5, false, nullptr, true, true);
  EXPECT_STREQ(Screen().m_tipString, "Demo");
  EXPECT_TRUE(Screen().m_demoMode);
  Screen().Disable();
  CTable::s_pGlobalTable->Delete(0x2AC81507);
}

TEST_F(LoadingScreenTest, DisableLetsTheBarRaceToFullThenShowsThreeFrames) {
  Screen().Enable(4, true, nullptr, false, false);
  EXPECT_EQ(Screen().m_maxBarTime, 38000u);
  s_Now += 5000;
  // Disable pumps in a loop, and without a moving clock no frame interval would ever pass inside
  // it.
  s_Step = 1;  // every pump moves the clock on by 1 ms
  FramesShown();
  // Of the 38,000 ms a full bar takes, 33,000 are left. The race spends about 26 * 34 = 884 ms of
  // clock on them instead of waiting them out.
  Screen().Disable();
  // Full after 26 frames (each 34 pumps and 1,250 ms of bar apart), then three more.
  EXPECT_EQ(FramesShown(), 29u);
  EXPECT_EQ(Screen().m_maxBarTime, 38000u);
  EXPECT_FALSE(Screen().m_enabled);

  Screen().Enable(4, false, nullptr, false, false);
  s_Now += 5000;
  Screen().Disable();
  EXPECT_EQ(FramesShown(), 0u) << "without the bar no frame is shown";
}

TEST_F(LoadingScreenTest, TheBarGrowsWithTheLoadAndEndsFull) {
  WritePicture("Screens/Loading06.png", 8, 8, 0, 0, 0);
  AddTexture(0xF54A2BCE, 4, 4, 0xFFFFFFFF);
  AddTexture(0x4D33B73A, 4, 4, 0xFFFFFFFF);
  AddTexture(0xE82987C9, 4, 4, 0xFFFFFFFF);
  Screen().Enable(6, true, nullptr, false, false);
  const struct {
    u32 elapsed;
    size_t quads;
    // At half time 339.5 + 16 + 233 * 0.5 = 472, so the part after the first 16 pixels grows with
    // the elapsed share of 38,000 ms; when full the edge is 339.5 + 251 = 590.5.
    f32 barRight;  // right edge of the last piece
  } cases[] = {
      {19000, 3, 339.5f + 16.0f + (251.0f - 32.0f + 16.0f - 2.0f) * 0.5f},
      {38000, 4, 339.5f + 251.0f},
  };
  const u32 start = Screen().m_LoadStartTime;
  for (const auto& c : cases) {
    s_Now = start + c.elapsed;
    m_System.Tick();
    m_pGfx->InitConsole(640, 448, nullptr);
    Commands();
    Screen().DrawOnly();
    // Waits for the graphics commands to finish, so that the recorded draws are complete when
    // read.
    GXDrawDone();
    const auto& draws = Recorder().draws;
    ASSERT_EQ(draws.size(), c.quads) << c.elapsed;
    // The picture over the whole console, its top seven eighths.
    EXPECT_NEAR(draws[0].vertices[3].pos[0], 640.5f, 0.01f);
    EXPECT_NEAR(draws[0].vertices[3].pos[1], 448.5f, 0.01f);
    EXPECT_NEAR(draws[0].vertices[3].tex[0][1], 0.875f, 1e-6f);
    EXPECT_EQ(draws[0].vertices[0].clr[0][0], 129);
    EXPECT_NEAR(draws.back().vertices[3].pos[0], c.barRight, 0.01f) << c.elapsed;
    EXPECT_NEAR(draws[1].vertices[0].pos[1], 231.5f, 0.01f);
    EXPECT_NEAR(draws[1].vertices[3].pos[1], 243.5f, 0.01f);
    m_pGfx->EndConsole(nullptr);
  }
  Screen().m_showBar = false;
  Screen().Disable();
}

TEST_F(LoadingScreenTest, AMissingPictureLeavesTheScreenBlack) {
  EXPECT_FALSE(Screen().LoadTexture("Screens/Nothing.png", kPicture));
  Screen().Enable(9, true, nullptr, false, false);
  m_pGfx->InitConsole(640, 448, nullptr);
  Commands();
  Screen().DrawOnly();
  GXDrawDone();
  ASSERT_EQ(Recorder().draws.size(), 1u) << "no bar over a missing picture";
  const GXVertex& corner = Recorder().draws[0].vertices[0];
  EXPECT_EQ(corner.clr[0][0], 0);
  EXPECT_EQ(corner.clr[0][3], 255);
  // The plain black quad ends exactly at 640, without the half pixel added to the picture's
  // corners.
  EXPECT_EQ(Recorder().draws[0].vertices[3].pos[0], 640.0f);
  m_pGfx->EndConsole(nullptr);
  Screen().m_showBar = false;
  Screen().Disable();
}

}  // namespace
