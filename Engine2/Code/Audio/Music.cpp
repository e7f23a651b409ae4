/*
 * Runs the music channels on top of two players: streams from CStream and sound-bank samples from
 * CAudio. Each channel keeps one handle in g_pPlaying, and g_bPlayingFromSfx tells which player
 * owns it, so nearly every operation branches on that pair. Init must run after CAudio is up;
 * until then Play, Stop, SetVolume and Update do nothing. Update is the regular step: it closes
 * channels that have ended, advances volume ramps and then lets the playlist start its next song
 * on E_MUSIC.
 */
#include "Audio/Music.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "Audio/Audio.h"
#include "Audio/AudioWait.h"
#include "Audio/Stream.h"
#include "Console/OS/OSInterrupt.h"
#include "Console/OS/OSThread.h"
#include "Math/MathHelpers.h"
#include "Math/Random.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/Platform/HomeButtonManager.h"
#include "Table/Table.h"

// Zero means the channel is idle. A nonzero value is a CStream or a CAudio handle, and only
// g_bPlayingFromSfx tells them apart, so the two are set and cleared together.
int g_pPlaying[MAX_MUSIC_TYPES];
bool g_bPlayingFromSfx[MAX_MUSIC_TYPES];

namespace {
bool Busy(E_MUSIC_TYPE type) { return g_pPlaying[type] != 0; }

void Idle(E_MUSIC_TYPE type) {
  g_pPlaying[type] = 0;
  g_bPlayingFromSfx[type] = false;
}

// One bit per song index: a mask of 5 excludes songs 0 and 2. The 32 bits match MUSIC_MAX_SONGS.
bool Excluded(const SPlaylist& list, int song) { return (list.excludedSongs >> song) & 1u; }
}  // namespace

CMusic* CMusic::Get() {
  static CMusic s_cMusic;
  return &s_cMusic;
}

void CMusic::Init() {
  if (!CAudio::ms_bInited) {
    return;
  }
  // Both voice channels share group 2; ambience and music have their own.
  const int groups[MAX_MUSIC_TYPES] = {0, 1, 2, 2};
  for (int i = 0; i < MAX_MUSIC_TYPES; ++i) {
    volumeGroups[i] = groups[i];
    Idle(static_cast<E_MUSIC_TYPE>(i));
    currentVolume[i] = targetVolume[i] = deltaVolume[i] = 0.0f;
  }
  InitPlayList();
  ms_bInited = true;
}

bool CMusic::Play(E_MUSIC_TYPE type, const char* fileName, bool loop, bool fromSfxBank, bool preLoad,
                  u32 iBankIdHint, bool bStereoHint) {
  // A busy channel is refused, not replaced: the caller has to stop it and have its handle cleared
  // first.
  if (!ms_bInited || Busy(type)) {
    return false;
  }
  if (fromSfxBank) {
    // The 4 is for the ".vag" suffix and the strict comparison leaves room for the terminator, so
    // a name may have up to 123 characters.
    SysAssert(std::strlen(fileName) + 4 < MUSIC_NAME_LENGTH, "Filename %s too long\n", fileName);
    char name[MUSIC_NAME_LENGTH];
    std::snprintf(name, sizeof(name), "%s.vag", fileName);
    sVolume volume(currentVolume[type]);
    g_pPlaying[type] = CAudio::Get()->PlaySfx(static_cast<int>(CStringToID(name)), &volume, 100.0f, false);
    // A zero handle leaves the channel idle, though the call still returns true, so IsPlaying is
    // the way to learn whether a sound began.
    g_bPlayingFromSfx[type] = g_pPlaying[type] != 0;
    return true;
  }
  const int handle = CStream::CreateStream(fileName, 0, E_AUDIO_STREAM, iBankIdHint, bStereoHint);
  if (handle == 0) {
    return false;
  }
  g_bPlayingFromSfx[type] = false;
  const int started = CStream::StartStream(handle, loop, currentVolume[type], volumeGroups[type], preLoad);
  if (started == 0) {
    // The header read could not be queued: the record is back in the pool already.
    SysWarning("Stream %s could not start\n", fileName);
    return false;
  }
  // The handle is stored only after a successful start, so a failure above leaves the channel idle
  // and free for another Play.
  g_pPlaying[type] = handle;
  return true;
}

