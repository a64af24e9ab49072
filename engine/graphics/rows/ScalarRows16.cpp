#include "engine/graphics/rows/Blend565.h"
#include "engine/graphics/rows/RowWorkerSets.h"

#include <cstring>

// The reference forms of the 16-bit workers. None writes the target's
// alpha bytes.

namespace {

constexpr int32_t GROUP = 4;
constexpr uint32_t OPAQUE_ALPHA = 255;

template <typename Pixel> void eachPixel(const BlitRows16 &rows, Pixel pixel) {
  uint8_t *target = rows.target;
  const uint8_t *source = rows.source;
  const uint8_t *alpha = rows.sourceAlpha;
  for (int32_t row = 0; row < rows.height; ++row) {
    auto *d = reinterpret_cast<uint16_t *>(target);
    const auto *s = reinterpret_cast<const uint16_t *>(source);
    for (int32_t x = 0; x < rows.width; ++x) {
      d[x] = pixel(d[x], s[x], alpha[x]);
    }
    target += rows.targetPitch;
    source += rows.sourcePitch;
    alpha += rows.sourceAlphaPitch;
  }
}

void copyRows(const BlitRows16 &rows) {
  uint8_t *target = rows.target;
  const uint8_t *source = rows.source;
  for (int32_t row = 0; row < rows.height; ++row) {
    std::memmove(target, source, static_cast<size_t>(rows.width) * 2);
    target += rows.targetPitch;
    source += rows.sourcePitch;
  }
}

// A group of four opaque pixels is copied; in a mixed group even an opaque
// pixel is blended at 255, which stops one step short. The up to three
// pixels after the last group are copied when opaque.
void alphaBlendRows(const BlitRows16 &rows) {
  uint8_t *target = rows.target;
  const uint8_t *source = rows.source;
  const uint8_t *alpha = rows.sourceAlpha;
  for (int32_t row = 0; row < rows.height; ++row) {
    auto *d = reinterpret_cast<uint16_t *>(target);
    const auto *s = reinterpret_cast<const uint16_t *>(source);
    int32_t x = 0;
    for (; x + GROUP <= rows.width; x += GROUP) {
      bool opaque = alpha[x] == OPAQUE_ALPHA && alpha[x + 1] == OPAQUE_ALPHA &&
                    alpha[x + 2] == OPAQUE_ALPHA &&
                    alpha[x + 3] == OPAQUE_ALPHA;
      for (int32_t i = x; i < x + GROUP; ++i) {
        d[i] = opaque ? s[i] : blend565(d[i], s[i], alpha[i]);
      }
    }
    for (; x < rows.width; ++x) {
      d[x] = alpha[x] == OPAQUE_ALPHA ? s[x] : blend565(d[x], s[x], alpha[x]);
    }
    target += rows.targetPitch;
    source += rows.sourcePitch;
    alpha += rows.sourceAlphaPitch;
  }
}

void alphaBlendScaledRows(const BlitRows16 &rows, uint32_t canvasAlpha) {
  eachPixel(rows, [canvasAlpha](uint16_t d, uint16_t s, uint8_t a) {
    return blend565(d, s, (a * canvasAlpha) >> 8);
  });
}

void constantBlendRows(const BlitRows16 &rows, uint32_t canvasAlpha) {
  eachPixel(rows, [canvasAlpha](uint16_t d, uint16_t s, uint8_t) {
    return blend565(d, s, canvasAlpha);
  });
}

void maskRows(const MaskRows &rows, uint16_t colour, uint32_t canvasAlpha) {
  uint8_t *target = rows.target;
  const uint8_t *map = rows.map;
  for (int32_t row = 0; row < rows.height; ++row) {
    auto *d = reinterpret_cast<uint16_t *>(target);
    for (int32_t x = 0; x < rows.width; ++x) {
      d[x] = blend565(d[x], colour, (map[x] * canvasAlpha) >> 8);
    }
    target += rows.targetPitch;
    map += rows.mapPitch;
  }
}

} // namespace

const RowWorkers16 scalarRows16{copyRows, alphaBlendRows, alphaBlendScaledRows,
                                constantBlendRows, maskRows};
