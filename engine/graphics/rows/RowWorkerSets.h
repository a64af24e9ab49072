#pragma once

#include "engine/graphics/rows/RowWorkers.h"

// The worker sets of each instruction level.
extern const RowWorkers32 scalarRows32;
extern const RowWorkers16 scalarRows16;
extern const RowWorkers32 sse2Rows32;
extern const RowWorkers16 sse2Rows16;
extern const RowWorkers32 avx2Rows32;
extern const RowWorkers16 avx2Rows16;
