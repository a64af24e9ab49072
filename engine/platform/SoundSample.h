#pragma once

#include "engine/graphics/GameNode.h"
#include "platform/FSound.h"

#include <cstdint>
#include <string>

// A sound effect loaded whole by the sound library: the payload of a sound
// resource, played by widgets, modifiers and game code. It is a scene node
// only by descent and never placed in a tree.
class SoundSample : public GameNode {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr int32_t NO_CHANNEL = -1;
  static constexpr int32_t CENTRE_PAN = 128;

  SoundSample() = default;
  ~SoundSample() override;

  // SoundSystem::RESULT_OK or RESULT_FAILED; succeeds without loading
  // anything while there is no sound.
  int32_t load(const std::string &name, unsigned int mode);
  // Volume and pan run from 0 to 255 (128 the centre); the volume is scaled
  // by the sample's own. The channel played on, or NO_CHANNEL.
  int32_t play(int32_t playVolume, int32_t pan, bool loop);

  FSOUND_SAMPLE *sample = nullptr;
  int32_t channel = NO_CHANNEL;
  uint8_t volume = 255;
  std::string fileName;
};
