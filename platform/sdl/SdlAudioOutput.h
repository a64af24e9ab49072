#pragma once

#include <cstdint>
#include <memory>

class SoundMixer;

// The audio device, playing 16-bit stereo that the mixer makes on SDL's
// audio thread.
class SdlAudioOutput {
public:
  // Null when SDL has no audio driver or no device opens.
  static std::unique_ptr<SdlAudioOutput> open(int rate, SoundMixer &mixer);
  // Returns once the audio thread no longer mixes.
  ~SdlAudioOutput();

  SdlAudioOutput(const SdlAudioOutput &) = delete;
  SdlAudioOutput &operator=(const SdlAudioOutput &) = delete;

private:
  explicit SdlAudioOutput(uint32_t device) : device(device) {}

  uint32_t device;
};
