/*
 * Gives the process its current OpenGL context, from an SDL window when one can be had and
 * otherwise from EGL without any surface. HostGLOpen picks the route. The window route alone sets
 * s_window, and that pointer decides how the size, swap and headless calls answer. One of the open
 * calls has to come before any drawing, on the thread that will draw.
 */
#include "Console/Host/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "Console/Host/Options.h"
#include "Console/Host/Window.h"

namespace {
// Set as the last step of OpenWindowContext, so a failed attempt leaves it null and the program
// counts as headless.
SDL_Window* s_window = nullptr;

bool OpenWindowContext(std::string& error) {
  SDL_Window* window = HostWindowOpen(error);
  if (window == nullptr) {
    return false;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    // The reason is copied before the window is destroyed, because a later SDL call may replace
    // SDL's error text.
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    return false;
  }
  // The retrace paces the frames; a blocking swap would only add latency.
  SDL_GL_SetSwapInterval(0);
  s_window = window;
  return true;
}

bool OpenSurfacelessContext(std::string& error) {
  // An extension function, so its address is asked for at run time and may be missing.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) {
    error = "EGL has no eglGetPlatformDisplayEXT";
    return false;
  }
  EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0;
  EGLint minor = 0;
  if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) != EGL_TRUE) {
    error = "EGL's surfaceless platform is not available";
    return false;
  }
  if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
    error = "EGL cannot bind OpenGL";
    return false;
  }
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                               3,
                               EGL_CONTEXT_MINOR_VERSION,
                               3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK,
                               EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                               EGL_NONE};
  // No config is named because there is no surface for the context to match.
  EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT) {
    error = "EGL gives no OpenGL 3.3 core context";
    return false;
  }
  if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
    error = "EGL cannot make the context current";
    return false;
  }
  return true;
}
}  // namespace

bool HostHasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable set to an empty string counts as not set.
  return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

bool HostGLOpen(std::string& error) {
  const HostOptions& options = HostGetOptions();
  if (!options.headless && HostHasDisplay()) {
    // A failed window does not fail the call: its reason goes to stderr, and error is written only
    // when the surfaceless context fails too.
    std::string windowError;
    if (OpenWindowContext(windowError)) {
      return true;
    }
    std::fprintf(stderr, "no window (%s): drawing without one (Ctrl+C stops the game)\n", windowError.c_str());
  }
  return OpenSurfacelessContext(error);
}

bool HostGLOpenOffscreen(std::string& error) { return OpenSurfacelessContext(error); }

bool HostGLIsHeadless() { return s_window == nullptr; }

void HostGLDrawableSize(int& width, int& height) {
  width = height = 0;
  if (s_window != nullptr) {
    HostWindowDrawableSize(s_window, width, height);
  }
}

void HostGLSwap() {
  if (s_window != nullptr) {
    SDL_GL_SwapWindow(s_window);
  }
}
