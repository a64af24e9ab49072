/*
 * Picks the worker table for a SIMD level. Requested levels pass through supported(), which lowers
 * them to what the processor runs, and the active functions read the level kept in chosenLevel.
 */
#include "engine/graphics/rows/RowWorkers.h"

#include "engine/graphics/rows/RowWorkerSets.h"

namespace {

SimdLevel detectLevel() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? SimdLevel::Avx2 : SimdLevel::Sse2;
}

SimdLevel supported(SimdLevel level) {
  // Detected on the first call and then kept, so it is ready even while chosenLevel is being
  // initialized.
  static const SimdLevel best = detectLevel();
  // Relies on SimdLevel listing its levels from weakest to strongest.
  return level > best ? best : level;
}

SimdLevel chosenLevel = bestSimdLevel();

} // namespace

SimdLevel bestSimdLevel() { return supported(SimdLevel::Avx2); }

const RowWorkers32 &rowWorkers32(SimdLevel level) {
  switch (supported(level)) {
  case SimdLevel::Scalar:
    return scalarRows32;
  case SimdLevel::Sse2:
    return sse2Rows32;
  case SimdLevel::Avx2:
    // Leaves the switch for the final return, so every path returns a table.
    break;
  }
  return avx2Rows32;
}

const RowWorkers16 &rowWorkers16(SimdLevel level) {
  switch (supported(level)) {
  case SimdLevel::Scalar:
    return scalarRows16;
  case SimdLevel::Sse2:
    return sse2Rows16;
  case SimdLevel::Avx2:
    break;
  }
  return avx2Rows16;
}

const RowWorkers32 &activeRowWorkers32() { return rowWorkers32(chosenLevel); }

const RowWorkers16 &activeRowWorkers16() { return rowWorkers16(chosenLevel); }

void setActiveSimdLevel(SimdLevel level) { chosenLevel = supported(level); }

SimdLevel activeSimdLevel() { return chosenLevel; }
