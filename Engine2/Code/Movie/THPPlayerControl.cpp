// Preparing, playing, pausing and stopping, and the play control after each retrace that
// keeps the pictures to the frame clock and to the sound.
#include "Console/GX/GXManage.h"
#include "Console/OS/OSInterrupt.h"
#include "Console/VI/VI.h"
#include "Movie/THPAudioStream.h"
#include "Movie/THPDraw.h"
#include "Movie/THPPlayerInternal.h"

namespace {
// Takes a movie from prepared to playing, paused, played out or stopped, and chooses after each
// retrace which decoded picture is on show. Preparing starts the threads, waits for their first
// results and hooks the play control into the retrace; playing resets the frame clock, and the
// control then starts the sound and takes the pictures. A picture goes from the decoded queue to
// the screen, then to the used queue, and becomes free once the drawing has ended.
VIRetraceCallback s_OldVIPostCallback = nullptr;
// Set by the play control while every picture is off the free and decoded queues (on the
// screen or waiting for the drawing to end): none can be decoded until the game draws.
bool s_bPicturesHeld = false;

// The done counters are raised only after a frame's result was sent on, so a frame still being
// decoded counts as to come: with reading ended after 12 frames, 11 gives true and 12 gives false.
bool FramesToCome(const std::atomic<s32>& done) {
  const THPProgress& progress = g_THPProgress;
  return !progress.readEnded || done < progress.framesRead;
}

bool PictureToCome() { return !g_THPProgress.videoEnded && !s_bPicturesHeld && FramesToCome(g_THPProgress.videoTaken); }

bool SoundToCome() { return FramesToCome(g_THPProgress.audioDecoded); }

// The table holds where each frame ends, counted from the start of the movie data, so frame must
// be at least 1: for frame 5, entries 4 and 5 are its start and end. An empty frame or an offset
// that wraps round 32 bits is refused.
bool ReadOffsets(s32 frame, u32& offset, u32& size) {
  const THPHeader& h = ActivePlayer.header;
  alignas(32) u8 table[64];
  const u32 at = h.offsetDataOffsets + 4 * static_cast<u32>(frame - 1);
  if (!THPPlayerReadFrame(at, 8, table)) {
    return false;
  }
  const u32 start = THPReadWord(table);
  const u32 end = THPReadWord(table + 4);
  offset = h.movieDataOffsets + start;
  size = end - start;
  return end > start && offset >= h.movieDataOffsets;
}

bool ProperTimingForStart() {
  const u32 type = ActivePlayer.videoInfo.videoType;
  if (type & 1) {
    return VIGetNextField() == 0;
  }
  if (type & 2) {
    return VIGetNextField() == 1;
  }
  return true;
}

// Without a field bit, retraces are turned into movie frames. At 30 frames a second outside PAL,
// retrace 1 gives 3000 / 5994 = 0, 2 gives 6000 / 5994 = 1 and 3 still 1, so a picture is due
// every other retrace. A true result is used up: prevCount has moved on, and asking again gives
// false.
bool ProperTimingForGettingNextFrame() {
  THPPlayer& p = ActivePlayer;
  const u32 type = p.videoInfo.videoType;
  if (type & 1) {
    return VIGetNextField() == 0;
  }
  if (type & 2) {
    return VIGetNextField() == 1;
  }
  const s64 rate = static_cast<s64>(p.header.frameRate * 100.0f);
  p.curCount = static_cast<s32>(p.retraceCount * rate / (VIGetTvFormat() == VI_PAL ? 5000 : 5994));
  if (p.curCount != p.prevCount) {
    p.prevCount = p.curCount;
    return true;
  }
  return false;
}
}  // namespace

THPTextureSet* THPTakeDecodedPicture() {
  OSMessage msg = nullptr;
  return OSHostReceiveMessageInTime(&g_THPQueues.DecodedTextureSetQueue, &msg, PictureToCome)
             ? static_cast<THPTextureSet*>(msg)
             : nullptr;
}

THPAudioBuffer* THPTakeDecodedAudio() {
  OSMessage msg = nullptr;
  return OSHostReceiveMessageInTime(&g_THPQueues.DecodedAudioBufferQueue, &msg, SoundToCome)
             ? static_cast<THPAudioBuffer*>(msg)
             : nullptr;
}

