/*
 * Feeds a movie's decoded sound to looping voices through one ring of samples per channel.
 * StreamSetBuffers has to hand over the rings before StreamInit opens the voices and fills them;
 * StreamPlay then sets them running. From there THPPlayerStreamUpdate follows the left voice and
 * rewrites the half it has just left. StreamInfo keeps running counts of samples played and
 * written, which tell when a decoded frame has been heard; after StreamPause, StreamReInit uses
 * the same counts to keep the unplayed sound.
 */
#include "Movie/THPAudioStream.h"

#include <algorithm>
#include <cstring>

#include "Console/MIX/MIX.h"
#include "Console/OS/OSCache.h"
#include "Movie/THPPlayerInternal.h"

namespace {
s16* StreamBufferL = nullptr;
s16* StreamBufferR = nullptr;
AXVPB* StreamL = nullptr;
AXVPB* StreamR = nullptr;

// Guarded by disabled interrupts, as the refill runs in the audio frame.
struct AudioStreamInfo {
  u64 boundary[5];  // written-sample counts at which a decoded audio frame ends
  s32 top;          // the oldest boundary not yet reached
  s32 bottom;       // the next free one
  u64 lastPos;      // the left voice's position at the last update
  // Samples played since the rings were last started; modulo s_uRing this gives the place in the
  // ring.
  u64 curSampleNum;
  u64 endSampleNum;
} StreamInfo;

u32 s_uRing = 0;  // R: samples per ring

// A ring's sample address: the voices count positions in samples.
u64 SampleAddress(const s16* at) { return reinterpret_cast<uintptr_t>(at) / 2; }

// Takes up to count pairs of the decoded sound; reason 0: the request was met, 1: the buffer
// was used up (a buffer with no samples left counts so), 2: no decoded sound was there.
u32 GetAudioSample(s16* left, s16* right, u32 count, u32& reason) {
  THPPlayer& p = ActivePlayer;
  if (p.playAudioBuffer == nullptr) {
    p.playAudioBuffer = THPTakeDecodedAudio();
    if (p.playAudioBuffer == nullptr) {
      reason = 2;
      return 0;
    }
  }
  THPAudioBuffer& buffer = *p.playAudioBuffer;
  const u32 m = std::min(buffer.validSample, count);
  // Each decoded pair holds the right sample first and the left second; with right null only the
  // second is used.
  for (u32 i = 0; i < m; ++i) {
    if (right != nullptr) {
      right[i] = buffer.curPtr[2 * i];
    }
    left[i] = buffer.curPtr[2 * i + 1];
  }
  buffer.validSample -= m;
  buffer.curPtr += 2 * m;
  if (buffer.validSample == 0) {
    // The emptied buffer goes back to the free queue without waiting, as this also runs in the
    // audio frame.
    OSSendMessage(&g_THPQueues.FreeAudioBufferQueue, p.playAudioBuffer, OS_MESSAGE_NOBLOCK);
    p.playAudioBuffer = nullptr;
    reason = 1;
  } else {
    reason = 0;
  }
  return m;
}

// Goes from one decoded buffer to the next until count is met. With 1068 samples left in the first
// and a count of 1280, a boundary is noted 1068 samples on and 212 come from the next; when no
// buffer is ready, the rest becomes silence.
void FillStreamBuffer(s16* left, s16* right, u32 count) {
  AudioStreamInfo& info = StreamInfo;
  u64 written = info.endSampleNum;
  for (u32 done = 0; done < count;) {
    u32 reason = 0;
    const u32 m = GetAudioSample(left + done, right != nullptr ? right + done : nullptr, count - done, reason);
    done += m;
    written += m;
    if (reason == 1) {
      info.boundary[info.bottom] = written;
      info.bottom = (info.bottom + 1) % 5;
    } else if (reason == 2) {
      std::memset(left + done, 0, (count - done) * sizeof(s16));
      if (right != nullptr) {
        std::memset(right + done, 0, (count - done) * sizeof(s16));
      }
      break;
    }
  }
  // Silence counts as written too, because the voice plays through it; without it later boundaries
  // would be reached too early.
  info.endSampleNum += count;
}

void TransferStreamData(bool secondHalf) {
  const u32 count = s_uRing / 2;
  const u32 at = secondHalf ? s_uRing / 2 : 0;
  FillStreamBuffer(StreamBufferL + at, StreamBufferR != nullptr ? StreamBufferR + at : nullptr, count);
  // The audio hardware reads main memory, so the new samples must leave the processor's cache
  // before the voice comes round to this half.
  DCFlushRange(StreamBufferL + at, count * sizeof(s16));
  if (StreamBufferR != nullptr) {
    DCFlushRange(StreamBufferR + at, count * sizeof(s16));
  }
}

AXVPB* OpenVoice(s16* ring, s32 volume, int pan) {
  AXVPB* voice = AXAcquireVoice(AX_PRIORITY_NODROP, nullptr, 0);
  if (voice == nullptr) {
    return nullptr;
  }
  MIXInitChannel(voice, 0, volume, -904, -904, -904, pan, 127, 0);
  AXPBADDR addr = {};
  addr.loopFlag = 1;
  addr.format = AX_PB_FORMAT_PCM16;
  addr.loopAddress = addr.currentAddress = SampleAddress(ring);
  // The end address is the ring's last sample itself, not the one after it.
  addr.endAddress = SampleAddress(ring) + s_uRing - 1;
  AXSetVoiceType(voice, AX_PB_TYPE_NORMAL);
  AXSetVoiceAddr(voice, &addr);
  const u32 frequency = ActivePlayer.audioInfo.sndFrequency;
  if (frequency == AX_SAMPLE_RATE) {
    AXSetVoiceSrcType(voice, AX_SRC_TYPE_NONE);
  } else {
    // A 16.16 fixed-point step: a movie at 1.5 times AX_SAMPLE_RATE gives 98304, so ratioHi is 1
    // and ratioLo 0x8000.
    const u32 ratio = static_cast<u32>(65536.0 * frequency / AX_SAMPLE_RATE);
    AXPBSRC src = {};
    src.ratioHi = static_cast<u16>(ratio >> 16);
    src.ratioLo = static_cast<u16>(ratio & 0xFFFF);
    AXSetVoiceSrcType(voice, AX_SRC_TYPE_LINEAR);
    AXSetVoiceSrc(voice, &src);
  }
  return voice;
}

// Clears the caller's pointer, so a second close does nothing and the refill sees that the voice
// is gone.
void CloseVoice(AXVPB*& voice) {
  if (voice != nullptr) {
    MIXReleaseChannel(voice);
    AXFreeVoice(voice);
    voice = nullptr;
  }
}

void Restart() {
  AudioStreamInfo& info = StreamInfo;
  info.curSampleNum = 0;
  DCFlushRange(StreamBufferL, s_uRing * sizeof(s16));
  for (AXVPB* voice : {StreamL, StreamR}) {
    if (voice != nullptr) {
      AXPBADDR addr = voice->pb.addr;
      // loopAddress still holds the ring's start from OpenVoice.
      addr.currentAddress = addr.loopAddress;
      AXSetVoiceAddr(voice, &addr);
    }
  }
  info.lastPos = SampleAddress(StreamBufferL);
}

// Moves the ring's samples [from, from + count) to its start + to, in both rings.
void MoveSamples(u32 from, u32 count, u32 to) {
  for (s16* ring : {StreamBufferL, StreamBufferR}) {
    if (ring != nullptr) {
      std::memmove(ring + to, ring + from, count * sizeof(s16));
    }
  }
}
}  // namespace

