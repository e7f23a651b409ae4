/*
 * Reads the clip ids of the 2-D emitters first, because the update that follows frees those
 * emitters.
 */
#include "Support/ShellSounds.h"

#include "Audio/Audio.h"

std::vector<u32> TakeShellSounds() {
  std::vector<u32> sounds;
  for (const SfxEmitter* emitter = g_SfxEmitter_UsedList.m_Begin; emitter != nullptr; emitter = emitter->m_pNext) {
    if (!emitter->m_bIs3D) {
      sounds.push_back(static_cast<u32>(emitter->m_sfxId));
    }
  }
  CAudio::Get()->UpdateAllEmitters();
  return sounds;
}