BOOL THPPlayerPrepare(s32 startFrame, s32 playFlag, s32 audioTrack, s32 volume) {
  THPPlayer& p = ActivePlayer;
  if (!p.open || p.state != THP_STATE_STOP || p.readBuffer[0].ptr == nullptr) {
    return FALSE;
  }
  if (startFrame <= 0) {
    p.initOffset = static_cast<s32>(p.header.movieDataOffsets);
    p.initReadSize = static_cast<s32>(p.header.firstFrameSize);
    p.initReadFrame = 0;
  } else {
    u32 offset = 0, size = 0;
    if (p.header.offsetDataOffsets == 0 || static_cast<u32>(startFrame) >= p.header.numFrames ||
        !ReadOffsets(startFrame, offset, size)) {
      return FALSE;
    }
    p.initOffset = static_cast<s32>(offset);
    p.initReadSize = static_cast<s32>(size);
    p.initReadFrame = startFrame;
  }
  if (p.audioExist) {
    if (audioTrack < 0 || static_cast<u32>(audioTrack) >= p.audioInfo.sndNumTracks) {
      return FALSE;
    }
    p.curAudioTrack = audioTrack;
  }
  p.playFlag = static_cast<u8>(playFlag & 1);
  p.videoDecodeCount = 0;
  p.curVideoNumber = -1;
  p.curAudioNumber = 0;
  THPCreateThreads();
  THPStartThreads();
  bool ready = true;
  for (s32 i = 0; i < (p.audioExist ? 2 : 1); ++i) {
    OSMessage msg;
    OSReceiveMessage(&g_THPQueues.PrepareReadyQueue, &msg, OS_MESSAGE_BLOCK);
    ready = ready && msg != nullptr;
  }
  if (!ready) {
    THPEndThreads();
    p.dvdError = p.videoError = 0;
    return FALSE;
  }
  const BOOL level = OSDisableInterrupts();
  p.state = THP_STATE_PREPARE;
  p.internalState = THP_STATE_STOP;
  p.dispTextureSet = nullptr;
  p.playAudioBuffer = nullptr;
  s_bPicturesHeld = false;
  // Without voices the movie is timed by its frames, and its decoded sound is let go.
  if (p.audioExist && !StreamInit(volume)) {
    p.audioExist = 0;
    // The audio thread keeps running, since the frames reach the video decoder through it. Its
    // buffers go straight back to the free queue, as with no stream to take them they would run
    // out.
    g_THPProgress.dropAudio = true;
    for (OSMessage msg; OSReceiveMessage(&g_THPQueues.DecodedAudioBufferQueue, &msg, OS_MESSAGE_NOBLOCK);) {
      OSSendMessage(&g_THPQueues.FreeAudioBufferQueue, msg, OS_MESSAGE_NOBLOCK);
    }
  }
  s_OldVIPostCallback = VISetPostRetraceCallback(THPPlayControl);
  OSRestoreInterrupts(level);
  return TRUE;
}

BOOL THPPlayerPlay() {
  THPPlayer& p = ActivePlayer;
  const BOOL level = OSDisableInterrupts();
  const bool can = p.open && (p.state == THP_STATE_PREPARE || p.state == THP_STATE_PAUSE);
  if (can) {
    if (p.state == THP_STATE_PAUSE && p.audioExist) {
      StreamReInit();
    }
    p.state = THP_STATE_PLAY;
    p.prevCount = p.curCount = 0;
    // The control raises this before it looks at it, so the next retrace counts as 0 and goes
    // through the start branch, after a pause as well.
    p.retraceCount = -1;
  }
  OSRestoreInterrupts(level);
  return can ? TRUE : FALSE;
}

BOOL THPPlayerPause() {
  THPPlayer& p = ActivePlayer;
  const BOOL level = OSDisableInterrupts();
  const bool can = p.state == THP_STATE_PLAY;
  if (can) {
    p.state = p.internalState = THP_STATE_PAUSE;
    if (p.audioExist) {
      StreamPause();
    }
  }
  OSRestoreInterrupts(level);
  return can ? TRUE : FALSE;
}

void THPPlayerStop() {
  THPPlayer& p = ActivePlayer;
  if (!p.open || THPPlayerGetState() == THP_STATE_STOP) {
    return;
  }
  BOOL level = OSDisableInterrupts();
  // The state and the callback go first, so that no retrace takes a picture or starts the sound
  // while the threads and the stream are taken down.
  p.state = p.internalState = THP_STATE_STOP;
  VISetPostRetraceCallback(s_OldVIPostCallback);
  OSRestoreInterrupts(level);
  THPEndThreads();
  if (p.audioExist) {
    level = OSDisableInterrupts();
    StreamQuit();
    OSRestoreInterrupts(level);
  }
  while (OSReceiveMessage(&g_THPQueues.UsedTextureSetQueue, nullptr, OS_MESSAGE_NOBLOCK)) {
  }
  p.dvdError = p.videoError = 0;
}

