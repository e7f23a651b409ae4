/*
 * Turns one pad's held buttons and left stick into a record on each update and answers queries
 * from the current record. The first enabled Update fetches the input system, and until then both
 * sticks read zero. New presses collect in m_TriggeredButtons until the owner calls Reset, so a
 * press is not lost between two queries. Disabling freezes this state: Update and Reset leave it
 * as it is, and the queries answer false or zero.
 */
#include "Game/Code/Components/InputComponent.h"

#include "Game/Code/ComponentManager/ComponentTypes.h"
#include "System/Core/SysAssert.h"
#include "System/IO/InputSys.h"
#include "System/IO/Pad.h"

namespace {
struct SButtonMap {
  EPadButton pad;
  ButtonType button;
};

// Several pad inputs may set the same bit, as PAD_D_DOWN and PAD_DOWN do. The highest bit,
// BUTTON_START at 32768, still fits the 16-bit field of a record.
const SButtonMap kButtonMap[] = {
    {PAD_A, BUTTON_X},          {PAD_Y, BUTTON_SQUARE},        {PAD_B, BUTTON_TRIANGLE},
    {PAD_X, BUTTON_CIRCLE},     {PAD_D_DOWN, BUTTON_DOWN},     {PAD_DOWN, BUTTON_DOWN},
    {PAD_D_LEFT, BUTTON_LEFT},  {PAD_LEFT, BUTTON_LEFT},       {PAD_D_UP, BUTTON_UP},
    {PAD_UP, BUTTON_UP},        {PAD_D_RIGHT, BUTTON_RIGHT},   {PAD_RIGHT, BUTTON_RIGHT},
    {PAD_ZL, BUTTON_L1},        {PAD_L, BUTTON_L2},            {PAD_STICK, BUTTON_L3},
    {PAD_ZR, BUTTON_R1},        {PAD_R, BUTTON_R2},            {PAD_SUBSTICK, BUTTON_R3},
    {PAD_SELECT, BUTTON_SELECT}, {PAD_BACK, BUTTON_SELECT},    {PAD_START, BUTTON_START},
};

// A pointer pad's stick is the cursor's move, which can pass the stick's range.
s8 StickByte(f32 axis) {
  // The negated test also catches NaN, which would otherwise reach the cast. Both limits are 127
  // in size, so the later division by 127 stays within -1 and 1: an axis of 200 is stored as 127
  // and read back as 1.0.
  if (!(axis > -127.0f)) {
    return -127;
  }
  return axis < 127.0f ? static_cast<s8>(axis) : 127;
}

const CPad& PadOf(const CInputSys* inputSys, u32 pad) {
  // With four input channels, pad 5 is entry 1 of m_aMousePad.
  return pad < static_cast<u32>(kInputChannels) ? inputSys->m_aPads[pad] : inputSys->m_aMousePad[pad - kInputChannels];
}
}  // namespace

u32 gPadButtonsToButtonType(u32 padButtons) {
  u32 buttons = 0;
  for (const SButtonMap& entry : kButtonMap) {
    if (padButtons & PadBit(entry.pad)) {
      buttons |= entry.button;
    }
  }
  return buttons;
}

CInputComponent::CInputComponent(u32 bufferSize)
    : m_Buffer(nullptr),
      m_ExtraRecord{0, 0, 0},
      m_BufferSize(bufferSize),
      m_BufferIndex(0),
      m_ReplayLength(0),
      m_PadNumber(0),
      m_LastFrameButtons(0),
      m_TriggeredButtons(0),
      m_ReleasedButtons(0),
      m_bInputDisabled(false),
      m_bReplayEnabled(false),
      m_InputSys(nullptr) {
  m_iType = COMPONENT_INPUT;
  SysAssert(bufferSize >= 1, "CInputComponent - a buffer needs at least one record!\n");
  // The empty parentheses zero the records, so a query before the first update sees no buttons.
  m_Buffer = bufferSize == 1 ? &m_ExtraRecord : new SInputRecord[bufferSize]();
}

CInputComponent::~CInputComponent() {
  // The single record is a member of this object and must not be given to delete[].
  if (m_Buffer != &m_ExtraRecord) {
    delete[] m_Buffer;
  }
}

void CInputComponent::SetPad(u32 pad) {
  SysAssert(pad < kNumPads, "CInputComponent::SetPad - pad %u out of range!\n", pad);
  m_PadNumber = pad;
  Reset();
}

void CInputComponent::Reset() {
  if (!m_bInputDisabled) {
    m_TriggeredButtons = 0;
    m_ReleasedButtons = 0;
  }
}

bool CInputComponent::IsPressed(ButtonType button) const {
  SysAssert(m_Buffer != nullptr, "CInputComponent::IsPressed - no buffer!\n");
  return !m_bInputDisabled && (Current().buttons & button) != 0;
}

bool CInputComponent::IsTriggered(ButtonType button) const {
  return !m_bInputDisabled && (m_TriggeredButtons & button) != 0;
}

// Records hold only the left stick, so this one is read live from the pad, without StickByte's
// limits. Callers must check m_InputSys first.
f32 CInputComponent::SubStickAxis(bool y) const {
  return PadOf(m_InputSys, m_PadNumber).Axis(y ? PAD_SUBSTICK_Y : PAD_SUBSTICK_X) / 127.0f;
}

f32 CInputComponent::GetAnalogX(AnalogType analog) const {
  SysAssert(m_Buffer != nullptr, "CInputComponent::GetAnalogX - no buffer!\n");
  if (m_bInputDisabled || m_InputSys == nullptr) {
    return 0.0f;
  }
  return analog == ANALOG_LEFT ? Current().leftAnalogX / 127.0f : SubStickAxis(false);
}

f32 CInputComponent::GetAnalogY(AnalogType analog) const {
  SysAssert(m_Buffer != nullptr, "CInputComponent::GetAnalogY - no buffer!\n");
  if (m_bInputDisabled || m_InputSys == nullptr) {
    return 0.0f;
  }
  return analog == ANALOG_LEFT ? Current().leftAnalogY / 127.0f : SubStickAxis(true);
}

void CInputComponent::Update() {
  if (m_bInputDisabled) {
    return;
  }
  if (m_InputSys == nullptr) {
    m_InputSys = CInputSys::Get();
  }
  // At the last slot the index stays put, and further recording overwrites that slot.
  if (m_BufferIndex + 1 < m_BufferSize) {
    ++m_BufferIndex;
  }
  if (m_bReplayEnabled) {
    m_BufferIndex = m_ReplayLength;
  } else {
    m_ReplayLength = m_BufferIndex;
    const CPad& pad = PadOf(m_InputSys, m_PadNumber);
    SInputRecord& record = m_Buffer[m_BufferIndex];
    record.buttons = static_cast<u16>(gPadButtonsToButtonType(pad.m_iHeldNowMapped));
    record.leftAnalogX = StickByte(pad.Axis(PAD_STICK_X));
    record.leftAnalogY = StickByte(pad.Axis(PAD_STICK_Y));
  }
  const u32 buttons = Current().buttons;
  // Only bits that were up on the last update count: with 1 held before and 9 now, 8 is added. A
  // button kept down is not triggered again after a Reset.
  m_TriggeredButtons |= buttons & ~m_LastFrameButtons;
  m_LastFrameButtons = buttons;
}
