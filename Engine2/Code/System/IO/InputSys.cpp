/*
 * Turns each remote's samples into two pads, a game pad and a pointer pad. Update probes and reads
 * a channel, maps its buttons and the Nunchuk stick to pressed flags, and feeds those to both
 * pads, giving the pointer pad a cursor movement as its stick. Tick then runs both, and
 * m_aPadEmulatesMouse decides at each step which side keeps latched A and B presses. Apart from
 * the frame, the driver's callbacks set the data format a device reports in, when a remote
 * connects or its extension changes.
 */
#include "System/IO/InputSys.h"

#include <cmath>

#include "Console/WPAD/WPAD.h"
#include "System/Core/SysAssert.h"
#include "System/KYVGfx/GfxSys.h"
#include "System/OS/System.h"
#include "System/Platform/HomeButtonManager.h"

namespace {
const f32 kStickScale = 127.0f;
const f32 kPointerScale = 300.0f;
const f32 kStickPressThreshold = 0.6f;    // a direction not held last frame
const f32 kStickReleaseThreshold = 0.5f;  // a direction held last frame

struct RemoteButton {
  u32 bit;
  EPadButton button;
};

const RemoteButton kRemoteButtons[] = {
    {WPAD_BUTTON_PLUS, PAD_START},    {WPAD_BUTTON_MINUS, PAD_BACK},  {WPAD_BUTTON_A, PAD_A},
    {WPAD_BUTTON_B, PAD_B},           {WPAD_BUTTON_1, PAD_X},         {WPAD_BUTTON_2, PAD_Y},
    {WPAD_BUTTON_UP, PAD_D_UP},       {WPAD_BUTTON_DOWN, PAD_D_DOWN}, {WPAD_BUTTON_LEFT, PAD_D_LEFT},
    {WPAD_BUTTON_RIGHT, PAD_D_RIGHT},
};
const RemoteButton kNunchukButtons[] = {{WPAD_BUTTON_C, PAD_L}, {WPAD_BUTTON_Z, PAD_R}};

// A device's stick may report a little more than full deflection.
f32 ClampStick(f32 value) {
  if (value > kStickScale) {
    return kStickScale;
  }
  return value < -kStickScale ? -kStickScale : value;
}

// The remote's (and its Nunchuk's) buttons into pressed flags.
void MapButtons(const KPADStatus& sample, bool* pressed) {
  // Flags are only set here, so the caller starts with all of them false.
  for (const RemoteButton& entry : kRemoteButtons) {
    if ((sample.hold & entry.bit) != 0) {
      pressed[entry.button] = true;
    }
  }
  if (sample.dev_type == WPAD_DEV_FREESTYLE) {
    for (const RemoteButton& entry : kNunchukButtons) {
      if ((sample.hold & entry.bit) != 0) {
        pressed[entry.button] = true;
      }
    }
  }
}

// One stick axis to its two direction buttons, with hysteresis on last frame's directions.
void AxisToButtons(f32 value, u32 heldLast, EPadButton negative, EPadButton positive, bool* pressed) {
  // Either direction counts as held for both. At 0.55 a centred stick presses nothing, while a
  // stick that was held keeps its press until it drops below 0.5; swinging across to the other
  // side also needs just 0.5.
  const bool wasHeld = (heldLast & (PadBit(negative) | PadBit(positive))) != 0;
  const f32 threshold = wasHeld ? kStickReleaseThreshold : kStickPressThreshold;
  if (value <= -threshold) {
    pressed[negative] = true;
  } else if (value >= threshold) {
    pressed[positive] = true;
  }
}

void ClearAB(CPad& pad) {
  const u32 ab = PadBit(PAD_A) | PadBit(PAD_B);
  pad.m_iLatchedMapped &= ~ab;
  pad.m_iLatchedUnmapped &= ~ab;
}

// A NaN would otherwise pass through the sums into the pointer pad's movement and m_LastPos.
f32 NumberOrZero(f32 value) { return std::isnan(value) ? 0.0f : value; }

// The pointer and data modes for the device (the remote's own for anything but a Nunchuk or
// Classic controller), with the pointer on.
void StartDevice(s32 chan, u32 devType) {
  // Pointer mode and data format go in pairs: reports with extension data have room only for the
  // standard pointer data, while a remote alone can send the extended kind.
  switch (devType) {
    case WPAD_DEV_FREESTYLE:
      WPADSetDpdMode(chan, WPAD_DPD_STANDARD);
      WPADSetDataFormat(chan, WPAD_FMT_FREESTYLE_ACC_DPD);
      break;
    case WPAD_DEV_CLASSIC:
      WPADSetDpdMode(chan, WPAD_DPD_STANDARD);
      WPADSetDataFormat(chan, WPAD_FMT_CLASSIC_ACC_DPD);
      break;
    default:
      WPADSetDpdMode(chan, WPAD_DPD_EXTENDED);
      WPADSetDataFormat(chan, WPAD_FMT_CORE_ACC_DPD);
      break;
  }
  KPADEnableDPD(chan);
}
}  // namespace

