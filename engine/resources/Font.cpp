/*
 * Builds a bitmap font in two stages: the inherited `loadSurface` produces the glyph image, then a
 * `BitmapFont` is made from that surface and the description file. The constructor settles which
 * description keys count, and `load` depends on that choice, since a font without a format ends in
 * error before its image is even read.
 */
#include "engine/resources/Font.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"

#include <cstdio>

const TypeRecord Font::typeRecord{&Image::typeRecord};

namespace {

const ClassRegistration registration("Font", createDescribed<Font>);

constexpr const char *FORMAT_KEY = "format";
constexpr const char *SIZE_KEY = "size";
constexpr const char *ATTACHED_KEY = "attached";

} // namespace

const TypeRecord *Font::getTypeRecord() const { return &typeRecord; }

Font::Font(Abstract *description) : Image(description) {
  Node &node = asNode(description);
  if (node.contains(FORMAT_KEY)) {
    format = node.findValue(FORMAT_KEY).toString();
    return;
  }
  if (node.contains(SIZE_KEY)) {
    size = node.findValue(SIZE_KEY).toInt();
  }
  if (node.contains(ATTACHED_KEY)) {
    attached = node.findValue(ATTACHED_KEY).toString();
  }
}

// Every road ends marked loaded, failures included: a font left unloaded
// would be tried again on every pass of the loader.
void Font::load() {
  if (format.empty()) {
    std::fprintf(stderr, "font: \"%s\" names no description file\n",
                 file.c_str());
    setError();
  } else if (loadSurface()) {
    RefPtr<BitmapFont> made(new BitmapFont);
    // The surface exists only once `loadSurface` has returned true, and its mask and colour steps
    // are already done by then.
    made->load(surface.get(), format, onlyMask,
               Color(static_cast<uint32_t>(color)), readMode);
    // Assigned after its load call, so `getPayload` does not hand out a font still being built.
    font = made;
  }
  markLoaded();
}

RefCounted *Font::getPayload() { return font.get(); }

void Font::unload() {
  font.reset();
  Image::unload();
}

bool Font::matches(const Resource &other) const {
  if (!Image::matches(other)) {
    return false;
  }
  // The cast relies on `Image::matches` having already turned away resources of another kind.
  const auto &otherFont = static_cast<const Font &>(other);
  return format == otherFont.format && size == otherFont.size &&
         attached == otherFont.attached;
}

std::string Font::toString() const {
  char text[1024];
  // Text beyond 1023 characters is cut off, which long file names can cause.
  std::snprintf(text, sizeof text,
                "Object: %s; Font Size: %d; Attached File: %s; Format File: "
                "%s; ",
                surface ? "not 0" : "NULL", size, attached.c_str(),
                format.c_str());
  return Image::toString() + text;
}
