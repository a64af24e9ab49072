#pragma once

#include <cstdint>

// The inner loops of the canvases' blits. Each worker walks height rows of
// width pixels and moves every pointer by its own pitch in bytes. The
// 32-bit workers judge pixels in pairs and the 16-bit ones in groups of
// four, counted from the first pixel of each row; the SIMD forms give
// exactly the results of the scalar reference forms.

struct BlitRows {
  uint8_t *target;
  int32_t targetPitch;
  const uint8_t *source;
  int32_t sourcePitch;
  int32_t width;
  int32_t height;
};

// A 16-bit blit also reads the source's alpha bytes.
struct BlitRows16 {
  uint8_t *target;
  int32_t targetPitch;
  const uint8_t *source;
  int32_t sourcePitch;
  const uint8_t *sourceAlpha;
  int32_t sourceAlphaPitch;
  int32_t width;
  int32_t height;
};

// Coverage bytes painted in one colour.
struct MaskRows {
  uint8_t *target;
  int32_t targetPitch;
  const uint8_t *map;
  int32_t mapPitch;
  int32_t width;
  int32_t height;
};

struct RowWorkers32 {
  // All four bytes.
  void (*copy)(const BlitRows &rows);
  // Colour bytes; the target keeps its alpha.
  void (*opaque)(const BlitRows &rows);
  // All four bytes at the canvas alpha 1 to 254.
  void (*constantBlend)(const BlitRows &rows, uint32_t alpha);
  // Per-pixel alpha times the canvas alpha 1 to 255.
  void (*alphaBlend)(const BlitRows &rows, uint32_t alpha);
  void (*mask)(const MaskRows &rows, uint32_t colour, uint32_t alpha);
};

struct RowWorkers16 {
  void (*copy)(const BlitRows16 &rows);
  // Per-pixel alpha at canvas alpha 255.
  void (*alphaBlend)(const BlitRows16 &rows);
  // Per-pixel alpha times the canvas alpha.
  void (*alphaBlendScaled)(const BlitRows16 &rows, uint32_t alpha);
  void (*constantBlend)(const BlitRows16 &rows, uint32_t alpha);
  void (*mask)(const MaskRows &rows, uint16_t colour, uint32_t alpha);
};

enum class SimdLevel { Scalar, Sse2, Avx2 };

// The best level this processor runs.
SimdLevel bestSimdLevel();
// The workers of one level; a level the processor lacks gives the best one.
const RowWorkers32 &rowWorkers32(SimdLevel level);
const RowWorkers16 &rowWorkers16(SimdLevel level);
// The workers the canvases use: the best level unless chosen otherwise.
const RowWorkers32 &activeRowWorkers32();
const RowWorkers16 &activeRowWorkers16();
void setActiveSimdLevel(SimdLevel level);
SimdLevel activeSimdLevel();
