/*
 * Composes a dialog background from frame images and measures which sizes those images can fill
 * with whole tiles. Painting goes from the inside out: the centre image or body colour, then the
 * edges, then the corners, so later pieces cover what earlier tiles overran. Images pass through
 * drawPiece, which decides whether their alpha is blended or stored in the target, while the body
 * colour goes directly into the pixels. Dialog calls the fit methods when it is sized and paint
 * when the dirty flag is up; paint takes the flag down again.
 */
#include "engine/gui/DialogPainter.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/ChannelBits.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *ADJUST_ALPHA_KEY = "adjustalpha";
constexpr const char *INIT_ALPHA_KEY = "initalpha";
constexpr const char *USE_MAX_ALPHA_KEY = "usemaxalpha";
constexpr const char *CENTER_COLOR_KEY = "centercolor";
constexpr int32_t TRANSPARENT = 0;
constexpr int32_t OPAQUE = 255;
constexpr uint32_t ALPHA_MASK = 0xFF000000u;
constexpr uint32_t RGB_MASK = 0x00FFFFFFu;

void readBool(const Node &node, const char *key, bool &field) {
  if (node.contains(key)) {
    field = node.findValue(key).toBool();
  }
}

// The fixed part plus enough whole tiles to reach the request.
int32_t fitToTiles(int32_t request, int32_t fixed, int32_t tile) {
  // For a request of 100 with 20 fixed and tiles of 32, 80 / 32 rounds up to 3 tiles, giving 20 +
  // 96 = 116. A request of 10 needs no tile and yields the fixed 20. Without a tile size the
  // larger of request and fixed part is returned.
  int32_t n = 0;
  if (tile != 0 && request - fixed > 0) {
    n = static_cast<int32_t>(
        std::ceil(static_cast<double>(request - fixed) / tile));
  }
  return std::max(fixed + n * tile, request);
}

const ClassRegistration registration("DialogPainter",
                                     createDescribed<DialogPainter>,
                                     &DialogPainter::typeRecord);

} // namespace

const TypeRecord DialogPainter::typeRecord{&Painter::typeRecord};

DialogPainter::DialogPainter(Abstract *description) : Painter(description) {
  Node &node = asNode(description);
  readBool(node, ADJUST_ALPHA_KEY, adjustAlpha);
  readBool(node, INIT_ALPHA_KEY, initAlpha);
  readBool(node, USE_MAX_ALPHA_KEY, useMaxAlpha);
  if (node.contains(CENTER_COLOR_KEY)) {
    centerColor =
        static_cast<uint32_t>(node.findValue(CENTER_COLOR_KEY).toInt());
  }
}

int32_t DialogPainter::widthOf(size_t piece) {
  Surface *image = getImage(piece);
  return image != nullptr ? image->getWidth() : 0;
}

int32_t DialogPainter::heightOf(size_t piece) {
  Surface *image = getImage(piece);
  return image != nullptr ? image->getHeight() : 0;
}

int32_t DialogPainter::fitWidth(int32_t width) {
  // Each side counts its wider corner, since the upper and lower corners share the same columns. A
  // frame without corners falls back on its side edges, and one without top and bottom edges is
  // stepped by the centre image.
  int32_t fixed = std::max(widthOf(TOP_LEFT), widthOf(BOTTOM_LEFT)) +
                  std::max(widthOf(TOP_RIGHT), widthOf(BOTTOM_RIGHT));
  if (fixed == 0) {
    fixed = widthOf(LEFT) + widthOf(RIGHT);
  }
  int32_t tile = std::max(widthOf(TOP), widthOf(BOTTOM));
  if (tile == 0) {
    tile = widthOf(CENTER);
  }
  return fitToTiles(width, fixed, tile);
}

int32_t DialogPainter::fitHeight(int32_t height) {
  int32_t fixed = std::max(heightOf(TOP_LEFT), heightOf(TOP_RIGHT)) +
                  std::max(heightOf(BOTTOM_LEFT), heightOf(BOTTOM_RIGHT));
  if (fixed == 0) {
    fixed = heightOf(TOP) + heightOf(BOTTOM);
  }
  int32_t tile = std::max(heightOf(LEFT), heightOf(RIGHT));
  if (tile == 0) {
    tile = heightOf(CENTER);
  }
  return fitToTiles(height, fixed, tile);
}

