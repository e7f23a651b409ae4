// The voices and their decoding, resampling and mixing.
#include <cmath>
#include <cstring>

#include "Console/AX/AX.h"
#include "Console/AX/AXAdpcm.h"
#include "Console/AX/AXInternal.h"
#include "Console/Host/Lasting.h"
#include "Console/MIX/MIX.h"
#include "Console/OS/OSInterrupt.h"

namespace {
struct VoiceTable {
  AXVPB voices[AX_MAX_VOICES];
  // 0 playing, 1 the end nibble has been decoded, 2 the last sample is being played.
  u8 pastEnd[AX_MAX_VOICES];
  AXUserCallback callback = nullptr;
  bool inited = false;
};

VoiceTable& Table() { return HostLasting<VoiceTable>(); }

// Zeroing also frees and stops the voice, since AX_PRIORITY_FREE and AX_PB_STATE_STOP are both 0.
// The index must survive because it picks the voice's pastEnd entry and its mixer gains.
void ResetVoice(AXVPB* voice, u32 index) {
  std::memset(voice, 0, sizeof(*voice));
  voice->index = index;
  Table().pastEnd[index] = 0;
}

// At the end address the voice loops or runs out.
void EndOrLoop(AXVPB* voice, u8& pastEnd) {
  AXPBADDR& addr = voice->pb.addr;
  if (!addr.loopFlag) {
    pastEnd = 1;
    return;
  }
  addr.currentAddress = addr.loopAddress;
  // A loop address can lie inside a frame, past the header DecodeNext would read, so the scale has
  // to come from the loop context.
  voice->pb.adpcm.pred_scale = voice->pb.adpcmLoop.loop_pred_scale;
  if (voice->pb.type != AX_PB_TYPE_STREAM) {
    voice->pb.adpcm.yn1 = voice->pb.adpcmLoop.loop_yn1;
    voice->pb.adpcm.yn2 = voice->pb.adpcmLoop.loop_yn2;
  }
}

// The next sample at the current address; at the end the voice loops or runs out (zeros).
s16 DecodeNext(AXVPB* voice) {
  u8& pastEnd = Table().pastEnd[voice->index];
  if (pastEnd != 0) {
    return 0;
  }
  AXPBADDR& addr = voice->pb.addr;
  if (addr.format == AX_PB_FORMAT_PCM16) {
    const s16 sample = *reinterpret_cast<const s16*>(static_cast<uintptr_t>(addr.currentAddress * 2));
    if (addr.currentAddress < addr.endAddress) {
      ++addr.currentAddress;
    } else {
      EndOrLoop(voice, pastEnd);
    }
    return sample;
  }
  // A multiple of 16 is a frame header: address 32 reads byte 16 as the new predictor and scale,
  // then decoding goes on at nibble 34.
  if ((addr.currentAddress & 15) == 0) {
    voice->pb.adpcm.pred_scale = *reinterpret_cast<const u8*>(static_cast<uintptr_t>(addr.currentAddress >> 1));
    addr.currentAddress += 2;
    // A frame header at the end address: no nibble of it may be read.
    if (addr.currentAddress > addr.endAddress) {
      EndOrLoop(voice, pastEnd);
      return 0;
    }
  }
  const u8 byte = *reinterpret_cast<const u8*>(static_cast<uintptr_t>(addr.currentAddress >> 1));
  const u32 nibble = (addr.currentAddress & 1) ? (byte & 0xF) : (byte >> 4);
  AXAdpcmDecoder decoder = {voice->pb.adpcm.a, voice->pb.adpcm.pred_scale, voice->pb.adpcm.yn1,
                            voice->pb.adpcm.yn2};
  const s16 sample = AXAdpcmDecodeNibble(&decoder, nibble);
  // The decoder is a temporary, so its history is copied back, and before EndOrLoop, which may
  // replace it with the loop context.
  voice->pb.adpcm.yn1 = decoder.yn1;
  voice->pb.adpcm.yn2 = decoder.yn2;
  if (addr.currentAddress < addr.endAddress) {
    ++addr.currentAddress;
  } else {
    EndOrLoop(voice, pastEnd);
  }
  return sample;
}

// Steps one source sample. Decoding runs one sample ahead, so the end takes two steps: when the
// last sample sits in sampleNext (pastEnd 1), this call moves it to sampleNow and sets 2, and the
// next call stops the voice. Stopping leaves the priority alone, so the voice stays acquired until
// it is freed or taken.
void Advance(AXVPB* voice) {
  u8& pastEnd = Table().pastEnd[voice->index];
  if (pastEnd == 2) {
    voice->pb.state = AX_PB_STATE_STOP;
    return;
  }
  if (pastEnd == 1) {
    pastEnd = 2;
  }
  voice->sampleNow = voice->sampleNext;
  voice->sampleNext = DecodeNext(voice);
}

void MixVoice(AXVPB* voice, f32* acc) {
  f32 left = 0.0f;
  f32 right = 0.0f;
  MIXHostChannelGains(voice->index, &left, &right);
  // Interpolation needs a sample on both sides, so the first mix after a new address decodes two.
  // The current address therefore runs ahead of what is heard.
  if (!voice->primed) {
    voice->sampleNow = DecodeNext(voice);
    voice->sampleNext = DecodeNext(voice);
    voice->primed = true;
  }
  // 0x10000 is one source sample per output sample; ratioHi 0 with ratioLo 0x8000 advances every
  // second output, playing 16 kHz data at its own pitch.
  const u32 ratio = voice->pb.srcSelect == AX_SRC_TYPE_NONE
                        ? 0x10000u
                        : (static_cast<u32>(voice->pb.src.ratioHi) << 16) | voice->pb.src.ratioLo;
  u32 frac = voice->pb.src.currentAddressFrac;
  for (u32 i = 0; i < AX_FRAME_SAMPLES && voice->pb.state == AX_PB_STATE_RUN; ++i) {
    const s32 now = voice->sampleNow;
    const s32 sample = now + (((voice->sampleNext - now) * static_cast<s32>(frac)) >> 16);
    acc[2 * i] += static_cast<f32>(sample) * left;
    acc[2 * i + 1] += static_cast<f32>(sample) * right;
    frac += ratio;
    // A ratio above one skips source samples, but each is still decoded because ADPCM history
    // depends on it. From 0, ratio 0x28000 advances twice and leaves 0x8000; the next output
    // advances three times.
    while (frac >= 0x10000u && voice->pb.state == AX_PB_STATE_RUN) {
      frac -= 0x10000u;
      Advance(voice);
    }
  }
  // The fraction carries into the next audio frame, so the pitch has no jump at the 160-sample
  // boundary.
  voice->pb.src.currentAddressFrac = static_cast<u16>(frac & 0xFFFF);
}
}  // namespace

