#pragma once

#include "engine/graphics/rows/RowWorkers.h"

// The worker sets of each instruction level.
extern const RowWorkers32 scalarRows32;
extern const RowWorkers16 scalarRows16;
