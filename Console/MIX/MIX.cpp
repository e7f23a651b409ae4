/*
 * Turns each voice's input level, fader and pan into a left and a right gain. The setters change
 * only the pending settings; ApplySettings works out the gains, for one channel in MIXInitChannel
 * and for the whole table in MIXUpdateSettings. A voice's index picks its channel, so it must be
 * below AX_MAX_VOICES.
 */
#include "Console/MIX/MIX.h"

#include <cmath>

#include "Console/Host/Lasting.h"

namespace {
struct Settings {
  int input = MIX_SILENCE;
  int fader = 0;
  int pan = 64;
  int span = 127;
};

struct Channel {
  bool used = false;
  Settings pending;
  f32 left = 0.0f;
  f32 right = 0.0f;
};

struct Mixer {
  Channel channels[AX_MAX_VOICES];
  u32 mode = MIX_SOUND_MODE_STEREO;
};

Mixer& State() { return HostLasting<Mixer>(); }

// Centre (64) plays at full gain on both sides; towards an edge the far side falls off linearly.
void ApplySettings(Channel& channel, u32 mode) {
  if (!channel.used) {
    channel.left = channel.right = 0.0f;
    return;
  }
  // Adding decibels multiplies gains: an input of -100 and a fader of -100 make -200, a gain of
  // 0.1.
  const f32 gain = MIXHostGain(channel.pending.input + channel.pending.fader);
  const int pan = channel.pending.pan < 0 ? 0 : (channel.pending.pan > 127 ? 127 : channel.pending.pan);
  f32 left = 1.0f;
  f32 right = 1.0f;
  if (mode != MIX_SOUND_MODE_MONO) {
    if (pan < 64) {
      // Pan 32 gives the right side 32 / 64 = 0.5, and pan 0 silences it.
      right = static_cast<f32>(pan) / 64.0f;
    } else if (pan > 64) {
      // There are 63 steps from 64 to 127, so pan 127 brings the left side to exactly 0.
      left = static_cast<f32>(127 - pan) / 63.0f;
    }
  }
  channel.left = gain * left;
  channel.right = gain * right;
}
}  // namespace

f32 MIXHostGain(int tenthsDb) {
  if (tenthsDb <= MIX_SILENCE) {
    return 0.0f;
  }
  // Twenty decibels, or 200 tenths, are a factor of ten; a sum above 0 amplifies.
  return static_cast<f32>(std::pow(10.0, tenthsDb / 200.0));
}

void MIXInit() {
  Mixer& mixer = State();
  for (Channel& channel : mixer.channels) {
    // The sound mode is left as it was.
    channel = Channel();
  }
}

void MIXSetSoundMode(u32 mode) { State().mode = mode; }

u32 MIXGetSoundMode() { return State().mode; }

void MIXInitChannel(AXVPB* voice, u32, int input, int, int, int, int pan, int span, int fader) {
  Channel& channel = State().channels[voice->index];
  channel.used = true;
  channel.pending.input = input;
  channel.pending.pan = pan;
  channel.pending.span = span;
  channel.pending.fader = fader;
  // Applied at once, so a new voice has its gains before the next update.
  ApplySettings(channel, State().mode);
}

void MIXReleaseChannel(AXVPB* voice) {
  Channel& channel = State().channels[voice->index];
  // Clearing the channel also zeroes its gains, without waiting for an update.
  channel = Channel();
}

void MIXSetInput(AXVPB* voice, int input) { State().channels[voice->index].pending.input = input; }

void MIXSetPan(AXVPB* voice, int pan) { State().channels[voice->index].pending.pan = pan; }

void MIXSetFader(AXVPB* voice, int fader) { State().channels[voice->index].pending.fader = fader; }

int MIXGetInput(const AXVPB* voice) { return State().channels[voice->index].pending.input; }

void MIXUpdateSettings() {
  Mixer& mixer = State();
  for (Channel& channel : mixer.channels) {
    ApplySettings(channel, mixer.mode);
  }
}

void MIXHostChannelGains(u32 voiceIndex, f32* left, f32* right) {
  const Channel& channel = State().channels[voiceIndex];
  *left = channel.left;
  *right = channel.right;
}