void THPPlayControl(u32 retraceCount) {
  if (s_OldVIPostCallback != nullptr) {
    s_OldVIPostCallback(retraceCount);
  }
  THPPlayer& p = ActivePlayer;
  if (!p.open || p.state != THP_STATE_PLAY) {
    return;
  }
  if (p.dvdError != 0 || p.videoError != 0) {
    p.state = p.internalState = THP_STATE_ERROR;
    return;
  }
  ++p.retraceCount;
  THPTextureSet* picture = nullptr;
  bool due = false;
  {
    OSMessageQueue& used = g_THPQueues.UsedTextureSetQueue;
    std::lock_guard<std::mutex> guard(used.lock);
    s_bPicturesHeld = used.usedCount + (p.dispTextureSet != nullptr ? 1 : 0) >= THP_TEXTURE_SETS;
  }
  if (p.retraceCount == 0) {
    if (!ProperTimingForStart()) {
      p.retraceCount = -1;
    } else if (p.audioExist && p.curVideoNumber - p.curAudioNumber > 1) {
      StreamPlay();
      p.internalState = THP_STATE_PLAY;
    } else {
      picture = THPTakeDecodedPicture();
      if (p.audioExist) {
        // Counted even when no picture was ready: the number then runs ahead of the decoder's
        // count, which makes the decoder drop frames. Without sound it stays at -1 and nothing is
        // dropped.
        ++p.curVideoNumber;
      }
    }
  } else {
    if (p.audioExist && p.retraceCount == 1 && p.internalState != THP_STATE_PLAY) {
      StreamPlay();
      p.internalState = THP_STATE_PLAY;
    }
    due = ProperTimingForGettingNextFrame();
    // With sound, a due picture is held back while the pictures lead: at curVideoNumber 7 and
    // curAudioNumber 5 the difference is 2, and the shown one stays.
    if (due && (!p.audioExist || p.curVideoNumber - p.curAudioNumber < 2)) {
      picture = THPTakeDecodedPicture();
      if (p.audioExist) {
        ++p.curVideoNumber;
      }
    }
  }
  if (picture != nullptr) {
    if (p.dispTextureSet != nullptr) {
      // The graphics hardware may still be reading the old picture, so it goes to the used queue
      // and not straight to the free one.
      OSSendMessage(&g_THPQueues.UsedTextureSetQueue, p.dispTextureSet, OS_MESSAGE_NOBLOCK);
    }
    p.dispTextureSet = picture;
  }
  if (p.playFlag & 1) {
    return;
  }
  const s32 last = static_cast<s32>(p.header.numFrames) - 1;
  if (p.audioExist) {
    // Started at frame 40 of 100, the movie ends after 60 audio frames, once no sound buffer is
    // being played.
    if (p.curAudioNumber + p.initReadFrame == static_cast<s32>(p.header.numFrames) && p.playAudioBuffer == nullptr) {
      p.state = p.internalState = THP_STATE_PLAYED;
    }
  } else {
    const s32 shown = p.dispTextureSet != nullptr ? p.dispTextureSet->frameNumber + p.initReadFrame : p.initReadFrame - 1;
    // The last picture keeps its full time: the movie ends at the next due moment that brings no
    // other.
    if (shown == last && due && picture == nullptr) {
      p.state = p.internalState = THP_STATE_PLAYED;
    }
  }
}

s32 THPPlayerDrawCurrentFrame(const GXRenderModeObj* rmode, u32 x, u32 y, u32 width, u32 height) {
  THPPlayer& p = ActivePlayer;
  const BOOL level = OSDisableInterrupts();
  const THPTextureSet* shown = p.open && p.state != THP_STATE_STOP ? p.dispTextureSet : nullptr;
  OSRestoreInterrupts(level);
  if (shown == nullptr) {
    return -1;
  }
  THPGXYuv2RgbSetup(rmode);
  THPGXYuv2RgbDraw(shown->ytexture, shown->utexture, shown->vtexture, static_cast<s16>(x), static_cast<s16>(y),
                   static_cast<s16>(p.videoInfo.xSize), static_cast<s16>(p.videoInfo.ySize), static_cast<s16>(width),
                   static_cast<s16>(height));
  THPGXRestore();
  // The read index counts on across loops: started at frame 40 of 100, index 75 gives 115 and so
  // frame 15.
  return (shown->frameNumber + p.initReadFrame) % static_cast<s32>(p.header.numFrames);
}

void THPReleaseUsedPictures() {
  if (!THPIsInitialized()) {
    return;
  }
  // This lets a video decoder waiting for a free set go on and overwrite the planes, so call it
  // only when nothing draws from them any more.
  for (OSMessage msg; OSReceiveMessage(&g_THPQueues.UsedTextureSetQueue, &msg, OS_MESSAGE_NOBLOCK);) {
    OSSendMessage(&g_THPQueues.FreeTextureSetQueue, msg, OS_MESSAGE_NOBLOCK);
  }
}

void THPPlayerDrawDone() {
  GXDrawDone();
  THPReleaseUsedPictures();
}
