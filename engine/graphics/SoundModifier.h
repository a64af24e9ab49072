#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Modifier.h"
#include "engine/platform/SoundSample.h"

#include <cstdint>
#include <string>

// Plays a sound once and finishes. Without a stored sound it fetches the
// named one from the resource manager on its first run; a sound that is not
// there is not played, and the modifier finishes all the same.
class SoundModifier : public Modifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr uint8_t CENTRE_PAN = 128;
  static constexpr uint8_t FULL_VOLUME = 255;

  explicit SoundModifier(SoundSample *sound) : sound(sound) {}
  SoundModifier(std::string soundName, std::string sectionName)
      : soundName(std::move(soundName)), sectionName(std::move(sectionName)) {}

  void apply(int32_t elapsedMilliseconds) override;

  RefPtr<SoundSample> sound;
  std::string soundName;
  std::string sectionName;
  uint8_t pan = CENTRE_PAN;
  uint8_t volume = FULL_VOLUME;
};
