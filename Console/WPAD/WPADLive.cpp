/*
 * Turns SDL2 events into the state of the console's remotes. Each handled event changes the one
 * shared Live record, and Publish then rebuilds every channel's remote from that record and hands
 * it to the host layer. The record is kept in device terms (which keys are down, which slots hold
 * a controller), so a remote is composed afresh each time and never patched. The public functions
 * take the record's lock before they touch it; the helpers expect it to be held already.
 * WPADLiveStart comes first, since controllers report nothing until its subsystem runs.
 */
#include "Console/WPAD/WPADLive.h"

#include <SDL.h>

#include <mutex>

#include "Console/Host/Lasting.h"
#include "Console/KBD/KBD.h"
#include "Console/SC/SC.h"
#include "Console/WPAD/WPAD.h"
#include "Console/WPAD/WPADHost.h"

namespace {
struct KeyButton {
  SDL_Keycode key;
  u32 bit;
};

// Two keys may give the same bit. Each row has its own down flag in Live, so letting go of Return
// while the keypad's Enter is held keeps A pressed.
const KeyButton kKeys[] = {
    {SDLK_UP, WPAD_BUTTON_UP},          {SDLK_DOWN, WPAD_BUTTON_DOWN},    {SDLK_LEFT, WPAD_BUTTON_LEFT},
    {SDLK_RIGHT, WPAD_BUTTON_RIGHT},    {SDLK_RETURN, WPAD_BUTTON_A},     {SDLK_KP_ENTER, WPAD_BUTTON_A},
    {SDLK_BACKSPACE, WPAD_BUTTON_B},    {SDLK_1, WPAD_BUTTON_1},          {SDLK_2, WPAD_BUTTON_2},
    {SDLK_EQUALS, WPAD_BUTTON_PLUS},    {SDLK_KP_PLUS, WPAD_BUTTON_PLUS}, {SDLK_MINUS, WPAD_BUTTON_MINUS},
    {SDLK_KP_MINUS, WPAD_BUTTON_MINUS}, {SDLK_HOME, WPAD_BUTTON_HOME},    {SDLK_ESCAPE, WPAD_BUTTON_HOME},
};
const size_t kNumKeys = sizeof kKeys / sizeof kKeys[0];

struct PadButton {
  SDL_GameControllerButton button;
  u32 bit;
};

const PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, WPAD_BUTTON_A},
    {SDL_CONTROLLER_BUTTON_B, WPAD_BUTTON_B},
    {SDL_CONTROLLER_BUTTON_X, WPAD_BUTTON_1},
    {SDL_CONTROLLER_BUTTON_Y, WPAD_BUTTON_2},
    {SDL_CONTROLLER_BUTTON_START, WPAD_BUTTON_PLUS},
    {SDL_CONTROLLER_BUTTON_BACK, WPAD_BUTTON_MINUS},
    {SDL_CONTROLLER_BUTTON_GUIDE, WPAD_BUTTON_HOME},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, WPAD_BUTTON_UP},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, WPAD_BUTTON_DOWN},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, WPAD_BUTTON_LEFT},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, WPAD_BUTTON_RIGHT},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, WPAD_BUTTON_C},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, WPAD_BUTTON_Z},
};

// About three quarters of SDL's full strength of 0xFFFF, used for both motors.
const u16 kRumbleStrength = 0xC000;
const u32 kRumbleMilliseconds = 0xFFFF;  // the longest SDL runs; stopped by the game

struct Controller {
  // A null pad marks a free slot; the id alone does not.
  SDL_GameController* pad = nullptr;
  SDL_JoystickID id = -1;
  // WPAD bits, already translated through kPadButtons.
  u32 buttons = 0;
  f32 stickX = 0.0f;
  f32 stickY = 0.0f;
  f32 pointerX = 0.0f;
  f32 pointerY = 0.0f;
};

struct Live {
  // Guards all the fields below, and is held until the change has been published.
  std::mutex lock;
  bool keyboardAndMouse = false;
  // Runs parallel to kKeys: entry i is the state of row i.
  bool keyDown[kNumKeys] = {};
  u32 mouseButtons = 0;
  // While false, mouseX and mouseY hold the last position over the picture and are not used.
  bool mouseInside = false;
  f32 mouseX = 0.0f;
  f32 mouseY = 0.0f;
  Controller controllers[WPAD_MAX_CONTROLLERS];
};

Live& State() { return HostLasting<Live>(); }

// -32768..32767 to -1..1.
f32 AxisValue(Sint16 value) {
  // Dividing by 32767 makes the positive end exactly 1; -32768 then comes to about -1.00003, which
  // the next line cuts to -1.
  const f32 v = static_cast<f32>(value) / 32767.0f;
  return v < -1.0f ? -1.0f : v;
}

// The result points into live.controllers. It is null for a controller that was never given a
// slot, so its events are dropped by the callers.
Controller* FindController(Live& live, SDL_JoystickID id) {
  for (Controller& controller : live.controllers) {
    if (controller.pad != nullptr && controller.id == id) {
      return &controller;
    }
  }
  return nullptr;
}

