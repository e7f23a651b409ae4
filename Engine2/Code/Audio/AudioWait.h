// Waiting on the game thread for something the audio-frame callback does: interrupts are
// enabled while waiting (whatever the caller held) so the callback can run.
#pragma once

#include "Console/OS/OSInterrupt.h"
#include "Console/OS/OSThread.h"

template <class Done>
void AudioWaitUntil(Done done) {
  const BOOL level = OSEnableInterrupts();
  while (!done()) {
    OSSleepMilliseconds(1);
  }
  OSRestoreInterrupts(level);
}