// Rounded up to 32 samples, so that half a ring is whole 32-byte cache lines: 44100 Hz gives 1764,
// rounded to 1792.
u32 THPPlayerRingSamples(u32 frequency) {
  const u32 n = static_cast<u32>(0.5 + frequency * 40.0 / 1000.0);
  return (n + 31) & ~31u;
}

// Has to stay twice THPPlayerRingSamples, as the work buffer is laid out by this and the voices
// loop by the other: 44100 Hz gives 3584 bytes for 1792 samples.
u32 THPPlayerRingBytes(u32 frequency) {
  const u32 n = static_cast<u32>(0.5 + frequency * 40.0 / 1000.0);
  return ((n + 31) * 2) & ~63u;
}

void StreamSetBuffers(s16* left, s16* right) {
  StreamBufferL = left;
  StreamBufferR = right;
}

bool StreamInit(s32 volume) {
  const THPAudioInfo& audio = ActivePlayer.audioInfo;
  s_uRing = THPPlayerRingSamples(audio.sndFrequency);
  const bool stereo = audio.sndChannels == 2 && StreamBufferR != nullptr;
  StreamL = OpenVoice(StreamBufferL, volume, stereo ? 0 : 64);
  if (StreamL == nullptr) {
    return false;
  }
  if (stereo) {
    StreamR = OpenVoice(StreamBufferR, volume, 127);
    if (StreamR == nullptr) {
      // The left voice is given back as well, so a failed start leaves no voice behind.
      CloseVoice(StreamL);
      return false;
    }
  }
  AudioStreamInfo& info = StreamInfo;
  info = AudioStreamInfo{};
  FillStreamBuffer(StreamBufferL, stereo ? StreamBufferR : nullptr, s_uRing);
  DCFlushRange(StreamBufferL, s_uRing * sizeof(s16));
  info.lastPos = SampleAddress(StreamBufferL);
  return true;
}

