// The console half of CAudio: the audio hardware, the audio-frame callback, sound banks, the
// voices of sound effects, the master volume and pause.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Audio/Audio.h"
#include "Audio/DspAdpcm.h"
#include "Audio/Music.h"
#include "Audio/Stream.h"
#include "Audio/wii/VoiceSetup.h"
#include "Console/AI/AI.h"
#include "Console/AX/AX.h"
#include "Console/MIX/MIX.h"
#include "Console/OS/OSCache.h"
#include "Console/OS/OSInterrupt.h"
#include "Math/MathHelpers.h"
#include "Movie/THPAudioStream.h"
#include "System/Core/SysAssert.h"
#include "System/Core/SysID.h"
#include "System/File/PakFile.h"
#include "System/Memory/Memory.h"
#include "System/Platform/HomeButtonManager.h"

// Plays sound effects from banks held in memory, using AX voices and MIX channels. PlaySfx looks a
// sound up in the loaded banks, takes a CVoiceMan slot and a hardware voice, programs both and
// marks the slot to start; the audio-frame callback then acts on slot states. Slots are shared
// between game code and that callback, so they are changed with interrupts off.
// PlatformInitOnceOnly must run before LoadBank, because it creates the pak objects that banks
// open into.
sBankInfo BankInfo[AUDIO_MAX_BANKS];
u32 g_numBanks = 0;

namespace {
// These zeros are what a one-shot sample's loop address points into; the alignment lets the cache
// flush cover whole 32-byte lines.
alignas(32) u8 g_pAxZeroBuffer[256];

const u32 kMemberHeader = 8;
const u32 kMaxBankName = 127;

// The sample of a bank member whose header fits the member; null otherwise.
const u8* FindSample(int sfxId, DSPADPCM* header, u32* dataBytes) {
  // The newest bank is searched first, so a sound in a later bank hides one with the same id in an
  // earlier bank.
  for (int bank = static_cast<int>(g_numBanks) - 1; bank >= 0; --bank) {
    CPakFile* pak = BankInfo[bank].m_pPak;
    const u32 offset = pak->GetRootFileOffset(static_cast<u32>(sfxId));
    if (offset == 0) {
      continue;
    }
    const u8* image = static_cast<const u8*>(pak->GetPakFile()->GetBuffer());
    const u64 length = pak->GetPakFile()->length();
    // A member that is found but unusable ends the search; older banks are not tried. Testing
    // offset against length here also keeps length - offset below from wrapping.
    if (image == nullptr || pak->m_DirectoryTree.IsFileCompressed(static_cast<u32>(sfxId)) || offset > length) {
      SysWarning("Sound %08X: member unreadable\n", static_cast<u32>(sfxId));
      return nullptr;
    }
    if (!DspAdpcmMember(image + offset, length - offset, header, dataBytes)) {
      SysWarning("Sound %08X: a member that points outside itself\n", static_cast<u32>(sfxId));
      return nullptr;
    }
    // The result points at the DSP header, not at the frames: the caller still has to add
    // DSPADPCM_HEADER_SIZE.
    return image + offset + kMemberHeader;
  }
  return nullptr;
}

void VoiceDroppedCallback(void* voice) {
  SysMessage("A sfx's hardware voice was dropped behind our backs.\n");
  SVoiceID* slot = CVoiceMan::FindVoiceByPlatID(static_cast<AXVPB*>(voice));
  if (slot == nullptr) {
    SysMessage("A dropped hardware voice had no sound effect\n");
    return;
  }
  // The mixer channel is released through m_VID, so this must come before the pointer is cleared.
  // The voice itself is not freed, since AX has already taken it back.
  MIXReleaseChannel(slot->m_VID);
  slot->m_VoiceState = VOICE_STATE_STOPPED;
  slot->m_VID = nullptr;
}

void CallbackAudioFrame() {
  CVoiceMan::CheckStartAndStopVoices();
  CVoiceMan::Update();
  CStream::Update();
  // Runs after the effect and stream updates so that mixer changes made in this frame are applied
  // in this frame.
  MIXUpdateSettings();
  THPPlayerStreamUpdate();
}
}  // namespace

// Converts a 0 to 100 volume into tenths of a decibel: 100 gives 0, and 50 gives 20 * log10(0.5) =
// -6.02 dB, truncated to -60. The floor of 0.1 keeps zero and negative input out of log10, and
// -600 or less becomes MIX_SILENCE.
int CalculateVolumeDecibels(float volume) {
  const float x = volume < 0.1f ? 0.1f : volume;
  const int a = static_cast<int>(10.0f * (20.0f * std::log10(0.01f * x)));
  return a <= -600 ? MIX_SILENCE : a;
}

