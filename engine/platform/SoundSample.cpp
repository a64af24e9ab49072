/*
 * Loads a sample, plays it on a free channel and frees it, through whichever library the sound
 * system uses. Each step first tests `soundAvailable`, so without sound the calls do nothing.
 * `play()` remembers its channel for the destructor to stop.
 */
#include "engine/platform/SoundSample.h"

#include "engine/platform/SoundSystem.h"
#include "engine/platform/Volume.h"

const TypeRecord SoundSample::typeRecord{&GameNode::typeRecord};

namespace {
constexpr int SAMPLE_OFFSET = 0;
constexpr int SAMPLE_LENGTH = 0;
} // namespace

SoundSample::~SoundSample() {
  // By the time the sound system clears this flag it is closing the library, which must not be
  // called afterwards.
  if (!soundAvailable) {
    return;
  }
  SoundLibrary &library = SoundSystem::library();
  // Stopped first: the channel must not go on reading the freed sample.
  if (channel != NO_CHANNEL) {
    library.stopSound(channel);
  }
  if (sample != nullptr) {
    library.sampleFree(sample);
  }
}

int32_t SoundSample::load(const std::string &name, unsigned int mode) {
  if (!soundAvailable) {
    return SoundSystem::RESULT_OK;
  }
  fileName = name;
  sample = SoundSystem::library().sampleLoad(FSOUND_FREE, name, mode,
                                             SAMPLE_OFFSET, SAMPLE_LENGTH);
  return sample != nullptr ? SoundSystem::RESULT_OK
                           : SoundSystem::RESULT_FAILED;
}

int32_t SoundSample::play(int32_t playVolume, int32_t pan, bool loop) {
  if (!soundAvailable) {
    return NO_CHANNEL;
  }
  if (sample == nullptr) {
    channel = NO_CHANNEL;
    return NO_CHANNEL;
  }
  SoundLibrary &library = SoundSystem::library();
  library.sampleSetMode(sample, loop ? FSOUND_LOOP_NORMAL : FSOUND_LOOP_OFF);
  // Multiplied before dividing, as the integer quotient would otherwise be lost: 128 played on a
  // sample of volume 128 gives 16384 / 255 = 64.
  int32_t effectiveVolume = clampVolume(playVolume) * volume / MAX_VOLUME;
  uint8_t effectivePan = clampVolume(pan);
  if (effectiveVolume == MAX_VOLUME && effectivePan == CENTRE_PAN) {
    channel = library.playSound(FSOUND_FREE, sample);
    return channel;
  }
  channel = library.playSoundEx(FSOUND_FREE, sample, nullptr, true);
  if (channel != NO_CHANNEL) {
    library.setVolume(channel, effectiveVolume);
    library.setPan(channel, effectivePan);
    library.setPaused(channel, false);
  }
  return channel;
}
