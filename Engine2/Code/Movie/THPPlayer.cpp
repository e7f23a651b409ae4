/*
 * Holds the one open movie in ActivePlayer, reads its file and decodes its frames. THPPlayerInit
 * comes first, then THPPlayerOpen, which reads and checks the records; the caller then allocates
 * what THPPlayerCalcNeedMemory asks for and passes it to THPPlayerSetBuffer. After that, frames
 * can be read and decoded into the parts of that block. The sound stream shares ActivePlayer and
 * takes its rings from the same block.
 */
#include "Movie/THPPlayer.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "Console/OS/OSCache.h"
#include "Console/OS/OSInterrupt.h"
#include "Console/THP/THP.h"
#include "Movie/THPAudioStream.h"
#include "Movie/THPPlayerInternal.h"
#include "System/File/ReadErrorCheck.h"

THPPlayer ActivePlayer;

namespace {
// Read by the audio frame's refill too.
std::atomic<bool> s_bInitialized{false};
// Each record is read over the last one, so it has to be parsed before the next read.
alignas(32) u8 s_aWorkBuffer[1920];
OSMessage s_aUsedTextureSets[THP_TEXTURE_SETS];

u32 Round32(u64 n) { return static_cast<u32>((n + 31) & ~u64(31)); }

// The drive reads whole 32-byte units to 32-byte aligned memory from offsets on 4 bytes.
bool Read(DVDFileInfo& file, u32 offset, u32 size, u8* into) {
  // A size so near 4 GiB that rounding up wraps to 0 is refused by length >= size. The rounded
  // length must lie within the file too, and it is compared first so that the subtraction cannot
  // go below zero.
  const u32 length = Round32(size);
  return length >= size && length <= file.length && offset <= file.length - length && offset % 4 == 0 &&
         reinterpret_cast<uintptr_t>(into) % 32 == 0 &&
         DVDReadPrio(&file, into, static_cast<s32>(length), static_cast<s32>(offset), 2) == static_cast<s32>(length);
}

bool ReadRecords(THPPlayer& p) {
  if (!Read(p.fileInfo, 0, kTHPHeaderBytes, s_aWorkBuffer) ||
      !THPReadHeader(s_aWorkBuffer, p.fileInfo.length, p.header) ||
      !Read(p.fileInfo, p.header.compInfoDataOffsets, kTHPCompInfoBytes, s_aWorkBuffer) ||
      !THPReadCompInfo(s_aWorkBuffer, p.compInfo)) {
    return false;
  }
  // The descriptions follow the component list in the list's own order: with the list at 48, a
  // video description lies at 68 and an audio one after it at 80.
  u32 at = p.header.compInfoDataOffsets + kTHPCompInfoBytes;
  p.audioExist = 0;
  p.videoComponent = p.audioComponent = -1;
  for (u32 i = 0; i < p.compInfo.numComponents; ++i) {
    const u8 type = p.compInfo.frameComp[i];
    if (type == THP_VIDEO_COMP && p.videoComponent < 0) {
      if (!Read(p.fileInfo, at, kTHPVideoInfoBytes, s_aWorkBuffer) || !THPReadVideoInfo(s_aWorkBuffer, p.videoInfo)) {
        return false;
      }
      p.videoComponent = static_cast<s32>(i);
      at += kTHPVideoInfoBytes;
    } else if (type == THP_AUDIO_COMP && p.audioComponent < 0) {
      if (!Read(p.fileInfo, at, kTHPAudioInfoBytes, s_aWorkBuffer) || !THPReadAudioInfo(s_aWorkBuffer, p.audioInfo)) {
        return false;
      }
      p.audioComponent = static_cast<s32>(i);
      p.audioExist = 1;
      at += kTHPAudioInfoBytes;
    } else {
      // A second component of the same kind, or one of another type, fails the whole movie.
      return false;
    }
  }
  // A picture is required and sound is not, but sound needs a sample maximum, as its buffers are
  // sized by it.
  return p.videoComponent >= 0 && (p.audioExist == 0 || p.header.audioMaxSamples != 0);
}
}  // namespace

bool THPIsInitialized() { return s_bInitialized; }

