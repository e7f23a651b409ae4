// The interface sounds a shell test caused: the ids of the live sound emitters.
#pragma once

#include <vector>

#include "Audio/Audio.h"
#include "Support/AudioTestEnvironment.h"

// Starts the audio service once and lets every emitter play out and free itself.
inline void ClearShellSounds() {
  StartTestAudio();
  for (int i = 0; i < 4 && g_SfxEmitter_UsedList.m_Begin != nullptr; ++i) {
    CAudio::Get()->Update();
  }
}

inline std::vector<u32> ShellSounds() {
  std::vector<u32> ids;
  for (const SfxEmitter* p = g_SfxEmitter_UsedList.m_Begin; p != nullptr; p = p->m_pNext) {
    ids.push_back(static_cast<u32>(p->m_sfxId));
  }
  return ids;
}
