/*
 * Brings up the audio service on the first call; later calls do nothing, so any test may call it.
 */
#include "Support/AudioTestEnvironment.h"

#include <initializer_list>

#include "Audio/Audio.h"
#include "Audio/Music.h"
#include "Console/AX/AXHost.h"
#include "System/Core/SysID.h"
#include "System/Memory/Memory.h"

void StartTestAudio() {
  // The initialiser of a function's static runs once, which keeps the heaps, driver and services
  // from being set up twice.
  static const bool s_bStarted = [] {
    for (const char* heap : {"HeapAudioSamples", "HeapAudioStreamBuffers"}) {
      if (!MemHeapExists(CStringToID(heap))) {
        MemAliasHeap(CStringToID(heap), STRATEGY_PERM, CStringToID("HeapTest"));
      }
    }
    AXHostSetDriver(AX_HOST_DRIVER_MANUAL, 512);
    CAudio::Get()->InitOnceOnly();
    CAudio::Get()->Init();
    CMusic::Get()->Init();
    return true;
  }();
  (void)s_bStarted;
}
