// One virtual pad: 27 virtual buttons as bit masks (held, newly pressed, latched; before and
// after the mapping table), four axes, hold times, auto-repeat and a timed rumble.
#pragma once

#include "Console/Types.h"

// A fixed underlying type: a table or list read from outside may hold any value, and is checked.
enum EPadButton : s32 {
  PAD_START = 0,
  PAD_SELECT = 1,
  PAD_A = 2,
  PAD_B = 3,
  PAD_X = 4,
  PAD_Y = 5,
  PAD_L = 6,
  PAD_R = 7,
  PAD_ZL = 8,
  PAD_ZR = 9,
  PAD_D_UP = 10,
  PAD_D_DOWN = 11,
  PAD_D_LEFT = 12,
  PAD_D_RIGHT = 13,
  PAD_STICK = 14,
  PAD_SUBSTICK = 15,
  PAD_BLACK = 16,
  PAD_WHITE = 17,
  PAD_BACK = 18,
  PAD_UP = 19,
  PAD_DOWN = 20,
  PAD_LEFT = 21,
  PAD_RIGHT = 22,
  PAD_C_UP = 23,
  PAD_C_DOWN = 24,
  PAD_C_LEFT = 25,
  PAD_C_RIGHT = 26,
  PAD_BUTTONS = 27  // the count; also ends button lists
};

enum EPadAxis { PAD_STICK_X = 0, PAD_STICK_Y = 1, PAD_SUBSTICK_X = 2, PAD_SUBSTICK_Y = 3, PAD_AXES = 4 };

enum EPadAnalog { PAD_ANALOG_L = 0, PAD_ANALOG_R = 1, PAD_ANALOGS = 2 };

// The bit of a button in the masks.
inline u32 PadBit(int button) { return 1u << button; }

class CInputSys;

// The d-pad and stick directions, ended by PAD_BUTTONS.
extern const EPadButton g_aDefaultAutoRepeatButtons[];
const int g_iDefaultAutoRepeatTicks1st = 40;
const int g_iDefaultAutoRepeatTicksNxt = 20;

class CPad {
 public:
  CPad();

  // pressed: 27 flags by unmapped button.
  void Update(const bool* pressed);
  // Once per frame: newly pressed buttons, hold times, auto-repeat, latches, rumble.
  void Tick();
  f32 Axis(EPadAxis axis) const;
  // Null selects the identity; a table with an entry outside 0..26 is refused (warning) and
  // the identity used.
  void SetMappingTable(const EPadButton* table);
  // Listed buttons repeat after first ticks held, then every interval ticks; a listed button
  // held now starts its timing again. A list with an entry outside 0..26 before PAD_BUTTONS
  // is dropped (warning). Auto-repeat is on in every case.
  void EnableAutoRepeat(int first, int interval, const EPadButton* list);
  void DisableAutoRepeat();
  // Runs the remote's motor for ticks frames; then StopRumble(bStopHard).
  void StartRumble(int ticks, bool bStopHard);
  void StopRumble(bool bStopHard);

  static EPadButton ms_aDefaultButtonMapping[PAD_BUTTONS];

  f32 m_fStickX, m_fStickY;  // -127..127; on a pointer pad the cursor's move this frame
  f32 m_fSubStickX, m_fSubStickY;
  f32 m_fAnalogL, m_fAnalogR;
  u32 m_iHeldLastMapped, m_iHeldNowMapped, m_iJustPressedMapped, m_iLatchedMapped;
  u32 m_iHeldLastUnmapped, m_iHeldNowUnmapped, m_iJustPressedUnmapped, m_iLatchedUnmapped;
  CInputSys* m_pInputSys;  // left null
  s32 m_iIndex;            // remote channel 0..3
  bool m_bIsAttached;
  bool m_bEnableAutoRepeat;
  bool m_bClrLatchOnButtonRelease;
  bool m_bStopHard;
  s32 m_iRumbleTime;  // ticks left; 0 = none
  u32 m_iClrLatchMapped, m_iClrLatchUnmapped;
  u16 m_iHeldTimeUnmapped[PAD_BUTTONS];  // ticks held, up to 65,535
  u16 m_iPressure[PAD_BUTTONS];          // not filled on this platform
  const EPadButton* m_pMappingTable;
  s32 m_iAutoRepeatTicks1st;
  s32 m_iAutoRepeatTicksNxt;  // first + interval
  const EPadButton* m_pAutoRepeatButtonList;
  bool m_bIsLocked;
  bool m_bPreservedLockState;
  bool m_bStickSetsButton;
  bool m_bSubStickSetsButton;
};