int CAudio::PlatformInitOnceOnly() {
  AIInit(nullptr);
  AXInit();
  MIXInit();
  MIXSetSoundMode(MIX_SOUND_MODE_STEREO);
  AXRegisterCallback(CallbackAudioFrame);
  CVoiceMan::InitOnceOnly();
  CStream::InitOnceOnly();
  for (sBankInfo& bank : BankInfo) {
    if (bank.m_pPak == nullptr) {
      bank.m_pPak = new CPakFile();
    }
  }
  std::memset(g_pAxZeroBuffer, 0, sizeof(g_pAxZeroBuffer));
  // The DSP reads main memory rather than the CPU cache, so the zeros have to be written back.
  DCFlushRange(g_pAxZeroBuffer, sizeof(g_pAxZeroBuffer));
  return 0;
}

int CAudio::PlatformInit() {
  ms_OutputMode = E_STEREO;
  return 1;
}

// Returns the number of banks now loaded, or -1. The path "Audio/" with the bank "ui" opens
// "Audio/UI_WII.PAK": just the bank name is upper-cased.
int CAudio::LoadBank(const char* path, const char* bankName) {
  if (!ms_bInited || g_numBanks >= AUDIO_MAX_BANKS) {
    return -1;
  }
  char name[kMaxBankName + 1];
  const size_t pathLength = std::strlen(path);
  const size_t nameLength = std::strlen(bankName) + std::strlen("_WII.PAK");
  // nameLength already includes the suffix, so 127 characters plus the terminator exactly fill the
  // buffer.
  if (pathLength + nameLength > kMaxBankName) {
    SysMessage("Sound bank path and name too long\n");
    return -1;
  }
  std::snprintf(name, sizeof(name), "%s", path);
  for (size_t i = 0; bankName[i] != '\0'; ++i) {
    name[pathLength + i] = static_cast<char>(std::toupper(static_cast<unsigned char>(bankName[i])));
  }
  std::snprintf(name + pathLength + std::strlen(bankName), sizeof(name) - pathLength - std::strlen(bankName),
                "_WII.PAK");
  MemPushHeap(SYSID("HeapAudioSamples"));
  // The result is held until after MemPopHeap so that a failed open also restores the previous
  // heap.
  const bool opened = BankInfo[g_numBanks].m_pPak->OpenPak(name, true, nullptr, 0);
  MemPopHeap();
  if (!opened) {
    return -1;
  }
  // The count grows after a successful open, so a failed load leaves its entry for the next
  // attempt.
  return static_cast<int>(++g_numBanks);
}

int CAudio::PlaySfx(int sfxId, sVolume* volume, float, bool autoFree) {
  if (!ms_bInited || g_numBanks == 0) {
    return 0;
  }
  DSPADPCM header;
  u32 dataBytes = 0;
  const u8* sample = FindSample(sfxId, &header, &dataBytes);
  if (sample == nullptr) {
    return 0;
  }
  SVoiceID* slot = CVoiceMan::GetVoice(E_SFX_TYPE, autoFree);
  if (slot == nullptr) {
    return 0;
  }
  slot->m_Sample = sfxId;
  slot->m_sfxFile = nullptr;
  // Stopped until the voice is fully programmed, so the audio frame has nothing to start yet.
  slot->m_VoiceState = VOICE_STATE_STOPPED;
  AXVPB* voice = AXAcquireVoice(AX_PRIORITY_NODROP, VoiceDroppedCallback, 0);
  if (voice == nullptr) {
    SysMessage("WARNING! AX Voice Acquisition failed!\n");
    CVoiceMan::FreeVoice(slot);
    return 0;
  }
  const AXPBADDR addr = AudioSampleAddresses(sample + DSPADPCM_HEADER_SIZE, header, g_pAxZeroBuffer);
  // The audio-frame callback must not see a voice with half its settings; VOICE_STATE_START is
  // therefore written last, just before interrupts return.
  const BOOL level = OSDisableInterrupts();
  slot->m_VID = voice;
  AudioSetUpVoice(voice, AX_PB_TYPE_NORMAL, addr, header);
  // A looping voice needs the decoder state at its loop start, or the jump back would decode with
  // the history of the sample's end.
  if (header.loop_flag) {
    const AXPBADPCMLOOP loop = {header.lps, static_cast<s16>(header.lyn1), static_cast<s16>(header.lyn2)};
    AXSetVoiceAdpcmLoop(voice, &loop);
  }
  slot->m_Volume = volume->m_speakers[0];
  // Both volumes run to 100, hence the 0.01: an effect at 80 with a master of 50 gives 40, which
  // is -79 tenths of a decibel.
  MIXInitChannel(voice, MIX_MODE_NORMAL, CalculateVolumeDecibels(0.01f * slot->m_Volume * GetSfxMasterVolume()),
                 MIX_SILENCE, MIX_SILENCE, MIX_SILENCE, 64, 127, 0);
  slot->m_VoiceState = VOICE_STATE_START;
  OSRestoreInterrupts(level);
  return VoiceHandle(slot);
}

