// The voice slots sound effects play through: each pairs a hardware voice with the game
// thread's bookkeeping. The audio-frame callback starts and stops the hardware voices and
// returns finished auto-free slots to the pool.
#pragma once

#include "Console/AX/AX.h"
#include "Console/Types.h"
#include "Container/LinkList.h"

struct SfxFileTableEntry;

enum ESFXType { E_NULL_TYPE = -1, E_CROWD_TYPE = 0, E_SFX_TYPE = 1, E_SFX_SPEED_TYPE = 2, E_STREAM_TYPE = 3 };

enum eVoiceStates {
  VOICE_STATE_STOPPED = 0,
  VOICE_STATE_START = 1,
  VOICE_STATE_STARTED = 2,
  VOICE_STATE_PLAYING = 3,
  VOICE_STATE_STOP = 4,
};

struct SVoiceID : public CLinkListElement<SVoiceID> {
  AXVPB* m_VID = nullptr;
  int m_Sample = 0;
  float m_Volume = 0.0f;
  float m_Speed = 0.0f;
  ESFXType m_Type = E_NULL_TYPE;
  bool m_IsAutoFree = false;
  eVoiceStates m_VoiceState = VOICE_STATE_STOPPED;
  SfxFileTableEntry* m_sfxFile = nullptr;
};

#define VOICEMAN_NUM_VOICES 64

extern SVoiceID g_VoiceID[VOICEMAN_NUM_VOICES];
extern CLinkList<SVoiceID> g_FreeList;
extern CLinkList<SVoiceID> g_UsedList;

// A playing sound's handle: the slot's number plus one (an address does not fit an int on
// the PC). Null for a handle that names no slot.
int VoiceHandle(const SVoiceID* voice);
SVoiceID* VoiceFromHandle(int handle);

class CVoiceMan {
 public:
  static void InitOnceOnly();
  static SVoiceID* GetVoice(ESFXType type, bool isAutoFree);
  static void FreeVoice(SVoiceID* voice);
  static bool IsVoicePlaying(SVoiceID* voice);
  static SVoiceID* GetFirstPlayingSfx();
  static SVoiceID* GetNextPlayingSfx(SVoiceID* voice);
  static void CheckStartAndStopVoices();
  static void Update();
  static void CheckVoices();
  static void UpdateVoicesForMasterVolume();
  static SVoiceID* FindVoiceByPlatID(AXVPB* voice);

  static bool ms_bInited;
};