// Lays the keyboard and mouse over the controller on channel 0: buttons from both are joined, the
// stick stays the controller's, and the pointer goes to the mouse only while it is over the
// picture.
WPADHostRemote ComposeRemote(const Live& live, s32 chan) {
  WPADHostRemote remote;
  const Controller& controller = live.controllers[chan];
  const bool hasController = controller.pad != nullptr;
  if (hasController) {
    remote.connected = true;
    remote.nunchuk = true;
    remote.buttons = controller.buttons;
    remote.stickX = controller.stickX;
    remote.stickY = controller.stickY;
    remote.pointerValid = true;
    remote.pointerX = controller.pointerX;
    remote.pointerY = controller.pointerY;
  }
  if (chan == 0 && live.keyboardAndMouse) {
    // The keyboard stands in for a remote with its Nunchuk fitted (its stick centred).
    remote.connected = true;
    remote.nunchuk = true;
    for (size_t i = 0; i < kNumKeys; ++i) {
      remote.buttons |= live.keyDown[i] ? kKeys[i].bit : 0;
    }
    remote.buttons |= live.mouseButtons;
    if (live.mouseInside) {
      remote.pointerValid = true;
      remote.pointerX = live.mouseX;
      remote.pointerY = live.mouseY;
    }
  }
  return remote;
}

// With another feed active nothing is sent, but Live goes on following the devices, so the first
// event after the live feed returns sends their current state. All channels are sent, so an
// emptied slot loses its remote too.
void Publish(const Live& live) {
  if (WPADHostGetFeed() != WPADHostFeed::Live) {
    return;
  }
  for (s32 chan = 0; chan < WPAD_MAX_CONTROLLERS; ++chan) {
    WPADHostSetRemote(chan, ComposeRemote(live, chan));
  }
}

// A key that types a character.
bool TypesACharacter(SDL_Keycode key) {
  // The range takes in the digits, = and - of kKeys. Return, Backspace and Escape have codes below
  // the space and the arrows lie far above z, so those still act as buttons during text entry.
  return (key >= SDLK_SPACE && key <= SDLK_z) || key == SDLK_KP_PLUS || key == SDLK_KP_MINUS;
}

void OnKey(Live& live, const SDL_KeyboardEvent& key) {
  // A repeat tells nothing new, and a key held since text entry must not turn into a press once
  // the entry ends.
  if (key.repeat != 0) {
    return;
  }
  // While text is typed the character keys only type; a release still lets go.
  if (key.state == SDL_PRESSED && TypesACharacter(key.keysym.sym) && KBDIsTextEntry()) {
    return;
  }
  for (size_t i = 0; i < kNumKeys; ++i) {
    if (kKeys[i].key == key.keysym.sym) {
      live.keyDown[i] = key.state == SDL_PRESSED;
    }
  }
}

// Controllers are left alone, since they go on reporting without the window's focus.
void ReleaseKeysAndButtons(Live& live) {
  for (bool& down : live.keyDown) {
    down = false;
  }
  live.mouseButtons = 0;
}

void OnMouseButton(Live& live, const SDL_MouseButtonEvent& button) {
  // Any other mouse button maps to 0, which changes nothing in either branch below.
  const u32 bit = button.button == SDL_BUTTON_LEFT    ? WPAD_BUTTON_A
                  : button.button == SDL_BUTTON_RIGHT ? WPAD_BUTTON_B
                                                      : 0;
  if (button.state == SDL_PRESSED) {
    live.mouseButtons |= bit;
  } else {
    live.mouseButtons &= ~bit;
  }
}

// The picture is shown at the console's aspect ratio, as large as fits and centred; the
// remote points at the screen while the mouse is over the picture.
void OnMouseMotion(Live& live, const SDL_MouseMotionEvent& motion) {
  SDL_Window* window = SDL_GetWindowFromID(motion.windowID);
  int width = 0;
  int height = 0;
  if (window != nullptr) {
    SDL_GetWindowSize(window, &width, &height);
  }
  // A window that is gone or has no area gives no picture to point at, and would make the
  // divisions below divide by zero.
  if (width <= 0 || height <= 0) {
    return;
  }
  // Fits the width first, then the height if that is too tall. A 1920x1080 window at 4:3 would
  // need 1440 lines, so the picture becomes 1440x1080 with 240 pixels free on the left.
  const f32 aspect = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9 ? 16.0f / 9.0f : 4.0f / 3.0f;
  f32 pictureWidth = static_cast<f32>(width);
  f32 pictureHeight = pictureWidth / aspect;
  if (pictureHeight > static_cast<f32>(height)) {
    pictureHeight = static_cast<f32>(height);
    pictureWidth = pictureHeight * aspect;
  }
  const f32 left = (static_cast<f32>(width) - pictureWidth) * 0.5f;
  const f32 top = (static_cast<f32>(height) - pictureHeight) * 0.5f;
  // Half a pixel is added to measure from the pixel's centre. With left 240 and width 1440, x 960
  // gives 720.5 / 1440 * 2 - 1, about 0.0007, and x 239 falls just below -1, outside the picture.
  const f32 x = (static_cast<f32>(motion.x) + 0.5f - left) / pictureWidth * 2.0f - 1.0f;
  const f32 y = (static_cast<f32>(motion.y) + 0.5f - top) / pictureHeight * 2.0f - 1.0f;
  live.mouseInside = x >= -1.0f && x <= 1.0f && y >= -1.0f && y <= 1.0f;
  if (live.mouseInside) {
    live.mouseX = x;
    live.mouseY = y;
  }
}

