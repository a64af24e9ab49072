#pragma once

#include "engine/platform/InputListener.h"

#include <cstdint>

class InputLabel;

// Stands in front of a player-name field and takes the characters that
// must not reach it: those outside Windows-1252, control characters, and
// any that would make the name's file name too long. What it lets through
// the field types as usual.
class NameInputFilter : public InputListener {
public:
  explicit NameInputFilter(InputLabel *field) : field(field) {}

  bool onChar(uint32_t character) override;

private:
  InputLabel *field;
};
