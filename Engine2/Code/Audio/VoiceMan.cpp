/*
 * Manages a fixed pool of voice slots that move between a free and a used list. GetVoice hands out
 * a slot, CheckStartAndStopVoices drives its hardware voice through the states from START to
 * STOPPED, and CheckVoices returns stopped auto-free slots to the pool. The audio-frame callback
 * shares these lists with the game thread, so the functions that change them mask interrupts and
 * afterwards restore the caller's level.
 */
#include "Audio/VoiceMan.h"

#include "Audio/Audio.h"
#include "Audio/AudioLists.h"
#include "Console/MIX/MIX.h"
#include "Console/OS/OSInterrupt.h"
#include "System/Core/SysAssert.h"

SVoiceID g_VoiceID[VOICEMAN_NUM_VOICES];
CLinkList<SVoiceID> g_FreeList;
CLinkList<SVoiceID> g_UsedList;
bool CVoiceMan::ms_bInited = false;

namespace {
// Gives up the hardware voice only: the slot stays on the used list until CheckVoices moves it.
// m_VID is cleared last because the three calls need it.
void Release(SVoiceID* slot) {
  AXSetVoiceState(slot->m_VID, AX_PB_STATE_STOP);
  MIXReleaseChannel(slot->m_VID);
  AXFreeVoice(slot->m_VID);
  slot->m_VID = nullptr;
  slot->m_VoiceState = VOICE_STATE_STOPPED;
}

SVoiceID* NextSfx(SVoiceID* slot) {
  while (slot != nullptr && slot->m_Type == E_STREAM_TYPE) {
    slot = slot->m_pNext;
  }
  return slot;
}
}  // namespace

// Slot 0 becomes handle 1 and slot 63 handle 64, which leaves 0 free to mean no sound.
int VoiceHandle(const SVoiceID* voice) { return static_cast<int>(voice - g_VoiceID) + 1; }

SVoiceID* VoiceFromHandle(int handle) {
  return handle >= 1 && handle <= VOICEMAN_NUM_VOICES ? &g_VoiceID[handle - 1] : nullptr;
}

void CVoiceMan::InitOnceOnly() {
  AudioListClear(g_FreeList);
  AudioListClear(g_UsedList);
  for (SVoiceID& slot : g_VoiceID) {
    slot.m_VID = nullptr;
    slot.m_VoiceState = VOICE_STATE_STOPPED;
    slot.m_Type = E_NULL_TYPE;
    AudioListPushBack(g_FreeList, &slot);
  }
  ms_bInited = true;
}

// Returns null when all slots are taken. A slot taken with isAutoFree false stays out of the pool
// until FreeVoice is called.
SVoiceID* CVoiceMan::GetVoice(ESFXType type, bool isAutoFree) {
  const BOOL level = OSDisableInterrupts();
  SVoiceID* slot = AudioListTake(g_FreeList, g_UsedList);
  if (slot != nullptr) {
    if (IsVoicePlaying(slot)) {
      SysMessage("voice still playing\n");
    }
    slot->m_Type = type;
    slot->m_IsAutoFree = isAutoFree;
  }
  OSRestoreInterrupts(level);
  return slot;
}

void CVoiceMan::FreeVoice(SVoiceID* voice) {
  if (voice != nullptr) {
    // This only marks the slot and does not stop the sound; CheckVoices reclaims it once it has
    // stopped.
    voice->m_IsAutoFree = true;
  }
}

bool CVoiceMan::IsVoicePlaying(SVoiceID* voice) {
  SysAssert(voice != nullptr, "IsVoicePlaying of no voice\n");
  // START and STOP count as playing too, so a slot waiting for the callback is not reclaimed
  // early.
  return voice->m_VoiceState != VOICE_STATE_STOPPED;
}

// Goes by list membership and type, not state, so a stopped slot not yet reclaimed is also
// returned.
SVoiceID* CVoiceMan::GetFirstPlayingSfx() { return NextSfx(g_UsedList.m_Begin); }

SVoiceID* CVoiceMan::GetNextPlayingSfx(SVoiceID* voice) {
  SysAssert(voice != nullptr, "GetNextPlayingSfx of no voice\n");
  return NextSfx(voice->m_pNext);
}

void CVoiceMan::CheckStartAndStopVoices() {
  const BOOL level = OSDisableInterrupts();
  for (SVoiceID* slot = g_UsedList.m_Begin; slot != nullptr; slot = slot->m_pNext) {
    if (slot->m_VID == nullptr) {
      continue;
    }
    switch (slot->m_VoiceState) {
      case VOICE_STATE_START:
        AXSetVoiceState(slot->m_VID, AX_PB_STATE_RUN);
        slot->m_VoiceState = VOICE_STATE_STARTED;
        break;
      case VOICE_STATE_STARTED:
        // Waiting one more pass gives the voice time to run before its stop state is taken as the
        // end of the sound.
        slot->m_VoiceState = VOICE_STATE_PLAYING;
        break;
      case VOICE_STATE_PLAYING:
        if (slot->m_VID->pb.state == AX_PB_STATE_STOP) {
          Release(slot);
        }
        break;
      case VOICE_STATE_STOP:
        Release(slot);
        break;
      default:
        break;
    }
  }
  OSRestoreInterrupts(level);
}

void CVoiceMan::Update() { CheckVoices(); }

void CVoiceMan::CheckVoices() {
  const BOOL level = OSDisableInterrupts();
  SVoiceID* next = nullptr;
  for (SVoiceID* slot = g_UsedList.m_Begin; slot != nullptr; slot = next) {
    // Saved first, because moving the slot relinks m_pNext into the free list.
    next = slot->m_pNext;
    if (slot->m_IsAutoFree && !IsVoicePlaying(slot)) {
      const BOOL inner = OSDisableInterrupts();
      SysAssert(!IsVoicePlaying(slot), "Freeing voice that is still playing\n");
      OSRestoreInterrupts(inner);
      slot->m_Type = E_NULL_TYPE;
      AudioListMove(g_UsedList, g_FreeList, slot);
    }
  }
  OSRestoreInterrupts(level);
}

void CVoiceMan::UpdateVoicesForMasterVolume() {
  const BOOL level = OSDisableInterrupts();
  for (SVoiceID* slot = g_UsedList.m_Begin; slot != nullptr; slot = slot->m_pNext) {
    if (slot->m_VID != nullptr) {
      // m_Volume is a percentage: 50 becomes 0.5 before the master volume scales it.
      MIXSetInput(slot->m_VID, CalculateVolumeDecibels(0.01f * slot->m_Volume * CAudio::ms_fSfxMasterVolume));
    }
  }
  OSRestoreInterrupts(level);
}

SVoiceID* CVoiceMan::FindVoiceByPlatID(AXVPB* voice) {
  const BOOL level = OSDisableInterrupts();
  SVoiceID* found = nullptr;
  for (SVoiceID* slot = g_UsedList.m_Begin; slot != nullptr; slot = slot->m_pNext) {
    // Pass a real voice: slots without one hold null, so a null argument would match the first of
    // them.
    if (slot->m_VID == voice) {
      found = slot;
      break;
    }
  }
  OSRestoreInterrupts(level);
  return found;
}
