// Game controllers as remotes, through SDL2's virtual joysticks (no device needed): the
// order they are plugged in, the button and stick mapping, unplugging, rumble.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Console/KBD/KBD.h"
#include "Console/WPAD/WPAD.h"
#include "Console/WPAD/WPADHost.h"
#include "Console/WPAD/WPADLive.h"

namespace {
// Feeds SDL events into the remotes and checks what WPADHostGetRemote then reports. Controllers
// are virtual joysticks whose changes pass through SDL's event queue and PumpIntoRemotes, while
// key, mouse and window events are built by hand and given straight to WPADLiveHandleEvent. SDL is
// started once for the suite, so a case detaches the controllers it attached, and the remotes are
// reset before and after each case. The two globals record what the rumble callback received.
int g_rumbles = 0;
Uint16 g_lastRumble = 0;

// SDL calls this in place of a motor. Only the low-frequency strength is kept; 0 tells SDL that it
// worked.
int SDLCALL OnRumble(void*, Uint16 low, Uint16) {
  ++g_rumbles;
  g_lastRumble = low;
  return 0;
}

// A change to a virtual joystick shows in a remote only after this: pumping turns it into events,
// and the loop empties the queue.
void PumpIntoRemotes() {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    WPADLiveHandleEvent(event);
  }
}

class LiveDevicesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Has to be set before SDL_Init, which would otherwise put SDL's own handlers on SIGINT and
    // SIGTERM.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    WPADLiveStart(false);
  }
  static void TearDownTestSuite() { SDL_Quit(); }

  void SetUp() override { WPADHostReset(); }
  void TearDown() override {
    WPADLiveStop();
    WPADHostReset();
  }

  // A virtual controller; its joystick (for setting values) in joystick.
  static int Attach(SDL_Joystick** joystick) {
    SDL_VirtualJoystickDesc desc = {};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full count of axes and buttons, the SDL_CONTROLLER constants serve directly as the
    // joystick's own indices in the cases below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    desc.Rumble = OnRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    *joystick = SDL_JoystickOpen(index);
    EXPECT_NE(*joystick, nullptr) << SDL_GetError();
    // Delivers the event for the new device, so the remote is connected when Attach returns.
    PumpIntoRemotes();
    return index;
  }

  static void Detach(SDL_Joystick* joystick) {
    // Read before the close, after which the pointer is no longer valid. The device is then looked
    // up by this id, because device indices shift as controllers come and go and the index from
    // Attach may be out of date.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) {
        SDL_JoystickDetachVirtual(i);
      }
    }
    PumpIntoRemotes();
  }
};
}  // namespace

TEST_F(LiveDevicesTest, ControllersAreRemotesInTheOrderTheyArePlugged) {
  EXPECT_FALSE(WPADHostGetRemote(0).connected) << "no keyboard without a window";
  SDL_Joystick* first = nullptr;
  SDL_Joystick* second = nullptr;
  Attach(&first);
  Attach(&second);
  EXPECT_TRUE(WPADHostGetRemote(0).connected);
  EXPECT_TRUE(WPADHostGetRemote(0).nunchuk);
  EXPECT_TRUE(WPADHostGetRemote(1).connected);
  EXPECT_FALSE(WPADHostGetRemote(2).connected);

  Detach(first);
  EXPECT_FALSE(WPADHostGetRemote(0).connected);
  // The second controller keeps its number; it does not move down into the free place.
  EXPECT_TRUE(WPADHostGetRemote(1).connected);
  SDL_Joystick* third = nullptr;
  Attach(&third);
  EXPECT_TRUE(WPADHostGetRemote(0).connected) << "the lowest free remote";
  Detach(second);
  Detach(third);
}

