/*
 * Carries the HOME-button menu from one update to the next. Init resets the state, and Calc then
 * merges the input of the connected remotes, moves the selection and reports the outcome. A choice
 * goes through two steps: it is stored with m_bLeaving set, which stops further selection by
 * buttons, and it is returned from an update in which A, B and HOME are up.
 */
#include "System/Platform/HomeButtonManagerMenu.h"

#include "Console/WPAD/WPAD.h"
#include "System/Platform/HomeButtonManagerLayout.h"

namespace {
const u32 kLetGoButtons = WPAD_BUTTON_A | WPAD_BUTTON_B | WPAD_BUTTON_HOME;
}  // namespace

CHomeButtonMenu::CHomeButtonMenu()
    : m_eSelection(HOME_MENU_CLOSE),
      m_fOpenFrames(0.0f),
      m_fFrameDelta(2.0f),
      m_bOpening(false),
      m_bLeaving(false),
      m_eChoice(HBM_SELECT_NULL),
      m_bPointerShown(false),
      m_Pointer{0.0f, 0.0f},
      m_LastPointer() {}

// Init leaves the step alone, so one Create serves later openings.
void CHomeButtonMenu::Create(const HBMDataInfo& info) { m_fFrameDelta = info.frameDelta; }

void CHomeButtonMenu::Init() {
  m_eSelection = HOME_MENU_CLOSE;
  m_fOpenFrames = 0.0f;
  m_bOpening = true;
  m_bLeaving = false;
  m_eChoice = HBM_SELECT_NULL;
}

HBMSelectBtnNum CHomeButtonMenu::ResultOf(EHomeMenuItem item) {
  switch (item) {
    case HOME_MENU_RETURN_TO_MENU:
      return HBM_SELECT_BTN1;
    case HOME_MENU_RESET:
      return HBM_SELECT_BTN2;
    default:
      return HBM_SELECT_HOMEBTN;
  }
}

EHomeMenuItem CHomeButtonMenu::ItemAt(f32 x, f32 y) {
  // (0, 0) becomes (320, 240), which lies in the second item's rectangle (x 220..420, y 234..282).
  // The right and bottom edges are outside.
  const f32 sx = (x + 1.0f) * 0.5f * kHomeMenuScreenWidth;
  const f32 sy = (y + 1.0f) * 0.5f * kHomeMenuScreenHeight;
  for (int i = 0; i < HOME_MENU_ITEMS; ++i) {
    const SHomeMenuRect rect = HomeMenuItemRect(static_cast<EHomeMenuItem>(i));
    if (sx >= rect.x && sx < rect.x + rect.w && sy >= rect.y && sy < rect.y + rect.h) {
      return static_cast<EHomeMenuItem>(i);
    }
  }
  return HOME_MENU_ITEMS;
}

HBMSelectBtnNum CHomeButtonMenu::Calc(const HBMControllerData& controllers) {
  m_fOpenFrames += m_fFrameDelta;
  u32 trig = 0;
  u32 hold = 0;
  m_bPointerShown = false;
  for (int i = 0; i < 4; ++i) {
    const HBMKPadData& record = controllers.wiiCon[i];
    if (record.kpad == nullptr) {
      continue;
    }
    trig |= record.kpad->trig;
    hold |= record.kpad->hold;
    if (record.kpad->dpd_valid_fg != 0) {
      m_bPointerShown = true;
      // Only a moved pointer selects; otherwise one resting on an item would undo each cross
      // press.
      const bool moved = record.pos.x != m_LastPointer[i].x || record.pos.y != m_LastPointer[i].y;
      // Stored while opening too, so a still pointer does not count as moved in the next update.
      m_LastPointer[i] = record.pos;
      if (moved) {
        m_Pointer = record.pos;
        const EHomeMenuItem item = ItemAt(record.pos.x, record.pos.y);
        if (item != HOME_MENU_ITEMS && !m_bOpening) {
          m_eSelection = item;
        }
      }
    }
  }
  if (m_bOpening) {
    // The press that opened the menu is not a choice in it.
    m_bOpening = false;
    return HBM_SELECT_NULL;
  }
  if (!m_bLeaving) {
    // Closing wins when A arrives in the same update.
    if ((trig & (WPAD_BUTTON_B | WPAD_BUTTON_HOME)) != 0) {
      m_eChoice = HBM_SELECT_HOMEBTN;
      m_bLeaving = true;
    } else if ((trig & WPAD_BUTTON_A) != 0) {
      m_eChoice = ResultOf(m_eSelection);
      m_bLeaving = true;
    } else if ((trig & WPAD_BUTTON_UP) != 0 && m_eSelection > HOME_MENU_CLOSE) {
      m_eSelection = static_cast<EHomeMenuItem>(m_eSelection - 1);
    } else if ((trig & WPAD_BUTTON_DOWN) != 0 && m_eSelection < HOME_MENU_RESET) {
      m_eSelection = static_cast<EHomeMenuItem>(m_eSelection + 1);
    }
  }
  // The hold bits are those of all connected remotes, so one remote still holding A delays the
  // answer.
  if (m_bLeaving && (hold & kLetGoButtons) == 0) {
    m_bLeaving = false;
    return m_eChoice;
  }
  return HBM_SELECT_NULL;
}
