/*
 * Plays a sound given directly or looked up by name and section, keeping the one it finds.
 */
#include "engine/graphics/SoundModifier.h"

#include "engine/resources/ResourceManager.h"

const TypeRecord SoundModifier::typeRecord{&Modifier::typeRecord};

void SoundModifier::apply(int32_t elapsedMilliseconds) {
  (void)elapsedMilliseconds;
  // Comes first so that the early return below ends the modifier too.
  finish();
  if (!sound) {
    ResourceManager *manager = ResourceManager::instance();
    RefCounted *found = manager != nullptr
                            ? manager->getResource(soundName, sectionName)
                            : nullptr;
    if (!isKindOf(found, &SoundSample::typeRecord)) {
      return;
    }
    sound = static_cast<SoundSample *>(found);
  }
  sound->play(volume, pan, false);
}
