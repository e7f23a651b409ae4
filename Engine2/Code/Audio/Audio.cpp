// The portable half of CAudio: pools, emitters, listeners and positional sound.
#include "Audio/Audio.h"

#include <cmath>

#include "Audio/AudioLists.h"
#include "Console/OS/OSInterrupt.h"
#include "System/Core/SysAssert.h"
#include "System/OS/System.h"

// Runs the emitter pool and works out how loudly and at what pitch a sound reaches its listener.
// EmitSfx takes an emitter from the free list and tries to start its sound. UpdateEmitter then
// looks after it on each Update: it drops ended voices, refreshes 3-D ones, and restarts or frees
// the rest. Speaker volumes are computed here and passed to the platform functions, which answer
// with a voice handle. InitOnceOnly must succeed first, since it fills the free lists and sets the
// flag that allows emitting and updating.
SfxEmitter g_SfxEmitterList[AUDIO_NUM_EMITTERS];
CLinkList<SfxEmitter> g_SfxEmitter_FreeList;
CLinkList<SfxEmitter> g_SfxEmitter_UsedList;
SfxListener g_ListenerList[AUDIO_NUM_LISTENERS];
CLinkList<SfxListener> g_Listener_FreeList;
CLinkList<SfxListener> g_Listener_UsedList;
SfxFileTableEntry g_SfxFileInfoTable[AUDIO_NUM_FILE_ENTRIES];
CLinkList<SfxFileTableEntry> g_SfxFile_FreeList;
CLinkList<SfxFileTableEntry> g_SfxFile_UsedList;

EOutputMode CAudio::ms_OutputMode = E_NO_MODE;
bool CAudio::ms_bInited = false;
float CAudio::ms_fSfxMasterVolume = 100.0f;
float CAudio::ms_fSfxMasterVolumeTarget = 100.0f;
float CAudio::ms_fSfxMasterVolumeDelta = 0.0f;
bool CAudio::ms_bIsPaused = false;

namespace {
// 3-D sounds are cut this far beyond their drop-off distance and restarted only this near it.
const float kCutBeyond = 300.0f;
const float kRestartWithin = 150.0f;
// In world units a second, as CalculateDopplerPitch multiplies it by the frame time.
const float kSpeedOfSound = 12320.0f;
// Also units a second: a faster approach is taken as a jump in position, not as movement.
const float kJumpSpeed = 1800.0f;

// Tests for exact zero, and looks at the last three speakers only in 5.1 mode.
bool IsSilent(const sVolume& volume, EOutputMode mode) {
  bool silent = volume.m_speakers[0] == 0.0f && volume.m_speakers[1] == 0.0f;
  if (mode == E_DOLBY5_1) {
    silent = silent && volume.m_speakers[2] == 0.0f && volume.m_speakers[3] == 0.0f && volume.m_speakers[4] == 0.0f;
  }
  return silent;
}

void ScaleSpeakers(sVolume& volume, u32 speakers, float factor) {
  for (u32 i = 0; i < speakers; ++i) {
    volume.m_speakers[i] *= factor;
  }
}

// Without an assigned listener the nearest one is looked up again on each call, so an emitter can
// change listeners as they move. Null when no listener is in use.
SfxListener* ListenerOf(SfxEmitter* emitter) {
  return emitter->m_pAssignedListener != nullptr ? emitter->m_pAssignedListener
                                                 : FindNearestListener(emitter->m_position);
}

float DistanceTo(const SfxListener* listener, const SfxEmitter* emitter) {
  return gLength(listener->m_position - emitter->m_position);
}

void Stop(CAudio* audio, SfxEmitter* emitter) {
  audio->StopSfx(emitter->m_handle);
  // A zero handle tells UpdateEmitter that no voice is playing, which makes the emitter eligible
  // for a restart.
  emitter->m_handle = 0;
}

// The 3-D volume set for a play: silent without a listener.
sVolume PositionalVolume(CAudio* audio, SfxEmitter* emitter, SfxListener* listener) {
  sVolume volume;
  volume.SetAllVolume(0.0f);
  if (listener != nullptr) {
    audio->CalculatePositionalVolume(&volume, emitter->m_position, emitter->m_dropoffDist, listener->m_position,
                                     listener->m_at, listener->m_right, emitter->m_dropoffFunction);
  }
  // Emitter volume is a percentage: 50 halves each speaker.
  ScaleSpeakers(volume, audio->GetNumSpeakers(), 0.01f * emitter->m_currentVolume);
  return volume;
}

// Starts a voice and records it in the emitter; a handle of 0 means the start failed. The file
// entry is taken from the voice because UpdateEmitter needs it later to tell whether the sound
// loops.
void Play(CAudio* audio, SfxEmitter* emitter, sVolume* volume) {
  emitter->m_handle = audio->PlaySfx(emitter->m_sfxId, volume, emitter->m_currentPitch, false);
  if (emitter->m_handle != 0) {
    emitter->m_pSfxInfo = VoiceFromHandle(emitter->m_handle)->m_sfxFile;
  }
  // An auto-free emitter counts failed starts too, so a sound that cannot start still uses up its
  // plays and gives back its slot. Other emitters count real starts only and keep trying.
  if (emitter->m_bAutoFree || emitter->m_handle != 0) {
    ++emitter->m_numTimesPlayed;
  }
}

void Clear(SfxEmitter* emitter) {
  emitter->m_isValid = emitter->m_bAutoFree = emitter->m_bIs3D = false;
  emitter->m_currentPitch = emitter->m_currentVolume = emitter->m_dropoffDist = 0.0f;
  emitter->m_emitterId = 0;
  emitter->m_handle = 0;
  emitter->m_numToPlay = emitter->m_numTimesPlayed = 0;
  emitter->m_pAssignedListener = nullptr;
  emitter->m_pSfxInfo = nullptr;
  emitter->m_sfxId = 0;
}
}  // namespace