void AXInit() {
  VoiceTable& table = Table();
  const BOOL level = OSDisableInterrupts();
  for (u32 i = 0; i < AX_MAX_VOICES; ++i) {
    ResetVoice(&table.voices[i], i);
  }
  table.callback = nullptr;
  table.inited = true;
  OSRestoreInterrupts(level);
  // Comes last because the timer thread may run a frame at once and needs the table reset. If
  // frames are already running this starts nothing new, though the voices and callback have still
  // been cleared.
  AXHostStartFrames();
}

BOOL AXIsInit() { return Table().inited ? TRUE : FALSE; }

AXUserCallback AXRegisterCallback(AXUserCallback callback) {
  const BOOL level = OSDisableInterrupts();
  const AXUserCallback previous = Table().callback;
  Table().callback = callback;
  OSRestoreInterrupts(level);
  return previous;
}

AXVPB* AXAcquireVoice(u32 priority, AXVoiceCallback callback, u32 userContext) {
  // Priority 0 would mark the acquired voice as free, so it is refused along with values above 31.
  if (priority < AX_PRIORITY_LOWEST || priority > AX_PRIORITY_NODROP) {
    return nullptr;
  }
  VoiceTable& table = Table();
  const BOOL level = OSDisableInterrupts();
  AXVPB* chosen = nullptr;
  for (AXVPB& voice : table.voices) {
    if (voice.priority == AX_PRIORITY_FREE) {
      chosen = &voice;
      break;
    }
    // Strictly lower only, and the first of equals wins: with priorities 5, 3, 3 and a request for
    // 4, the second voice is taken. A voice at 31 is never taken.
    if (voice.priority < priority && (chosen == nullptr || voice.priority < chosen->priority)) {
      chosen = &voice;
    }
  }
  if (chosen != nullptr) {
    // The old owner is told before the reset, while the voice still holds its userContext and
    // position; the callback runs with interrupts disabled.
    if (chosen->priority != AX_PRIORITY_FREE && chosen->callback != nullptr) {
      chosen->callback(chosen);
    }
    // Done for a free voice too, as AXFreeVoice does not release the mixer channel.
    MIXReleaseChannel(chosen);
    ResetVoice(chosen, chosen->index);
    chosen->priority = priority;
    chosen->callback = callback;
    chosen->userContext = userContext;
  }
  OSRestoreInterrupts(level);
  return chosen;
}

