// The window's own events, on SDL's offscreen driver: its close button is the power request,
// F12 the console's reset button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Console/Host/Window.h"
#include "Console/OS/OSInternal.h"
#include "Console/OS/OSReset.h"
#include "Console/WPAD/WPADLive.h"

namespace {
// Pushes made-up SDL events at one window shared by the suite and checks what the host layer makes
// of them. An event waits in SDL's queue until HostWindowPumpEvents reads it. A power request then
// waits for OSHostDeliverButtonRequests to hand it to OnPower, while the reset button can be read
// straight after the pump.
int g_powerCalls = 0;
void OnPower() { ++g_powerCalls; }

class WindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // SDL picks its video driver when video starts, so this must come before the window opens.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    s_window = HostWindowOpen(error);
    ASSERT_NE(s_window, nullptr) << error;
  }
  static void TearDownTestSuite() {
    WPADLiveStop();
    SDL_DestroyWindow(s_window);
    SDL_Quit();
  }

  static void Push(SDL_Event event) {
    // Works for key events too: in SDL's event union both kinds keep the window ID at the same
    // place.
    event.window.windowID = SDL_GetWindowID(s_window);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  static SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event event = {};
    event.type = type;
    event.key.keysym.sym = key;
    return event;
  }

  static SDL_Window* s_window;
};
SDL_Window* WindowTest::s_window = nullptr;

TEST_F(WindowTest, TheCloseButtonRaisesThePowerRequest) {
  g_powerCalls = 0;
  OSSetPowerCallback(OnPower);
  SDL_Event close = {};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  HostWindowPumpEvents();
  OSHostDeliverButtonRequests(true);
  EXPECT_EQ(g_powerCalls, 1);
  OSHostDeliverButtonRequests(true);
  EXPECT_EQ(g_powerCalls, 1) << "one request, delivered once";
}

TEST_F(WindowTest, F12IsTheResetButton) {
  Push(Key(SDL_KEYDOWN, SDLK_F12));
  HostWindowPumpEvents();
  EXPECT_TRUE(OSGetResetButtonState());
  Push(Key(SDL_KEYUP, SDLK_F12));
  HostWindowPumpEvents();
  EXPECT_FALSE(OSGetResetButtonState());
}
}  // namespace