sVolume::sVolume(float volume) : panValue(0.5f) { SetAllVolume(volume); }

void sVolume::SetAllVolume(float volume) {
  // Only the speakers of the current mode are written; with no mode set the count is 0 and the set
  // stays unchanged.
  const u32 speakers = CAudio::Get()->GetNumSpeakers();
  for (u32 i = 0; i < speakers; ++i) {
    m_speakers[i] = volume;
  }
}

float AudioFrameTime() { return CSystem::s_pCSystem != nullptr ? CSystem::s_pCSystem->m_DeltaTime : 0.0f; }

CAudio* CAudio::Get() {
  static CAudio s_cAudio;
  return &s_cAudio;
}

// Puts each pool entry on its free list. If the platform half fails, ms_bInited stays false and
// EmitSfx and Update do nothing.
int CAudio::InitOnceOnly() {
  if (PlatformInitOnceOnly() < 0) {
    return -1;
  }
  AudioListClear(g_SfxFile_FreeList);
  AudioListClear(g_SfxEmitter_FreeList);
  AudioListClear(g_Listener_FreeList);
  for (SfxFileTableEntry& entry : g_SfxFileInfoTable) {
    AudioListPushBack(g_SfxFile_FreeList, &entry);
  }
  for (SfxEmitter& emitter : g_SfxEmitterList) {
    AudioListPushBack(g_SfxEmitter_FreeList, &emitter);
  }
  for (SfxListener& listener : g_ListenerList) {
    AudioListPushBack(g_Listener_FreeList, &listener);
  }
  ms_bInited = true;
  return 0;
}

int CAudio::Init() {
  if (!ms_bInited) {
    return -1;
  }
  PlatformInit();
  return 0;
}

void CAudio::Update() {
  if (ms_bInited) {
    UpdateAllEmitters();
    PlatformUpdate();
  }
}

EOutputMode CAudio::GetOutputMode() const { return ms_bInited ? ms_OutputMode : E_NO_MODE; }

u32 CAudio::GetNumSpeakers() const {
  switch (GetOutputMode()) {
    case E_MONO:
    case E_STEREO:
    case E_DOLBYII:
      // Mono and Dolby II are also mixed as a left and right pair.
      return 2;
    case E_DOLBY5_1:
      return 5;
    default:
      return 0;
  }
}