void DialogPainter::paint(Canvas *canvas) {
  Surface *target = canvas->getSurface();
  // The flag is cleared even though nothing was painted; left up, it would make the dialog try
  // again at each draw.
  if (target == nullptr || !isArgb32(target)) {
    dirty = false;
    return;
  }
  int32_t w = target->getWidth();
  int32_t h = target->getHeight();
  // Clearing first matters most with useMaxAlpha, where alpha left in the target from an earlier
  // painting would otherwise win over lower values.
  if (adjustAlpha && initAlpha) {
    canvas->fillChannelRect(ALPHA_CHANNEL, TRANSPARENT, 0, 0, w, h);
  }
  int32_t left = widthOf(LEFT);
  int32_t top = heightOf(TOP);
  int32_t right = w - widthOf(RIGHT);
  int32_t bottom = h - heightOf(BOTTOM);
  if (Surface *centre = getImage(CENTER)) {
    // drawPiece takes over alpha only from an image that has some, so for an opaque centre the
    // area is made opaque here.
    if (adjustAlpha && !centre->hasAlpha) {
      canvas->fillChannelRect(ALPHA_CHANNEL, OPAQUE, left, top, right - left,
                              bottom - top);
    }
    // Whole tiles are laid, so the last may overrun: from 10 to 90 with a width of 32 they start
    // at 10, 42 and 74 and reach 106. The right and bottom edges are drawn on top afterwards.
    for (int32_t y = top; y < bottom; y += centre->getHeight()) {
      for (int32_t x = left; x < right; x += centre->getWidth()) {
        drawPiece(canvas, centre, x, y);
      }
    }
  } else {
    fillBody(target, left, top, right, bottom);
  }
  // Edges run only between the corners of their own side. A last tile that reaches into a corner
  // is covered when the corners are drawn below.
  tileRow(canvas, TOP, widthOf(TOP_LEFT), w - widthOf(TOP_RIGHT), 0);
  tileRow(canvas, BOTTOM, widthOf(BOTTOM_LEFT), w - widthOf(BOTTOM_RIGHT),
          h - heightOf(BOTTOM));
  tileColumn(canvas, LEFT, 0, heightOf(TOP_LEFT), h - heightOf(BOTTOM_LEFT));
  tileColumn(canvas, RIGHT, w - widthOf(RIGHT), heightOf(TOP_RIGHT),
             h - heightOf(BOTTOM_RIGHT));
  if (Surface *corner = getImage(TOP_LEFT)) {
    drawPiece(canvas, corner, 0, 0);
  }
  if (Surface *corner = getImage(TOP_RIGHT)) {
    drawPiece(canvas, corner, w - corner->getWidth(), 0);
  }
  if (Surface *corner = getImage(BOTTOM_LEFT)) {
    drawPiece(canvas, corner, 0, h - corner->getHeight());
  }
  if (Surface *corner = getImage(BOTTOM_RIGHT)) {
    drawPiece(canvas, corner, w - corner->getWidth(), h - corner->getHeight());
  }
  dirty = false;
}

void DialogPainter::tileRow(Canvas *canvas, size_t piece, int32_t x,
                            int32_t endX, int32_t y) {
  if (Surface *image = getImage(piece)) {
    // The step is the image's width, which must be above 0 for the loop to end.
    for (; x < endX; x += image->getWidth()) {
      drawPiece(canvas, image, x, y);
    }
  }
}

void DialogPainter::tileColumn(Canvas *canvas, size_t piece, int32_t x,
                               int32_t y, int32_t endY) {
  if (Surface *image = getImage(piece)) {
    for (; y < endY; y += image->getHeight()) {
      drawPiece(canvas, image, x, y);
    }
  }
}

// Written straight into the pixel words: the canvas's origin, clip and
// alpha do not apply to the body colour.
void DialogPainter::fillBody(Surface *target, int32_t left, int32_t top,
                             int32_t right, int32_t bottom) const {
  // Nothing clips direct pixel writes, so the area is cut to the surface here. A frame wider than
  // the target can put left beyond right, which leaves nothing to fill.
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, target->getWidth());
  bottom = std::min(bottom, target->getHeight());
  if (left >= right || top >= bottom || !target->lock()) {
    return;
  }
  auto *rows = static_cast<uint8_t *>(target->getPixels());
  if (rows != nullptr) {
    uint32_t centreAlpha = centerColor & ALPHA_MASK;
    uint32_t centreRgb = centerColor & RGB_MASK;
    for (int32_t y = top; y < bottom; ++y) {
      // Rows are found through the pitch in bytes, as a row may be longer than its visible pixels.
      auto *row = reinterpret_cast<uint32_t *>(
          rows + static_cast<ptrdiff_t>(y) * target->getPitch());
      for (int32_t x = left; x < right; ++x) {
        // With centerColor 0x80112233 over a pixel of alpha 0xC0, useMaxAlpha gives 0xC0112233 and
        // plain adjustAlpha 0x80112233; without adjustAlpha the pixel keeps 0xC0. The alphas can
        // be compared unshifted because their lower 24 bits are masked to zero.
        uint32_t alpha = row[x] & ALPHA_MASK;
        if (adjustAlpha) {
          alpha = useMaxAlpha ? std::max(alpha, centreAlpha) : centreAlpha;
        }
        row[x] = alpha | centreRgb;
      }
    }
  }
  target->unlock();
}

// With `adjustAlpha` the piece is drawn opaque and its alpha copied into
// the background; without it, it is blended by its own alpha.
void DialogPainter::drawPiece(Canvas *canvas, Surface *image, int32_t x,
                              int32_t y) const {
  // The flag belongs to the image and is changed for this drawing only. It must be restored on the
  // way out, because the same image is drawn for many tiles and paint itself tests the centre's
  // flag.
  bool imageHadAlpha = image->hasAlpha;
  image->hasAlpha = !adjustAlpha;
  canvas->drawImage(image, x, y);
  if (adjustAlpha && imageHadAlpha) {
    if (useMaxAlpha) {
      canvas->maxChannel(image, ALPHA_CHANNEL, x, y);
    } else {
      canvas->copyChannel(image, ALPHA_CHANNEL, x, y);
    }
  }
  image->hasAlpha = imageHadAlpha;
}