CInputSys* CInputSys::Get() {
  static CInputSys s_cInputSys;
  return &s_cInputSys;
}

CInputSys::CInputSys() : m_aPadEmulatesMouse(), m_KPads(), m_KPadReads(), m_LastPos() {
  KPADReset();
  for (int chan = 0; chan < kInputChannels; ++chan) {
    m_aPads[chan].m_iIndex = chan;
    m_aMousePad[chan].m_iIndex = chan;
    // Each pair is a play radius and a sensitivity: position and horizon are smoothed, while 0 and
    // 1 let distance and acceleration through as they come.
    KPADSetPosParam(chan, 0.1f, 0.3f);
    KPADSetHoriParam(chan, 0.1f, 0.3f);
    KPADSetDistParam(chan, 0.0f, 1.0f);
    KPADSetAccParam(chan, 0.0f, 1.0f);
    KPADSetBtnRepeat(chan, 0.75f, 0.25f);
  }
}

void CInputSys::Update() {
  for (int chan = 0; chan < kInputChannels; ++chan) {
    UpdateChannel(chan);
  }
}

void CInputSys::UpdateChannel(int chan) {
  CPad& pad = m_aPads[chan];
  CPad& mouse = m_aMousePad[chan];
  u32 devType = WPAD_DEV_CORE;
  const s32 probe = WPADProbe(chan, &devType);
  bool pressed[PAD_BUTTONS] = {};
  pad.m_fStickX = pad.m_fStickY = 0.0f;
  pad.m_fSubStickX = pad.m_fSubStickY = 0.0f;
  pad.m_fAnalogL = pad.m_fAnalogR = 0.0f;
  mouse.m_fStickX = mouse.m_fStickY = 0.0f;
  // Read ahead of the early returns, so the samples are taken from the driver even while the HOME
  // menu is open.
  m_KPadReads[chan] = KPADRead(chan, m_KPads[chan], kKPadSamples);

  if (probe == WPAD_ERR_NO_CONTROLLER || probe > 0 || probe < WPAD_ERR_INVALID) {
    // Gone: every button of both pads is released.
    pad.m_bIsAttached = mouse.m_bIsAttached = false;
    pad.Update(pressed);
    mouse.Update(pressed);
    return;
  }
  pad.m_bIsAttached = mouse.m_bIsAttached = true;
  KPADStatus& sample = m_KPads[chan][0];
  // A busy remote stays attached. Its newest sample is blanked so no old buttons or pointer remain
  // in it, but the device type and error are kept.
  if (probe == WPAD_ERR_BUSY) {
    const u32 type = sample.dev_type;
    const s32 error = sample.wpad_err;
    sample = KPADStatus();
    sample.dev_type = type;
    sample.wpad_err = error;
    return;
  }
  // Neither pad is updated here, so the buttons stay as they were, while the sticks zeroed above
  // rest at the centre.
  if (probe != WPAD_ERR_NONE || CHomeButtonManager::Get()->m_bIsCurrentlyDisplayed) {
    return;
  }

  MapButtons(sample, pressed);
  if (sample.dev_type == WPAD_DEV_FREESTYLE) {
    pad.m_fStickX = ClampStick(kStickScale * sample.ex_status.fs.stick.x);
    pad.m_fStickY = ClampStick(kStickScale * sample.ex_status.fs.stick.y);
  }
  // Copied before the stick adds directions, so the pointer pad sees real buttons only.
  bool pointerPressed[PAD_BUTTONS];
  for (int i = 0; i < PAD_BUTTONS; ++i) {
    pointerPressed[i] = pressed[i];
  }
  if (pad.m_bStickSetsButton) {
    const f32 x = pad.m_fStickX / kStickScale;
    const f32 y = pad.m_fStickY / kStickScale;
    // pad.Update has not run yet, so the held mask is still last frame's, as the hysteresis needs.
    AxisToButtons(x, pad.m_iHeldNowUnmapped, PAD_LEFT, PAD_RIGHT, pressed);
    AxisToButtons(y, pad.m_iHeldNowUnmapped, PAD_DOWN, PAD_UP, pressed);
  }
  // The second stick (and with it m_bSubStickSetsButton) is always 0 on this platform.

  mouse.Update(pointerPressed);
  if (!m_aPadEmulatesMouse[chan]) {
    ClearAB(mouse);
  }

  short width = 0;
  short height = 0;
  if (CSystem::s_pCGfxSys != nullptr) {
    CSystem::s_pCGfxSys->GetConsoleDims(width, height);
  }
  const f32 x = NumberOrZero(sample.pos.x) * kPointerScale;
  const f32 y = NumberOrZero(sample.pos.y) * kPointerScale;
  // The pointer pad's stick carries a movement: the pointer's place on the screen minus the last
  // cursor. With a width of 640, a pointer at 0.5 and a last x of 400, it is 150 + 320 - 400 = 70.
  mouse.m_fStickX = x + width / 2 - m_LastPos[chan].x;
  mouse.m_fStickY = y + height / 2 - m_LastPos[chan].y;
  m_LastPos[chan].x = x;
  m_LastPos[chan].y = y;

  pad.Update(pressed);
  if (m_aPadEmulatesMouse[chan]) {
    ClearAB(pad);
  }
}

