// The console's audio voices, on Linux: a software mixer. Each voice decodes DSP-ADPCM from
// memory by nibble address (a byte address times two), loops to its loop address with the
// loop context, is resampled linearly by a 16.16 ratio against the 32 kHz output and goes
// to the mixer (Console/MIX/MIX.h). The audio-frame callback runs before every frame of 160
// samples (5 ms) on the audio thread with interrupts disabled (Console/OS/OSInterrupt.h).
#pragma once

#include "Console/Types.h"

#define AX_MAX_VOICES 68
#define AX_SAMPLE_RATE 32000
#define AX_FRAME_SAMPLES 160

#define AX_PRIORITY_NODROP 31
#define AX_PRIORITY_LOWEST 1
#define AX_PRIORITY_FREE 0

#define AX_PB_STATE_STOP 0
#define AX_PB_STATE_RUN 1

// A normal voice takes the whole loop context at its loop point; a stream voice only the
// predictor and scale, keeping its history.
#define AX_PB_TYPE_NORMAL 0
#define AX_PB_TYPE_STREAM 1

#define AX_PB_FORMAT_ADPCM 0
// 16-bit samples; a voice of this format counts its addresses in samples (a byte address
// divided by two).
#define AX_PB_FORMAT_PCM16 10

#define AX_SRC_TYPE_NONE 0
#define AX_SRC_TYPE_LINEAR 1

// Nibble addresses are byte addresses times two, so they span the PC's whole address space
// (sample addresses for AX_PB_FORMAT_PCM16).
struct AXPBADDR {
  u16 loopFlag;
  u16 format;
  u64 loopAddress;
  u64 endAddress;  // the last nibble played
  u64 currentAddress;
};

struct AXPBADPCM {
  s16 a[16];  // 8 coefficient pairs
  u16 gain;
  u16 pred_scale;
  s16 yn1;
  s16 yn2;
};

struct AXPBADPCMLOOP {
  u16 loop_pred_scale;
  s16 loop_yn1;
  s16 loop_yn2;
};

struct AXPBSRC {
  u16 ratioHi;
  u16 ratioLo;
  u16 currentAddressFrac;
  u16 last_samples[4];
};

struct AXPB {
  u16 state;
  u16 type;
  u16 srcSelect;
  AXPBADDR addr;
  AXPBADPCM adpcm;
  AXPBADPCMLOOP adpcmLoop;
  AXPBSRC src;
};

struct AXVPB;
typedef void (*AXVoiceCallback)(void* vpb);
typedef void (*AXUserCallback)();

struct AXVPB {
  u32 index;
  u32 priority;  // AX_PRIORITY_FREE while free
  AXVoiceCallback callback;
  u32 userContext;
  AXPB pb;  // read pb.addr.currentAddress for the voice's position
  // The resampler's two decoded samples; filled when the voice starts running.
  s16 sampleNow;
  s16 sampleNext;
  bool primed;
};

void AXInit();
BOOL AXIsInit();
// The callback run before every audio frame; returns the previous one.
AXUserCallback AXRegisterCallback(AXUserCallback callback);

// A free voice, or else one of lower priority taken back (its callback is told first); null
// when every voice has the priority asked for or more. The voice starts stopped.
AXVPB* AXAcquireVoice(u32 priority, AXVoiceCallback callback, u32 userContext);
void AXFreeVoice(AXVPB* voice);

void AXSetVoiceType(AXVPB* voice, u16 type);
void AXSetVoiceAddr(AXVPB* voice, const AXPBADDR* addr);
void AXSetVoiceAdpcm(AXVPB* voice, const AXPBADPCM* adpcm);
void AXSetVoiceAdpcmLoop(AXVPB* voice, const AXPBADPCMLOOP* loop);
void AXSetVoiceSrcType(AXVPB* voice, u32 type);
void AXSetVoiceSrc(AXVPB* voice, const AXPBSRC* src);
void AXSetVoiceState(AXVPB* voice, u16 state);
// The voice's current nibble address.
u64 AXGetVoiceCurrentAddress(const AXVPB* voice);