void CMusic::PlayChain(E_MUSIC_TYPE type, const char** fileNames, int numLinks, u32 iBankIdHint, bool bStereoHint) {
  // One file to create the stream plus at most STREAM_MAX_LINKS (2) chained ones gives the limit
  // of 3.
  SysAssert(numLinks >= 1, "Chained stream without a file\n");
  SysAssert(numLinks <= 3, "Too many links in chained stream\n");
  if (!ms_bInited || Busy(type)) {
    return;
  }
  const int handle = CStream::CreateStream(fileNames[0], 0, E_AUDIO_STREAM, iBankIdHint, bStereoHint);
  if (handle == 0) {
    SysMessage("Error: Could not create stream for %s\n", fileNames[0]);
    return;
  }
  // The links are attached before the stream starts, and the chain is started without looping.
  for (int i = 1; i < numLinks; ++i) {
    CStream::LinkStream(handle, fileNames[i], 0);
  }
  g_bPlayingFromSfx[type] = false;
  if (CStream::StartStream(handle, false, currentVolume[type], volumeGroups[type], false) != 0) {
    g_pPlaying[type] = handle;
  }
}

bool CMusic::IsPreLoaded(E_MUSIC_TYPE type) {
  // A sound-bank sample has no preload phase here, so it counts as ready at once.
  if (g_bPlayingFromSfx[type]) {
    return true;
  }
  return Busy(type) && CStream::IsPreLoaded(g_pPlaying[type]);
}

void CMusic::StartPreLoaded(E_MUSIC_TYPE type) {
  if (Busy(type) && !g_bPlayingFromSfx[type]) {
    CStream::StartPreLoadedStream(g_pPlaying[type]);
  }
}

// A sample is stopped and its channel cleared at once. A stream is only asked to stop: without
// bWait the channel stays busy, and Play refuses it, until Update finds the stream ended and
// closes it. With bWait the call sleeps until then and closes it itself, so it must come from the
// game thread.
void CMusic::Stop(E_MUSIC_TYPE type, bool bWait) {
  if (!ms_bInited || !Busy(type)) {
    return;
  }
  if (g_bPlayingFromSfx[type]) {
    CAudio::Get()->StopSfx(g_pPlaying[type]);
    Idle(type);
    return;
  }
  CStream::StopStream(g_pPlaying[type]);
  if (bWait) {
    AudioWaitUntil([&] { return !IsPlaying(type); });
    CStream::CloseStream(g_pPlaying[type]);
    Idle(type);
  }
}

void CMusic::StopAll(bool bWait) {
  // The playlist goes first so that it cannot start another song later. This waits for the music
  // channel even when bWait is false.
  StopPlayList();
  for (int i = 0; i < MAX_MUSIC_TYPES; ++i) {
    Stop(static_cast<E_MUSIC_TYPE>(i), bWait);
  }
}

void CMusic::Pause(E_MUSIC_TYPE type) {
  if (Busy(type) && !g_bPlayingFromSfx[type]) {
    CStream::Pause(g_pPlaying[type]);
  }
}

void CMusic::Resume(E_MUSIC_TYPE type) {
  if (Busy(type) && !g_bPlayingFromSfx[type]) {
    CStream::Resume(g_pPlaying[type]);
  }
}

bool CMusic::IsPaused(E_MUSIC_TYPE type) {
  return Busy(type) && !g_bPlayingFromSfx[type] && CStream::IsPaused(g_pPlaying[type]);
}

bool CMusic::IsPlaying(E_MUSIC_TYPE type) {
  if (!Busy(type)) {
    return false;
  }
  return g_bPlayingFromSfx[type] ? CAudio::Get()->IsPlaying(g_pPlaying[type])
                                 : CStream::IsStreamPlaying(g_pPlaying[type]);
}

