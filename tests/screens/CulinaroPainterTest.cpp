/*
 * Paints a dialog frame from up to nine named images onto a small surface and checks single pixels
 * of the result. Each test registers the images, makes a painter from an XML list of their names
 * and paints onto a target filled with a known colour. The fills differ in alpha, so a pixel's
 * alpha tells which piece covers it. Where pieces are translucent only the alpha is compared;
 * opaque places are compared whole.
 */
#include "game/screens/CulinaroPainter.h"
#include "engine/core/ClassRegistry.h"
#include "engine/graphics/Canvas.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace gui_test;

namespace {

constexpr const char *SECTION = "frames";
constexpr int32_t W = 300;
constexpr int32_t H = 200;
constexpr int32_t PIECE = 20;
constexpr uint32_t CORNER = 0x60102030;
constexpr uint32_t EDGE = 0x80405060;
// The first column of every top tile, to find where each tile starts.
constexpr uint32_t TILE_START = 0x40708090;
constexpr uint32_t SIDE = 0xFF445566;
constexpr uint32_t CENTRE = 0xFF00FF00;
// Has alpha 0, so an opaque pixel of this colour can only come from the painter raising the alpha
// of the inside.
constexpr uint32_t HELD = 0x00ABCDEF;
// What the inside shows where no centre piece covers it.
constexpr uint32_t HELD_OPAQUE = 0xFFABCDEF;

uint32_t alphaOf(uint32_t pixel) { return pixel >> 24; }

// Pieces "p0" to "p8", with an empty name for each one left out.
RefPtr<CulinaroPainter> makePainter(const std::vector<bool> &present) {
  std::string xml = std::string("<r><CulinaroPainter id=\"painter\" "
                                "section=\"") +
                    SECTION + "\"><Vector id=\"images\">";
  // The vector's length sets the length of the list, while false keeps the place with an empty
  // name. A short list and a list with gaps are different cases.
  for (size_t i = 0; i < present.size(); ++i) {
    xml += "<String value=\"" +
           (present[i] ? "p" + std::to_string(i) : std::string()) + "\"/>";
  }
  xml += "</Vector></CulinaroPainter></r>";
  Description description(xml);
  RefCounted *made =
      ClassRegistry::instance().createFromNode(description.node());
  EXPECT_TRUE(made != nullptr && isKindOf(made, &CulinaroPainter::typeRecord));
  return RefPtr<CulinaroPainter>(static_cast<CulinaroPainter *>(made));
}

// Needs a width of at least 1, since column 0 is written whatever the width is.
RefPtr<MemorySurface32> topTile(int32_t width) {
  RefPtr<MemorySurface32> tile = filledSurface(width, PIECE, EDGE);
  for (int32_t y = 0; y < PIECE; ++y) {
    tile->pixelWords()[tile->pixelIndex(0, y)] = TILE_START;
  }
  return tile;
}

// Corners translucent, top and bottom edges translucent, sides opaque.
void addFrame(ResourceScope &resources, int32_t topWidth) {
  // Row by row, from the top left corner to the bottom right. The 0 is a placeholder, as the top
  // piece comes from topTile().
  const uint32_t fills[] = {CORNER, 0,      CORNER, SIDE,  CENTRE,
                            SIDE,   CORNER, EDGE,   CORNER};
  for (int i = 0; i < 9; ++i) {
    RefPtr<MemorySurface32> image = i == DialogPainter::TOP
                                        ? topTile(topWidth)
                                        : filledSurface(PIECE, PIECE, fills[i]);
    resources.add(SECTION, "p" + std::to_string(i), image.get());
  }
}

// Painting clears the painter's dirty flag, so a painter used for a second target has to be marked
// dirty again first.
RefPtr<MemorySurface32> paintFrame(CulinaroPainter &painter, int32_t w,
                                   int32_t h) {
  RefPtr<MemorySurface32> target = filledSurface(w, h, HELD);
  RefPtr<Canvas> canvas(target->createCanvas());
  painter.paint(canvas.get());
  return target;
}

TEST(CulinaroPainterTest, NineSquarePiecesFrameAnOpaqueInside) {
  ResourceScope resources;
  addFrame(resources, PIECE);
  RefPtr<CulinaroPainter> painter = makePainter(std::vector<bool>(9, true));
  ASSERT_TRUE(painter->dirty);
  RefPtr<MemorySurface32> target = paintFrame(*painter, W, H);
  EXPECT_FALSE(painter->dirty);

  for (int32_t x = PIECE; x < W - PIECE; ++x) {
    SCOPED_TRACE(x);
    // Tiles start at 20, 40, 60 and so on, where the alpha is 0x40; the columns between have 0x80.
    // The bottom edge has no marked column and is 0x80 throughout.
    uint32_t expected = x % PIECE == 0 ? TILE_START : EDGE;
    EXPECT_EQ(alphaOf(pixelAt(*target, x, 5)), alphaOf(expected));
    EXPECT_EQ(alphaOf(pixelAt(*target, x, H - 5)), alphaOf(EDGE));
  }
  for (int32_t y = PIECE; y < H - PIECE; y += 7) {
    EXPECT_EQ(pixelAt(*target, 5, y), SIDE);
    EXPECT_EQ(pixelAt(*target, W - 5, y), SIDE);
  }
  for (auto [x, y] :
       {std::pair{5, 5}, {W - 5, 5}, {5, H - 5}, {W - 5, H - 5}}) {
    EXPECT_EQ(alphaOf(pixelAt(*target, x, y)), alphaOf(CORNER));
  }
  // The centre piece is drawn once, the rest of the inside keeps its colour.
  EXPECT_EQ(pixelAt(*target, PIECE, PIECE), CENTRE);
  // The last pixel of the centre piece, which covers 20 to 39 both ways; 40 is already outside it.
  EXPECT_EQ(pixelAt(*target, 2 * PIECE - 1, 2 * PIECE - 1), CENTRE);
  EXPECT_EQ(pixelAt(*target, 2 * PIECE, PIECE), HELD_OPAQUE);
  EXPECT_EQ(pixelAt(*target, W - PIECE - 1, H - PIECE - 1), HELD_OPAQUE);
}

TEST(CulinaroPainterTest, ALastTileReachingUnderACornerKeepsTheHigherAlpha) {
  constexpr int32_t TILE = 30;
  ResourceScope resources;
  addFrame(resources, TILE);
  RefPtr<CulinaroPainter> painter = makePainter(std::vector<bool>(9, true));
  RefPtr<MemorySurface32> target = paintFrame(*painter, W, H);
  // Starts run 20, 50, 80 up to 260. Each is left of the corner at 280, so the marked column shows
  // unmixed.
  for (int32_t x = PIECE; x < W - PIECE; x += TILE) {
    EXPECT_EQ(alphaOf(pixelAt(*target, x, 5)), alphaOf(TILE_START)) << x;
  }
  // The tile at 260 ends at 290: under the corner the tile's alpha is the
  // higher one, beyond it only the corner's is there.
  EXPECT_EQ(alphaOf(pixelAt(*target, 285, 5)), alphaOf(EDGE));
  EXPECT_EQ(alphaOf(pixelAt(*target, 295, 5)), alphaOf(CORNER));
}

TEST(CulinaroPainterTest, AShortListLeavesTheRightAndBottomBordersOut) {
  ResourceScope resources;
  addFrame(resources, PIECE);
  // Four names give the two top corners, the top edge and the left side.
  RefPtr<CulinaroPainter> painter = makePainter(std::vector<bool>(4, true));
  RefPtr<MemorySurface32> target = paintFrame(*painter, W, H);
  EXPECT_EQ(alphaOf(pixelAt(*target, 5, 5)), alphaOf(CORNER));
  EXPECT_EQ(alphaOf(pixelAt(*target, W - 5, 5)), alphaOf(CORNER));
  // With no bottom corner the left side runs down to the last row, and the inside reaches the
  // right and bottom edges of the target.
  EXPECT_EQ(pixelAt(*target, 5, H - 1), SIDE);
  EXPECT_EQ(pixelAt(*target, W - 1, H - 1), HELD_OPAQUE);
}

TEST(CulinaroPainterTest, MissingOrEmptyPiecesAndTinyTargetsAreSafe) {
  ResourceScope resources;
  addFrame(resources, PIECE);
  // A top edge of no width would never advance; "p5" and "p7" find nothing.
  resources.add(SECTION, "p1", filledSurface(0, PIECE, EDGE).get());
  RefPtr<CulinaroPainter> painter =
      makePainter({true, true, true, true, false, false, true, false, true});
  RefPtr<MemorySurface32> target = paintFrame(*painter, W, H);
  // The top edge covers nothing, so the inside goes up to row 0 and is opaque there.
  EXPECT_EQ(alphaOf(pixelAt(*target, W / 2, 0)), 0xFFu);
  EXPECT_EQ(pixelAt(*target, W - 1, H / 2), HELD_OPAQUE);

  RefPtr<CulinaroPainter> full = makePainter(std::vector<bool>(9, true));
  // Each size is too small for two 20 px corners side by side. The cleared flag shows that
  // painting ran through.
  for (auto [w, h] : {std::pair{1, 1}, {PIECE, 3}, {PIECE + 5, PIECE + 5}}) {
    SCOPED_TRACE(w);
    full->dirty = true;
    paintFrame(*full, w, h);
    EXPECT_FALSE(full->dirty);
  }
}

} // namespace
