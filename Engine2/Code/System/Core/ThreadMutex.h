// The main-thread registry and the OS mutex wrapper.
#pragma once

#include "Console/OS/OS.h"
#include "Console/Types.h"

class CThreadManager {
 public:
  // Records the calling thread as the main thread; a second call is fatal.
  static void SetMainThreadID();
  static bool IsMainThread();
  static uintptr_t s_uMainThreadID;
};

// Holds one OS mutex, initialised on construction; it offers no lock operation.
class CThreadMutex {
 public:
  CThreadMutex();
  virtual ~CThreadMutex();
  OSMutex m_cDolphinMutex;
};
