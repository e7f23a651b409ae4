// The sound-effect service: emitters (2-D, or 3-D heard by listeners with drop-off and
// Doppler), the master volume, pause, and the platform half (Audio/wii/AudioPlatform.cpp):
// the audio hardware, the audio-frame callback, up to four sound banks and the voices.
#pragma once

#include "Audio/VoiceMan.h"
#include "Console/Types.h"
#include "Container/LinkList.h"
#include "Math/Vec3f.h"

// Declares the data that the sound code shares. Emitters, listeners and file entries live in fixed
// arrays, and each pool has a free and a used list threaded through links in the entries
// themselves. An emitter knows its voice only by an integer handle, and points to its file entry
// and listener without owning them. CAudio keeps its state in static members, and Get returns the
// one shared instance.
class CPakFile;

// E_NO_MODE is also what GetOutputMode reports before initialisation, and it gives a speaker count
// of 0.
enum EOutputMode { E_NO_MODE = -1, E_MONO = 0, E_STEREO = 1, E_DOLBYII = 2, E_DOLBY5_1 = 3 };

// How volume falls with distance. Each curve is full at the listener and zero at the drop-off
// distance; the exponential one falls fastest near the listener and the inverse one stays loudest.
enum EDropoffFunc {
  DROPOFF_FUNC_STANDARD = 0,
  DROPOFF_FUNC_LINEAR = 1,
  DROPOFF_FUNC_EXPONENTIAL = 2,
  DROPOFF_FUNC_INV_EXPONENTIAL = 3,
};

enum ELoopValue { SFX_LOOP = 0, SFX_ONEOFF = 1 };

struct sVolume {
  sVolume() : panValue(0.5f) {}
  explicit sVolume(float volume);
  void SetAllVolume(float volume);

  // Only the first GetNumSpeakers entries are set; the others keep their zero.
  float m_speakers[5] = {};
  float panValue;
};

struct SfxFileTableEntry : public CLinkListElement<SfxFileTableEntry> {
  int sfxId = 0;
  int bankNum = 0;
  bool m_bIgnoreMasterVol = false;
  u32 platform_reserved[4] = {};
};

struct SfxListener : public CLinkListElement<SfxListener> {
  u32 m_listenerId = 0;
  CVec3f m_position;
  // CalculateDopplerPitch takes the movement from here to m_position as one frame's worth.
  CVec3f m_oldPosition;
  // Dotted with the unit direction to the emitter, as is m_right, so both need unit length for
  // results between -1 and 1.
  CVec3f m_at;
  CVec3f m_right;
};

struct SfxEmitter : public CLinkListElement<SfxEmitter> {
  u32 m_emitterId = 0;
  // Zero means no voice is playing.
  int m_handle = 0;
  int m_sfxId = 0;
  float m_currentPitch = 0.0f;
  // A percentage, where 100 leaves the computed speaker levels unchanged.
  float m_currentVolume = 0.0f;
  // Null until a play first succeeds; until then the sound is treated as not looping.
  SfxFileTableEntry* m_pSfxInfo = nullptr;
  bool m_bIs3D = false;
  CVec3f m_position;
  CVec3f m_oldPosition;
  float m_dropoffDist = 0.0f;
  EDropoffFunc m_dropoffFunction = DROPOFF_FUNC_STANDARD;
  // Null means the nearest listener, chosen afresh on each update.
  SfxListener* m_pAssignedListener = nullptr;
  // Zero means no limit on the number of plays.
  u8 m_numToPlay = 0;
  u8 m_numTimesPlayed = 0;
  bool m_isValid = false;
  // When set, UpdateEmitter returns the emitter to the pool after its last play. A pointer kept
  // beyond that may come to refer to a different sound.
  bool m_bAutoFree = false;
};

// The limit on emitters in use at once; with 64 taken, EmitSfx warns and returns null.
#define AUDIO_NUM_EMITTERS 64
#define AUDIO_NUM_LISTENERS 4
#define AUDIO_NUM_FILE_ENTRIES 256
#define AUDIO_MAX_BANKS 4

extern SfxEmitter g_SfxEmitterList[AUDIO_NUM_EMITTERS];
extern CLinkList<SfxEmitter> g_SfxEmitter_FreeList;
extern CLinkList<SfxEmitter> g_SfxEmitter_UsedList;
extern SfxListener g_ListenerList[AUDIO_NUM_LISTENERS];
extern CLinkList<SfxListener> g_Listener_FreeList;
extern CLinkList<SfxListener> g_Listener_UsedList;
extern SfxFileTableEntry g_SfxFileInfoTable[AUDIO_NUM_FILE_ENTRIES];
extern CLinkList<SfxFileTableEntry> g_SfxFile_FreeList;
extern CLinkList<SfxFileTableEntry> g_SfxFile_UsedList;

struct sBankInfo {
  CPakFile* m_pPak;
};
extern sBankInfo BankInfo[AUDIO_MAX_BANKS];
extern u32 g_numBanks;

// Mixer attenuation in tenths of a decibel for a volume 0..100 (-904 silence).
int CalculateVolumeDecibels(float volume);

class CAudio {
 public:
  static CAudio* Get();

  int InitOnceOnly();
  int Init();
  void Update();
  EOutputMode GetOutputMode() const;
  u32 GetNumSpeakers() const;
  SfxEmitter* EmitSfx(u32 emitterId, int sfxId, float volume, float pitch, u8 numToPlay, bool autoFree,
                      bool is3D, float dropoffDist, CVec3f* initialPosition, SfxListener* assignedListener,
                      u32 assignedListenerId, EDropoffFunc dropoffFunction);
  void UpdateAllEmitters();
  void UpdateEmitter(SfxEmitter* emitter);
  void KillAllSfx();
  void CalculatePositionalVolume(sVolume* volume, const CVec3f& emitterPos, float dropoffDist,
                                 const CVec3f& listenerPos, const CVec3f& listenerAt, const CVec3f& listenerRight,
                                 EDropoffFunc function);
  void CalculateDopplerPitch(float* pitch, const CVec3f& emitterPos, const CVec3f& emitterOldPos, float frameTime,
                             const CVec3f& listenerPos, const CVec3f& listenerOldPos);

  // The platform half.
  int PlatformInitOnceOnly();
  int PlatformInit();
  void PlatformUpdate();
  int LoadBank(const char* path, const char* bankName);
  int PlaySfx(int sfxId, sVolume* volume, float pitch, bool autoFree);
  void StopSfx(int handle);
  bool IsPlaying(int handle);
  // UpdateEmitter treats a negative result as a lost voice and stops it.
  int SetSfxPitchAndVolume(int handle, sVolume* volume, float pitch);
  void SetVolumesFromPan(sVolume* volume, float v, float pan, float);
  int GetPlatformLoopValue(SfxFileTableEntry* entry);
  void SetSfxMasterVolume(float volume, float rampSeconds);
  float GetSfxMasterVolume() const;
  void PauseAllAudio();
  void ResumeAllAudio();

  static EOutputMode ms_OutputMode;
  static bool ms_bInited;
  static float ms_fSfxMasterVolume;
  static float ms_fSfxMasterVolumeTarget;
  static float ms_fSfxMasterVolumeDelta;
  // Holds back updates of 3-D emitters only.
  static bool ms_bIsPaused;
};

// Returns null when no listener is in use; the point is only read.
SfxListener* FindNearestListener(CVec3f& point);

// The frame step the ramps and the Doppler step use (0 before the system clock exists).
float AudioFrameTime();