void CInputSys::Tick() {
  for (int chan = 0; chan < kInputChannels; ++chan) {
    m_aPads[chan].Tick();
    m_aMousePad[chan].Tick();
    ClearAB(m_aPadEmulatesMouse[chan] ? m_aPads[chan] : m_aMousePad[chan]);
  }
}

bool CInputSys::AllPadsUnplugged() const { return GetNumConnectedPads() == 0; }

int CInputSys::GetNumConnectedPads() const {
  int count = 0;
  for (const CPad& pad : m_aPads) {
    count += pad.m_bIsAttached ? 1 : 0;
  }
  return count;
}

int CInputSys::GetFirstDisconnectedPad() const {
  for (int chan = 0; chan < kInputChannels; ++chan) {
    if (m_aPads[chan].m_bIsLocked && !m_aPads[chan].m_bIsAttached) {
      return chan;
    }
  }
  return -1;
}

void CInputSys::UnlockAllPads() {
  for (CPad& pad : m_aPads) {
    pad.m_bIsLocked = false;
    pad.m_bPreservedLockState = false;
  }
}

u32 CInputSys::GetAllButtonsHeldNow(u32 pad) const {
  if (pad >= static_cast<u32>(kInputChannels)) {
    SysWarning("Illegal padId!\n");
    return 0;
  }
  return m_aPadEmulatesMouse[pad] ? m_aMousePad[pad].m_iHeldNowMapped : m_aPads[pad].m_iHeldNowMapped;
}

