/*
 * Looks the sound up again on each play and does nothing when none is found.
 */
#include "engine/gui/WidgetSound.h"

#include "engine/gui/ResourceLookup.h"
#include "engine/platform/SoundSample.h"

void WidgetSound::play(const std::string &name, const std::string &section) {
  if (SoundSample *sample = findLoaded<SoundSample>(name, section)) {
    sample->play(VOLUME, PAN, false);
  }
}
