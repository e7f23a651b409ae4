// The shell's interface sounds: one unpositioned play of a clip, at volume and pitch 100.
#pragma once

#include "Console/Types.h"

void ShEmitInterfaceSound(u32 clipId, f32 volume = 100.0f, f32 pitch = 100.0f);
// The sound id of a clip name: the SysID of the name followed by ".vag".
u32 ShInterfaceSoundID(const char* pClip);
// Plays the interface sound of a clip name once.
void PlayShellSound(const char* pClip);
