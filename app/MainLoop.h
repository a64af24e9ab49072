#pragma once

#include <cstdint>

// Until the quit message: every waiting window message is handled before
// the next frame runs; while the display is inactive the loop only looks
// for messages, once a millisecond. Returns the quit message's exit code.
int32_t runMainLoop();