// Returns null only when sound is not initialised or the pool is empty. A returned emitter may
// still be silent, because a failed or inaudible start is left to UpdateEmitter.
SfxEmitter* CAudio::EmitSfx(u32 emitterId, int sfxId, float volume, float pitch, u8 numToPlay, bool autoFree,
                            bool is3D, float dropoffDist, CVec3f* initialPosition, SfxListener* assignedListener,
                            u32 assignedListenerId, EDropoffFunc dropoffFunction) {
  if (!ms_bInited) {
    return nullptr;
  }
  SfxEmitter* emitter = AudioListTake(g_SfxEmitter_FreeList, g_SfxEmitter_UsedList);
  if (emitter == nullptr) {
    SysWarning("Ran out of SFX room!!\n");
    return nullptr;
  }
  emitter->m_isValid = true;
  emitter->m_numToPlay = numToPlay;
  emitter->m_numTimesPlayed = 0;
  emitter->m_bAutoFree = autoFree;
  emitter->m_handle = 0;
  emitter->m_emitterId = emitterId;
  emitter->m_sfxId = sfxId;
  emitter->m_currentVolume = volume;
  emitter->m_currentPitch = pitch;
  emitter->m_pSfxInfo = nullptr;
  emitter->m_bIs3D = is3D;
  if (is3D) {
    emitter->m_dropoffDist = dropoffDist;
    emitter->m_dropoffFunction = dropoffFunction;
    if (initialPosition != nullptr) {
      // Both positions start equal, so the first Doppler step sees no movement of the emitter.
      emitter->m_position = emitter->m_oldPosition = *initialPosition;
    }
    // A listener pointer wins over an id. An id that matches no listener in use leaves null, which
    // means the nearest one.
    if (assignedListener != nullptr) {
      emitter->m_pAssignedListener = assignedListener;
    } else if (assignedListenerId != 0) {
      emitter->m_pAssignedListener = nullptr;
      for (SfxListener* l = g_Listener_UsedList.m_Begin; l != nullptr; l = l->m_pNext) {
        if (l->m_listenerId == assignedListenerId) {
          emitter->m_pAssignedListener = l;
          break;
        }
      }
    }
    sVolume set = PositionalVolume(this, emitter, ListenerOf(emitter));
    // An inaudible 3-D sound takes no voice and does not count as played.
    if (!IsSilent(set, ms_OutputMode)) {
      Play(this, emitter, &set);
    }
  } else {
    sVolume set(emitter->m_currentVolume);
    Play(this, emitter, &set);
  }
  return emitter;
}

void CAudio::UpdateAllEmitters() {
  SfxEmitter* next = nullptr;
  for (SfxEmitter* emitter = g_SfxEmitter_UsedList.m_Begin; emitter != nullptr; emitter = next) {
    // Saved first because UpdateEmitter may move this emitter to the free list, which changes its
    // link.
    next = emitter->m_pNext;
    UpdateEmitter(emitter);
  }
}

// Advances one emitter. With a live voice it only refreshes or stops it; without one it checks the
// play count, then tries to start the sound again. While paused, 3-D emitters are frozen but 2-D
// ones go on.
void CAudio::UpdateEmitter(SfxEmitter* emitter) {
  if (!ms_bInited || (emitter->m_bIs3D && ms_bIsPaused)) {
    return;
  }
  // An ended voice is dropped here, and the same call goes on to the restart checks.
  if (emitter->m_handle != 0 && !IsPlaying(emitter->m_handle)) {
    Stop(this, emitter);
  }
  if (emitter->m_handle != 0) {
    if (!emitter->m_bIs3D) {
      return;
    }
    SfxListener* listener = ListenerOf(emitter);
    if (listener == nullptr) {
      Stop(this, emitter);
      return;
    }
    const float d = DistanceTo(listener, emitter);
    // With a drop-off of 1000, the voice runs on at zero volume from 1000 and is stopped at 1300,
    // so a short step out of range does not restart the sound.
    if (d >= emitter->m_dropoffDist + kCutBeyond) {
      Stop(this, emitter);
      return;
    }
    // Worked on as a copy, so that the Doppler shift does not build up from frame to frame.
    float pitch = emitter->m_currentPitch;
    sVolume set;
    set.SetAllVolume(0.0f);
    if (d < emitter->m_dropoffDist) {
      CalculateDopplerPitch(&pitch, emitter->m_position, emitter->m_oldPosition, AudioFrameTime(),
                            listener->m_position, listener->m_oldPosition);
      CalculatePositionalVolume(&set, emitter->m_position, emitter->m_dropoffDist, listener->m_position,
                                listener->m_at, listener->m_right, emitter->m_dropoffFunction);
      ScaleSpeakers(set, GetNumSpeakers(), 0.01f * emitter->m_currentVolume);
    }
    if (SetSfxPitchAndVolume(emitter->m_handle, &set, pitch) < 0) {
      Stop(this, emitter);
    }
    return;
  }
  const bool loops = emitter->m_pSfxInfo != nullptr && GetPlatformLoopValue(emitter->m_pSfxInfo) == SFX_LOOP;
  // A looping sound never uses up its plays, and a limit of 0 means no limit. Once a limit of 3 is
  // reached, an auto-free emitter returns to the pool; another stays on the used list, idle.
  if (!loops && emitter->m_numToPlay != 0 && emitter->m_numTimesPlayed >= emitter->m_numToPlay) {
    if (emitter->m_bAutoFree) {
      Clear(emitter);
      AudioListMove(g_SfxEmitter_UsedList, g_SfxEmitter_FreeList, emitter);
    }
    return;
  }
  if (emitter->m_bIs3D) {
    SfxListener* listener = ListenerOf(emitter);
    // A cheap early exit. Between the drop-off distance and this limit, the silence test below
    // still holds the sound back.
    if (listener != nullptr && DistanceTo(listener, emitter) >= emitter->m_dropoffDist + kRestartWithin) {
      return;
    }
    sVolume set = PositionalVolume(this, emitter, listener);
    if (IsSilent(set, ms_OutputMode)) {
      return;
    }
    Play(this, emitter, &set);
  } else {
    sVolume set(emitter->m_currentVolume);
    Play(this, emitter, &set);
  }
}