TEST_F(LiveDevicesTest, ButtonsAndSticksMapToTheRemoteAndNunchuk) {
  SDL_Joystick* pad = nullptr;
  Attach(&pad);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_GUIDE, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
  // Axis values run from -32768 to 32767, so the lowest one has the larger magnitude and is the
  // one that could go past -1. SDL counts Y downwards, so the same value on LEFTY means up.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_RIGHTX, 16384);
  PumpIntoRemotes();
  const WPADHostRemote remote = WPADHostGetRemote(0);
  EXPECT_EQ(remote.buttons,
            static_cast<u32>(WPAD_BUTTON_A | WPAD_BUTTON_1 | WPAD_BUTTON_HOME | WPAD_BUTTON_Z | WPAD_BUTTON_LEFT));
  EXPECT_FLOAT_EQ(remote.stickX, -1.0f) << "full deflection stays within -1..1";
  EXPECT_FLOAT_EQ(remote.stickY, 1.0f) << "up is plus";
  EXPECT_TRUE(remote.pointerValid);
  // 16384 is about half of 32767, so the right stick puts the pointer halfway to the edge.
  EXPECT_NEAR(remote.pointerX, 0.5f, 0.001f);

  // Only the A bit is looked at, since the other buttons are still held.
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
  PumpIntoRemotes();
  EXPECT_EQ(WPADHostGetRemote(0).buttons & WPAD_BUTTON_A, 0u);
  Detach(pad);
}

TEST_F(LiveDevicesTest, MotorReachesTheControllersRumble) {
  SDL_Joystick* pad = nullptr;
  Attach(&pad);
  // The count is shared by the whole suite, so it starts again here.
  g_rumbles = 0;
  WPADControlMotor(0, WPAD_MOTOR_RUMBLE);
  // Checked without pumping: the motor call reaches the callback directly.
  EXPECT_EQ(g_rumbles, 1);
  EXPECT_NE(g_lastRumble, 0);
  WPADControlMotor(0, WPAD_MOTOR_STOP);
  EXPECT_EQ(g_rumbles, 2);
  EXPECT_EQ(g_lastRumble, 0);
  WPADControlMotor(1, WPAD_MOTOR_RUMBLE);  // no controller there
  EXPECT_EQ(g_rumbles, 2);
  WPADControlMotor(1, WPAD_MOTOR_STOP);
  Detach(pad);
}

TEST_F(LiveDevicesTest, AScriptReplacesTheDevices) {
  const char text[] = "vorn2-pads 1\n";
  std::string error;
  // The length leaves out the terminating zero. The script is only its first line, with no input
  // after it.
  ASSERT_TRUE(WPADHostPlayScript(text, sizeof text - 1, error)) << error;
  SDL_Joystick* pad = nullptr;
  Attach(&pad);
  // While a script is in charge, a controller that is plugged in does not connect a remote.
  EXPECT_FALSE(WPADHostGetRemote(0).connected);
  Detach(pad);
}

TEST_F(LiveDevicesTest, KeyboardAndMouseAreRemoteZero) {
  // true adds the keyboard and mouse, which connect remote 0 without a controller attached.
  WPADLiveStart(true);
  EXPECT_TRUE(WPADHostGetRemote(0).connected);
  EXPECT_TRUE(WPADHostGetRemote(0).nunchuk) << "the keyboard stands in for a remote with its Nunchuk";
  struct Case {
    SDL_Keycode key;
    u32 bit;
  };
  // Two keys lead to HOME, and the last row is a key that has no button.
  const Case cases[] = {
      {SDLK_UP, WPAD_BUTTON_UP},
      {SDLK_DOWN, WPAD_BUTTON_DOWN},
      {SDLK_LEFT, WPAD_BUTTON_LEFT},
      {SDLK_RIGHT, WPAD_BUTTON_RIGHT},
      {SDLK_RETURN, WPAD_BUTTON_A},
      {SDLK_BACKSPACE, WPAD_BUTTON_B},
      {SDLK_1, WPAD_BUTTON_1},
      {SDLK_2, WPAD_BUTTON_2},
      {SDLK_EQUALS, WPAD_BUTTON_PLUS},
      {SDLK_KP_MINUS, WPAD_BUTTON_MINUS},
      {SDLK_HOME, WPAD_BUTTON_HOME},
      {SDLK_ESCAPE, WPAD_BUTTON_HOME},
      {SDLK_q, 0},
  };
  for (const Case& c : cases) {
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = c.key;
    WPADLiveHandleEvent(event);
    EXPECT_EQ(WPADHostGetRemote(0).buttons, c.bit) << SDL_GetKeyName(c.key);
    // The release is first sent marked as a repeat, which must be ignored, so the button stays
    // down until the same event comes without the mark.
    event.key.repeat = 1;
    event.type = SDL_KEYUP;
    event.key.state = SDL_RELEASED;
    WPADLiveHandleEvent(event);
    EXPECT_EQ(WPADHostGetRemote(0).buttons, c.bit) << "a repeat changes nothing";
    event.key.repeat = 0;
    WPADLiveHandleEvent(event);
    EXPECT_EQ(WPADHostGetRemote(0).buttons, 0u);
  }
  SDL_Event click = {};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.state = SDL_PRESSED;
  click.button.button = SDL_BUTTON_RIGHT;
  WPADLiveHandleEvent(click);
  EXPECT_EQ(WPADHostGetRemote(0).buttons, static_cast<u32>(WPAD_BUTTON_B));
  SDL_Event focus = {};
  // A key or button let go after the focus is lost may never be reported here, so the held ones
  // are dropped now.
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  WPADLiveHandleEvent(focus);
  EXPECT_EQ(WPADHostGetRemote(0).buttons, 0u) << "nothing stays held when the window loses the focus";
}