BOOL THPPlayerInit() {
  // Destroyed and built again in place, so nothing of an earlier movie stays while the address
  // remains the same.
  ActivePlayer.~THPPlayer();
  new (&ActivePlayer) THPPlayer();
  OSInitMessageQueue(&g_THPQueues.UsedTextureSetQueue, s_aUsedTextureSets, THP_TEXTURE_SETS);
  if (!THPInit()) {
    return FALSE;
  }
  // Set last, because the audio frame's refill returns at once while it is false.
  s_bInitialized = true;
  return TRUE;
}

// Stops refills and further opens only; the file and the voices are closed by THPPlayerClose and
// StreamQuit.
void THPPlayerQuit() { s_bInitialized = false; }

BOOL THPPlayerOpen(const char* path, BOOL onMemory) {
  (void)onMemory;
  THPPlayer& p = ActivePlayer;
  if (!s_bInitialized || p.open) {
    return FALSE;
  }
  // Cleared first, so a movie without sound reports zeros and not the previous movie's sound.
  std::memset(&p.videoInfo, 0, sizeof(p.videoInfo));
  std::memset(&p.audioInfo, 0, sizeof(p.audioInfo));
  WakeReadErrorCheckThread();
  if (!DVDOpen(path, &p.fileInfo)) {
    return FALSE;
  }
  if (!ReadRecords(p)) {
    DVDClose(&p.fileInfo);
    std::memset(&p.videoInfo, 0, sizeof(p.videoInfo));
    std::memset(&p.audioInfo, 0, sizeof(p.audioInfo));
    return FALSE;
  }
  p.state = p.internalState = THP_STATE_STOP;
  p.open = TRUE;
  return TRUE;
}

// Refused while the movie is not stopped, so the file is not closed under a running read. The work
// buffer stays the caller's to free.
BOOL THPPlayerClose() {
  THPPlayer& p = ActivePlayer;
  if (!p.open || p.state != THP_STATE_STOP) {
    return FALSE;
  }
  p.open = FALSE;
  DVDClose(&p.fileInfo);
  return TRUE;
}

// Must add up the same parts, with the same rounding, as THPPlayerSetBuffer hands out; if one
// changes alone, the last parts run past the block. A 640 x 480 movie takes 307200 + 2 x 76800 =
// 460800 bytes a texture set. Returns 0 when no movie is open.
u32 THPPlayerCalcNeedMemory() {
  const THPPlayer& p = ActivePlayer;
  if (!p.open) {
    return 0;
  }
  const u64 picture = u64(p.videoInfo.xSize) * p.videoInfo.ySize;
  u64 total = 10ull * Round32(p.header.bufSize) + 3ull * (Round32(picture) + 2ull * Round32(picture / 4));
  if (p.audioExist) {
    // Four bytes for each pair of 16-bit samples.
    total += 6ull * Round32(u64(p.header.audioMaxSamples) * 4) +
             u64(p.audioInfo.sndChannels) * THPPlayerRingBytes(p.audioInfo.sndFrequency);
  }
  return static_cast<u32>(total + THP_WORK_BYTES);
}

BOOL THPPlayerGetVideoInfo(THPVideoInfo* info) {
  if (!ActivePlayer.open) {
    return FALSE;
  }
  *info = ActivePlayer.videoInfo;
  return TRUE;
}

BOOL THPPlayerGetAudioInfo(THPAudioInfo* info) {
  if (!ActivePlayer.open) {
    return FALSE;
  }
  *info = ActivePlayer.audioInfo;
  return TRUE;
}

s32 THPPlayerGetState() {
  const BOOL level = OSDisableInterrupts();
  const s32 state = ActivePlayer.state;
  OSRestoreInterrupts(level);
  return state;
}

BOOL THPPlayerReadFrame(u32 offset, u32 size, u8* buffer) {
  THPPlayer& p = ActivePlayer;
  // Read rounds the size up to 32 bytes, which still fits a read buffer because those are rounded
  // the same way.
  return p.open && size != 0 && size <= Round32(p.header.bufSize) && Read(p.fileInfo, offset, size, buffer);
}

