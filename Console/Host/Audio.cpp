#include "Console/Host/Audio.h"

#include <SDL.h>

#include "Console/AX/AX.h"

namespace {
SDL_AudioDeviceID g_Device = 0;
HostAudioFill g_Fill = nullptr;

void Callback(void*, Uint8* stream, int length) {
  g_Fill(reinterpret_cast<s16*>(stream), static_cast<u32>(length) / 4);
}
}  // namespace

bool HostAudioOpen(u32 bufferSamples, HostAudioFill fill, std::string& error) {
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
