/*
 * Adds one high-quality flag to the engine's settings and carries it through saving, loading and
 * copying, each of which lets the base class handle its own values first.
 */
#include "game/screens/CulinaroSettings.h"

#include "engine/core/Node.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Value.h"

const TypeRecord CulinaroSettings::typeRecord{&Settings::typeRecord};

namespace {
constexpr const char *HIGH_QUALITY = "highquality";
}

CulinaroSettings::CulinaroSettings() {
  // The engine's own setters: a subclass's are not reached from here.
  Settings::setFullscreen(false);
  Settings::setFullscreenwarning(true);
  Settings::setUsehardware(true);
  Settings::setUsehints(true);
  Settings::setSoundvolume(MAX_VOLUME);
  Settings::setMusicvolume(DEFAULT_MUSIC_VOLUME);
}

void CulinaroSettings::writeTo(Node &node) const {
  Settings::writeTo(node);
  node.setBoolean(HIGH_QUALITY, highquality, false);
}

void CulinaroSettings::readFrom(const Node &node) {
  Settings::readFrom(node);
  // Without the key the flag stays as it was, so a new object keeps its initial true.
  if (node.contains(HIGH_QUALITY)) {
    setHighquality(node.findValue(HIGH_QUALITY).toInt() != 0);
  }
}

void CulinaroSettings::copyFrom(const Settings &other) {
  Settings::copyFrom(other);
  // The source may be a plain Settings, which has no such flag; the cast holds only after this
  // test.
  if (isKindOf(other.getTypeRecord(), &typeRecord)) {
    setHighquality(
        static_cast<const CulinaroSettings &>(other).getHighquality());
  }
}
