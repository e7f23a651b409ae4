// The wrist-strap screen's picture names and timing (a fake clock), and the intro movies that
// start-up asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Console/SC/SC.h"
#include "Game/Code/Globals.h"
#include "Game/Code/StrapScreen.h"
#include "System/Platform/HomeButtonManager.h"
#include "Tests/Support/ProgramStartup.h"

namespace {
// The rows cover the fall-backs as well as the plain names: Italian and Korean take the "us"
// picture, and an aspect that is neither constant (7) takes the 640x480 one.
TEST(StrapScreen, PictureNamesFollowLanguageAndAspect) {
  const struct {
    u8 language, aspect;
    const char* name;
  } cases[] = {
      {SC_LANG_ENGLISH, SC_ASPECT_RATIO_4x3, "Screens/Wii/strap_640x480_us.png"},
      {SC_LANG_ITALIAN, SC_ASPECT_RATIO_16x9, "Screens/Wii/strap_16_9_832x456_us.png"},
      {SC_LANG_JAPANESE, SC_ASPECT_RATIO_4x3, "Screens/Wii/strap_640x480_jp.png"},
      {SC_LANG_GERMAN, SC_ASPECT_RATIO_4x3, "Screens/Wii/strap_640x480_German.png"},
      {SC_LANG_FRENCH, SC_ASPECT_RATIO_16x9, "Screens/Wii/strap_16_9_832x456_French.png"},
      {SC_LANG_SPANISH, SC_ASPECT_RATIO_4x3, "Screens/Wii/strap_640x480_Spanish.png"},
      {SC_LANG_DUTCH, SC_ASPECT_RATIO_4x3, "Screens/Wii/strap_640x480_Dutch.png"},
      {SC_LANG_KOREAN, SC_ASPECT_RATIO_4x3, "Screens/Wii/strap_640x480_us.png"},
      {SC_LANG_ENGLISH, 7, "Screens/Wii/strap_640x480_us.png"},
  };
  for (const auto& c : cases) {
    // The longest name in the table has 41 characters, so 64 bytes hold it and its terminator.
    char name[64];
    gGetStrapPictureName(c.language, c.aspect, name, sizeof name);
    // The casts make a failure print numbers; a u8 would be streamed as a character.
    EXPECT_STREQ(name, c.name) << int(c.language) << " " << int(c.aspect);
  }
}

// Runs the screen's passes on a clock of 10 ms a pass; held(now) says whether a button is
// held. The alpha of each pass by its start time, and the time the screen ended.
struct SStrapRun {
  // One entry a pass, so the times are multiples of 10 and rise.
  std::vector<std::pair<u32, int>> alphas;
  u32 end = 0;
  // Stays 0 if the fade-out never starts.
  u32 fadeStart = 0;
};

template <class Held>
SStrapRun RunStrap(Held held) {
  SStrapRun run;
  u32 now = 0;
  CStrapFade fade(now);
  bool fading = false;
  // The 60000 bound ends the loop even if Begin never returns false; run.end is then 60000 and the
  // tests' end times fail instead of hanging.
  while (fade.Begin(now) && now < 60000) {
    const u32 start = now;
    // The clock's tick within the pass is the same time: the passes step it.
    const u8 alpha = fade.Decide(now, fade.AcceptsInput() && held(now));
    // Looked at after Decide, so a fade-out that Decide starts is dated to the same pass; the flag
    // keeps later passes from moving the date.
    if (fade.IsFadingOut() && !fading) {
      fading = true;
      run.fadeStart = now;
    }
    run.alphas.push_back({start, alpha});
    now += 10;
  }
  run.end = now;
  return run;
}

// Matches the exact start of a pass. A time between passes or after the end gives -1, which no u8
// alpha can equal.
int AlphaAt(const SStrapRun& run, u32 time) {
  for (const auto& a : run.alphas) {
    if (a.first == time) {
      return a.second;
    }
  }
  return -1;
}

TEST(StrapScreen, FadesInHoldsAndEndsAfterFifteenSecondsWithoutInput) {
  const SStrapRun run = RunStrap([](u32) { return false; });
  EXPECT_EQ(AlphaAt(run, 0), 0);
  // Half of the half second: 255 * 250 / 500 is 127.5, cut to 127. The fade-out's midpoint below
  // is the rest, 255 - 127 = 128.
  EXPECT_EQ(AlphaAt(run, 250), 127);
  EXPECT_EQ(AlphaAt(run, 500), 255);
  EXPECT_EQ(AlphaAt(run, 14990), 255);
  EXPECT_EQ(run.fadeStart, 15000u);
  EXPECT_EQ(AlphaAt(run, 15250), 128);
  EXPECT_EQ(run.end, 15500u) << "the fade-out takes half a second";
}

TEST(StrapScreen, AButtonHeldFromPowerOnEndsItJustAfterTheFirstSecond) {
  const SStrapRun run = RunStrap([](u32) { return true; });
  EXPECT_EQ(AlphaAt(run, 1000), 255) << "input counts only after more than a second";
  EXPECT_EQ(run.fadeStart, 1010u);
  EXPECT_EQ(run.end, 1510u);
}

TEST(StrapScreen, PressesAndTheTimeLimitDuringTheFadeOutChangeNothing) {
  // Held for two passes, 2000 and 2010. The second run presses again from 2200, inside the
  // fade-out that lasts until 2500, and must end at the same time.
  const SStrapRun once = RunStrap([](u32 now) { return now >= 2000 && now < 2020; });
  const SStrapRun again = RunStrap([](u32 now) { return (now >= 2000 && now < 2020) || now >= 2200; });
  EXPECT_EQ(once.fadeStart, 2000u);
  EXPECT_EQ(again.fadeStart, 2000u);
  EXPECT_EQ(again.end, once.end);
  EXPECT_EQ(once.end, 2500u);
  const SStrapRun late = RunStrap([](u32 now) { return now >= 14800; });
  EXPECT_EQ(late.fadeStart, 14800u);
  EXPECT_EQ(late.end, 15300u) << "reaching 15 s while fading out does not restart it";
}

struct SPlayed {
  std::string name;
  bool skippable;
  MovieAudioType type;
};
// RecordMovie is a plain function without state of its own, so its calls are gathered here; clear
// it before each run.
std::vector<SPlayed> s_Played;

int RecordMovie(const char* name, bool skippable, MovieAudioType type) {
  s_Played.push_back({name, skippable, type});
  return 0;
}

TEST(IntroMovies, ThreeSkippableMoviesWithSoundAndNoneInTheKioskVersion) {
  gStartLikeTheProgram();
  // Turned off first, so that finding it on afterwards shows that gPlayIntroMovies did it.
  CHomeButtonManager::Get()->m_bIsEnabled = false;
  s_Played.clear();
  gPlayIntroMovies(RecordMovie);
  EXPECT_TRUE(CHomeButtonManager::Get()->m_bIsEnabled);
  // An ASSERT, because the loop below indexes three entries.
  ASSERT_EQ(s_Played.size(), 3u);
  const char* names[] = {"qellogo", "kyvlogo", "chip"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(s_Played[i].name, names[i]);
    EXPECT_TRUE(s_Played[i].skippable);
    EXPECT_EQ(s_Played[i].type, MOVIE_AUDIO_STEREO);
  }
  s_Played.clear();
  CHomeButtonManager::Get()->m_bIsEnabled = false;
  gToggleKiosk360Version();
  gPlayIntroMovies(RecordMovie);
  // The setting is a global toggle: the second call puts it back for the tests that follow in this
  // process.
  gToggleKiosk360Version();
  EXPECT_TRUE(s_Played.empty());
  EXPECT_TRUE(CHomeButtonManager::Get()->m_bIsEnabled);
}
}  // namespace
