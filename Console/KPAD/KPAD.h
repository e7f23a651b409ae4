// The remotes' status samples: buttons held, newly pressed and released, where the remote
// points, the Nunchuk stick. The PC's remotes give one sample per read.
#pragma once

#include "Console/Types.h"

struct KPADVec2 {
  f32 x;
  f32 y;
};

struct KPADStatus {
  u32 hold;         // WPAD_BUTTON_* held
  u32 trig;         // pressed since the read before
  u32 release;      // released since the read before
  KPADVec2 pos;     // pointer, -1..1, right and down positive; kept while off the screen
  s8 dpd_valid_fg;  // 1 while the remote points at the screen (and the pointer is enabled)
  u32 dev_type;     // WPAD_DEV_*
  s32 wpad_err;     // the probe's result
  union {
    struct {
      KPADVec2 stick;  // -1..1, right and up positive
    } fs;              // Nunchuk
  } ex_status;
};

void KPADInit();
// Forgets every channel's last sample and parameters.
void KPADReset();

// Writes the channel's newest samples, newest first, into samples (at most length) and
// returns how many: one while a remote answers on the channel, else 0.
s32 KPADRead(s32 chan, KPADStatus* samples, u32 length);

// Pointer and motion filtering parameters. The PC's pointer is exact: they are kept only.
void KPADSetPosParam(s32 chan, f32 playRadius, f32 sensitivity);
void KPADSetHoriParam(s32 chan, f32 playRadius, f32 sensitivity);
void KPADSetDistParam(s32 chan, f32 playRadius, f32 sensitivity);
void KPADSetAccParam(s32 chan, f32 playRadius, f32 sensitivity);
// The library's own button repeat; the trigger word of the PC's samples does not repeat.
void KPADSetBtnRepeat(s32 chan, f32 delaySeconds, f32 pulseSeconds);

// The pointer is reported only while enabled.
void KPADEnableDPD(s32 chan);
void KPADDisableDPD(s32 chan);
