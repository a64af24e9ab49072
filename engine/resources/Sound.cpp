/*
 * Turns a sound resource into a sample, deciding first which file on disk to hand to the sound
 * library. Loading asks for the playable file, which can trigger a conversion beside the original,
 * then fills a new sample that replaces the old one only at the end. A failure on the way sets the
 * error mark but does not stop the load, so the resource still ends up marked as loaded.
 */
#include "engine/resources/Sound.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/platform/SoundSystem.h"
#include "engine/platform/Volume.h"
#include "engine/resources/FileNames.h"
#include "engine/resources/OggToWav.h"
#include "engine/resources/ResourceManager.h"
#include "platform/Files.h"

#include <cstdio>
#include <optional>

const TypeRecord Sound::typeRecord{&Resource::typeRecord};

namespace {

const ClassRegistration registration("Sound", createDescribed<Sound>);

constexpr const char *VOLUME_KEY = "volume";
constexpr const char *OGG_EXTENSION = "ogg";

// The manager's setting, or its default while there is no manager.
bool convertsOggFiles() {
  ResourceManager *manager = ResourceManager::instance();
  return manager == nullptr || manager->oggToWav;
}

} // namespace

const TypeRecord *Sound::getTypeRecord() const { return &typeRecord; }

Sound::Sound(Abstract *description) : Resource(description) {
  Node &node = asNode(description);
  if (node.contains(VOLUME_KEY)) {
    // Without the key the volume keeps its initial 255.
    volume = clampVolume(node.findValue(VOLUME_KEY).toInt());
  }
}

void Sound::load() {
  RefPtr<SoundSample> made(new SoundSample);
  made->volume = volume;
  std::string playable = playableFile();
  if (made->load(playable, SAMPLE_MODE) != SoundSystem::RESULT_OK) {
    std::fprintf(stderr, "sound: cannot load \"%s\"\n", playable.c_str());
    setError();
  }
  sample = made;
  markLoaded();
}

std::string Sound::playableFile() {
  if (!convertsOggFiles() || fileExtension(file) != OGG_EXTENSION) {
    return file;
  }
  // For step.ogg the converted file is step_new.wav.
  std::string wavName = stripExtension(file) + CONVERTED_SUFFIX;
  // An empty file is what a failed conversion leaves behind.
  if (isRegularFile(wavName) && fileSize(wavName) == 0) {
    // With the empty file gone, the existence test below fails and the conversion is tried again.
    removeFile(wavName);
  }
  // A WAV file that is already there is reused without decoding. When sound output is not
  // available the conversion is skipped and the WAV name is returned all the same.
  if (!pathExists(wavName) && soundAvailable &&
      SoundSystem::holdsOutputDevice()) {
    std::optional<DecodedSound> decoded = decodeOggFile(file);
    if (!decoded || !writeWavFile(wavName, file, *decoded)) {
      std::fprintf(stderr, "sound: cannot convert \"%s\"\n", file.c_str());
      setError();
      // Falls back to the Ogg file itself, so load still has the original to try.
      return file;
    }
  }
  return wavName;
}

RefCounted *Sound::getPayload() { return sample.get(); }

void Sound::unload() {
  sample.reset();
  Resource::unload();
}

bool Sound::matches(const Resource &other) const {
  return sameKind(other) && Resource::matches(other);
}

std::string Sound::toString() const {
  // The longest text, with a volume of 255, takes 28 characters, so nothing is cut off.
  char text[64];
  std::snprintf(text, sizeof text, "Object: %s; Volume: %d; ",
                sample ? "not 0" : "NULL", volume);
  return Resource::toString() + text;
}
