// A song the game names (the end of a game's, the hosts' welcome) takes the music channel
// from the table's playlist, whose song is still playing there.
#include <gtest/gtest.h>

#include "Audio/Music.h"
#include "Game/Code/Globals.h"
#include "HostDisc.h"
#include "Support/WaitUntil.h"

namespace {

bool Playing() { return CMusic::Get()->IsPlaying(E_MUSIC); }

TEST(MusicChannel, ASongTakesTheChannelFromTheSongPlayingThere) {
  CMusic* music = CMusic::Get();
  ASSERT_TRUE(music->Play(E_MUSIC, "Welcome", true, false, false, 0, false));
  bool playing = false;
  WithAudioFrames([&] { playing = WaitUntil(Playing); });
  ASSERT_TRUE(playing);
  bool started = false;
  WithAudioFrames([&] {
    started = gPlayMusic("VM1_Hello", true);
    playing = WaitUntil(Playing);
  });
  EXPECT_TRUE(started);
  EXPECT_TRUE(playing);
  EXPECT_FALSE(music->IsPlayListStarted());
  WithAudioFrames([&] { gStopTheMusic(); });
  EXPECT_FALSE(Playing());
}

}  // namespace
