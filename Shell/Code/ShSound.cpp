/*
 * Plays unpositioned interface sounds: a clip name gets its suffix, is hashed to an id, and that
 * id goes to the audio system.
 */
#include "Shell/Code/ShSound.h"

#include <cstdio>

#include "Audio/Audio.h"
#include "System/Core/SysID.h"

void ShEmitInterfaceSound(u32 clipId, f32 volume, f32 pitch) {
  CAudio::Get()->EmitSfx(0, static_cast<int>(clipId), volume, pitch, 1, true, false, 0.0f, nullptr, nullptr, 0,
                         DROPOFF_FUNC_STANDARD);
}

u32 ShInterfaceSoundID(const char* pClip) {
  char name[160];
  // Names up to 155 characters keep the whole suffix, since the buffer holds 159 plus the
  // terminator.
  snprintf(name, sizeof(name), "%s.vag", pClip);
  return CStringToID(name);
}

void PlayShellSound(const char* pClip) { ShEmitInterfaceSound(ShInterfaceSoundID(pClip)); }
