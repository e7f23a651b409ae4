// Movies, music and voice-over, and the list of recent voice-over streams.
#include <cstdio>
#include <cstring>

#include "Game/Code/Globals.h"
#include "Game/Code/Shell/GameOptions.h"
#include "Movie/Movie.h"
#include "System/Core/SysAssert.h"
#include "System/IO/InputSys.h"

namespace {
const u32 kShowVOListOption = 0xD03E8750;
const int kVONameSize = 64;
// The most streams the music system links into one chain.
const int kMaxVOChainLinks = 3;
// The list keeps copies: a caller's name may live in a buffer it reuses.
char s_aVONames[NUM_REMEMBERED_VO_PHRASES][kVONameSize] = {"No init", "No init", "No init", "No init",
                                                           "No init", "No init", "No init", "No init"};
}  // namespace

const char* const gLastVoPhrases[NUM_REMEMBERED_VO_PHRASES] = {s_aVONames[0], s_aVONames[1], s_aVONames[2], s_aVONames[3],
                                                          s_aVONames[4], s_aVONames[5], s_aVONames[6], s_aVONames[7]};

int gPlayMovie(const char* name) {
  CMusic* music = CMusic::Get();
  const bool musicWasPlaying = music->IsPlaying(E_MUSIC);
  music->Stop(E_VOICE2, true);
  music->StopAll(true);
  // One movie at a time: a screen's looping movie gives the player up (its object starts it
  // again afterwards).
  if (CMovie::rsrcs.pBuffer != nullptr) {
    CMovie::stopShellMovie();
  }
  const int result = CMovie::movie(name, true, MOVIE_AUDIO_STEREO);
  for (CPad& pad : CInputSys::Get()->m_aPads) {
    pad.m_iHeldLastMapped = pad.m_iHeldNowMapped;
    pad.m_iHeldLastUnmapped = pad.m_iHeldNowUnmapped;
    pad.m_iJustPressedMapped = pad.m_iJustPressedUnmapped = 0;
    pad.m_iLatchedMapped = pad.m_iLatchedUnmapped = 0;
  }
  if (musicWasPlaying) {
    music->StartPlayList();
  }
  return result;
}

void gStopTheMusic() {
  CMusic::Get()->Stop(E_MUSIC, true);
  CMusic::Get()->StopPlayList();
}

bool gIsMusicPlaying() { return CMusic::Get()->IsPlaying(E_MUSIC); }

bool gPlayMusic(const char* file, bool loop) {
  // The song takes the music channel from the playlist (and from an earlier song).
  gStopTheMusic();
  return CMusic::Get()->Play(E_MUSIC, file, loop, false, false, 0, false);
}

int gPlayVoiceOver(const char* name, E_MUSIC_TYPE channel) {
  if (name == nullptr) {
    return 0;
  }
  gAddToVOList(name);
  return CMusic::Get()->Play(channel, name, false, false, false, 0, false) ? 1 : 0;
}

void gPlayVoiceOverChain(const char** names, int count, E_MUSIC_TYPE channel) {
  if (count <= 0) {
    return;
  }
  if (count > kMaxVOChainLinks) {
    SysWarning("gPlayVoiceOverChain - %d streams, only the first %d play\n", count, kMaxVOChainLinks);
    count = kMaxVOChainLinks;
  }
  for (int i = 0; i < count; ++i) {
    gAddToVOList(names[i]);
  }
  CMusic::Get()->PlayChain(channel, names, count, 0, false);
}

void gStopVoiceOver(bool wait) { CMusic::Get()->Stop(E_VOICE2, wait); }

bool gIsVOPlaying(E_MUSIC_TYPE channel) { return CMusic::Get()->IsPlaying(channel); }

void gAddToVOList(const char* name) {
  std::memmove(s_aVONames[1], s_aVONames[0], sizeof s_aVONames - sizeof s_aVONames[0]);
  std::snprintf(s_aVONames[0], kVONameSize, "%s", name);
}

const char* gGetVOListPhrase(int i) {
  if (gGetGameOption(kShowVOListOption) == 0) {
    return " ";
  }
  return i >= 0 && i < NUM_REMEMBERED_VO_PHRASES ? gLastVoPhrases[i] : "No VO";
}
