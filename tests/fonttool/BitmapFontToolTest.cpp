/*
 * Runs the font tool as a separate process and checks the two files it writes, an XML description
 * and a PNG image. Description and RgbaImage read them back independently of the tool, and the
 * measuring methods of Description repeat the font's arithmetic on the values read. make() builds
 * the command and returns the common path without extension, from which a test loads the files.
 * Each test works in its own temporary folder, which the fixture removes. The font file is
 * expected at its fixed path.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <tinyxml.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::string TOOL = CULINARO_SOURCE_DIR "/tools/make_bitmap_font.py";
const std::string SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int NBSP = 0xA0;
constexpr int SOFT_HYPHEN = 0xAD;

// The value tree's integer reading: "#" and hexadecimal, else decimal.
int toInt(const std::string &text) {
  // "#1F" gives 31 and "12" gives 12; text without a leading number gives 0.
  if (!text.empty() && text[0] == '#') {
    return static_cast<int>(std::strtol(text.c_str() + 1, nullptr, 16));
  }
  return std::atoi(text.c_str());
}

// An item's named values, as the value tree reads a node element: its
// attributes and its typed child elements.
std::map<std::string, int> valuesOf(const TiXmlElement &element) {
  std::map<std::string, int> values;
  for (const TiXmlAttribute *a = element.FirstAttribute(); a; a = a->Next()) {
    values[a->Name()] = toInt(a->Value());
  }
  // Children are read after the attributes, so a child wins over an attribute of the same name.
  // Its text counts before its "value" attribute, and a child without an id or without either of
  // these is skipped.
  for (const TiXmlElement *child = element.FirstChildElement(); child;
       child = child->NextSiblingElement()) {
    const char *name = child->Attribute("id");
    const char *text =
        child->GetText() ? child->GetText() : child->Attribute("value");
    if (name && text) {
      values[name] = toInt(text);
    }
  }
  return values;
}

// The rectangle x, y, w, h lies in the image; width is the advance of the pen and may differ from
// w, and offsetx moves the drawing from the pen. The order of the fields matters, as load() fills
// them by position.
struct Glyph {
  int x = 0, y = 0, w = 0, h = 0, width = 0, offsetx = 0;
};

// A description file read the way the font reads it: the first byte of
// each charset entry's name picks its glyph, and the keys of charsetinfo
// set the metrics.
struct Description {
  std::map<std::string, int> info;
  std::map<int, Glyph> glyphs;
  // The bytes in file order, repeats included, which the map would hide.
  std::vector<int> order;

  static std::optional<Description> load(const std::string &fileName) {
    TiXmlDocument document(fileName.c_str());
    if (!document.LoadFile()) {
      return std::nullopt;
    }
    Description description;
    for (const TiXmlElement *top = document.FirstChildElement(); top;
         top = top->NextSiblingElement()) {
      for (const TiXmlElement *item = top->FirstChildElement(); item;
           item = item->NextSiblingElement()) {
        std::string id = item->Attribute("id") ? item->Attribute("id") : "";
        if (id == "charsetinfo" && item->ValueStr() != "Vector") {
          description.info = valuesOf(*item);
        } else if (id == "charset" && item->ValueStr() == "Vector") {
          for (const TiXmlElement *entry = item->FirstChildElement(); entry;
               entry = entry->NextSiblingElement()) {
            const char *name = entry->Attribute("id");
            // Through unsigned char a byte such as 0xE9 becomes 233; as a plain char it could be
            // negative and miss the lookups in measure(). A missing or empty name is filed under
            // 0.
            int c = name && *name ? static_cast<unsigned char>(name[0]) : 0;
            std::map<std::string, int> v = valuesOf(*entry);
            // A missing value reads as 0, since operator[] on the map creates it.
            description.glyphs[c] = {v["x"], v["y"],     v["w"],
                                     v["h"], v["width"], v["offsetx"]};
            description.order.push_back(c);
          }
        }
      }
    }
    return description;
  }

  int metric(const std::string &key) const {
    auto found = info.find(key);
    return found == info.end() ? 0 : found->second;
  }

  // The font's text width: a glyph advances by its width, the last one
  // counts its full extent plus one, the first loses its offset.
  int measure(const std::string &text) const {
    int sum = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      int c = static_cast<unsigned char>(text[i]);
      // The space is handled before the lookup and needs no glyph. It still takes up an index, so
      // after a leading space no glyph loses its offset, and before a trailing one no glyph counts
      // as the last.
      if (c == ' ') {
        sum += metric("spacewidth") + metric("charspacing");
        continue;
      }
      auto found = glyphs.find(c);
      if (found == glyphs.end()) {
        continue;
      }
      const Glyph &g = found->second;
      // With the A and B of the worked example, "AB" gives A 10 - 2 + 1 = 9 and B max(12, 9) + 1 +
      // 1 = 14; with two side pads of 3 that is 29.
      sum += i + 1 == text.size() ? std::max(g.w, g.width) + 1 : g.width;
      if (i == 0) {
        sum -= g.offsetx;
      }
      sum += metric("charspacing");
    }
    return sum + 2 * metric("sidepad");
  }

  // Where each glyph of the text is drawn when the text starts at x.
  std::vector<int> drawPositions(const std::string &text, int x) const {
    std::vector<int> positions;
    int pen = x + metric("sidepad");
    for (size_t i = 0; i < text.size(); ++i) {
      int c = static_cast<unsigned char>(text[i]);
      auto found = glyphs.find(c);
      if (c == ' ' || found == glyphs.end()) {
        pen += c == ' ' ? metric("spacewidth") + metric("charspacing") : 0;
        continue;
      }
      // For "AB" at 100 the pen starts at 103, where A is drawn without its offset. It then moves
      // by 10 - 2 + 1 to 112, and B lands at 112 + 1 = 113. Spaces and bytes without a glyph get
      // no position, so the result can be shorter than the text.
      positions.push_back(i == 0 ? pen : pen + found->second.offsetx);
      pen += found->second.width - (i == 0 ? found->second.offsetx : 0) +
             metric("charspacing");
    }
    return positions;
  }
};

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;

  static std::optional<RgbaImage> load(const std::string &fileName) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, fileName.c_str())) {
      return std::nullopt;
    }
    // Asks for conversion to four 8-bit channels. It must be set between the two reading calls and
    // before the buffer is made, because PNG_IMAGE_SIZE depends on the format.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage rgba{static_cast<int>(image.width),
                   static_cast<int>(image.height),
                   std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, rgba.pixels.data(), 0,
                               nullptr)) {
      return std::nullopt;
    }
    return rgba;
  }

  // Relies on rows without padding, which the row stride of 0 in load() asks for. In an image 10
  // wide, (3, 2) is pixel 23 and starts at byte 92. The caller keeps x and y inside.
  const uint8_t *at(int x, int y) const {
    return &pixels[4 * (static_cast<size_t>(y) * width + x)];
  }
};

std::string readAll(const std::string &fileName) {
  std::ifstream in(fileName, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The printable Windows-1252 bytes: all but controls, the space and the
// five bytes the code page leaves undefined.
std::vector<int> printableBytes() {
  std::vector<int> bytes;
  for (int byte = 0x21; byte < 0x100; ++byte) {
    bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F ||
                     byte == 0x90 || byte == 0x9D;
    if (byte != 0x7F && !undefined) {
      bytes.push_back(byte);
    }
  }
  return bytes;
}

class BitmapFontTool : public ::testing::Test {
protected:
  BitmapFontTool() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "font-test-XXXXXX").string();
    // mkdtemp writes the final name over the Xs in place, so it needs the writable buffer of a
    // string that is not const.
    folder = mkdtemp(pattern.data());
  }
  ~BitmapFontTool() override { std::filesystem::remove_all(folder); }

  std::string make(const std::string &name, int size,
                   const std::string &options = "") {
    std::string stem = (folder / name).string();
    std::string command = TOOL + " " + SANS + " " + std::to_string(size) + " " +
                          stem + " " + options;
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return stem;
  }

  std::filesystem::path folder;
};

TEST_F(BitmapFontTool, DescribesEveryPrintableByteWithGlyphsInsideTheImage) {
  std::string stem = make("sans16", 16, "--color 336699");
  auto description = Description::load(stem + ".xml");
  auto image = RgbaImage::load(stem + ".png");
  ASSERT_TRUE(description);
  ASSERT_TRUE(image);

  EXPECT_EQ(description->order, printableBytes()) << "each byte once, in order";
  int height = description->glyphs.begin()->second.h;
  EXPECT_GE(height, 16);
  EXPECT_GE(description->metric("lineheight"), 16);
  EXPECT_LE(description->metric("lineheight"), height);
  EXPECT_GT(description->metric("spacewidth"), 0);
  EXPECT_GT(description->metric("baseline"), 0);
  EXPECT_LT(description->metric("baseline"), height);

  // One entry for each pixel: the byte whose rectangle covers it, or -1. It shows overlaps in this
  // loop and stray coverage in the next.
  std::vector<int> owner(static_cast<size_t>(image->width * image->height), -1);
  for (const auto &[byte, g] : description->glyphs) {
    SCOPED_TRACE(testing::Message() << "byte " << byte);
    EXPECT_EQ(g.h, height) << "one cell height for all";
    // These stop the test before a rectangle outside the image could index past the owner table.
    ASSERT_GE(g.x, 0);
    ASSERT_GE(g.y, 0);
    ASSERT_LE(g.x + g.w, image->width);
    ASSERT_LE(g.y + g.h, image->height);
    int inked = 0;
    for (int y = g.y; y < g.y + g.h; ++y) {
      for (int x = g.x; x < g.x + g.w; ++x) {
        int &cell = owner[static_cast<size_t>(y * image->width + x)];
        EXPECT_EQ(cell, -1) << "overlaps byte " << cell;
        cell = byte;
        inked += image->at(x, y)[3] > 0;
      }
    }
    bool blank = byte == NBSP || byte == SOFT_HYPHEN;
    EXPECT_EQ(inked > 0, !blank);
    EXPECT_EQ(g.w > 0, !blank) << "the rectangle holds only inked columns";
  }
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const uint8_t *pixel = image->at(x, y);
      if (owner[static_cast<size_t>(y * image->width + x)] == -1) {
        ASSERT_EQ(pixel[3], 0)
            << "coverage outside every glyph at " << x << ", " << y;
      } else if (pixel[3] > 0) {
        // The colour is not scaled by the coverage: a half transparent edge pixel holds the full
        // 336699 too.
        ASSERT_EQ(pixel[0] << 16 | pixel[1] << 8 | pixel[2], 0x336699);
      }
    }
  }
  // Widths follow the font's shapes.
  EXPECT_GT(description->glyphs['W'].width, description->glyphs['i'].width);
  EXPECT_EQ(description->glyphs[0xC9].width, description->glyphs['E'].width)
      << "É";
  EXPECT_LT(description->glyphs['j'].offsetx, 1) << "j reaches left of its pen";
}

TEST_F(BitmapFontTool, WithoutAColourEveryChannelHoldsTheCoverage) {
  auto image = RgbaImage::load(make("mask", 12) + ".png");
  ASSERT_TRUE(image);
  int partial = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const uint8_t *pixel = image->at(x, y);
      ASSERT_TRUE(pixel[0] == pixel[3] && pixel[1] == pixel[3] &&
                  pixel[2] == pixel[3]);
      partial += pixel[3] > 0 && pixel[3] < 255;
    }
  }
  EXPECT_GT(partial, 0) << "the edges are smoothed";
}

TEST_F(BitmapFontTool, SameInputsGiveTheSameFiles) {
  std::string first = make("first", 20, "--color FFFFFF");
  std::string second = make("second", 20, "--color FFFFFF");
  // The two runs differ in file name, so the name must not find its way into the contents.
  EXPECT_EQ(readAll(first + ".png"), readAll(second + ".png"));
  EXPECT_EQ(readAll(first + ".xml"), readAll(second + ".xml"));
}

// An outline rings each glyph in its own colour: the smoothed outer edge is
// the ring's colour (but where a hairline of the shape nearly reaches it),
// the inner edge blends into the glyph's colour, and every rectangle,
// advance and cell grows by the ring.
TEST_F(BitmapFontTool, OutlineRingsEveryGlyphAndWidensItsCell) {
  constexpr int RING = 2;
  constexpr int FILL = 0xF6BA3A;
  constexpr int INK = 0x4A2C1E;
  std::string plainStem = make("plain", 24, "--color F6BA3A --ascii");
  std::string ringedStem =
      make("ringed", 24,
           "--color F6BA3A --outline 2 --outline-color 4A2C1E --ascii");
  auto plain = Description::load(plainStem + ".xml");
  auto ringed = Description::load(ringedStem + ".xml");
  auto image = RgbaImage::load(ringedStem + ".png");
  ASSERT_TRUE(plain && ringed && image);

  std::vector<int> ascii;
  for (int byte = 0x21; byte < 0x7F; ++byte) {
    ascii.push_back(byte);
  }
  EXPECT_EQ(ringed->order, ascii);
  EXPECT_EQ(ringed->metric("spacewidth"),
            plain->metric("spacewidth") + 2 * RING);
  for (int byte : ascii) {
    SCOPED_TRACE(testing::Message() << "byte " << byte);
    const Glyph &a = plain->glyphs[byte];
    const Glyph &b = ringed->glyphs[byte];
    // A pointed corner's ring may reach a pixel further.
    EXPECT_GE(b.w, a.w + 2 * RING);
    EXPECT_LE(b.w, a.w + 2 * RING + 2);
    EXPECT_GE(b.h, a.h + 2 * RING);
    EXPECT_EQ(b.width, a.width + 2 * RING);
    // An unchanged offsetx puts the shape RING further from the pen, in the middle of an advance
    // that grew by RING on both sides. A ring reaching a pixel further left lowers it by 1.
    EXPECT_GE(b.offsetx, a.offsetx - 1) << "the shape keeps its place";
    EXPECT_LE(b.offsetx, a.offsetx);
  }

  int fill = 0;
  int ink = 0;
  int edge = 0;
  int inkedEdge = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const uint8_t *pixel = image->at(x, y);
      int colour = pixel[0] << 16 | pixel[1] << 8 | pixel[2];
      // Partly transparent pixels form the outer edge. Where ring and fill meet, the image is
      // opaque in a blended colour, which matches neither of the two counts below.
      if (pixel[3] > 0 && pixel[3] < 255) {
        ++edge;
        inkedEdge += colour == INK;
      }
      fill += pixel[3] == 255 && colour == FILL;
      ink += pixel[3] == 255 && colour == INK;
    }
  }
  EXPECT_GT(fill, 0);
  EXPECT_GT(ink, 0);
  EXPECT_GT(edge, 0);
  // At least 99 in 100, in whole numbers: 1000 edge pixels need 990 of the ring's colour. The
  // check above keeps an image without edges from passing as 0 >= 0.
  EXPECT_GE(inkedEdge * 100, edge * 99);
}

TEST_F(BitmapFontTool, OutlineNeedsBothColours) {
  std::string stem = (folder / "refused").string();
  std::string command = TOOL + " " + SANS + " 16 " + stem +
                        " --outline 2 --outline-color 000000 2>/dev/null";
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(stem + ".png"));
}

// The worked example of the font's measuring: A (width 10, offsetx 2), B (w
// 12, width 9), charspacing 1, sidepad 3, written in the tool's format.
TEST_F(BitmapFontTool, HandMadeDescriptionMeasuresTheWorkedExample) {
  std::string fileName = (folder / "example.xml").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(fileName) << R"(<?xml version="1.0" encoding="windows-1252"?>
<font>
  <Node id="charsetinfo" sidepad="3" charspacing="1" spacewidth="4"/>
  <Vector id="charset">
    <Glyph id="A" x="0" y="0" w="8" h="10" width="10" offsetx="2"/>
    <Glyph id="B" x="9" y="0" w="12" h="10" width="9" offsetx="#1"/>
    <Glyph id="&amp;" x="22" y="0" w="5" h="10" width="6" offsetx="0"/>
    <Glyph id="&#233;"><Integer id="x" value="28"/><Integer id="w">5</Integer></Glyph>
  </Vector>
</font>
)";
  auto description = Description::load(fileName);
  ASSERT_TRUE(description);
  EXPECT_EQ(description->measure("AB"), 29);
  EXPECT_EQ(description->drawPositions("AB", 100),
            (std::vector<int>{103, 113}));
  EXPECT_EQ(description->measure(""), 6);
  EXPECT_EQ(description->measure(" "), 4 + 1 + 6);
  // In a file declared as windows-1252, TinyXML turns the reference to character 233 into the
  // single byte 0xE9. In UTF-8 it would be two bytes, and the first of them would become the key.
  ASSERT_EQ(description->order, (std::vector<int>{'A', 'B', '&', 0xE9}));
  EXPECT_EQ(description->glyphs[0xE9].x, 28)
      << "typed child values count as well";
  EXPECT_EQ(description->glyphs[0xE9].w, 5);
}

} // namespace
