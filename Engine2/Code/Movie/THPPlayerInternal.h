// What the player's parts share: its queues and threads, and how a receive that does not
// wait on the console keeps to virtual time here.
#pragma once

#include <atomic>

#include "Console/OS/OSMessage.h"
#include "Console/OS/OSThread.h"
#include "Movie/THPPlayer.h"

struct THPQueues {
  OSMessageQueue FreeReadBufferQueue;
  OSMessageQueue ReadedBufferQueue;
  OSMessageQueue ReadedBufferQueue2;
  OSMessageQueue FreeTextureSetQueue;
  OSMessageQueue DecodedTextureSetQueue;
  OSMessageQueue UsedTextureSetQueue;
  OSMessageQueue FreeAudioBufferQueue;
  OSMessageQueue DecodedAudioBufferQueue;
  OSMessageQueue PrepareReadyQueue;
};
extern THPQueues g_THPQueues;

// What the threads have done since prepare, for the receives that keep to virtual time: a
// picture or sound is still to come while the threads before it have frames to work on.
struct THPProgress {
  std::atomic<s32> framesRead{0};      // sent on by the read thread
  std::atomic<s32> audioDecoded{0};    // frames whose sound the audio decoder sent
  std::atomic<s32> videoTaken{0};      // frames the video decoder is done with
  std::atomic<bool> readEnded{false};  // the read thread stopped for good
  std::atomic<bool> videoEnded{false};
  std::atomic<bool> dropAudio{false};  // the stream has no voices: decoded sound goes back
};
extern THPProgress g_THPProgress;

bool THPIsInitialized();

// Starts and ends the three threads (Prepare and Stop).
void THPCreateThreads();
void THPStartThreads();
void THPEndThreads();
// The threads of the prepared movie: 3 with sound, else 2.
s32 THPThreadCount();

// A decoded picture for the play control, or null. In virtual time (--fast) it waits while
// one is still to come, so every run shows the same pictures.
THPTextureSet* THPTakeDecodedPicture();
// The same for the stream's decoded sound.
THPAudioBuffer* THPTakeDecodedAudio();

// The pictures taken off the screen become free (the drawing that used them has ended).
void THPReleaseUsedPictures();

// The play control, after each retrace.
void THPPlayControl(u32 retraceCount);
