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

  // Virtual, so that a copy reaches a subclass whose values live
  // elsewhere, such as the settings dialog's widgets.
  virtual bool getFullscreen() const { return fullscreen; }
  virtual bool getFullscreenwarning() const { return fullscreenwarning; }
  virtual bool getUsehardware() const { return usehardware; }
  virtual bool getUsehints() const { return usehints; }
  virtual int32_t getSoundvolume() const { return soundvolume; }
  virtual int32_t getMusicvolume() const { return musicvolume; }
  virtual void setFullscreen(bool value) { fullscreen = value; }
  virtual void setFullscreenwarning(bool value) { fullscreenwarning = value; }
  virtual void setUsehardware(bool value) { usehardware = value; }
  virtual void setUsehints(bool value) { usehints = value; }
  virtual void setSoundvolume(int32_t value) { soundvolume = value; }
  virtual void setMusicvolume(int32_t value) { musicvolume = value; }

private:
  bool fullscreen = false;
  bool fullscreenwarning = false;
  bool usehardware = false;
  bool usehints = false;
  int32_t soundvolume = 0;
  int32_t musicvolume = 0;
};
