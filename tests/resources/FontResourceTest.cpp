/*
 * Builds bitmap fonts with an external Python script, loads them as Font resources, and judges
 * them by the ink they leave on a small surface. The first two tests describe one font apiece,
 * load it directly and pass its payload to draw(), whose bounds and pixels they then check. The
 * last test puts working and failing fonts in one section and runs it through the ResourceManager
 * singleton. In every test the temporary folder comes first, since the fonts are written into it
 * and the resources name them by relative path.
 */
#include "engine/core/Properties.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/resources/Font.h"
#include "engine/resources/ResourceManager.h"
#include "platform/Clock.h"
#include "tests/TemporaryFolder.h"
#include "tests/resources/ResourceKindsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const std::string FONT_TOOL = CULINARO_SOURCE_DIR "/tools/make_bitmap_font.py";
const std::string SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// All these characters lie below 0x100, so a test may narrow them to a byte for the glyph lookup:
// é is 0xE9. The ampersand and quotes are characters that XML markup has to escape.
const std::u16string TEXT = u"Caf\u00e9 & Cr\u00eape \"Chez Jo\"";
constexpr uint32_t OWN_COLOUR = 0x336699;

// Makes fonts/<name>.png and fonts/<name>.xml in the folder.
void makeFont(const TemporaryFolder &folder, const std::string &name,
              const std::string &options = "") {
  // The string goes through a shell, so options may hold several arguments: "--color 336699"
  // reaches the script as two.
  std::string command = "/usr/bin/python3 " + FONT_TOOL + " " + SANS + " 14 " +
                        folder.file("fonts/" + name) + " " + options;
  // Created before the command runs, because the script's output path lies inside it.
  std::filesystem::create_directories(folder.file("fonts"));
  // A fatal failure returns from this function alone; the calling test is marked failed but
  // carries on.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

struct Drawn {
  RefPtr<MemorySurface32> target = makeMemorySurface32(400, 40);
  // Minus one in both bounds means that no ink was found.
  int32_t left = -1;
  int32_t right = -1;
  int32_t inked = 0;
};

// Draws the text at (10, 5) in the colour and notes where ink went.
Drawn draw(BitmapFont &font, uint32_t colour) {
  Drawn drawn;
  RefPtr<Canvas> canvas = drawn.target->createCanvas();
  canvas->setColor(Color(colour));
  font.drawText(canvas.get(), TEXT, 10, 5);
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 400; ++x) {
      // Any non-zero word counts as ink, which relies on a new surface starting out all zero.
      if (drawn.target->pixelWords()[drawn.target->pixelIndex(x, y)] != 0) {
        // The first hit is taken as it is, because a minimum with the initial -1 would stay at -1.
        drawn.left = drawn.left < 0 ? x : std::min(drawn.left, x);
        drawn.right = std::max(drawn.right, x);
        ++drawn.inked;
      }
    }
  }
  return drawn;
}