TEST_F(LiveDevicesTest, WhileTextIsTypedTheCharacterKeysPressNoButton) {
  WPADLiveStart(true);
  // Builds a press or release without the repeat mark and hands it over directly.
  const auto key = [](SDL_Keycode sym, bool down) {
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    WPADLiveHandleEvent(event);
  };
  key(SDLK_1, true);
  KBDSetTextEntry(true);
  // The press came before text entry began, so its release must still count; otherwise the button
  // would stay down.
  key(SDLK_1, false);
  EXPECT_EQ(WPADHostGetRemote(0).buttons, 0u) << "a key held before the typing is let go";
  // Keys that type a character; apart from text entry, 1, 2 and = press buttons in the case above.
  for (SDL_Keycode sym : {SDLK_1, SDLK_2, SDLK_EQUALS, SDLK_MINUS, SDLK_KP_PLUS}) {
    key(sym, true);
    EXPECT_EQ(WPADHostGetRemote(0).buttons, 0u) << SDL_GetKeyName(sym);
    key(sym, false);
  }
  key(SDLK_RETURN, true);
  EXPECT_EQ(WPADHostGetRemote(0).buttons, static_cast<u32>(WPAD_BUTTON_A)) << "Return and the arrows still press";
  key(SDLK_RETURN, false);
  // Ending text entry gives the character keys their buttons back.
  KBDSetTextEntry(false);
  key(SDLK_1, true);
  EXPECT_EQ(WPADHostGetRemote(0).buttons, static_cast<u32>(WPAD_BUTTON_1));
  key(SDLK_1, false);
}

TEST_F(LiveDevicesTest, MousePointsAtThePictureInItsWindow) {
  // The offscreen driver lets the window be made without a display.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // 4:3 picture in a wider window: 800 x 600, bars of 100 either side.
  SDL_Window* window = SDL_CreateWindow("test", 0, 0, 1000, 600, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  WPADLiveStart(true);
  struct Case {
    int x, y;
    bool valid;
    f32 px, py;
  };
  // Positions are taken at pixel centres and run from -1 to 1 over the picture. For x = 500 that
  // is (500 - 100 + 0.5) / 400 - 1 = 0.00125, and for y = 300 it is 300.5 / 300 - 1 = 0.0016667.
  // The next two rows are the picture's corner pixels, half a pixel inside the edges. x = 50 lies
  // in the left bar, so the pointer is not valid there.
  const Case cases[] = {
      {500, 300, true, 0.00125f, 0.0016667f},
      {100, 0, true, -0.99875f, -0.9983333f},
      {899, 599, true, 0.99875f, 0.9983333f},
      {50, 300, false, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SDL_Event motion = {};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(window);
    motion.motion.x = c.x;
    motion.motion.y = c.y;
    WPADLiveHandleEvent(motion);
    const WPADHostRemote remote = WPADHostGetRemote(0);
    EXPECT_EQ(remote.pointerValid, c.valid) << c.x << "," << c.y;
    // Outside the picture only the valid flag is checked, not the position.
    if (c.valid) {
      EXPECT_NEAR(remote.pointerX, c.px, 1e-4f) << c.x;
      EXPECT_NEAR(remote.pointerY, c.py, 1e-4f) << c.y;
    }
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
