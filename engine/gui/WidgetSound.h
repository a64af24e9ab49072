#pragma once

#include <cstdint>
#include <string>

// The sounds of buttons and switches: the named sound resource of the
// widget's sound section, played once at full volume in the centre.
class WidgetSound {
public:
  static constexpr int32_t VOLUME = 255;
  static constexpr int32_t PAN = 128;

  // Nothing plays for an empty name or a sound that is not loaded.
  static void play(const std::string &name, const std::string &section);
};
