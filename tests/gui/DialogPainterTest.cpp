/*
 * Builds dialog painters from XML and checks two things: the size they settle on for a requested
 * size, and the pixels they paint. The frame is made of up to nine images listed row by row, with
 * corners at 0, 2, 6 and 8, edges at 1, 3, 5 and 7 and the centre at 4. Corners or side edges give
 * a fixed part, and the rest grows by whole tiles. The images are registered under their names
 * before the painter is created, and a missing one leaves its place out.
 */
#include "engine/gui/DialogPainter.h"
#include "engine/core/ClassRegistry.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/MemorySurface16.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace gui_test;

namespace {

// painterXml spells this name out in its text, so the two must change together.
constexpr const char *SECTION = "frames";

// A description naming the nine pieces "p0" to "p8" (an empty name where
// the piece is left out) with extra keys.
std::string painterXml(const std::vector<bool> &present,
                       const std::string &keys) {
  std::string xml = "<r><DialogPainter id=\"painter\" section=\"frames\" " +
                    keys + "><Vector id=\"images\">";
  for (size_t i = 0; i < present.size(); ++i) {
    // An absent piece still takes a list entry with an empty name, because a piece is known by its
    // position alone. A list shorter than nine leaves the remaining pieces out.
    std::string name = present[i] ? "p" + std::to_string(i) : "";
    xml += "<String value=\"" + name + "\"/>";
  }
  return xml + "</Vector></DialogPainter></r>";
}

// The kind is checked before the cast because the registry returns the base type, and a null
// result is reported instead of being passed to isKindOf.
RefPtr<DialogPainter> makePainter(const std::string &xml) {
  Description description(xml);
  RefCounted *made =
      ClassRegistry::instance().createFromNode(description.node());
  EXPECT_TRUE(made != nullptr && isKindOf(made, &DialogPainter::typeRecord));
  return RefPtr<DialogPainter>(static_cast<DialogPainter *>(made));
}

void paintOn(DialogPainter &painter, Surface &target) {
  std::unique_ptr<Canvas> canvas(target.createCanvas());
  painter.paint(canvas.get());
}

struct FitCase {
  const char *what;
  std::vector<std::pair<int, int>> widths; // piece, width
  int request;
  int expected;
};

// In the first case the corners take 20 + 24 = 44 of the 100 asked for. The other 56 are rounded
// up to 60, which is whole tiles for both the 10-wide top and the 12-wide bottom, so 104 results.
// A request of 30 is below the fixed part and gives 44.
TEST(DialogPainterTest, FitWidthUsesWholeTiles) {
  // With corners only, each side counts its wider corner: 22 + 9 = 31, and a larger request stands
  // since nothing tiles. Without corners the side edges are fixed at 7 + 8 = 15, to which one top
  // tile of 10 or, lacking top and bottom edges, one centre tile of 6 is added.
  const std::vector<FitCase> cases = {
      {"corners and edges", {{0, 20}, {2, 24}, {1, 10}, {7, 12}}, 100, 104},
      {"request below the fixed part",
       {{0, 20}, {2, 24}, {1, 10}, {7, 12}},
       30,
       44},
      {"corners only", {{0, 20}, {6, 22}, {2, 5}, {8, 9}}, 10, 31},
      {"corners only, larger request",
       {{0, 20}, {6, 22}, {2, 5}, {8, 9}},
       50,
       50},
      {"no corners: the side edges are fixed",
       {{3, 7}, {5, 8}, {1, 10}},
       20,
       25},
      {"no top or bottom edge: the centre tiles",
       {{3, 7}, {5, 8}, {4, 6}},
       20,
       21},
      {"a zero-size piece is missing",
       {{0, 20}, {2, 24}, {1, 0}, {4, 6}},
       50,
       50},
  };
  for (const FitCase &c : cases) {
    SCOPED_TRACE(c.what);
    ResourceScope resources;
    std::vector<bool> present(9, false);
    for (auto [piece, width] : c.widths) {
      present[piece] = true;
      // The height of 3 plays no part in the width. A width of 0 also gets no height, so the piece
      // exists by name but has no size.
      resources.add(SECTION, "p" + std::to_string(piece),
                    filledSurface(width, width == 0 ? 0 : 3, 0).get());
    }
    RefPtr<DialogPainter> painter = makePainter(painterXml(present, ""));
    EXPECT_EQ(painter->fitWidth(c.request), c.expected);
  }
}

TEST(DialogPainterTest, FitHeightMirrorsFitWidth) {
  ResourceScope resources;
  resources.add(SECTION, "p0", filledSurface(3, 20, 0).get());
  resources.add(SECTION, "p6", filledSurface(3, 24, 0).get());
  resources.add(SECTION, "p3", filledSurface(3, 10, 0).get());
  resources.add(SECTION, "p5", filledSurface(3, 12, 0).get());
  RefPtr<DialogPainter> painter = makePainter(
      painterXml({true, false, false, true, false, true, true}, ""));
  // The left corners take 20 + 24 = 44, and the 56 left over are rounded up to 60, whole tiles for
  // side edges of 10 and 12.
  EXPECT_EQ(painter->fitHeight(100), 104);
  EXPECT_EQ(painter->fitHeight(30), 44);
}

TEST(DialogPainterTest, WithoutImagesTheRequestStandsAndTheBodyFillsAll) {
  ResourceScope resources;
  RefPtr<DialogPainter> painter =
      makePainter("<r><DialogPainter centercolor=\"#80AABBCC\"/></r>");
  EXPECT_EQ(painter->fitWidth(37), 37);
  EXPECT_EQ(painter->fitHeight(0), 0);
  RefPtr<MemorySurface32> target = filledSurface(5, 4, 0xFFFFFFFF);
  paintOn(*painter, *target);
  // The centre colour is written as it stands, alpha included, and is not blended with the white
  // below it.
  EXPECT_EQ(pixelAt(*target, 0, 0), 0x80AABBCCu);
  EXPECT_EQ(pixelAt(*target, 4, 3), 0x80AABBCCu);
  EXPECT_FALSE(painter->dirty);
}

TEST(DialogPainterTest, AdjustedAlphaComesFromTheFrameAndTheCentreColour) {
  ResourceScope resources;
  // A corner lower than the top edge leaves a gap that nothing covers.
  resources.add(SECTION, "p0", filledSurface(4, 2, 0xFF112233).get());
  // The top edge starts at column 4, behind the corner, and with no right corner it runs to the
  // target's edge. Column 13 checked below is in its third tile.
  resources.add(SECTION, "p1", filledSurface(4, 4, 0x40445566).get());
  RefPtr<DialogPainter> painter = makePainter(
      painterXml({true, true}, "initalpha=\"true\" centercolor=\"#80AABBCC\""));
  RefPtr<MemorySurface32> target = filledSurface(16, 16, 0xFFFFFFFF);
  paintOn(*painter, *target);
  EXPECT_EQ(pixelAt(*target, 0, 0), 0xFF112233u);
  EXPECT_EQ(pixelAt(*target, 13, 1), 0x40445566u);
  // The corner ends after row 1 and the body begins at row 4. In the gap the colour is untouched
  // but the alpha is 0, which shows that initalpha clears the alpha of the whole target before
  // anything is painted.
  EXPECT_EQ(pixelAt(*target, 1, 3), 0x00FFFFFFu);
  EXPECT_EQ(pixelAt(*target, 8, 8), 0x80AABBCCu);
}

struct BodyCase {
  const char *keys;
  uint32_t before;
  uint32_t after;
};

// The colour is replaced in each case, even where the centre colour's alpha is 0x20, and the
// policies differ in the alpha alone. Without adjustalpha the target keeps its 0x12, by default
// the centre colour's alpha is taken, and with usemaxalpha the greater one stays: 0x90 against
// 0x20 gives 0x90.
TEST(DialogPainterTest, BodyAlphaPolicies) {
  const std::vector<BodyCase> cases = {
      {"adjustalpha=\"false\" centercolor=\"#FFAABBCC\"", 0x12000000,
       0x12AABBCC},
      {"centercolor=\"#80AABBCC\"", 0xFF000000, 0x80AABBCC},
      {"usemaxalpha=\"true\" centercolor=\"#FF102030\"", 0x00000000,
       0xFF102030},
      {"usemaxalpha=\"true\" centercolor=\"#20102030\"", 0x90000000,
       0x90102030},
  };
  ResourceScope resources;
  for (const BodyCase &c : cases) {
    SCOPED_TRACE(c.keys);
    RefPtr<DialogPainter> painter =
        makePainter(std::string("<r><DialogPainter ") + c.keys + "/></r>");
    RefPtr<MemorySurface32> target = filledSurface(3, 3, c.before);
    paintOn(*painter, *target);
    EXPECT_EQ(pixelAt(*target, 1, 1), c.after);
  }
}

TEST(DialogPainterTest, WithoutAdjustedAlphaPiecesBlendByTheirOwnAlpha) {
  ResourceScope resources;
  resources.add(SECTION, "p4", filledSurface(2, 2, 0x00FF0000).get());
  RefPtr<DialogPainter> painter = makePainter(
      painterXml({false, false, false, false, true}, "adjustalpha=\"false\""));
  RefPtr<MemorySurface32> target = filledSurface(4, 4, 0xFF0000FF);
  paintOn(*painter, *target);
  // The tile is red with alpha 0, so blending leaves the blue visible. Pixel (3, 3) lies in a
  // repeated tile, not in the first one.
  EXPECT_EQ(pixelAt(*target, 3, 3), 0xFF0000FFu);
}

TEST(DialogPainterTest, BodyRowsFollowThePitch) {
  ResourceScope resources;
  RefPtr<DialogPainter> painter =
      makePainter("<r><DialogPainter centercolor=\"#FF010203\"/></r>");
  // Rows of 3 pixels stored 5 words apart.
  std::vector<uint32_t> memory(5 * 2, 0xDEADBEEF);
  RefPtr<MemorySurface32> target(new MemorySurface32(3, 2));
  // The surface draws straight into this vector, which is declared first so that it outlives the
  // surface.
  target->setPixels(memory.data());
  // The pitch counts bytes, so five words of 4 bytes make 20.
  target->setPitch(5 * 4);
  paintOn(*painter, *target);
  // This is the last pixel of the second row, at word 7. The two checks after it look at the first
  // padding word of each row, which the fill must skip.
  EXPECT_EQ(memory[5 + 2], 0xFF010203u);
  EXPECT_EQ(memory[3], 0xDEADBEEFu);
  EXPECT_EQ(memory[5 + 3], 0xDEADBEEFu);
}

TEST(DialogPainterTest, BadPiecesAndTargetsAreSafe) {
  ResourceScope resources;
  // A piece of no size would tile forever; a name that finds nothing is
  // absent.
  resources.add(SECTION, "p1", filledSurface(0, 0, 0).get());
  // p1 has no size and p4 is named but not registered, so both drop out and the centre colour
  // covers the whole target.
  RefPtr<DialogPainter> painter = makePainter(painterXml(
      {false, true, false, false, true}, "centercolor=\"#FF010203\""));
  RefPtr<MemorySurface32> target = filledSurface(4, 4, 0);
  paintOn(*painter, *target);
  EXPECT_EQ(pixelAt(*target, 0, 0), 0xFF010203u);

  RefPtr<MemorySurface16> other(new MemorySurface16(4, 4));
  // The flag is set by hand so that the check below shows this very paint call clearing it, even
  // on a 16-bit target.
  painter->dirty = true;
  paintOn(*painter, *other);
  EXPECT_FALSE(painter->dirty);
}

} // namespace
