#include "Shell/Code/ShSound.h"

#include "Audio/Audio.h"

void ShEmitInterfaceSound(u32 clipId) {
  CAudio::Get()->EmitSfx(0, static_cast<int>(clipId), 100.0f, 100.0f, 1, true, false, 0.0f, nullptr, nullptr, 0,
                         DROPOFF_FUNC_STANDARD);
}