void OnControllerAdded(Live& live, int deviceIndex) {
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (pad == nullptr) {
    return;
  }
  // The added event carries a device index, but later events name the controller by its instance
  // id, so that is what the slot stores.
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (FindController(live, id) != nullptr) {
    SDL_GameControllerClose(pad);  // already open: this reference is not needed
    return;
  }
  for (Controller& controller : live.controllers) {
    if (controller.pad == nullptr) {
      // Starts the slot without buttons or stick positions from an earlier controller.
      controller = Controller();
      controller.pad = pad;
      controller.id = id;
      return;
    }
  }
  SDL_GameControllerClose(pad);  // four remotes at most
}

void OnControllerRemoved(Live& live, SDL_JoystickID id) {
  if (Controller* controller = FindController(live, id)) {
    // The pad is closed while the slot still holds its pointer; the reset after it frees the slot
    // for the next controller.
    SDL_GameControllerClose(controller->pad);
    *controller = Controller();
  }
}

void OnControllerButton(Live& live, const SDL_ControllerButtonEvent& event) {
  Controller* controller = FindController(live, event.which);
  if (controller == nullptr) {
    return;
  }
  for (const PadButton& button : kPadButtons) {
    if (button.button == event.button) {
      if (event.state == SDL_PRESSED) {
        controller->buttons |= button.bit;
      } else {
        controller->buttons &= ~button.bit;
      }
    }
  }
}

void OnControllerAxis(Live& live, const SDL_ControllerAxisEvent& event) {
  Controller* controller = FindController(live, event.which);
  if (controller == nullptr) {
    return;
  }
  const f32 value = AxisValue(event.value);
  switch (event.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      controller->stickX = value;
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      controller->stickY = -value;  // SDL's down is the stick's minus
      break;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      controller->pointerX = value;
      break;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      // Not negated, unlike the stick: the pointer's y grows downwards, as the mouse's does (-1 at
      // the top of the picture).
      controller->pointerY = value;
      break;
    default:
      break;
  }
}
}  // namespace

void WPADLiveStart(bool bKeyboardAndMouse) {
  // Keeps the controllers reporting while another window has the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  // SDL announces controllers that are already plugged in as added events too, so none need
  // opening here.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  Live& live = State();
  std::lock_guard<std::mutex> guard(live.lock);
  live.keyboardAndMouse = bKeyboardAndMouse;
  // Shows remote 0 as connected before the first event arrives.
  Publish(live);
}

void WPADLiveHandleEvent(const SDL_Event& event) {
  Live& live = State();
  std::lock_guard<std::mutex> guard(live.lock);
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      OnKey(live, event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      OnMouseButton(live, event.button);
      break;
    case SDL_MOUSEMOTION:
      OnMouseMotion(live, event.motion);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) {
        // Only the pointer is lost; held keys and buttons stay down until released or the focus
        // goes.
        live.mouseInside = false;
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while another window has the focus never come back up here.
        ReleaseKeysAndButtons(live);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
      OnControllerAdded(live, event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      OnControllerRemoved(live, event.cdevice.which);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      OnControllerButton(live, event.cbutton);
      break;
    case SDL_CONTROLLERAXISMOTION:
      OnControllerAxis(live, event.caxis);
      break;
    default:
      // Leaves without publishing, as nothing in Live has changed.
      return;
  }
  Publish(live);
}

void WPADLiveRumble(s32 chan, bool on) {
  // The channel indexes the controller array below, so it is checked first.
  if (chan < 0 || chan >= WPAD_MAX_CONTROLLERS) {
    return;
  }
  Live& live = State();
  std::lock_guard<std::mutex> guard(live.lock);
  SDL_GameController* pad = live.controllers[chan].pad;
  if (pad != nullptr && SDL_GameControllerHasRumble(pad)) {
    // Zero strengths and a zero duration end a rumble that is still running.
    SDL_GameControllerRumble(pad, on ? kRumbleStrength : 0, on ? kRumbleStrength : 0, on ? kRumbleMilliseconds : 0);
  }
}

// Closes the pads before their slots are cleared, then publishes the empty state so that no remote
// keeps a held button or stays connected.
void WPADLiveStop() {
  Live& live = State();
  std::lock_guard<std::mutex> guard(live.lock);
  for (Controller& controller : live.controllers) {
    if (controller.pad != nullptr) {
      SDL_GameControllerClose(controller.pad);
    }
    controller = Controller();
  }
  ReleaseKeysAndButtons(live);
  live.mouseInside = false;
  live.keyboardAndMouse = false;
  Publish(live);
}