void CAudio::KillAllSfx() {
  if (!ms_bInited) {
    return;
  }
  // Keeps an interrupt from changing the voices during the walk. Emitters are not touched, so
  // UpdateEmitter may restart those with plays left.
  const BOOL level = OSDisableInterrupts();
  for (SVoiceID* slot = CVoiceMan::GetFirstPlayingSfx(); slot != nullptr; slot = CVoiceMan::GetNextPlayingSfx(slot)) {
    StopSfx(VoiceHandle(slot));
  }
  OSRestoreInterrupts(level);
}

// Turns distance into a level of 0 to 100, then spreads it over the speakers by direction. At or
// beyond the drop-off distance the set stays at zero.
void CAudio::CalculatePositionalVolume(sVolume* volume, const CVec3f& emitterPos, float dropoffDist,
                                       const CVec3f& listenerPos, const CVec3f& listenerAt,
                                       const CVec3f& listenerRight, EDropoffFunc function) {
  if (!ms_bInited) {
    return;
  }
  SysAssert(volume != nullptr, "CalculatePositionalVolume without a volume set\n");
  volume->SetAllVolume(0.0f);
  const float d = gLength(listenerPos - emitterPos);
  // Also catches a drop-off distance of zero, so the division below cannot divide by it.
  if (d >= dropoffDist) {
    return;
  }
  const float r = d / dropoffDist;
  float v = 0.0f;
  // Halfway out, r is 0.5 and the curves give 56.25, 50, 25 and about 70.7, in the order of the
  // cases. An unknown function leaves 0, silence.
  switch (function) {
    case DROPOFF_FUNC_STANDARD:
      v = 100.0f * (3.0f * (1.0f - r) + (1.0f - r * r)) / 4.0f;
      break;
    case DROPOFF_FUNC_LINEAR:
      v = 100.0f * (1.0f - r);
      break;
    case DROPOFF_FUNC_EXPONENTIAL:
      v = 100.0f * (1.0f - r) * (1.0f - r);
      break;
    case DROPOFF_FUNC_INV_EXPONENTIAL:
      v = 100.0f * std::sqrt(1.0f - r);
      break;
    default:
      break;
  }
  if (std::fabs(v) > 0.0f) {
    CVec3f u = emitterPos - listenerPos;
    const float length = gLength(u);
    // With emitter and listener at the same point there is no direction to normalise; the
    // near-zero vector then gives a pan close to the centre.
    if (length > 0.000001f) {
      u = u / length;
    }
    SetVolumesFromPan(volume, v, gDot(u, listenerRight), gDot(u, listenerAt));
  }
}

// Shifts the pitch by the change in distance over one frame. Approaching makes the change negative
// and so raises the pitch.
void CAudio::CalculateDopplerPitch(float* pitch, const CVec3f& emitterPos, const CVec3f& emitterOldPos,
                                   float frameTime, const CVec3f& listenerPos, const CVec3f& listenerOldPos) {
  if (!ms_bInited) {
    return;
  }
  const float change = gLength(listenerPos - emitterPos) - gLength(listenerOldPos - emitterOldPos);
  // Guards only the approach. In a frame of 0.02 seconds the limit is 36 units, and a larger jump
  // leaves the pitch as it was.
  if (change < -(kJumpSpeed * AudioFrameTime())) {
    return;
  }
  // The distance sound travels in the frame. At 0.02 seconds that is 246.4 units, so coming 2.464
  // units closer raises the pitch by 1 percent.
  const float s = kSpeedOfSound * frameTime;
  SysAssert(s != 0.0f, "CalculateDopplerPitch with no frame time\n");
  *pitch = *pitch - *pitch * change / s;
}

SfxListener* FindNearestListener(CVec3f& point) {
  SfxListener* nearest = nullptr;
  float best = 0.0f;
  for (SfxListener* l = g_Listener_UsedList.m_Begin; l != nullptr; l = l->m_pNext) {
    const float d = gLength(l->m_position - point);
    // The first listener is accepted at whatever distance, since best has no meaning yet. On a tie
    // the earlier one in the list stays.
    if (nearest == nullptr || d < best) {
      nearest = l;
      best = d;
    }
  }
  return nearest;
}