void StreamPlay() {
  for (AXVPB* voice : {StreamL, StreamR}) {
    if (voice != nullptr) {
      AXSetVoiceState(voice, AX_PB_STATE_RUN);
    }
  }
}

void StreamPause() {
  for (AXVPB* voice : {StreamL, StreamR}) {
    if (voice != nullptr) {
      AXSetVoiceState(voice, AX_PB_STATE_STOP);
    }
  }
}

void StreamQuit() {
  CloseVoice(StreamL);
  CloseVoice(StreamR);
}

// The voices must be stopped first, as the samples move under them. Whatever was written and not
// played is kept, the rest of the ring is filled behind it, and Restart sends the voices back to
// the start.
void StreamReInit() {
  AudioStreamInfo& info = StreamInfo;
  s16* right = StreamR != nullptr ? StreamBufferR : nullptr;
  const u32 R = s_uRing;
  if (info.curSampleNum == info.endSampleNum) {
    info.endSampleNum = 0;
    info.top = info.bottom = 0;
    FillStreamBuffer(StreamBufferL, right, R);
  } else {
    const u32 cur = static_cast<u32>(info.curSampleNum % R);
    u32 end = static_cast<u32>(info.endSampleNum % R);
    // A remainder of 0 means the writing stopped at the ring's very end, not at its start.
    if (end == 0) {
      end = R;
    }
    for (s32 i = info.top; i != info.bottom; i = (i + 1) % 5) {
      const u32 b = static_cast<u32>(info.boundary[i] % R);
      if (cur < end) {
        info.boundary[i] = b - cur;
      } else {
        // With R 1280, 1000 samples played and 1920 written, cur is 1000 and end 640: a boundary
        // at 1480 has b 200 and becomes 480, one at 1100 becomes 100.
        info.boundary[i] = b <= R / 2 ? b + (R - cur) : b - cur;
      }
    }
    u32 kept = 0;
    if (cur < end) {
      MoveSamples(cur, end - cur, 0);
      kept = end - cur;
    } else {
      // The unplayed part wraps: its head goes through scratch memory.
      static s16 s_aScratch[2][4096];
      for (u32 c = 0; c < 2; ++c) {
        s16* ring = c == 0 ? StreamBufferL : right;
        if (ring != nullptr) {
          std::memcpy(s_aScratch[c], ring, end * sizeof(s16));
        }
      }
      // This overwrites the ring's start, so the head had to be copied out before it. The scratch
      // holds the largest ring, 3840 samples at 96000 Hz.
      MoveSamples(cur, R - cur, 0);
      for (u32 c = 0; c < 2; ++c) {
        s16* ring = c == 0 ? StreamBufferL : right;
        if (ring != nullptr) {
          std::memcpy(ring + (R - cur), s_aScratch[c], end * sizeof(s16));
        }
      }
      kept = (R - cur) + end;
    }
    info.endSampleNum = kept;
    FillStreamBuffer(StreamBufferL + kept, right != nullptr ? right + kept : nullptr, R - kept);
  }
  Restart();
}

// Has to run more often than the voice crosses half a ring (20 ms), since one call refills one
// half at most.
void THPPlayerStreamUpdate() {
  THPPlayer& p = ActivePlayer;
  if (!THPIsInitialized() || p.internalState != THP_STATE_PLAY || StreamL == nullptr) {
    return;
  }
  AudioStreamInfo& info = StreamInfo;
  const u64 start = SampleAddress(StreamBufferL);
  const u64 cur = AXGetVoiceCurrentAddress(StreamL);
  // Past the loop the distance is taken in two parts: in a ring of 1280, going from 1200 to 40
  // counts 40 + 80 = 120 samples.
  info.curSampleNum += cur >= info.lastPos ? cur - info.lastPos : (cur - start) + (start + s_uRing - info.lastPos);
  while (info.top != info.bottom && info.curSampleNum >= info.boundary[info.top]) {
    info.top = (info.top + 1) % 5;
    ++p.curAudioNumber;
  }
  const u64 half = start + s_uRing / 2;
  // A position below the last one means the voice wrapped, so the second half is free to rewrite;
  // crossing the middle frees the first.
  if (cur < info.lastPos) {
    TransferStreamData(true);
  } else if (cur >= half && info.lastPos < half) {
    TransferStreamData(false);
  }
  info.lastPos = cur;
}

void THPPlayerGetStreamAXPB(AXVPB** left, AXVPB** right) {
  *left = StreamL;
  *right = StreamR;
}