void CMusic::SetVolume(E_MUSIC_TYPE type, float volume, float rampSeconds) {
  if (!ms_bInited) {
    return;
  }
  volume = volume < 0.0f ? 0.0f : (volume > 100.0f ? 100.0f : volume);
  CHomeButtonManager* home = CHomeButtonManager::Get();
  // While the HOME menu is up, the volume is handed to it as the one to resume with, and the
  // channel's own values stay untouched.
  if (home->m_bIsCurrentlyDisplayed) {
    home->SetMusicResumeVolume(type, volume);
    return;
  }
  targetVolume[type] = volume;
  if (rampSeconds <= 0.0f) {
    // An idle channel keeps this value too, and the next Play starts with it.
    currentVolume[type] = volume;
    if (Busy(type)) {
      if (g_bPlayingFromSfx[type]) {
        sVolume set(volume);
        CAudio::Get()->SetSfxPitchAndVolume(g_pPlaying[type], &set, 100.0f);
      } else {
        CStream::SetVolume(g_pPlaying[type], volume);
      }
    }
  } else {
    // The rate is in volume units per second and has no sign: going from 80 to 20 over 3 seconds
    // gives 20.
    deltaVolume[type] = std::fabs(targetVolume[type] - currentVolume[type]) / rampSeconds;
  }
}

void CMusic::Update() {
  if (!ms_bInited) {
    return;
  }
  for (int i = 0; i < MAX_MUSIC_TYPES; ++i) {
    const E_MUSIC_TYPE type = static_cast<E_MUSIC_TYPE>(i);
    // A handle that no longer plays has either run out or was stopped without waiting. Its player
    // must get it back before the channel is marked idle, or the handle would be lost.
    if (Busy(type) && !IsPlaying(type)) {
      if (g_bPlayingFromSfx[type]) {
        CAudio::Get()->StopSfx(g_pPlaying[type]);
      } else {
        CStream::CloseStream(g_pPlaying[type]);
      }
      Idle(type);
      continue;
    }
    if (currentVolume[i] != targetVolume[i]) {
      MoveToward(currentVolume[i], targetVolume[i], deltaVolume[i] * AudioFrameTime());
      // Ramp steps are passed on to streams only; for a sample just the stored volume moves.
      if (Busy(type) && !g_bPlayingFromSfx[type]) {
        CStream::SetVolume(g_pPlaying[type], currentVolume[i]);
      }
    }
  }
  // Running after the loop lets a song that ended in this update be followed by the next one in
  // the same call.
  UpdatePlaylist();
}

void CMusic::UpdatePlaylist() {
  SPlaylist& list = ms_PlayList;
  // With all 32 bits set no song could be chosen, so the search is not even begun.
  const bool allExcluded = list.userSoundTrack == -1 && list.excludedSongs == 0xFFFFFFFFu;
  if (!list.isPlaying || IsPlaying(E_MUSIC) || allExcluded || list.numSongs == 0) {
    return;
  }
  SysAssert(list.userSoundTrack == -1, "no user soundtracks on this platform\n");
  int song = -1;
  // Excluded songs are passed over for good in this round; song stays -1 when none is left before
  // the end of the order.
  while (list.nextSongIndex < list.numSongs) {
    const int candidate = list.songOrderList[list.nextSongIndex];
    if (!Excluded(list, candidate)) {
      song = candidate;
      break;
    }
    ++list.nextSongIndex;
  }
  if (song >= 0) {
    Play(E_MUSIC, list.songNames[song], false, false, false, 0, false);
    // A song that did not start is excluded, so a missing file is not tried again on every round.
    if (!IsPlaying(E_MUSIC)) {
      list.excludedSongs |= 1u << song;
    }
    list.currentPlayingSongNum = song;
    ++list.nextSongIndex;
  }
  // The round is over: a random list gets a new order and an ordered one begins again at its first
  // entry.
  if (list.nextSongIndex >= list.numSongs) {
    if (list.isRandom) {
      ShufflePlaylist(true);
    } else {
      list.nextSongIndex = 0;
    }
  }
}