void CInputSys::EnableAutoRepeat(int first, int interval, const EPadButton* list) {
  for (CPad& pad : m_aPads) {
    pad.EnableAutoRepeat(first, interval, list);
  }
}

void CInputSys::ClearAllJustPressedButtons() {
  for (int i = 0; i < 2 * kInputChannels; ++i) {
    // One index covers both arrays: 0 to 3 are the game pads and 4 to 7 the pointer pads, so 5 is
    // m_aMousePad[1].
    CPad& pad = i < kInputChannels ? m_aPads[i] : m_aMousePad[i - kInputChannels];
    // Taking the held masks as last frame's stops a button that is still down from looking like a
    // new press.
    pad.m_iHeldLastMapped = pad.m_iHeldNowMapped;
    pad.m_iHeldLastUnmapped = pad.m_iHeldNowUnmapped;
    pad.m_iJustPressedMapped = 0;
    pad.m_iJustPressedUnmapped = 0;
  }
}

void CInputSys::ClearAllLatchedButtons() {
  for (int i = 0; i < 2 * kInputChannels; ++i) {
    CPad& pad = i < kInputChannels ? m_aPads[i] : m_aMousePad[i - kInputChannels];
    pad.m_iLatchedMapped = 0;
    pad.m_iLatchedUnmapped = 0;
  }
}

void CInputSys::StopAllRumbles(bool bStopHard) {
  for (CPad& pad : m_aPads) {
    pad.StopRumble(bStopHard);
  }
}

void CInputSys::connectCallback(s32 chan, s32 result) {
  if (result == WPAD_ERR_NONE) {
    SysMessage("Chan %1d is connected.\n", chan);
    // Set before the probe: an extension still starting up falls to the default below, and the
    // callback starts the device once its type is known.
    WPADSetExtensionCallback(chan, extensionCallback);
    u32 devType = WPAD_DEV_CORE;
    WPADProbe(chan, &devType);
    switch (devType) {
      case WPAD_DEV_CORE:
      case WPAD_DEV_FUTURE:
      case WPAD_DEV_NOT_SUPPORTED:
      case WPAD_DEV_FREESTYLE:
      case WPAD_DEV_CLASSIC:
        StartDevice(chan, devType);
        break;
      default:
        SysMessage("Unknown device on chan %1d.\n", chan);
        break;
    }
  } else if (result == WPAD_ERR_NO_CONTROLLER) {
    SysMessage("Chan %1d has been disconnected.\n", chan);
  } else {
    SysMessage("Unknown event %d on channel %1d.\n", result, chan);
  }
}

void CInputSys::extensionCallback(s32 chan, s32 devType) {
  SysMessage("extension[%d]\n", devType);
  const char* pStarted;
  switch (devType) {
    case WPAD_DEV_FREESTYLE:
      pStarted = "Freestyle initialized on chan %1d.\n";
      break;
    case WPAD_DEV_CLASSIC:
      pStarted = "Classic initialized on chan %1d.\n";
      break;
    case WPAD_DEV_NOT_FOUND:
      pStarted = "Extension removed on chan %1d.\n";
      break;
    case WPAD_DEV_FUTURE:
      pStarted = "Future initialized on chan %1d.\n";
      break;
    case WPAD_DEV_NOT_SUPPORTED:
      pStarted = "Unknown device on chan %1d.\n";
      break;
    case WPAD_DEV_INITIALIZING:
      SysMessage("Initializing extension on chan %1d...\n", chan);
      return;
    default:
      return;
  }
  // Also reached when an extension is removed, which takes the channel back to the remote's own
  // format. The types that return above leave pStarted unset, so they must not get here.
  StartDevice(chan, static_cast<u32>(devType));
  SysMessage(pStarted, chan);
}
