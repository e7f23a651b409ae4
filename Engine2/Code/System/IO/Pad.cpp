/*
 * Turns one pad's button flags into held, newly pressed and latched masks, each kept both before
 * and after the mapping table. Update stores what is held now, and Tick compares that with the
 * previous tick, so Update must come first in each frame. Tick then adds auto-repeat presses,
 * which therefore look like real ones to readers of the masks, and counts down the rumble. Hold
 * times are counted by unmapped button, so repeat lists name physical buttons, not mapped ones.
 */
#include "System/IO/Pad.h"

#include "Console/WPAD/WPAD.h"
#include "System/Core/SysAssert.h"

const EPadButton g_aDefaultAutoRepeatButtons[] = {PAD_D_UP, PAD_D_DOWN, PAD_D_LEFT, PAD_D_RIGHT, PAD_UP,
                                                  PAD_DOWN, PAD_LEFT,   PAD_RIGHT,  PAD_BUTTONS};

namespace {
const u16 kMaxHeldTime = 0xFFFF;

bool IsButton(int value) { return value >= 0 && value < PAD_BUTTONS; }

// The list's entries before its PAD_BUTTONS end are all buttons.
bool IsValidButtonList(const EPadButton* list) {
  // The walk has no length limit; the list must contain PAD_BUTTONS or an illegal entry to stop
  // it.
  for (const EPadButton* entry = list; *entry != PAD_BUTTONS; ++entry) {
    if (!IsButton(*entry)) {
      return false;
    }
  }
  return true;
}
}  // namespace

// Entry n is button n; constant-initialised, so it is right before any pad exists.
EPadButton CPad::ms_aDefaultButtonMapping[PAD_BUTTONS] = {
    PAD_START, PAD_SELECT, PAD_A,      PAD_B,      PAD_X,       PAD_Y,     PAD_L,        PAD_R,      PAD_ZL,
    PAD_ZR,    PAD_D_UP,   PAD_D_DOWN, PAD_D_LEFT, PAD_D_RIGHT, PAD_STICK, PAD_SUBSTICK, PAD_BLACK,  PAD_WHITE,
    PAD_BACK,  PAD_UP,     PAD_DOWN,   PAD_LEFT,   PAD_RIGHT,   PAD_C_UP,  PAD_C_DOWN,   PAD_C_LEFT, PAD_C_RIGHT};

CPad::CPad()
    : m_fStickX(0.0f),
      m_fStickY(0.0f),
      m_fSubStickX(0.0f),
      m_fSubStickY(0.0f),
      m_fAnalogL(0.0f),
      m_fAnalogR(0.0f),
      m_iHeldLastMapped(0),
      m_iHeldNowMapped(0),
      m_iJustPressedMapped(0),
      m_iLatchedMapped(0),
      m_iHeldLastUnmapped(0),
      m_iHeldNowUnmapped(0),
      m_iJustPressedUnmapped(0),
      m_iLatchedUnmapped(0),
      m_pInputSys(nullptr),
      m_iIndex(0),
      m_bIsAttached(false),
      m_bEnableAutoRepeat(true),
      m_bClrLatchOnButtonRelease(true),
      m_bStopHard(false),
      m_iRumbleTime(0),
      m_iClrLatchMapped(0),
      m_iClrLatchUnmapped(0),
      m_iHeldTimeUnmapped(),
      m_iPressure(),
      m_pMappingTable(ms_aDefaultButtonMapping),
      m_iAutoRepeatTicks1st(g_iDefaultAutoRepeatTicks1st),
      m_iAutoRepeatTicksNxt(g_iDefaultAutoRepeatTicks1st + g_iDefaultAutoRepeatTicksNxt),
      m_pAutoRepeatButtonList(g_aDefaultAutoRepeatButtons),
      m_bIsLocked(false),
      m_bPreservedLockState(false),
      m_bStickSetsButton(true),
      m_bSubStickSetsButton(true) {}

void CPad::Update(const bool* pressed) {
  u32 unmapped = 0;
  u32 mapped = 0;
  for (int i = 0; i < PAD_BUTTONS; ++i) {
    if (pressed[i]) {
      unmapped |= PadBit(i);
      // Two buttons mapped to one target share its bit, which stays set until both are released.
      mapped |= PadBit(m_pMappingTable[i]);
    }
  }
  m_iHeldNowUnmapped = unmapped;
  m_iHeldNowMapped = mapped;
}

