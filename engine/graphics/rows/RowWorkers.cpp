#include "engine/graphics/rows/RowWorkers.h"

#include "engine/graphics/rows/RowWorkerSets.h"

namespace {

SimdLevel detectLevel() { return SimdLevel::Scalar; }

SimdLevel supported(SimdLevel level) {
  static const SimdLevel best = detectLevel();
  return level > best ? best : level;
}

SimdLevel chosenLevel = bestSimdLevel();

} // namespace

SimdLevel bestSimdLevel() { return supported(SimdLevel::Avx2); }

const RowWorkers32 &rowWorkers32(SimdLevel level) {
  (void)level;
  return scalarRows32;
}

const RowWorkers16 &rowWorkers16(SimdLevel level) {
  (void)level;
  return scalarRows16;
}

const RowWorkers32 &activeRowWorkers32() { return rowWorkers32(chosenLevel); }

const RowWorkers16 &activeRowWorkers16() { return rowWorkers16(chosenLevel); }

void setActiveSimdLevel(SimdLevel level) { chosenLevel = supported(level); }

SimdLevel activeSimdLevel() { return chosenLevel; }
