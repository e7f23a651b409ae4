// The mixer: one channel per voice with an input attenuation and a fader (tenths of a
// decibel, -904 silence), three auxiliary sends (not mixed here), pan 0..127 (64 centre) and
// span. Changes take effect at the next MIXUpdateSettings, which the audio-frame callback calls.
#pragma once

#include "Console/AX/AX.h"
#include "Console/Types.h"

#define MIX_SOUND_MODE_MONO 0
#define MIX_SOUND_MODE_STEREO 1

#define MIX_MODE_NORMAL 0

#define MIX_SILENCE (-904)

void MIXInit();
void MIXSetSoundMode(u32 mode);
u32 MIXGetSoundMode();
void MIXInitChannel(AXVPB* voice, u32 mode, int input, int auxA, int auxB, int auxC, int pan, int span,
                    int fader);
void MIXReleaseChannel(AXVPB* voice);
void MIXSetInput(AXVPB* voice, int input);
void MIXSetPan(AXVPB* voice, int pan);
void MIXSetFader(AXVPB* voice, int fader);
int MIXGetInput(const AXVPB* voice);
void MIXUpdateSettings();

// The left and right gains of a channel now in use (both 0 for a released one).
void MIXHostChannelGains(u32 voiceIndex, f32* left, f32* right);
// The gain of an attenuation in tenths of a decibel (0 at -904 or below).
f32 MIXHostGain(int tenthsDb);
