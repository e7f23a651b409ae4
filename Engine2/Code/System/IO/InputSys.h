// The input system: the four remotes (with a Nunchuk or Classic controller) as four virtual
// game pads and four pointer pads. AppUpdate calls Update, then Tick, once per frame, on
// the game thread. While the HOME-button menu is open the remotes' game input is held.
#pragma once

#include "Console/KPAD/KPAD.h"
#include "Console/Types.h"
#include "System/IO/Pad.h"

const int kInputChannels = 4;
const int kKPadSamples = 10;

struct SInputPos {
  f32 x;
  f32 y;
};

class CInputSys {
 public:
  static CInputSys* Get();

  // Reads every remote into its game pad and pointer pad.
  void Update();
  // Ticks every pad; A and B latch only on the side that gets the pointer's buttons.
  void Tick();

  bool AllPadsUnplugged() const;
  int GetNumConnectedPads() const;
  // The lowest game pad that is locked but not attached, or -1.
  int GetFirstDisconnectedPad() const;
  void UnlockAllPads();
  // The game pad's (or, while it emulates the mouse, its pointer pad's) held-now mask;
  // 0 with a warning for a pad of 4 or more.
  u32 GetAllButtonsHeldNow(u32 pad) const;
  void EnableAutoRepeat(int first, int interval, const EPadButton* list);
  // Nothing counts as newly pressed until it is pressed again.
  void ClearAllJustPressedButtons();
  void ClearAllLatchedButtons();
  void StopAllRumbles(bool bStopHard);

  // The remote driver's callbacks, installed for each channel at start-up.
  static void connectCallback(s32 chan, s32 result);
  static void extensionCallback(s32 chan, s32 devType);

  CPad m_aPads[kInputChannels];
  CPad m_aMousePad[kInputChannels];
  bool m_aPadEmulatesMouse[kInputChannels];
  KPADStatus m_KPads[kInputChannels][kKPadSamples];  // newest first
  s32 m_KPadReads[kInputChannels];
  SInputPos m_LastPos[kInputChannels];  // each pointer pad's cursor, written back by the shell

 private:
  CInputSys();
  void UpdateChannel(int chan);
};
