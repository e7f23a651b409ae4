// The SDL2 window the picture is shown in, and the window's events. All of it runs on the
// thread that opened the window (the graphics library's drawing thread).
#pragma once

#include <string>

struct SDL_Window;

// Opens the window for an OpenGL 3.3 core context, sized by --window (default 960x720) or
// full screen with --fullscreen, and starts the remotes' keyboard, mouse and game controllers
// (Console/WPAD/WPADLive.h) and the USB keyboard. Null, with the reason in error, when there is no display.
SDL_Window* HostWindowOpen(std::string& error);

// Takes every event off SDL's queue: closing the window raises the power request, F12 is
// the console's reset button, typed text and caps lock feed the USB keyboard
// (Console/KBD/KBD.h), and keys, mouse and game controllers feed the remotes.
void HostWindowPumpEvents();

// The window's drawable size in pixels.
void HostWindowDrawableSize(SDL_Window* window, int& width, int& height);