// Unlike a voice taken by AXAcquireVoice, one freed here gets no callback.
void AXFreeVoice(AXVPB* voice) {
  const BOOL level = OSDisableInterrupts();
  ResetVoice(voice, voice->index);
  OSRestoreInterrupts(level);
}

void AXSetVoiceType(AXVPB* voice, u16 type) { voice->pb.type = type; }

// Restarts decoding: clearing primed drops the two samples held from the old address, and clearing
// pastEnd lets a voice that ran out play again. The state is untouched, so a stopped voice must
// also be set running.
void AXSetVoiceAddr(AXVPB* voice, const AXPBADDR* addr) {
  voice->pb.addr = *addr;
  voice->primed = false;
  Table().pastEnd[voice->index] = 0;
}

void AXSetVoiceAdpcm(AXVPB* voice, const AXPBADPCM* adpcm) { voice->pb.adpcm = *adpcm; }

void AXSetVoiceAdpcmLoop(AXVPB* voice, const AXPBADPCMLOOP* loop) { voice->pb.adpcmLoop = *loop; }

void AXSetVoiceSrcType(AXVPB* voice, u32 type) { voice->pb.srcSelect = static_cast<u16>(type); }

// Replaces the running fraction as well as the ratio.
void AXSetVoiceSrc(AXVPB* voice, const AXPBSRC* src) { voice->pb.src = *src; }

void AXSetVoiceState(AXVPB* voice, u16 state) { voice->pb.state = state; }

u64 AXGetVoiceCurrentAddress(const AXVPB* voice) { return voice->pb.addr.currentAddress; }

void AXHostRunOneFrame(s16* out) {
  VoiceTable& table = Table();
  const BOOL level = OSDisableInterrupts();
  // The callback goes first, so voices it starts or changes are heard in this same frame.
  if (table.callback != nullptr) {
    table.callback();
  }
  f32 acc[2 * AX_FRAME_SAMPLES] = {};
  // Mixing happens even when out is null, so voices still advance and run out with no listener.
  for (AXVPB& voice : table.voices) {
    if (voice.priority != AX_PRIORITY_FREE && voice.pb.state == AX_PB_STATE_RUN) {
      MixVoice(&voice, acc);
    }
  }
  AXHostCountFrame();
  OSRestoreInterrupts(level);
  if (out != nullptr) {
    for (u32 i = 0; i < 2 * AX_FRAME_SAMPLES; ++i) {
      // Clamping waits for the full sum: 30000 + 10000 - 15000 comes out as 25000, where clamping
      // after each voice would give 17767.
      const f32 v = std::nearbyint(acc[i]);
      out[i] = static_cast<s16>(v > 32767.0f ? 32767.0f : (v < -32768.0f ? -32768.0f : v));
    }
  }
}