// The block must be 32-byte aligned and as large as THPPlayerCalcNeedMemory says. Every part is a
// multiple of 32 bytes long, which keeps the next one aligned for the drive and the textures.
// Without an open, stopped movie or with a null block it changes nothing.
void THPPlayerSetBuffer(u8* buffer) {
  THPPlayer& p = ActivePlayer;
  if (!p.open || p.state != THP_STATE_STOP || buffer == nullptr) {
    return;
  }
  u8* at = buffer;
  for (THPReadBuffer& read : p.readBuffer) {
    read.ptr = at;
    at += Round32(p.header.bufSize);
  }
  const u32 picture = p.videoInfo.xSize * p.videoInfo.ySize;
  for (THPTextureSet& set : p.textureSet) {
    set.ytexture = at;
    // Drops lines cached from the memory's earlier use, which could otherwise be written back over
    // a picture later. Whole lines are dropped, so the parts must not share one.
    DCInvalidateRange(at, Round32(picture));
    at += Round32(picture);
    set.utexture = at;
    DCInvalidateRange(at, Round32(picture / 4));
    at += Round32(picture / 4);
    set.vtexture = at;
    DCInvalidateRange(at, Round32(picture / 4));
    at += Round32(picture / 4);
  }
  if (p.audioExist) {
    for (THPAudioBuffer& audio : p.audioBuffer) {
      audio.buffer = audio.curPtr = reinterpret_cast<s16*>(at);
      audio.validSample = 0;
      at += Round32(u64(p.header.audioMaxSamples) * 4);
    }
    const u32 ring = THPPlayerRingBytes(p.audioInfo.sndFrequency);
    s16* left = reinterpret_cast<s16*>(at);
    at += ring;
    s16* right = nullptr;
    if (p.audioInfo.sndChannels == 2) {
      right = reinterpret_cast<s16*>(at);
      at += ring;
    }
    StreamSetBuffers(left, right);
  }
  // The decoder's scratch takes the rest of the block, so THPPlayerDecodeVideo needs this call
  // first.
  p.thpWork = at;
}

// Not compared with bufSize here; THPPlayerReadFrame refuses a size that does not fit.
u32 THPPlayerNextFrameSize(const u8* frame) { return THPReadWord(frame); }

BOOL THPPlayerDecodeAudio(const u8* frame, u32 size, s16* audio, u32 track, u32* pairs) {
  const THPPlayer& p = ActivePlayer;
  THPFrame parts;
  *pairs = 0;
  if (!p.open || !p.audioExist || track >= p.audioInfo.sndNumTracks ||
      !THPParseFrame(frame, size, p.compInfo, p.header.bufSize, parts)) {
    return FALSE;
  }
  const u32 c = static_cast<u32>(p.audioComponent);
  // The tracks share the component's data in equal blocks: 3000 bytes in 3 tracks put track 1 at
  // byte 1000. The audio buffer needs room for audioMaxSamples pairs.
  const u32 block = parts.size[c] / p.audioInfo.sndNumTracks;
  *pairs = THPAudioDecode(audio, parts.data[c] + block * track, block, p.audioInfo.sndChannels,
                          p.header.audioMaxSamples);
  return TRUE;
}

BOOL THPPlayerDecodeVideo(const u8* frame, u32 size, u8* y, u8* u, u8* v) {
  const THPPlayer& p = ActivePlayer;
  THPFrame parts;
  if (!p.open || !THPParseFrame(frame, size, p.compInfo, p.header.bufSize, parts)) {
    return FALSE;
  }
  const u32 c = static_cast<u32>(p.videoComponent);
  // There is one scratch area, so two pictures must not be decoded at the same time.
  return THPVideoDecode(parts.data[c], parts.size[c], y, u, v, p.videoInfo.xSize, p.videoInfo.ySize, p.thpWork) == 0;
}

// A null audio skips the sound. Once the frame has parsed, nextFrameSize is set even if decoding
// then fails; when it does not parse, neither output is touched.
BOOL THPPlayerDecodeFrame(const u8* frame, u32 size, u8* y, u8* u, u8* v, s16* audio, u32 track, u32* pairs,
                          u32* nextFrameSize) {
  THPFrame parts;
  if (!ActivePlayer.open || !THPParseFrame(frame, size, ActivePlayer.compInfo, ActivePlayer.header.bufSize, parts)) {
    return FALSE;
  }
  *nextFrameSize = parts.nextFrameSize;
  *pairs = 0;
  if (ActivePlayer.audioExist && audio != nullptr && !THPPlayerDecodeAudio(frame, size, audio, track, pairs)) {
    return FALSE;
  }
  return THPPlayerDecodeVideo(frame, size, y, u, v);
}
