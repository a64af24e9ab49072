/*
 * Paints a dialog's frame onto the canvas in layers, each relying on the one before: first the
 * alpha of the border strips and the inside, then the centre image, then the tiled edges, then the
 * corners. The edge and corner helpers draw a piece's colours and then write its alpha as a
 * separate step. Border thicknesses come from the pieces themselves, so one painter fits dialogs
 * of differing size.
 */
#include "game/screens/CulinaroPainter.h"

#include "engine/core/ClassRegistration.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/ChannelBits.h"

namespace {

constexpr int32_t TRANSPARENT = 0;
constexpr int32_t OPAQUE = 255;

const ClassRegistration registration("CulinaroPainter", CulinaroPainter::create,
                                     &CulinaroPainter::typeRecord);

} // namespace

const TypeRecord CulinaroPainter::typeRecord{&DialogPainter::typeRecord};

CulinaroPainter::CulinaroPainter(Abstract *description)
    : DialogPainter(description) {}

RefCounted *CulinaroPainter::create(Abstract *description) {
  return createDescribed<CulinaroPainter>(description);
}

void CulinaroPainter::paint(Canvas *canvas) {
  Surface *target = canvas->getSurface();
  int32_t w = target->getWidth();
  int32_t h = target->getHeight();
  int32_t left = widthOf(LEFT);
  int32_t top = heightOf(TOP);
  int32_t right = widthOf(RIGHT);
  int32_t bottom = heightOf(BOTTOM);
  int32_t insideW = w - left - right;
  int32_t insideH = h - top - bottom;

  // The four strips overlap at the corners, which does no harm as they all write the same value.
  // Alpha left from an earlier paint is cleared here before the pieces add theirs.
  canvas->fillChannelRect(ALPHA_CHANNEL, TRANSPARENT, 0, 0, w, top);
  canvas->fillChannelRect(ALPHA_CHANNEL, TRANSPARENT, 0, 0, left, h);
  canvas->fillChannelRect(ALPHA_CHANNEL, TRANSPARENT, w - right, 0, right, h);
  canvas->fillChannelRect(ALPHA_CHANNEL, TRANSPARENT, 0, h - bottom, w, bottom);
  canvas->fillChannelRect(ALPHA_CHANNEL, OPAQUE, left, top, insideW, insideH);
  // The centre is neither tiled nor stretched: only its top-left part of the
  // inside's size shows.
  if (Surface *centre = getImage(CENTER)) {
    canvas->drawImage(centre, left, top, 0, 0, insideW, insideH);
  }

  tileEdge(canvas, TOP, widthOf(TOP_LEFT), 0, w - widthOf(TOP_RIGHT), true);
  tileEdge(canvas, BOTTOM, widthOf(BOTTOM_LEFT), h - bottom,
           w - widthOf(BOTTOM_RIGHT), true);
  tileEdge(canvas, LEFT, 0, heightOf(TOP_LEFT), h - heightOf(BOTTOM_LEFT),
           false);
  tileEdge(canvas, RIGHT, w - right, heightOf(TOP_RIGHT),
           h - heightOf(BOTTOM_RIGHT), false);

  // Corners go last, over the edge tiles that reach under them.
  drawCorner(canvas, TOP_LEFT, false, false, w, h);
  drawCorner(canvas, TOP_RIGHT, true, false, w, h);
  drawCorner(canvas, BOTTOM_LEFT, false, true, w, h);
  drawCorner(canvas, BOTTOM_RIGHT, true, true, w, h);
  dirty = false;
}

// A missing piece, and with it one of no size that would never advance, is
// not drawn. Rows step along x, columns along y.
void CulinaroPainter::tileEdge(Canvas *canvas, size_t piece, int32_t x,
                               int32_t y, int32_t end, bool row) {
  if (Surface *image = getImage(piece)) {
    // A reference to the by-value x or y, so advancing it moves the drawing position itself. From
    // 40 to an end of 200 with a 64 wide piece, tiles start at 40, 104 and 168, and the last
    // reaches 232, under the corner.
    int32_t &along = row ? x : y;
    int32_t step = row ? image->getWidth() : image->getHeight();
    for (; along < end; along += step) {
      canvas->drawImage(image, x, y);
      canvas->copyChannel(image, ALPHA_CHANNEL, x, y);
    }
  }
}

void CulinaroPainter::drawCorner(Canvas *canvas, size_t piece, bool right,
                                 bool bottom, int32_t w, int32_t h) {
  if (Surface *image = getImage(piece)) {
    int32_t x = right ? w - image->getWidth() : 0;
    int32_t y = bottom ? h - image->getHeight() : 0;
    canvas->drawImage(image, x, y);
    // Merged by maximum where the edges copy, because an edge tile may already have written alpha
    // beneath this corner.
    canvas->maxChannel(image, ALPHA_CHANNEL, x, y);
  }
}