void CPad::Tick() {
  // Held last 0b0011 and now 0b0110 gives 0b0100: the button that has just gone down.
  m_iJustPressedMapped = m_iHeldNowMapped & ~m_iHeldLastMapped;
  m_iJustPressedUnmapped = m_iHeldNowUnmapped & ~m_iHeldLastUnmapped;
  for (int i = 0; i < PAD_BUTTONS; ++i) {
    // The count stops at 65,535 instead of wrapping to 0, which would look like a new press.
    if ((m_iHeldNowUnmapped & PadBit(i)) == 0) {
      m_iHeldTimeUnmapped[i] = 0;
    } else if (m_iHeldTimeUnmapped[i] < kMaxHeldTime) {
      ++m_iHeldTimeUnmapped[i];
    }
  }
  if (m_bEnableAutoRepeat && m_pAutoRepeatButtonList != nullptr) {
    for (const EPadButton* entry = m_pAutoRepeatButtonList; *entry != PAD_BUTTONS; ++entry) {
      u16& held = m_iHeldTimeUnmapped[*entry];
      // With 40 and 60, the first repeat comes when the count reaches 40. At 60 it is set back to
      // 40, which matches the test below and repeats again, so later repeats are 20 ticks apart.
      if (held >= m_iAutoRepeatTicksNxt) {
        held = static_cast<u16>(m_iAutoRepeatTicks1st);
      }
      if (held == m_iAutoRepeatTicks1st) {
        m_iJustPressedUnmapped |= PadBit(*entry);
        m_iJustPressedMapped |= PadBit(m_pMappingTable[*entry]);
      }
    }
  }
  // Released buttons leave the latch before new presses enter it. With the flag off, Tick never
  // removes a latched bit.
  if (m_bClrLatchOnButtonRelease) {
    m_iLatchedMapped &= m_iHeldNowMapped;
    m_iLatchedUnmapped &= m_iHeldNowUnmapped;
  }
  m_iLatchedMapped |= m_iJustPressedMapped;
  m_iLatchedUnmapped |= m_iJustPressedUnmapped;
  // Must follow the press detection above, which needs the previous tick's masks.
  m_iHeldLastMapped = m_iHeldNowMapped;
  m_iHeldLastUnmapped = m_iHeldNowUnmapped;
  // StartRumble(3, ...) is stopped by the third Tick after it.
  if (m_iRumbleTime != 0 && --m_iRumbleTime <= 0) {
    StopRumble(m_bStopHard);
  }
}

f32 CPad::Axis(EPadAxis axis) const {
  switch (axis) {
    case PAD_STICK_X:
      return m_fStickX;
    case PAD_STICK_Y:
      return m_fStickY;
    case PAD_SUBSTICK_X:
      return m_fSubStickX;
    case PAD_SUBSTICK_Y:
      return m_fSubStickY;
    default:
      return 0.0f;
  }
}

void CPad::SetMappingTable(const EPadButton* table) {
  // Set first, so that each early return leaves a usable table.
  m_pMappingTable = ms_aDefaultButtonMapping;
  if (table == nullptr) {
    return;
  }
  for (int i = 0; i < PAD_BUTTONS; ++i) {
    if (!IsButton(table[i])) {
      SysWarning("Illegal mapping table!\n");
      return;
    }
  }
  // Only the pointer is kept: the table must outlive its use here, and later changes to its
  // entries are not checked.
  m_pMappingTable = table;
}

void CPad::EnableAutoRepeat(int first, int interval, const EPadButton* list) {
  m_iAutoRepeatTicks1st = first;
  // Stored as the sum because Tick compares it with the whole hold count.
  m_iAutoRepeatTicksNxt = first + interval;
  m_pAutoRepeatButtonList = list;
  if (list != nullptr && !IsValidButtonList(list)) {
    SysWarning("Illegal list of auto-repeat buttons!\n");
    m_pAutoRepeatButtonList = nullptr;
  }
  if (m_pAutoRepeatButtonList != nullptr) {
    for (const EPadButton* entry = m_pAutoRepeatButtonList; *entry != PAD_BUTTONS; ++entry) {
      if ((m_iHeldNowUnmapped & PadBit(*entry)) != 0) {
        // One is the count after a first held tick, so with first = 40 the repeat comes 39 ticks
        // from now.
        m_iHeldTimeUnmapped[*entry] = 1;
      }
    }
  }
  m_bEnableAutoRepeat = true;
}

void CPad::DisableAutoRepeat() { m_bEnableAutoRepeat = false; }

void CPad::StartRumble(int ticks, bool bStopHard) {
  if (ticks <= 0) {
    return;
  }
  // A new rumble replaces the time left; the two are not added.
  m_iRumbleTime = ticks;
  m_bStopHard = bStopHard;
  WPADControlMotor(m_iIndex, WPAD_MOTOR_RUMBLE);
}

void CPad::StopRumble(bool) {
  m_iRumbleTime = 0;
  WPADControlMotor(m_iIndex, WPAD_MOTOR_STOP);
}
