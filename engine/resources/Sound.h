#pragma once

#include "engine/core/RefPtr.h"
#include "engine/platform/SoundSample.h"
#include "engine/resources/Resource.h"

#include <cstdint>
#include <string>

// A sound effect. The sound library opens files by name, so sounds are
// always plain files whatever their read mode. An Ogg Vorbis file is
// converted once into a WAV file beside it, which this and every later run
// load in its place.
class Sound : public Resource {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  static constexpr unsigned int SAMPLE_MODE =
      FSOUND_16BITS | FSOUND_MONO | FSOUND_SIGNED;
  static constexpr const char *CONVERTED_SUFFIX = "_new.wav";

  // "volume", 0 to 255.
  explicit Sound(Abstract *description);

  // A sound that cannot be loaded keeps a sample that plays nothing.
  void load() override;
  // The sound sample.
  RefCounted *getPayload() override;
  void unload() override;
  bool matches(const Resource &other) const override;
  std::string toString() const override;

  RefPtr<SoundSample> sample;
  uint8_t volume = 255;

private:
  // The file to give the sound library: the converted file of an Ogg file
  // when there is one or it could be made now.
  std::string playableFile();
};
