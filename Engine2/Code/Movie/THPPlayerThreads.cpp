// The read, audio-decode and video-decode threads and the queues between them.
#include "Console/OS/OSMessage.h"
#include "Console/OS/OSThread.h"
#include "Movie/THPPlayerInternal.h"

// Reads the movie's frames in order, decodes their sound and pictures on separate threads, and
// hands pointers to a fixed set of buffers round in queues. A read buffer goes from the free queue
// to the audio decoder, on to the video decoder and back; without sound it goes straight to the
// video decoder. Decoded pictures and sound leave here for the play control and the stream, and
// their buffers come back through the free queues. Creating must come before starting, and ending
// waits for each thread.
THPQueues g_THPQueues;
THPProgress g_THPProgress;

namespace {
OSThread s_ReadThread;
OSThread s_AudioThread;
OSThread s_VideoThread;
bool s_bAudioThread = false;  // the movie had sound at prepare
bool s_bFirst = false;        // the video decoder has not finished its first frame

// Each buffer queue has room for its whole pool, so passing a buffer on does not have to wait for
// space.
OSMessage s_aFreeRead[THP_READ_BUFFERS];
OSMessage s_aReaded[THP_READ_BUFFERS];
OSMessage s_aReaded2[THP_READ_BUFFERS];
OSMessage s_aFreeSets[THP_TEXTURE_SETS];
OSMessage s_aDecodedSets[THP_TEXTURE_SETS];
OSMessage s_aFreeAudio[THP_AUDIO_BUFFERS];
OSMessage s_aDecodedAudio[THP_AUDIO_BUFFERS];
OSMessage s_aPrepareReady[2];

const u32 kStackBytes = 4096;

// frameNumber is a read index, not a place in the movie: started at frame 40 of 100, index 59 is
// the last frame, and when looping so is 159.
bool IsLastFrame(s32 frameNumber) {
  const THPPlayer& p = ActivePlayer;
  return (frameNumber + p.initReadFrame) % static_cast<s32>(p.header.numFrames) ==
         static_cast<s32>(p.header.numFrames) - 1;
}

bool Loops() { return (ActivePlayer.playFlag & 1) != 0; }

// The loop keeps a stray resume from letting the thread run on; it stays here until THPEndThreads
// cancels it.
[[noreturn]] void SuspendForGood() {
  for (;;) {
    OSSuspendThread(OSGetCurrentThread());
  }
}

void* Reader(void*) {
  THPPlayer& p = ActivePlayer;
  THPProgress& progress = g_THPProgress;
  u32 offset = static_cast<u32>(p.initOffset);
  u32 size = static_cast<u32>(p.initReadSize);
  for (s32 i = 0;; ++i) {
    OSMessage msg;
    OSReceiveMessage(&g_THPQueues.FreeReadBufferQueue, &msg, OS_MESSAGE_BLOCK);
    THPReadBuffer* buffer = static_cast<THPReadBuffer*>(msg);
    // A frame that is not all there (cut short, larger than bufSize, outside the file) is an
    // error: the movie ends in the error state instead of waiting for it.
    if (!THPPlayerReadFrame(offset, size, buffer->ptr)) {
      p.dvdError = -1;
      progress.readEnded = true;
      // Prepare waits for the first picture, and with sound for the first three frames' sound
      // (fewer in a shorter movie): a frame it waits for that cannot come fails it.
      if (i == 0 || (s_bAudioThread && i <= 2)) {
        OSSendMessage(&g_THPQueues.PrepareReadyQueue, reinterpret_cast<OSMessage>(0), OS_MESSAGE_NOBLOCK);
      }
      SuspendForGood();
    }
    buffer->frameNumber = i;
    buffer->size = size;
    buffer->isValid = TRUE;
    offset += size;
    // Each frame gives the size of the one after it, so this must be read before the buffer is
    // sent on and can be reused. When the movie loops only the offset is reset, so the last
    // frame's word has to give the first frame's size.
    size = THPPlayerNextFrameSize(buffer->ptr);
    const bool last = IsLastFrame(i);
    if (last && !Loops()) {
      progress.readEnded = true;
    }
    ++progress.framesRead;
    OSSendMessage(&g_THPQueues.ReadedBufferQueue, buffer, OS_MESSAGE_BLOCK);
    if (last) {
      if (!Loops()) {
        SuspendForGood();
      }
      offset = p.header.movieDataOffsets;
    }
  }
}

void DecodeAudio(const THPReadBuffer* frame) {
  THPPlayer& p = ActivePlayer;
  OSMessage msg;
  OSReceiveMessage(&g_THPQueues.FreeAudioBufferQueue, &msg, OS_MESSAGE_BLOCK);
  THPAudioBuffer* audio = static_cast<THPAudioBuffer*>(msg);
  // The decoder's result is not looked at: if it leaves the count at 0, an empty buffer still goes
  // on, which keeps one sound buffer to each frame.
  u32 pairs = 0;
  THPPlayerDecodeAudio(frame->ptr, frame->size, audio->buffer, static_cast<u32>(p.curAudioTrack), &pairs);
  audio->curPtr = audio->buffer;
  audio->validSample = pairs;
  if (g_THPProgress.dropAudio) {
    OSSendMessage(&g_THPQueues.FreeAudioBufferQueue, audio, OS_MESSAGE_NOBLOCK);
  } else {
    OSSendMessage(&g_THPQueues.DecodedAudioBufferQueue, audio, OS_MESSAGE_BLOCK);
  }
}

void* AudioDecoder(void*) {
  for (s32 i = 0;; ++i) {
    OSMessage msg;
    OSReceiveMessage(&g_THPQueues.ReadedBufferQueue, &msg, OS_MESSAGE_BLOCK);
    THPReadBuffer* frame = static_cast<THPReadBuffer*>(msg);
    DecodeAudio(frame);
    ++g_THPProgress.audioDecoded;
    // Sent once, after the third frame, or after the last frame of a shorter movie that does not
    // loop: with two frames, at i = 1. A short looping movie reaches i = 2 by starting over.
    if ((i < 2 && !Loops() && IsLastFrame(frame->frameNumber)) || i == 2) {
      OSSendMessage(&g_THPQueues.PrepareReadyQueue, reinterpret_cast<OSMessage>(1), OS_MESSAGE_BLOCK);
    }
    // Passed on only now, because the video decoder gives the buffer back for the next read and
    // the sound must be out of it by then.
    OSSendMessage(&g_THPQueues.ReadedBufferQueue2, frame, OS_MESSAGE_BLOCK);
  }
}

// Decodes one frame's picture and sends it on: how many frames the display has run ahead of
// the decoding.
s32 DecodeVideo(const THPReadBuffer* frame) {
  THPPlayer& p = ActivePlayer;
  OSMessage msg;
  OSReceiveMessage(&g_THPQueues.FreeTextureSetQueue, &msg, OS_MESSAGE_BLOCK);
  THPTextureSet* set = static_cast<THPTextureSet*>(msg);
  if (!THPPlayerDecodeVideo(frame->ptr, frame->size, set->ytexture, set->utexture, set->vtexture)) {
    p.videoError = 1;
    // Stops the play control from waiting for a picture that will not come. The read buffer and
    // the texture set stay with this thread; the next prepare fills the queues afresh.
    g_THPProgress.videoEnded = true;
    if (s_bFirst) {
      s_bFirst = false;
      OSSendMessage(&g_THPQueues.PrepareReadyQueue, reinterpret_cast<OSMessage>(0), OS_MESSAGE_BLOCK);
    }
    SuspendForGood();
  }
  set->frameNumber = frame->frameNumber;
  OSSendMessage(&g_THPQueues.DecodedTextureSetQueue, set, OS_MESSAGE_BLOCK);
  // Both numbers count from the movie's start. With curVideoNumber at 4 and 3 frames done before
  // this one, 4 + 1 - 3 = 2: frames 4 and 5 are dropped and frame 6 is decoded next.
  const s32 ahead = p.curVideoNumber + 1 - p.videoDecodeCount;
  ++p.videoDecodeCount;
  if (s_bFirst) {
    s_bFirst = false;
    OSSendMessage(&g_THPQueues.PrepareReadyQueue, reinterpret_cast<OSMessage>(1), OS_MESSAGE_BLOCK);
  }
  return ahead > 0 ? ahead : 0;
}

void GiveBack(THPReadBuffer* frame) {
  frame->isValid = FALSE;
  ++g_THPProgress.videoTaken;
  OSSendMessage(&g_THPQueues.FreeReadBufferQueue, frame, OS_MESSAGE_BLOCK);
}

void* VideoDecoder(void*) {
  THPPlayer& p = ActivePlayer;
  // Goes by the thread flag and not by audioExist, which prepare clears when there are no voices
  // while the audio thread still passes the frames on.
  OSMessageQueue& input = s_bAudioThread ? g_THPQueues.ReadedBufferQueue2 : g_THPQueues.ReadedBufferQueue;
  s32 skip = 0;
  for (;;) {
    // Frames the display has passed are dropped, all but a movie's very last one.
    for (; s_bAudioThread && skip > 0; --skip) {
      OSMessage msg;
      OSReceiveMessage(&input, &msg, OS_MESSAGE_BLOCK);
      THPReadBuffer* frame = static_cast<THPReadBuffer*>(msg);
      if (!Loops() && IsLastFrame(frame->frameNumber)) {
        DecodeVideo(frame);
      } else {
        // Dropped frames count as well, so that the count stays level with the read index.
        ++p.videoDecodeCount;
      }
      GiveBack(frame);
    }
    OSMessage msg;
    OSReceiveMessage(&input, &msg, OS_MESSAGE_BLOCK);
    THPReadBuffer* frame = static_cast<THPReadBuffer*>(msg);
    skip = DecodeVideo(frame);
    GiveBack(frame);
  }
}

// Only sets the queue up, empty, over its storage; the sends in THPCreateThreads put the buffers
// in.
void Fill(OSMessageQueue& queue, OSMessage* messages, s32 count) { OSInitMessageQueue(&queue, messages, count); }
}  // namespace

