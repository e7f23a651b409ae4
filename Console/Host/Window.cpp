/*
 * Opens the SDL window and hands its events to the power and reset buttons, the USB keyboard and
 * the remotes. HostWindowOpen starts the input devices once the window exists, and
 * HostWindowPumpEvents then empties the queue, giving each event to the first branch that matches.
 */
#include "Console/Host/Window.h"

#include <SDL.h>

#include <cstdio>

#include "Console/Host/Options.h"
#include "Console/KBD/KBD.h"
#include "Console/OS/OSReset.h"
#include "Console/WPAD/WPADLive.h"

namespace {
const u32 kDefaultWidth = 960;
const u32 kDefaultHeight = 720;
// The console's reset button.
const SDL_Keycode kResetKey = SDLK_F12;
}  // namespace

SDL_Window* HostWindowOpen(std::string& error) {
  const HostOptions& options = HostGetOptions();
  u32 width = kDefaultWidth;
  u32 height = kDefaultHeight;
  if (!options.window.empty() && !HostParseWindowSize(options.window, width, height)) {
    error = "bad --window size " + options.window;
    return nullptr;
  }
  // The console layer handles SIGINT and SIGTERM itself.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL picks the window's pixel format from these attributes, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  u32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  SDL_Window* window = SDL_CreateWindow("vorn2", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        static_cast<int>(width), static_cast<int>(height), flags);
  if (window == nullptr) {
    error = SDL_GetError();
    // Balances SDL_InitSubSystem, so a failed open does not leave the video subsystem running on
    // its account.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  if (options.verbose) {
    std::fprintf(stderr, "window %ux%u on SDL's %s video driver\n", width, height, SDL_GetCurrentVideoDriver());
  }
  WPADLiveStart(true);
  SDL_StartTextInput();
  KBDHostSetConnected(true);
  // Caps lock may already be on when the window opens, before a key event could tell.
  KBDHostSetCapsLock((SDL_GetModState() & KMOD_CAPS) != 0);
  return window;
}

void HostWindowPumpEvents() {
  // SDL's video subsystem brings up events too, so pumping does nothing until one of them has been
  // started.
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
    return;
  }
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    const bool closed = event.type == SDL_QUIT ||
                        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE);
    if (closed) {
      OSHostRaisePowerRequest();
    } else if ((event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) && event.key.keysym.sym == kResetKey) {
      // Key down presses the button and key up lets it go; the branch also keeps F12 from reaching
      // the remotes.
      OSHostSetResetButton(event.type == SDL_KEYDOWN);
    } else if (event.type == SDL_TEXTINPUT) {
      KBDHostTypeText(event.text.text);
    } else {
      if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        // The state is read again at each other key event, and the event still goes on to the
        // remotes.
        KBDHostSetCapsLock((SDL_GetModState() & KMOD_CAPS) != 0);
      }
      WPADLiveHandleEvent(event);
    }
  }
}

void HostWindowDrawableSize(SDL_Window* window, int& width, int& height) {
  SDL_GL_GetDrawableSize(window, &width, &height);
}
