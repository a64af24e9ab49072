#pragma once

#include <cstdint>

// The pointer states that buttons, switches and the slider's thumb share.
enum WidgetState : int32_t {
  STATE_NORMAL = 0,
  STATE_OVER = 1,
  STATE_PRESSED = 2
};

// The frame a disabled button or switch shows, whatever its state.
constexpr int32_t DISABLED_FRAME = 3;

// A move with the left button held: a lit widget is pressed on entering and
// falls back to over on leaving; a press that began elsewhere lights
// nothing up.
inline int32_t stateAfterHeldMove(int32_t state, bool inside) {
  if (inside && state == STATE_OVER) {
    return STATE_PRESSED;
  }
  if (!inside && state == STATE_PRESSED) {
    return STATE_OVER;
  }
  return state;
}
