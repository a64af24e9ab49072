#pragma once

#include "app/Application.h"

#include <cstdint>

// Builds the running system, then runs the main loop; returns the program's
// exit code, non-zero when the display could not be opened.
int32_t runApplication(Application *application);