TEST(FontResource, AMaskFontPaintsInTheTextColourInsideItsWidth) {
  TemporaryFolder folder;
  makeFont(folder, "sans14");
  auto resource = describeResource<Font>(
      R"(<Font id="FONT_SANS" mask="fonts/sans14.png" color="#FFFFFF" format="fonts/sans14.xml"/>)");
  resource->load();
  ASSERT_FALSE(resource->hasError());
  auto *font = static_cast<BitmapFont *>(resource->getPayload());
  ASSERT_NE(font, nullptr);
  // The mask attribute makes the font a coverage map, so the colour asked for wins over the one in
  // the description.
  EXPECT_TRUE(font->coverageMap);
  EXPECT_EQ(font->drawColor(Color(0xFF0000)).value, 0xFF0000u);
  for (char16_t c : TEXT) {
    EXPECT_TRUE(font->hasGlyph(static_cast<uint8_t>(c))) << int(c);
  }

  Drawn drawn = draw(*font, 0xFF0000);
  ASSERT_GT(drawn.inked, 0);
  EXPECT_GE(drawn.left, 10);
  // The text starts at x = 10, so its last inked column must come before 10 plus the measured
  // width.
  EXPECT_LT(drawn.right, 10 + font->measureWidth(TEXT));
  // Pure red text leaves green and blue at zero, so a bit in the low 16 would mean that some other
  // colour got in.
  for (uint32_t pixel : std::vector<uint32_t>(
           drawn.target->pixelWords(), drawn.target->pixelWords() + 400 * 40)) {
    ASSERT_EQ(pixel & 0x00FFFF, 0u) << "red alone";
  }
}

TEST(FontResource, AColouredFontDrawsItsOwnPixels) {
  TemporaryFolder folder;
  makeFont(folder, "blue14", "--color 336699");
  auto resource = describeResource<Font>(
      R"(<Font id="FONT_BLUE" file="fonts/blue14.png" color="#336699" format="fonts/blue14.xml"/>)");
  resource->load();
  ASSERT_FALSE(resource->hasError());
  auto *font = static_cast<BitmapFont *>(resource->getPayload());
  ASSERT_NE(font, nullptr);
  EXPECT_FALSE(font->coverageMap);
  // Red is asked for, but a font described by file keeps its own colour.
  EXPECT_EQ(font->drawColor(Color(0xFF0000)).value, 0x336699u);

  Drawn drawn = draw(*font, 0xFF0000);
  ASSERT_GT(drawn.inked, 0);
  EXPECT_LT(drawn.right, 10 + font->measureWidth(TEXT));
  int32_t opaque = 0;
  for (int32_t i = 0; i < 400 * 40; ++i) {
    uint32_t pixel = drawn.target->pixelWords()[i];
    // Half-covered edge pixels are blended, so only those with full alpha are compared: 0x99, 0x66
    // and 0x33 at shifts 0, 8 and 16.
    if (pixel >> 24 == 0xFF) {
      ++opaque;
      // Within the canvas's blending of an opaque pixel.
      for (int shift : {0, 8, 16}) {
        ASSERT_NEAR(static_cast<int>(pixel >> shift & 0xFF),
                    static_cast<int>(OWN_COLOUR >> shift & 0xFF), 2)
            << std::hex << pixel;
      }
    }
  }
  // Without this count the loop above could pass having compared no pixel.
  EXPECT_GT(opaque, 0) << "the glyphs' alpha reaches the target";
}

// Fonts that cannot load end loaded with their error, so the loader never
// tries them again, and the section finishes.
TEST(ResourceLoading, FontsThatFailEndLoadedOnce) {
  TemporaryFolder folder;
  makeFont(folder, "sans14");
  folder.write("properties/resources.xml", R"(<resources><Vector id="Sections">
    <Node name="fonts">
      <Font id="FONT_NO_FORMAT" file="fonts/sans14.png" size="14" attached="DejaVuSans.ttf"/>
      <Font id="FONT_NO_IMAGE" file="fonts/missing.png" format="fonts/sans14.xml"/>
      <Font id="FONT_GOOD" mask="fonts/sans14.png" color="#FFFFFF" format="fonts/sans14.xml"/>
    </Node>
  </Vector></resources>)");
  Properties::create();
  ResourceManager::create();
  ResourceManager *manager = ResourceManager::instance();
  manager->descriptionFiles.push_back("properties/resources.xml");
  manager->loadDescriptions();
  manager->enableLoading();
  ASSERT_TRUE(manager->requestSection("fonts"));
  // The loop only waits, so loading has to advance by itself; it gives up after 1000 polls of 10
  // ms, about ten seconds.
  for (int poll = 0; poll < 1000 && manager->requestsPending(); ++poll) {
    Sleep(10);
  }
  EXPECT_FALSE(manager->requestsPending());
  // Failed fonts count as done, or progress would stop short of one.
  EXPECT_EQ(manager->progress(), 1.0f);
  EXPECT_FALSE(manager->requestSection("fonts")) << "nothing left to load";

  ResourceSection &fonts = *manager->sections["fonts"];
  for (const char *name : {"FONT_NO_FORMAT", "FONT_NO_IMAGE"}) {
    SCOPED_TRACE(name);
    Resource *font = fonts.findResource(name);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->isLoaded());
    EXPECT_TRUE(font->hasError());
    // The section still holds the failed resource, but the manager hands out null for it.
    EXPECT_EQ(manager->getResource(name, "fonts"), nullptr);
  }
  EXPECT_NE(manager->getResource("FONT_GOOD", "fonts"), nullptr);

  EXPECT_TRUE(ResourceManager::shutdown());
  Properties::releaseInstance();
}

} // namespace
