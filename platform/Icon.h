#pragma once

#include "platform/WindowTypes.h"

#include <cstdint>

// The program's icon resources: an id stands for a picture below the
// program's folder, read once and kept for the program's life. Null for an
// id the program does not have or a picture that does not read.
HICON LoadIconA(int32_t resourceId);
