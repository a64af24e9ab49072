#pragma once

#include "engine/gui/StyleLabel.h"
#include "tests/gui/GuiTestSupport.h"

#include <string>

namespace rich_text_test {

constexpr const char *FONTS = "fonts";
constexpr const char *IMAGES = "images";
// A 30 x 20 picture, and one wider than any label of the tests.
constexpr int32_t PICTURE_WIDTH = 30;
constexpr int32_t PICTURE_HEIGHT = 20;
constexpr uint32_t PICTURE_PIXEL = 0xFF00FF00;

// The resources the tags name: the fixture font as "plain", a font with a
// baseline and taller lines as "tall", and the pictures.
class RichTextResources {
public:
  RichTextResources() {
    plain = gui_test::fixtureFont();
    plain->baseline = 10;
    tall = gui_test::fixtureFont();
    tall->glyphHeight = 22;
    tall->lineheight = 24;
    tall->baseline = 20;
    resources.add(FONTS, "plain", plain.get());
    resources.add(FONTS, "tall", tall.get());
    resources.add(
        IMAGES, "picture",
        gui_test::filledSurface(PICTURE_WIDTH, PICTURE_HEIGHT, PICTURE_PIXEL)
            .get());
    resources.add(IMAGES, "wide",
                  gui_test::filledSurface(500, 40, PICTURE_PIXEL).get());
  }

  // A label in the plain font; the attributes are added to its
  // description.
  RefPtr<StyleLabel> label(const std::string &attributes = "") {
    gui_test::Description description(
        "<r><StyleLabel font=\"plain\" section=\"fonts\" " + attributes +
        "/></r>");
    return RefPtr<StyleLabel>(new StyleLabel(description.node()));
  }

  gui_test::ResourceScope resources;
  RefPtr<BitmapFont> plain;
  RefPtr<BitmapFont> tall;
};

// The runs as "text@x,y", a space between runs and "|" between lines.
inline std::string runsOf(const StyleLabel &label) {
  std::string text;
  for (size_t i = 0; i < label.getLines().size(); ++i) {
    if (i > 0) {
      text += "|";
    }
    const auto &runs = label.getLines()[i]->runs;
    for (size_t r = 0; r < runs.size(); ++r) {
      if (r > 0) {
        text += " ";
      }
      for (char16_t c : runs[r]->getText()) {
        text.push_back(static_cast<char>(c));
      }
      text += "@" + std::to_string(runs[r]->getX()) + "," +
              std::to_string(runs[r]->getY());
    }
  }
  return text;
}

} // namespace rich_text_test
