// Process-wide objects of the console layer that are never destroyed: the layer's own
// threads (retrace, audio) may still use them while static destructors run at exit.
#pragma once

#include "Console/OS/OSHostAlloc.h"

// The one object of type T, made on first use from host memory.
template <class T>
T& HostLasting() {
  static T* const s_pObject = [] {
    OSHostAllocScope host;
    return new T();
  }();
  return *s_pObject;
}
