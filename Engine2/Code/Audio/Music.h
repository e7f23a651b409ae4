// The four music channels (ambience, music, two voice-over channels): each plays one stream
// or sound-bank sample at a time with a volume that can ramp, and the music channel runs a
// playlist of up to 32 songs from the global table's "Playlists".
#pragma once

#include "Console/Types.h"

enum E_MUSIC_TYPE { E_AMBIENT = 0, E_MUSIC = 1, E_VOICE1 = 2, E_VOICE2 = 3, MAX_MUSIC_TYPES = 4 };

#define MUSIC_MAX_SONGS 32
#define MUSIC_NAME_LENGTH 128

struct SPlaylist {
  u32 excludedSongs;
  int nextSongIndex;
  int currentPlayingSongNum;
  int numSongs;
  bool isRandom;
  bool isPlaying;
  char songNames[MUSIC_MAX_SONGS][MUSIC_NAME_LENGTH];
  char songTitles[MUSIC_MAX_SONGS][MUSIC_NAME_LENGTH];
  char listName[32];
  int userSoundTrack;
  int songOrderList[MUSIC_MAX_SONGS];
};

extern int g_pPlaying[MAX_MUSIC_TYPES];
extern bool g_bPlayingFromSfx[MAX_MUSIC_TYPES];

class CMusic {
 public:
  static CMusic* Get();

  void Init();
  bool Play(E_MUSIC_TYPE type, const char* fileName, bool loop, bool fromSfxBank, bool preLoad, u32 iBankIdHint,
            bool bStereoHint);
  void PlayChain(E_MUSIC_TYPE type, const char** fileNames, int numLinks, u32 iBankIdHint, bool bStereoHint);
  bool IsPreLoaded(E_MUSIC_TYPE type);
  void StartPreLoaded(E_MUSIC_TYPE type);
  void Stop(E_MUSIC_TYPE type, bool bWait);
  void StopAll(bool bWait);
  void Pause(E_MUSIC_TYPE type);
  void Resume(E_MUSIC_TYPE type);
  bool IsPaused(E_MUSIC_TYPE type);
  bool IsPlaying(E_MUSIC_TYPE type);
  void SetVolume(E_MUSIC_TYPE type, float volume, float rampSeconds);
  // The volume a channel is heading for (what the HOME menu restores).
  float GetVolume(E_MUSIC_TYPE type) const { return targetVolume[type]; }
  void Update();
  bool LoadPlayListFromTable(const char* name);
  bool LoadPlayListFromTable(u32 id);
  void InitPlayList();
  void ClearPlayList();
  void StartPlayList();
  void StopPlayList();
  void SkipToNextSong();
  bool IsPlayListStarted() const;
  void SetPlayListRandom(bool random);
  int GetPlayingSongNum() const;
  int GetPlayListNumSongs() const;
  bool GetPlayListSongByNum(int songNum, char* dest, int destSize);
  void ShufflePlaylist(bool avoidRepeat);
  void ResetPlaylistOrder();

  bool ms_bInited = false;
  int volumeGroups[MAX_MUSIC_TYPES] = {};
  float currentVolume[MAX_MUSIC_TYPES] = {};
  u32 m_playListID = 0;
  float targetVolume[MAX_MUSIC_TYPES] = {};
  float defaultVolume[MAX_MUSIC_TYPES] = {};
  float deltaVolume[MAX_MUSIC_TYPES] = {};
  SPlaylist ms_PlayList = {};

 private:
  void UpdatePlaylist();
};