void CMusic::ShufflePlaylist(bool avoidRepeat) {
  SPlaylist& list = ms_PlayList;
  const int n = list.numSongs;
  if (n == 0) {
    return;
  }
  int last = -1;
  if (avoidRepeat) {
    // The entry before nextSongIndex was the last one taken; at index 0 that is the end of the
    // order. It has to be read before the order is rebuilt below.
    last = list.songOrderList[list.nextSongIndex == 0 ? n - 1 : list.nextSongIndex - 1];
  }
  for (int i = 0; i < n; ++i) {
    list.songOrderList[i] = i;
  }
  if (n > 1) {
    for (int i = 0; i < n; ++i) {
      // Given GetRandom(k) in 0 to k - 1, j falls between i and n - 1, so settled entries are not
      // moved again. For n = 4 and i = 1, results 0 to 2 give j = 3 to 1.
      const int j = (n - 1) - EngAsyncRandom.GetRandom(n - i);
      const int swap = list.songOrderList[i];
      list.songOrderList[i] = list.songOrderList[j];
      list.songOrderList[j] = swap;
    }
  }
  // Swapping the first entry with a later one keeps the new round from opening with the song just
  // heard. Without the n > 1 test a single song would loop here forever.
  while (avoidRepeat && n > 1 && list.songOrderList[0] == last) {
    const int j = 1 + EngAsyncRandom.GetRandom(n - 1);
    const int swap = list.songOrderList[0];
    list.songOrderList[0] = list.songOrderList[j];
    list.songOrderList[j] = swap;
  }
  list.nextSongIndex = 0;
}

void CMusic::ResetPlaylistOrder() {
  SPlaylist& list = ms_PlayList;
  if (list.userSoundTrack == -1) {
    for (int i = 0; i < list.numSongs; ++i) {
      list.songOrderList[i] = i;
    }
  }
  // Play goes on after the current song: with 5 songs, song 3 leads to 4 and song 4 wraps to 0. If
  // nothing is playing, it begins at 0.
  list.nextSongIndex = (list.isPlaying && list.currentPlayingSongNum >= 0 && list.numSongs > 0)
                           ? (list.currentPlayingSongNum + 1) % list.numSongs
                           : 0;
}

bool CMusic::LoadPlayListFromTable(const char* name) {
  const bool loaded = LoadPlayListFromTable(CStringToID(name));
  if (!loaded) {
    SysWarning("+++ Could NOT load Playlist %s ++++++\n\n", name);
  }
  return loaded;
}

// Songs are appended to those already in the list, so call ClearPlayList first to replace them.
// The id is recorded even if loading fails.
bool CMusic::LoadPlayListFromTable(u32 id) {
  m_playListID = id;
  SPlaylist& list = ms_PlayList;
  CTable* playlists = nullptr;
  CTable* table = nullptr;
  if (CTable::s_pGlobalTable == nullptr ||
      !CTable::s_pGlobalTable->TryToGetTable(SYSID("Playlists"), playlists) ||
      !playlists->TryToGetTable(id, table)) {
    return false;
  }
  const char* musicPath = "Audio/streams/music/msv/";
  if (!CTable::s_pGlobalTable->TryToGetString(SYSID("MusicPathString"), musicPath)) {
    SysWarning("+++ Can't find MusicPathString in LoadPlayListFromTable - using %s ++\n\n", musicPath);
  }
  const char* listName = nullptr;
  if (!table->TryToGetString(SYSID("PlaylistName"), listName)) {
    return false;
  }
  std::snprintf(list.listName, sizeof(list.listName), "%s", listName);
  CTable* tracks = nullptr;
  if (!table->TryToGetTable(SYSID("Tracklist"), tracks) || tracks->m_pItemListHead == nullptr ||
      !tracks->IsArray()) {
    return false;
  }
  int count = 0;
  while (tracks->GetItemByIndex(count) != nullptr) {
    ++count;
  }
  // Items come in pairs of file name and title, so 10 items make 5 songs and an odd count rejects
  // the whole list.
  if (count % 2 != 0) {
    SysWarning("+++ Odd number of items(%d) in Tracklist %s ++++++\n\n", count, list.listName);
    return false;
  }
  for (int i = 0; i < count; i += 2) {
    const char* file = nullptr;
    const char* title = nullptr;
    // A pair in which either item is not a string is skipped without ending the load.
    if (!tracks->TryToGetStringByIndex(i, file) || !tracks->TryToGetStringByIndex(i + 1, title)) {
      continue;
    }
    if (list.numSongs >= MUSIC_MAX_SONGS) {
      SysMessage("Playlist full, can't add song.\n");
      continue;
    }
    SysAssert(std::strlen(file) < MUSIC_NAME_LENGTH, "Song file name too long\n");
    SysAssert(std::strlen(title) < MUSIC_NAME_LENGTH, "Song title too long\n");
    std::snprintf(list.songNames[list.numSongs], MUSIC_NAME_LENGTH, "%s", file);
    std::snprintf(list.songTitles[list.numSongs], MUSIC_NAME_LENGTH, "%s", title);
    ++list.numSongs;
    // The order is rebuilt after each song so that it holds every index below numSongs; both calls
    // also set nextSongIndex.
    if (list.isRandom) {
      ShufflePlaylist(false);
    } else {
      ResetPlaylistOrder();
    }
  }
  return true;
}

