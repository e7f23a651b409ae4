// The disc-error check on Mesa's software renderer: with the drive stand-in reporting no disc
// the insert-disc panel fills the screen, and a read retry after it shows the panel saying
// the disc cannot be read; both against their reference pictures. The panels inside the
// program are the ones the panel tool paints.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "Console/DVD/DVD.h"
#include "Console/DVD/DVDHost.h"
#include "Support/EngineTestEnvironment.h"
#include "System/Core/SysID.h"
#include "System/Core/ThreadMutex.h"
#include "System/File/DiscErrorScreen.h"
#include "System/File/ReadErrorCheck.h"
#include "Assets/wii/HWImage.h"
#include "System/KYVGfx/wii/PlatformGfx.h"
#include "System/Memory/Memory.h"
#include "Tests/Graphics/Support/HeadlessGfx.h"

VORN_ENGINE_TEST_ENVIRONMENT();

namespace {
// Runs the check with the drive reporting first, then second (when not DVD_STATE_END), each
// until its picture has been shown; the last frame shown comes back.
gxtest::Picture CheckWithDrive(s32 first, EDiscErrorPicture firstPicture, s32 second, EDiscErrorPicture secondPicture) {
  return CHeadlessGfx::Capture([&] {
    const u32 firstShown = DiscErrorScreenShownCount(firstPicture);
    const u32 secondShown = DiscErrorScreenShownCount(secondPicture);
    DVDHostSetDriveStatus(first);
    std::thread drive([&] {
      while (DiscErrorScreenShownCount(firstPicture) == firstShown) std::this_thread::yield();
      if (second != DVD_STATE_END) {
        DVDHostSetDriveStatus(second);
        while (DiscErrorScreenShownCount(secondPicture) == secondShown) std::this_thread::yield();
      }
      DVDHostSetDriveStatus(DVD_STATE_END);
    });
    WakeReadErrorCheckThread();
    drive.join();
  });
}

TEST(DiscErrorPictureTest, TheDriveStatesShowTheirPanels) {
  static const bool s_bMain = (CThreadManager::SetMainThreadID(), true);
  (void)s_bMain;
  CHeadlessGfx gfx;
  ASSERT_TRUE(gfx.Start());
  MemAliasHeap(CStringToID("HeapRwPngImage"), STRATEGY_PERM, CStringToID("HeapTest"));
  EXPECT_EQ(FileErrorThreadLoop(nullptr), 0);
  ASSERT_NE(gs_pError2Image, nullptr);
  ASSERT_NE(gs_pError3Image, nullptr);
  EXPECT_EQ(gs_pError2Image->m_Width, 512u);
  EXPECT_EQ(gs_pError2Image->m_CIformat, GX_TF_C8);
  EXPECT_EQ(gs_pError3Image->m_Height, 512u);

  gxtest::ExpectMatchesReference(
      CheckWithDrive(DVD_STATE_NO_DISK, DISC_ERROR_INSERT_DISC, DVD_STATE_END, DISC_ERROR_INSERT_DISC),
      VORN_TEST_DATA_DIR "/media/disc-insert.png");
  gxtest::ExpectMatchesReference(
      CheckWithDrive(DVD_STATE_NO_DISK, DISC_ERROR_INSERT_DISC, DVD_STATE_RETRY, DISC_ERROR_CANNOT_READ),
      VORN_TEST_DATA_DIR "/media/disc-unreadable.png");
}

// The panels in the program's source are what the panel tool paints from DejaVu Sans now.
TEST(DiscErrorPictureTest, ThePanelToolRemakesTheProgramsPanels) {
  const std::string made = std::string(testing::TempDir()) + "/DiscErrorPictures.cpp";
  ASSERT_EQ(std::system((std::string(VORN_BIN_DIR) + "/paneltool " + made).c_str()), 0);
  auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  EXPECT_EQ(read(made), read(VORN_SOURCE_DIR "/Engine2/Code/System/File/DiscErrorPictures.cpp"));
}
}  // namespace
