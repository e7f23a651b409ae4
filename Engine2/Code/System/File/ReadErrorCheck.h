// Disc-error check and read callbacks. Placeholder until the disc-error check
// lands: the calls exist and do nothing.
#pragma once

// Prepares the disc-error pictures (a one-time call at start-up).
void FileErrorThreadLoop();
// The per-frame disc-error poll.
void WakeReadErrorCheckThread();

class CReadCallbackManager {
 public:
  static CReadCallbackManager* Instantiate();
  static CReadCallbackManager* s_pReadCallbackManager;
};
