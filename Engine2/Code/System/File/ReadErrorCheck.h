// The disc-error check and the read-callback manager.
#pragma once

#include "Console/Types.h"

// Builds the two disc-error pictures and switches on the drive's fatal-error screen;
// called once at start-up. Returns 0.
int FileErrorThreadLoop(void* param = nullptr);
// The disc-error check, on the calling thread: while the drive reports no disc, a wrong disc
// or a read retry, it holds audio, music and the demo countdown and shows the matching
// picture; on recovery it undoes exactly what it paused. Also serves pending reset and
// power requests on the game thread.
void WakeReadErrorCheckThread();

// Up to four functions called between mesh reads, on the main thread only.
class CReadCallbackManager {
 public:
  virtual ~CReadCallbackManager() {}

  // Halts when the manager exists already.
  static bool Instantiate();
  void ClearAll();
  // False when all four slots are taken; the same function may be added twice.
  bool AddReadCallback(void (*fn)());
  // Clears the first slot holding fn; false when none does.
  bool RemoveReadCallback(void (*fn)());
  // The same on the one manager, when it exists.
  static void AddToManager(void (*fn)());
  static void RemoveFromManager(void (*fn)());
  void CallFunctions();

  static CReadCallbackManager* g_pReadCallbackManager;

 private:
  static const int kNumCallbacks = 4;
  void (*m_cbList[kNumCallbacks])() = {};
  u32 m_UpdateTime = 0;
};
