// The options screens' music functions: the playing track, skipping, pausing and resuming
// the music around the menus, and the references that let the player hear a volume.
#include <cstdio>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Game/Code/Globals.h"
#include "Game/Code/MasterFlow.h"
#include "Script/ScriptFunctions.h"
#include "System/Core/SysID.h"
#include "Table/Table.h"

namespace {

bool InPauseState() { return CMasterFlow::Get()->GetState() == SYSID("MasterState_PauseGame"); }

int ScrDisplayCurrentSoundtrack(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  params->AddString(SYSID("value"), "");
  return 1;
}

// The text goes back to the caller through the "value" item of its own parameters.
int ScrDisplayCurrentMusicTrack(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  char song[241] = "";
  CMusic* music = CMusic::Get();
  const int playing = music->GetPlayingSongNum();
  // A negative number or a failed lookup leaves the name blank, so only the label is shown.
  if (playing < 0 || !music->GetPlayListSongByNum(playing, song, sizeof song)) {
    song[0] = 0;
  }
  // Large enough for the 16 characters of the label, a name of up to 240 and the closing zero: 257
  // in all.
  char text[260];
  std::snprintf(text, sizeof text, "Current Track:  %s", song);
  params->AddString(SYSID("value"), text);
  return 1;
}

int ScrSkipMusicTrack(CNamedClass*, CTable* params) {
  if (params == nullptr) {
    return 0;
  }
  CMusic::Get()->SkipToNextSong();
  return 1;
}

int ResumeMusicIfPaused(CNamedClass*, CTable*) {
  if (CAudio::ms_bIsPaused) {
    CMusic::Get()->Resume(E_MUSIC);
  }
  return 1;
}

int PauseMusicIfInGame(CNamedClass*, CTable*) {
  if (InPauseState()) {
    CMusic::Get()->Pause(E_MUSIC);
  }
  return 1;
}

// Does nothing in the pause state. Elsewhere paused music carries on where it was, and the play
// list is started only when the audio is not paused.
int ResumeMusicIfInMenu(CNamedClass*, CTable*) {
  if (!InPauseState()) {
    if (CAudio::ms_bIsPaused) {
      CMusic::Get()->Resume(E_MUSIC);
    } else {
      CMusic::Get()->StartPlayList();
    }
  }
  return 1;
}

// The reference sound is the one the parameters name, as the shell's sound function plays it.
int StartVolumeReference(CNamedClass* caller, CTable* params) {
  // The music is dealt with before the sound is started. The two checks are independent, so a
  // paused game in progress gets both the pause and the stop.
  if (InPauseState()) {
    CMusic::Get()->Pause(E_MUSIC);
  }
  if (gGetGameInProgress()) {
    CMusic::Get()->StopAll(false);
  }
  return CScriptFunctions::g_pScriptFunctions->CallFunction(SYSID("PlayShellSound"), caller, params, false,
                                                            false);
}

int StartMusicVolumeReference(CNamedClass*, CTable*) {
  CMusic* music = CMusic::Get();
  // During a game a track is started just for the reference. Outside one the menu music itself
  // serves, and is resumed if it was paused.
  if (gGetGameInProgress()) {
    music->StopAll(true);
    music->Play(E_MUSIC, "eventIntro", false, false, false, 0, false);
  } else if (CAudio::ms_bIsPaused) {
    music->Resume(E_MUSIC);
  }
  return 1;
}

int StopMusicVolumeReference(CNamedClass*, CTable*) {
  // Matches StartMusicVolumeReference, which starts its own track only during a game; outside one
  // the menu music is left playing. The game must still count as in progress here, or that track
  // is not stopped.
  if (gGetGameInProgress()) {
    CMusic::Get()->Stop(E_MUSIC, false);
  }
  return 1;
}

// There are no custom soundtracks on this console.
int ScrNoCustomSoundtracks(CNamedClass*, CTable*) { return 0; }

// Both custom soundtrack names lead to the same function, so scripts that call them get 0.
CScriptFuncEntry s_aMusicOptionFunctions[] = {
    {"ScrDisplayCurrentSoundtrack", ScrDisplayCurrentSoundtrack},
    {"ScrDisplayCurrentMusicTrack", ScrDisplayCurrentMusicTrack},
    {"ScrSkipMusicTrack", ScrSkipMusicTrack},
    {"ResumeMusicIfPaused", ResumeMusicIfPaused},
    {"PauseMusicIfInGame", PauseMusicIfInGame},
    {"ResumeMusicIfInMenu", ResumeMusicIfInMenu},
    {"StartVolumeReference", StartVolumeReference},
    {"StartMusicVolumeReference", StartMusicVolumeReference},
    {"StopMusicVolumeReference", StopMusicVolumeReference},
    {"ScrCustomSoundtrackMakeMenu", ScrNoCustomSoundtracks},
    {"ScrCustomSoundtrackChoose", ScrNoCustomSoundtracks},
    {nullptr, nullptr},
};
CScriptFuncTable s_cMusicOptionFunctions(s_aMusicOptionFunctions);

}  // namespace
