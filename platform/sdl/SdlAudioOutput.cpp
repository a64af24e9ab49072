/*
 * Opens an SDL playback device whose callback pulls samples straight from the mixer, so the mixer
 * must outlive the object that open returns.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include "platform/sound/SoundMixer.h"

#include <SDL.h>

namespace {

// About 23 ms at 44100 Hz: short enough for effects to follow clicks.
constexpr Uint16 BUFFER_FRAMES = 1024;
constexpr Uint8 STEREO = 2;
constexpr size_t BYTES_PER_FRAME = STEREO * sizeof(int16_t);

void SDLCALL fill(void *mixer, Uint8 *stream, int length) {
  // SDL gives the length in bytes: 4096 bytes are 1024 frames of two 16-bit samples.
  static_cast<SoundMixer *>(mixer)->mix(reinterpret_cast<int16_t *>(stream),
                                        static_cast<size_t>(length) /
                                            BYTES_PER_FRAME);
}

} // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(int rate,
                                                     SoundMixer &mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return nullptr;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = STEREO;
  wanted.samples = BUFFER_FRAMES;
  wanted.callback = fill;
  wanted.userdata = &mixer;
  // No changes allowed: SDL converts to whatever the device plays.
  SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  // SDL opens a device paused; the callback starts running only from here.
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing waits for a running callback, so it comes before the subsystem reference taken in open
  // is given back.
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