void CAudio::StopSfx(int handle) {
  SVoiceID* slot = VoiceFromHandle(handle);
  if (!ms_bInited || slot == nullptr) {
    return;
  }
  const BOOL level = OSDisableInterrupts();
  if (CVoiceMan::IsVoicePlaying(slot)) {
    slot->m_VoiceState = VOICE_STATE_STOP;
  }
  OSRestoreInterrupts(level);
  CVoiceMan::FreeVoice(slot);
}

bool CAudio::IsPlaying(int handle) {
  SVoiceID* slot = VoiceFromHandle(handle);
  return ms_bInited && slot != nullptr && CVoiceMan::IsVoicePlaying(slot);
}

int CAudio::SetSfxPitchAndVolume(int handle, sVolume*, float) { return (!ms_bInited || handle == 0) ? -1 : 0; }

void CAudio::SetVolumesFromPan(sVolume* volume, float v, float pan, float) {
  // The negated comparison rejects a NaN as well as zero.
  if ((ms_OutputMode != E_STEREO && ms_OutputMode != E_DOLBYII) || !(std::fabs(v) > 0.0f)) {
    return;
  }
  // The volume is raised but not lowered, so repeated calls keep the loudest value, while panValue
  // takes the latest pan: -1 gives 1, 0 gives 0.5 and 1 gives 0.
  if (v > volume->m_speakers[0]) {
    volume->SetAllVolume(v);
  }
  volume->panValue = 1.0f - (pan + 1.0f) * 0.5f;
}

int CAudio::GetPlatformLoopValue(SfxFileTableEntry* entry) { return static_cast<int>(entry->platform_reserved[0]); }

void CAudio::SetSfxMasterVolume(float volume, float rampSeconds) {
  if (!ms_bInited) {
    return;
  }
  volume = volume < 0.0f ? 0.0f : (volume > 100.0f ? 100.0f : volume);
  CHomeButtonManager* home = CHomeButtonManager::Get();
  // While the home menu is up, the volume is handed to its manager as the one to resume with, and
  // the current ramp is left alone.
  if (home->m_bIsCurrentlyDisplayed) {
    home->SetSfxResumeVolume(volume);
    return;
  }
  ms_fSfxMasterVolumeTarget = volume;
  if (rampSeconds <= 0.0f) {
    ms_fSfxMasterVolume = volume;
  } else {
    // The speed is unsigned, in volume units per second: 100 down to 0 over 2 seconds gives 50.
    // PlatformUpdate scales it by the audio frame time.
    ms_fSfxMasterVolumeDelta = std::fabs(ms_fSfxMasterVolumeTarget - ms_fSfxMasterVolume) / rampSeconds;
  }
}

float CAudio::GetSfxMasterVolume() const { return ms_fSfxMasterVolumeTarget; }

void CAudio::PlatformUpdate() {
  const BOOL level = OSDisableInterrupts();
  if (ms_fSfxMasterVolume != ms_fSfxMasterVolumeTarget) {
    MoveToward(ms_fSfxMasterVolume, ms_fSfxMasterVolumeTarget, ms_fSfxMasterVolumeDelta * AudioFrameTime());
    CVoiceMan::UpdateVoicesForMasterVolume();
  }
  OSRestoreInterrupts(level);
}

void CAudio::PauseAllAudio() {
  if (!ms_bInited) {
    return;
  }
  ms_bIsPaused = true;
  // Effects are ended, not suspended; ResumeAllAudio brings back just the music channels.
  KillAllSfx();
  for (int channel = E_AMBIENT; channel < MAX_MUSIC_TYPES; ++channel) {
    CMusic::Get()->Pause(static_cast<E_MUSIC_TYPE>(channel));
  }
}

void CAudio::ResumeAllAudio() {
  if (!ms_bInited) {
    return;
  }
  ms_bIsPaused = false;
  for (int channel = E_AMBIENT; channel < MAX_MUSIC_TYPES; ++channel) {
    CMusic::Get()->Resume(static_cast<E_MUSIC_TYPE>(channel));
  }
}