void THPCreateThreads() {
  THPPlayer& p = ActivePlayer;
  THPQueues& q = g_THPQueues;
  s_bAudioThread = p.audioExist != 0;
  Fill(q.FreeReadBufferQueue, s_aFreeRead, THP_READ_BUFFERS);
  Fill(q.ReadedBufferQueue, s_aReaded, THP_READ_BUFFERS);
  Fill(q.ReadedBufferQueue2, s_aReaded2, THP_READ_BUFFERS);
  Fill(q.FreeTextureSetQueue, s_aFreeSets, THP_TEXTURE_SETS);
  Fill(q.DecodedTextureSetQueue, s_aDecodedSets, THP_TEXTURE_SETS);
  Fill(q.FreeAudioBufferQueue, s_aFreeAudio, THP_AUDIO_BUFFERS);
  Fill(q.DecodedAudioBufferQueue, s_aDecodedAudio, THP_AUDIO_BUFFERS);
  Fill(q.PrepareReadyQueue, s_aPrepareReady, 2);
  for (THPReadBuffer& buffer : p.readBuffer) {
    OSSendMessage(&q.FreeReadBufferQueue, &buffer, OS_MESSAGE_NOBLOCK);
  }
  for (THPTextureSet& set : p.textureSet) {
    OSSendMessage(&q.FreeTextureSetQueue, &set, OS_MESSAGE_NOBLOCK);
  }
  if (s_bAudioThread) {
    for (THPAudioBuffer& audio : p.audioBuffer) {
      OSSendMessage(&q.FreeAudioBufferQueue, &audio, OS_MESSAGE_NOBLOCK);
    }
  }
  THPProgress& progress = g_THPProgress;
  progress.framesRead = progress.audioDecoded = progress.videoTaken = 0;
  progress.readEnded = progress.videoEnded = progress.dropAudio = false;
  s_bFirst = true;
  // Joinable, so that stopping waits until no thread touches the work buffer any more.
  OSCreateThread(&s_VideoThread, VideoDecoder, nullptr, nullptr, kStackBytes, 20, 0);
  if (s_bAudioThread) {
    OSCreateThread(&s_AudioThread, AudioDecoder, nullptr, nullptr, kStackBytes, 12, 0);
  }
  OSCreateThread(&s_ReadThread, Reader, nullptr, nullptr, kStackBytes, 8, 0);
}

void THPStartThreads() {
  OSResumeThread(&s_VideoThread);
  if (s_bAudioThread) {
    OSResumeThread(&s_AudioThread);
  }
  OSResumeThread(&s_ReadThread);
}

void THPEndThreads() {
  OSCancelThread(&s_ReadThread);
  OSJoinThread(&s_ReadThread, nullptr);
  // The cancelled reader may have left a disc read under way, which could still write into the
  // work buffer.
  DVDCancel(&ActivePlayer.fileInfo.cb);
  OSCancelThread(&s_VideoThread);
  OSJoinThread(&s_VideoThread, nullptr);
  if (s_bAudioThread) {
    OSCancelThread(&s_AudioThread);
    OSJoinThread(&s_AudioThread, nullptr);
  }
}

// Still 3 when the stream got no voices, as the audio thread runs on.
s32 THPThreadCount() { return s_bAudioThread ? 3 : 2; }
