/*
 * Moves the settings between this object, a value-tree node and another Settings object. Loading
 * goes through the virtual setters, so a subclass that keeps its values elsewhere receives them
 * too, while saving reads this class's own fields. Both directions must use the same key names.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Node.h"
#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"

#include <algorithm>

const TypeRecord Settings::typeRecord{&RefCounted::typeRecord};

namespace {

template <typename Setter>
void readNumber(const Node &node, const char *name, Setter set) {
  if (node.contains(name)) {
    set(node.findValue(name).toInt());
  }
}

int32_t clampVolume(int32_t volume) {
  // A loaded 300 becomes 255, and -5 becomes 0.
  return std::clamp(volume, 0, Settings::MAX_VOLUME);
}

void addInteger(Node &node, const char *name, int32_t number) {
  RefPtr<Value> value(Value::makeInteger(name, number, false));
  node.add(value.get());
}

} // namespace

void Settings::writeTo(Node &node) const {
  node.setBoolean("fullscreen", fullscreen, false);
  node.setBoolean("fullscreenwarning", fullscreenwarning, false);
  node.setBoolean("usehardware", usehardware, false);
  node.setBoolean("usehints", usehints, false);
  addInteger(node, "soundvolume", soundvolume);
  addInteger(node, "musicvolume", musicvolume);
}

void Settings::readFrom(const Node &node) {
  // A nonzero number other than 1 also counts as true.
  readNumber(node, "fullscreen", [this](int n) { setFullscreen(n != 0); });
  readNumber(node, "fullscreenwarning",
             [this](int n) { setFullscreenwarning(n != 0); });
  readNumber(node, "usehardware", [this](int n) { setUsehardware(n != 0); });
  readNumber(node, "usehints", [this](int n) { setUsehints(n != 0); });
  readNumber(node, "soundvolume",
             [this](int n) { setSoundvolume(clampVolume(n)); });
  readNumber(node, "musicvolume",
             [this](int n) { setMusicvolume(clampVolume(n)); });
}

void Settings::copyFrom(const Settings &other) {
  // The other object's virtual getters feed this one's virtual setters, so either side may be a
  // subclass. Volumes are passed on as they are, without the clamping that readFrom does.
  setFullscreen(other.getFullscreen());
  setFullscreenwarning(other.getFullscreenwarning());
  setUsehardware(other.getUsehardware());
  setUsehints(other.getUsehints());
  setSoundvolume(other.getSoundvolume());
  setMusicvolume(other.getMusicvolume());
}
