// The OpenGL 3.3 core context the graphics library draws with: on the window, or - with
// --headless or when there is no display - on EGL's surfaceless platform (Mesa), drawing
// into framebuffer objects only. Opened and used on one thread.
#pragma once

#include <string>

// Opens the context and makes it current on the calling thread. False, with the reason in
// error, when neither a window nor EGL gives one.
bool HostGLOpen(std::string& error);

// A context of EGL's surfaceless platform made current on the calling thread, whatever the
// options say (benchmarks measure raw OpenGL beside the game's context with it).
bool HostGLOpenOffscreen(std::string& error);

// Whether an X or Wayland display is named for windows.
bool HostHasDisplay();

// True when there is no window.
bool HostGLIsHeadless();

// The window's drawable size (0 x 0 headless).
void HostGLDrawableSize(int& width, int& height);

// Shows what was drawn into the window's framebuffer (nothing headless).
void HostGLSwap();
