// Our own HOME-button menu, in place of the console's menu library: a small overlay over
// the game with three choices, answered with the library's results. Cross up and down (or
// the pointer) choose, A takes the choice, B or HOME close. A choice is answered once the
// remotes have let go of A, B and HOME, so the press does not reach the game.
#pragma once

#include "Console/KPAD/KPAD.h"
#include "Console/Types.h"

enum HBMSelectBtnNum {
  HBM_SELECT_NULL = -1,  // still open
  HBM_SELECT_HOMEBTN = 0,
  HBM_SELECT_BTN1 = 1,
  HBM_SELECT_BTN2 = 2,
  HBM_SELECT_BTN3 = 3,
  HBM_SELECT_BTN4 = 4
};

// The menu's choices, top to bottom: close, return to the system menu, reset.
enum EHomeMenuItem { HOME_MENU_CLOSE = 0, HOME_MENU_RETURN_TO_MENU = 1, HOME_MENU_RESET = 2, HOME_MENU_ITEMS = 3 };

// One remote's record: its newest status sample (null when not connected) and pointer.
struct HBMKPadData {
  const KPADStatus* kpad;
  KPADVec2 pos;
  u32 use_devtype;
};

struct HBMControllerData {
  HBMKPadData wiiCon[4];
};

// The menu's set-up; the console's data files and work memory are not used.
struct HBMDataInfo {
  s32 backFlag;
  s32 region;  // console language code, 0 for the default layout
  s32 cursor;
  f32 frameDelta;  // animation step per update, in 60 Hz frames
  f32 adjust[2];   // horizontal and vertical layout scale
};

class CHomeButtonMenu {
 public:
  CHomeButtonMenu();

  void Create(const HBMDataInfo& info);
  // Opens the menu with "close" chosen; the update that opens it reads no input.
  void Init();
  // One update with the remotes' records: HBM_SELECT_NULL while open, else the choice.
  HBMSelectBtnNum Calc(const HBMControllerData& controllers);
  // Draws the overlay in 640 x 480 screen space (when the graphics exist).
  void Draw() const;

  // The item's result.
  static HBMSelectBtnNum ResultOf(EHomeMenuItem item);
  // The item under a pointer position (-1..1), or HOME_MENU_ITEMS for none.
  static EHomeMenuItem ItemAt(f32 x, f32 y);

  EHomeMenuItem m_eSelection;
  f32 m_fOpenFrames;  // frames since it opened, for its fade-in
  f32 m_fFrameDelta;
  bool m_bOpening;
  bool m_bLeaving;  // a choice is made; waiting for the buttons to be let go
  HBMSelectBtnNum m_eChoice;
  bool m_bPointerShown;
  KPADVec2 m_Pointer;
  KPADVec2 m_LastPointer[4];
};
