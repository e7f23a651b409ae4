/*
 * Turns the present state of a host remote into one sample per read. Each channel remembers the
 * buttons and pointer position of the read before, under one lock shared by the channels. Presses
 * and releases are differences from that read, so a second reader of the same channel would miss
 * those the first one took.
 */
#include "Console/KPAD/KPAD.h"

#include <mutex>

#include "Console/Host/Lasting.h"
#include "Console/WPAD/WPAD.h"
#include "Console/WPAD/WPADHost.h"

namespace {
struct Channel {
  u32 lastHold = 0;
  KPADVec2 lastPos = {0.0f, 0.0f};
  bool dpdEnabled = false;
};

struct Library {
  std::mutex lock;
  Channel channels[WPAD_MAX_CONTROLLERS];
};

Library& State() { return HostLasting<Library>(); }

bool ValidChannel(s32 chan) { return chan >= 0 && chan < WPAD_MAX_CONTROLLERS; }

void SetDPD(s32 chan, bool enabled) {
  if (ValidChannel(chan)) {
    Library& library = State();
    std::lock_guard<std::mutex> guard(library.lock);
    library.channels[chan].dpdEnabled = enabled;
  }
}
}  // namespace

void KPADInit() { KPADReset(); }

void KPADReset() {
  Library& library = State();
  std::lock_guard<std::mutex> guard(library.lock);
  for (Channel& channel : library.channels) {
    // This turns the pointer off as well; KPADEnableDPD must be called again after a reset.
    channel = Channel();
  }
}

s32 KPADRead(s32 chan, KPADStatus* samples, u32 length) {
  if (!ValidChannel(chan) || samples == nullptr || length == 0) {
    return 0;
  }
  u32 devType = WPAD_DEV_CORE;
  const s32 probe = WPADProbe(chan, &devType);
  Library& library = State();
  std::lock_guard<std::mutex> guard(library.lock);
  Channel& channel = library.channels[chan];
  if (probe == WPAD_ERR_NO_CONTROLLER) {
    // With the held buttons forgotten, one still down when the remote returns counts as newly
    // pressed.
    channel.lastHold = 0;
    return 0;
  }
  const WPADHostRemote remote = WPADHostGetRemote(chan);
  const bool nunchuk = devType == WPAD_DEV_FREESTYLE;
  // Nunchuk buttons count only while one is attached; unplugging it with a button held reports a
  // release at the next read.
  const u32 hold =
      remote.buttons & (nunchuk ? WPAD_BUTTON_REMOTE_MASK | WPAD_BUTTON_NUNCHUK_MASK : WPAD_BUTTON_REMOTE_MASK);
  KPADStatus& sample = samples[0];
  sample = KPADStatus();
  sample.hold = hold;
  // With 0x5 held before and 0x3 now, trig is 0x2 and release is 0x4.
  sample.trig = hold & ~channel.lastHold;
  sample.release = channel.lastHold & ~hold;
  channel.lastHold = hold;
  const bool pointing = channel.dpdEnabled && remote.pointerValid;
  if (pointing) {
    channel.lastPos = {remote.pointerX, remote.pointerY};
  }
  // While not pointing, the sample repeats the last valid position and only dpd_valid_fg tells the
  // difference.
  sample.pos = channel.lastPos;
  sample.dpd_valid_fg = pointing ? 1 : 0;
  sample.dev_type = devType;
  sample.wpad_err = probe;
  if (nunchuk) {
    sample.ex_status.fs.stick = {remote.stickX, remote.stickY};
  }
  return 1;
}

void KPADSetPosParam(s32, f32, f32) {}
void KPADSetHoriParam(s32, f32, f32) {}
void KPADSetDistParam(s32, f32, f32) {}
void KPADSetAccParam(s32, f32, f32) {}
void KPADSetBtnRepeat(s32, f32, f32) {}

void KPADEnableDPD(s32 chan) { SetDPD(chan, true); }

void KPADDisableDPD(s32 chan) { SetDPD(chan, false); }
