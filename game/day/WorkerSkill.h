#pragma once

#include <cstdint>

// One of the worker's skills: the level the player reached and the highest
// one a reward can raise it to.
struct WorkerSkill {
  int32_t levels = 0;
  int32_t current = 0;
};
