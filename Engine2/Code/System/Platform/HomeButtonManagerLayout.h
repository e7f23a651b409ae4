// Where the HOME-button menu's parts lie in its 640 x 480 screen space.
#pragma once

#include "Console/Types.h"
#include "System/Platform/HomeButtonManagerMenu.h"

const f32 kHomeMenuScreenWidth = 640.0f;
const f32 kHomeMenuScreenHeight = 480.0f;

struct SHomeMenuRect {
  f32 x, y, w, h;
};

inline SHomeMenuRect HomeMenuItemRect(EHomeMenuItem item) {
  return SHomeMenuRect{220.0f, 170.0f + 64.0f * static_cast<f32>(item), 200.0f, 48.0f};
}

inline SHomeMenuRect HomeMenuPanelRect() { return SHomeMenuRect{190.0f, 90.0f, 260.0f, 300.0f}; }