void CMusic::InitPlayList() {
  SPlaylist& list = ms_PlayList;
  list.nextSongIndex = 0;
  // -1 stands for no current song.
  list.currentPlayingSongNum = -1;
  list.excludedSongs = 0;
  list.isPlaying = false;
  list.isRandom = true;
  list.numSongs = 0;
  list.userSoundTrack = -1;
}

void CMusic::ClearPlayList() {
  // The music is stopped before the entries are dropped. The random setting survives, unlike in
  // InitPlayList.
  StopPlayList();
  SPlaylist& list = ms_PlayList;
  list.nextSongIndex = 0;
  list.currentPlayingSongNum = -1;
  list.isPlaying = false;
  list.numSongs = 0;
  list.userSoundTrack = -1;
}

// Only the flag is set; the next Update picks and starts the song.
void CMusic::StartPlayList() { ms_PlayList.isPlaying = true; }

// nextSongIndex is kept, so a later StartPlayList carries on with the following song.
void CMusic::StopPlayList() {
  ms_PlayList.isPlaying = false;
  ms_PlayList.currentPlayingSongNum = -1;
  Stop(E_MUSIC, true);
}

// isPlaying stays as it was, so a running playlist moves on at the next Update, while otherwise
// the music just stops.
void CMusic::SkipToNextSong() { Stop(E_MUSIC, true); }

bool CMusic::IsPlayListStarted() const { return ms_PlayList.isPlaying; }

void CMusic::SetPlayListRandom(bool random) {
  ms_PlayList.isRandom = random;
  if (random) {
    ShufflePlaylist(true);
  } else {
    ResetPlaylistOrder();
  }
}

int CMusic::GetPlayingSongNum() const { return ms_bInited ? ms_PlayList.currentPlayingSongNum : -1; }

int CMusic::GetPlayListNumSongs() const { return ms_PlayList.numSongs; }

bool CMusic::GetPlayListSongByNum(int songNum, char* dest, int destSize) {
  if (!ms_bInited) {
    return false;
  }
  if (ms_PlayList.numSongs == 0) {
    // The text below takes 20 bytes with its terminator, within the 22 or more demanded here.
    SysAssert(destSize > 21, "Song title buffer too small\n");
    std::snprintf(dest, static_cast<size_t>(destSize), "No tracks available");
    return true;
  }
  // This covers the -1 that GetPlayingSongNum returns when no song is current.
  if (songNum < 0) {
    return false;
  }
  SysAssert(ms_PlayList.userSoundTrack == -1, "no user soundtracks on this platform\n");
  SysAssert(songNum < MUSIC_MAX_SONGS, "Song number out of range\n");
  SysAssert(std::strlen(ms_PlayList.songTitles[songNum]) < static_cast<size_t>(destSize), "Song title too long\n");
  std::snprintf(dest, static_cast<size_t>(destSize), "%s", ms_PlayList.songTitles[songNum]);
  return true;
}
