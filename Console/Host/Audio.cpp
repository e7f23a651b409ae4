#include "Console/Host/Audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>

#include "Console/AX/AX.h"
#include "Console/Host/Options.h"

namespace {
SDL_AudioDeviceID g_Device = 0;
HostAudioFill g_Fill = nullptr;

void Callback(void*, Uint8* stream, int length) {
  g_Fill(reinterpret_cast<s16*>(stream), static_cast<u32>(length) / 4);
}

// ALSA's library reports each step of a failed probe (a machine without a sound card) on
// stderr; its reports are traces here, and the device's failure is said once by the caller.
void AlsaReport(const char* file, int line, const char* function, int, const char* format, ...) {
  if (!HostGetOptions().verbose) {
    return;
  }
  std::fprintf(stderr, "ALSA lib %s:%d:(%s) ", file, line, function);
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

// Installs AlsaReport in the ALSA library SDL will use, which stays loaded from here on.
void QuietAlsa() {
  static bool s_bDone = false;
  if (s_bDone) {
    return;
  }
  s_bDone = true;
  void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    return;
  }
  typedef void (*Handler)(const char*, int, const char*, int, const char*, ...);
  typedef int (*SetHandler)(Handler);
  if (auto setHandler = reinterpret_cast<SetHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
    setHandler(AlsaReport);
  }
}
}  // namespace

bool HostAudioOpen(u32 bufferSamples, HostAudioFill fill, std::string& error) {
  QuietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want = {};
  want.freq = AX_SAMPLE_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(bufferSamples);
  want.callback = Callback;
  g_Fill = fill;
  SDL_AudioSpec have = {};
  g_Device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (g_Device == 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_PauseAudioDevice(g_Device, 0);
  return true;
}

void HostAudioClose() {
  if (g_Device != 0) {
    SDL_CloseAudioDevice(g_Device);
    g_Device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}
