#pragma once

#include "engine/core/TypeRecord.h"

#include <cstdint>

class Node;

// The user's settings. They travel through a value-tree node: `writeTo`
// fills one for saving, `readFrom` takes the keys a loaded one holds.
class Settings {
public:
  static const TypeRecord typeRecord;
  static constexpr int32_t MAX_VOLUME = 255;

  virtual const TypeRecord *getTypeRecord() const { return &typeRecord; }
  virtual ~Settings() = default;

  virtual void writeTo(Node &node) const;
  // Keys that are absent leave their fields as they were; booleans are read
  // as 0 or 1 numbers, and volumes are kept within 0 to 255.
  virtual void readFrom(const Node &node);
  virtual void copyFrom(const Settings &other);

  bool getFullscreen() const { return fullscreen; }
  bool getFullscreenwarning() const { return fullscreenwarning; }
  bool getUsehardware() const { return usehardware; }
  bool getUsehints() const { return usehints; }
  int32_t getSoundvolume() const { return soundvolume; }
  int32_t getMusicvolume() const { return musicvolume; }
  void setFullscreen(bool value) { fullscreen = value; }
  void setFullscreenwarning(bool value) { fullscreenwarning = value; }
  void setUsehardware(bool value) { usehardware = value; }
  void setUsehints(bool value) { usehints = value; }
  void setSoundvolume(int32_t value) { soundvolume = value; }
  void setMusicvolume(int32_t value) { musicvolume = value; }

private:
  bool fullscreen = false;
  bool fullscreenwarning = false;
  bool usehardware = false;
  bool usehints = false;
  int32_t soundvolume = 0;
  int32_t musicvolume = 0;
};
