// The music channels and the playlist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "StreamTestEnvironment.h"
#include "Support/AudioContent.h"
#include "Support/TableTestEnvironment.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {
// "Playlists"/name in the global table with the given tracklist items.
void Playlist(const char* name, const std::vector<std::string>& items) {
  CTable* playlists = nullptr;
  // All lists share one Playlists table, made on first use. The list itself is deleted and built
  // anew, so a name can be used again with other songs.
  if (!CTable::s_pGlobalTable->TryToGetTable(CStringToID("Playlists"), playlists)) {
    playlists = CTable::s_pGlobalTable->AddTable(CStringToID("Playlists"));
  }
  playlists->Delete(CStringToID(name));
  CTable* list = playlists->AddTable(CStringToID(name));
  list->AddString(CStringToID("PlaylistName"), name);
  CTable* tracks = list->AddTable(CStringToID("Tracklist"));
  // Items alternate between stream name and title, and the loader relies on that order and on an
  // even count.
  for (const std::string& item : items) {
    tracks->AddStringToTail(item.c_str());
  }
}

std::vector<std::string> Songs(int count, const char* file) {
  std::vector<std::string> items;
  for (int i = 0; i < count; ++i) {
    items.push_back(file);
    items.push_back("Title " + std::to_string(i));
  }
  return items;
}
}  // namespace

TEST_F(CStreamTest, ABusyChannelRefusesASecondSound) {
  CMusic* music = CMusic::Get();
  EXPECT_TRUE(music->Play(E_VOICE1, "Long", false, false, false, CStringToID("Voice"), false));
  // The first sound still holds the channel because no frames have run since it started, and a
  // refused Play leaves it in place.
  EXPECT_FALSE(music->Play(E_VOICE1, "Small", false, false, false, 0, false));
  EXPECT_TRUE(music->IsPlaying(E_VOICE1));
  EXPECT_FALSE(music->Play(E_AMBIENT, "Nowhere", false, false, false, 0, false)) << "no such stream";
  EXPECT_FALSE(music->IsPlaying(E_AMBIENT));
}

TEST_F(CStreamTest, VolumesRampByFrameTime) {
  CMusic* music = CMusic::Get();
  music->SetVolume(E_MUSIC, 100.0f, 0.0f);
  music->SetVolume(E_MUSIC, 0.0f, 2.0f);
  m_cSystem.m_DeltaTime = 0.5f;
  music->Update();
  // 100 to 0 in 2 seconds is 50 a second, so an update of 0.5 s takes off 25. Four more would
  // reach -25 without the stop at the target.
  EXPECT_FLOAT_EQ(music->currentVolume[E_MUSIC], 75.0f) << "50 a second";
  for (int i = 0; i < 4; ++i) {
    music->Update();
  }
  EXPECT_FLOAT_EQ(music->currentVolume[E_MUSIC], 0.0f);
  music->SetVolume(E_MUSIC, 80.0f, 0.0f);
  EXPECT_FLOAT_EQ(music->currentVolume[E_MUSIC], 80.0f) << "at once";
}

TEST_F(CStreamTest, WaitedStopEndsAndFreesTheChannel) {
  CMusic* music = CMusic::Get();
  ASSERT_TRUE(music->Play(E_VOICE2, "Long", false, false, false, CStringToID("Voice"), false));
  // A waiting Stop returns when the stream has ended, and it ends through audio frames, so another
  // thread must run them or the call would not come back.
  StartPump();
  music->Stop(E_VOICE2, true);
  StopPump();
  EXPECT_FALSE(music->IsPlaying(E_VOICE2));
  EXPECT_EQ(g_pPlaying[E_VOICE2], 0);
}

TEST_F(CStreamTest, PlaylistPlaysInOrderAndSkipsAMissingSongForGood) {
  CMusic* music = CMusic::Get();
  Playlist("Three", {"song_0", "A", "missing_song", "B", "song_2", "C"});
  music->SetPlayListRandom(false);
  ASSERT_TRUE(music->LoadPlayListFromTable("Three"));
  EXPECT_EQ(music->GetPlayListNumSongs(), 3);
  music->StartPlayList();
  std::vector<int> played;
  int lastSong = -1;
  int lastNext = -1;
  StartPump();
  for (int i = 0; i < 5000 && played.size() < 5; ++i) {
    music->Update();
    // Every start moves the song or the position on.
    const SPlaylist& list = music->ms_PlayList;
    // The song number alone would miss a song that follows itself. The missing song is recorded
    // too, since it becomes the current one before it is dropped.
    if (list.currentPlayingSongNum != lastSong || list.nextSongIndex != lastNext) {
      played.push_back(list.currentPlayingSongNum);
      lastSong = list.currentPlayingSongNum;
      lastNext = list.nextSongIndex;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  StopPump();
  EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 0, 2})) << "the missing song is tried once, then never again";
  // Bit n stands for song number n, so song 1 is 1 << 1 = 2.
  EXPECT_TRUE(music->ms_PlayList.excludedSongs & 2u) << "the missing song is excluded";
  char title[64];
  // Exclusion keeps a song from playing but doesn't take it off the list.
  EXPECT_TRUE(music->GetPlayListSongByNum(1, title, sizeof(title)));
  EXPECT_STREQ(title, "B") << "titles by song number";
}

TEST_F(CStreamTest, TheFirstSongAfterAReshuffleIsNeverTheLastOnePlayed) {
  CMusic* music = CMusic::Get();
  Playlist("Shuffled", Songs(3, "song_0"));
  music->SetPlayListRandom(true);
  ASSERT_TRUE(music->LoadPlayListFromTable("Shuffled"));
  SPlaylist& list = music->ms_PlayList;
  // With three songs a plain shuffle would put the last one first in about a third of the rounds,
  // so 2000 rounds would show it.
  for (int round = 0; round < 2000; ++round) {
    // Puts the list at its end, as if the whole order had been played.
    list.nextSongIndex = list.numSongs;
    const int last = list.songOrderList[list.numSongs - 1];
    music->ShufflePlaylist(true);
    ASSERT_NE(list.songOrderList[0], last) << "round " << round;
    ASSERT_EQ(list.nextSongIndex, 0);
  }
}

TEST_F(CStreamTest, MalformedAndOverlongPlaylists) {
  CMusic* music = CMusic::Get();
  char title[64];
  // SetUp cleared the playlist: an empty one still returns true, with a fixed text as the title.
  EXPECT_TRUE(music->GetPlayListSongByNum(0, title, sizeof(title)));
  EXPECT_STREQ(title, "No tracks available");

  std::vector<std::string> odd = Songs(2, "song_0");
  odd.push_back("song_1");
  Playlist("Odd", odd);
  bool loaded = true;
  std::string traced = TestTraces([&] { loaded = music->LoadPlayListFromTable("Odd"); });
  EXPECT_FALSE(loaded);
  EXPECT_NE(traced.find("+++ Odd number of items(5) in Tracklist Odd ++++++\n\n"), std::string::npos);

  // 33 songs against room for 32: the one too many is dropped with a trace and the load still
  // succeeds, unlike the odd list, which is refused.
  Playlist("Long", Songs(33, "song_0"));
  traced = TestTraces([&] { loaded = music->LoadPlayListFromTable("Long"); });
  EXPECT_TRUE(loaded);
  EXPECT_EQ(music->GetPlayListNumSongs(), 32);
  EXPECT_NE(traced.find("Playlist full, can't add song.\n"), std::string::npos);
  EXPECT_FALSE(music->LoadPlayListFromTable("Missing"));
}
