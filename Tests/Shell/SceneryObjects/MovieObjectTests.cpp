// The movie object starts the looping shell movie once the screen has been drawn twice while
// it is visible, stops it when it hides, and never tries again after a failed start; the
// shell movie's work buffer is one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Movie/Movie.h"
#include "Shell/Code/ShManager.h"
#include "Shell/Code/ShObjMovie.h"
#include "Shell/ShellTestDisc.h"
#include "Support/DiscTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"
#include "Table/Table.h"
#include "Tools/MovieWriter/MovieWriter.h"

namespace {
// A small four-frame movie is generated onto the test disc, and movie objects are driven by hand:
// a test sets the draw count and colours, calls Update and asks CMovie what is playing. The player
// and its work buffer are static and shared by all the tests, so TearDown stops a movie still
// running before the rest is taken down. The last two tests call the player directly, without an
// object.
class MovieObjectTest : public CShellTestOn<CDiscTest> {
 protected:
  void SetUp() override {
    CShellTestOn<CDiscTest>::SetUp();
    // The heap can remain from an earlier test in the same process, so the alias is made just
    // once.
    if (!MemHeapExists(CStringToID("HeapMovieData"))) {
      MemAliasHeap(CStringToID("HeapMovieData"), STRATEGY_PERM, CStringToID("HeapTest"));
    }
    StartShell().m_eShellState = SHELL_PROC_SCREEN;
    SMovieSpec spec;
    spec.width = 64;
    spec.height = 48;
    spec.frameRate = 15.0f;
    spec.frames = 4;
    const std::vector<u8> movie =
        gWriteMovie(spec, [](u32 k, std::vector<u8>& rgb) { gDrawCounterPicture(k, 64, 48, rgb); }, {});
    WriteDisc("Shell/Movies/Loop.thp", std::string(movie.begin(), movie.end()));
  }
  void TearDown() override {
    CMovie::stopShellMovie();
    CShellTestOn<CDiscTest>::TearDown();
  }
};

TEST_F(MovieObjectTest, TheMovieStartsAfterTheSecondDrawAndStopsWhenTheObjectHides) {
  CTable table;
  table.AddString(CStringToID("ShowMovie"), "Shell/Movies/Loop");
  CShObjMovie object;
  object.Init(table);
  object.m_bDisplayed = true;
  // Visibility goes by alpha as well as m_bDisplayed: the fade below sets only the alpha to 0 and
  // leaves the flag true.
  object.m_cNormalColor.m_uRGBA = object.m_cColor.m_uRGBA = 0xFFFFFFFF;
  CShManager::Get()->m_iDrawCyclesInSubState = 1;
  object.Update();
  EXPECT_EQ(CMovie::isShellMoviePlaying(), 0) << "the screen was drawn once";
  CShManager::Get()->m_iDrawCyclesInSubState = 2;
  object.Update();
  // The query is not a plain yes or no: a running shell movie gives 2, none gives 0.
  EXPECT_EQ(CMovie::isShellMoviePlaying(), 2);
  EXPECT_EQ(object.m_bIsStarted, 1);
  object.Update();
  EXPECT_EQ(CMovie::isShellMoviePlaying(), 2) << "started once";
  object.m_cNormalColor.m_RGBA.alpha = object.m_cColor.m_RGBA.alpha = 0;
  object.Update();
  EXPECT_EQ(CMovie::isShellMoviePlaying(), 0) << "faded out";
  // Clearing the flag is what lets the movie start again on fading in; the draw count is still 2,
  // so there is no new wait.
  EXPECT_EQ(object.m_bIsStarted, 0);
  object.m_cNormalColor.m_RGBA.alpha = object.m_cColor.m_RGBA.alpha = 255;
  object.Update();
  EXPECT_EQ(CMovie::isShellMoviePlaying(), 2) << "faded back in";
  object.Exit();
  EXPECT_EQ(CMovie::isShellMoviePlaying(), 0);
  // Exit must release the buffer, because a start while it is held stops the program.
  EXPECT_EQ(CMovie::rsrcs.pBuffer, nullptr);
}

TEST_F(MovieObjectTest, AMovieThatCannotStartIsNotTriedAgain) {
  CTable table;
  table.AddString(CStringToID("ShowMovie"), "Shell/Movies/Absent");
  CShObjMovie object;
  object.Init(table);
  object.m_bDisplayed = true;
  object.m_cNormalColor.m_uRGBA = object.m_cColor.m_uRGBA = 0xFFFFFFFF;
  CShManager::Get()->m_iDrawCyclesInSubState = 2;
  object.Update();
  EXPECT_EQ(object.m_bFileExists, 0);
  // The movie appears, but the object keeps to its first answer.
  WriteDisc("Shell/Movies/Absent.thp", ReadDisc("Shell/Movies/Loop.thp"));
  // Draw count and alpha both permit a start here, so only the remembered failure holds the movie
  // back.
  for (int i = 0; i < 10; ++i) {
    object.Update();
  }
  EXPECT_EQ(CMovie::isShellMoviePlaying(), 0);
  object.Exit();
}

TEST_F(MovieObjectTest, AShellMovieIsCentredAndASecondOneStopsTheProgram) {
  ASSERT_EQ(CMovie::startShellMovie("Shell/Movies/Loop", 0, nullptr), 0);
  // On the 640 by 480 screen this gives x = 288 and y = 216.
  EXPECT_EQ(CMovie::rsrcs.x, (640u - 64u) / 2);
  EXPECT_EQ(CMovie::rsrcs.y, (480u - 48u) / 2);
  // The child process dies; the first movie is still running here and has to be stopped.
  EXPECT_DEATH(CMovie::startShellMovie("Shell/Movies/Loop", 0, nullptr),
               "Error: previous movie work buffer was not freed");
  EXPECT_EQ(CMovie::stopShellMovie(), 0);
  EXPECT_EQ(CMovie::rsrcs.pBuffer, nullptr);
  EXPECT_EQ(CMovie::startShellMovie("Shell/Movies/Absent", 0, nullptr), -1);
}

TEST_F(MovieObjectTest, AFullScreenMovieBeforeInitPlaysNothing) {
  // The flag is static, so it is put back for the tests that follow.
  const bool inited = CMovie::ms_bInited;
  CMovie::ms_bInited = false;
  EXPECT_EQ(CMovie::movie("Loop", true, MOVIE_AUDIO_STEREO), 0);
  EXPECT_EQ(CMovie::rsrcs.pBuffer, nullptr);
  CMovie::ms_bInited = inited;
}
}  // namespace
