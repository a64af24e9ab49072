/*
 * Turns a picture file into a 32-bit surface in separate steps: `decodePicture` gets plain pixels,
 * `makeSurface` copies them into a new surface, and `loadSurface` then settles the alpha and
 * publishes the result. A separate mask is itself loaded as a temporary `Image`, so it takes the
 * same road. `load` adds only the loaded mark, which leaves `loadSurface` free for a derived kind
 * that has more to do before it is marked.
 */
#include "engine/resources/Image.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Color.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/ChannelBits.h"
#include "engine/graphics/PixelConversion.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/resources/Archive.h"
#include "engine/resources/DataBuffer.h"
#include "engine/resources/JpegLoader.h"
#include "engine/resources/PngLoader.h"
#include "engine/resources/ReadMode.h"
#include "engine/resources/WholeFile.h"

#include <algorithm>
#include <cstdio>
#include <optional>

const TypeRecord Image::typeRecord{&Resource::typeRecord};

namespace {

const ClassRegistration registration("Image", createDescribed<Image>);

constexpr const char *MASK_KEY = "mask";
constexpr const char *COLOR_KEY = "color";
constexpr const char *USE_ALPHA_CHANNEL_KEY = "usealphachannel";

// The archive's modes read the bytes first and decode them from memory; a
// plain file is decoded from its name.
std::optional<DecodedImage> decodePicture(const std::string &file,
                                          int32_t readMode) {
  // The global archive's default mode chooses the road; the resource's own `readMode` is only
  // handed on to the read. Without an archive the file is decoded by name.
  if (Archive::instance() != nullptr &&
      Archive::defaultReadMode() != ReadMode::FILE) {
    DataBuffer buffer;
    // A true result is treated as a failed read.
    if (readWholeFile(file, buffer, readMode)) {
      return std::nullopt;
    }
    auto size = static_cast<size_t>(buffer.size);
    // The content decides the format, not the extension: PNG is tried first, and JPEG only when
    // that gives nothing.
    std::optional<DecodedImage> picture =
        loadPngFromMemory(buffer.data.get(), size);
    return picture ? picture : loadJpegImage(buffer.data.get(), size);
  }
  std::optional<DecodedImage> picture = loadPngImage(file);
  return picture ? picture : loadJpegFile(file);
}

// Empty when the pixels cannot be had.
RefPtr<MemorySurface32> makeSurface(const DecodedImage &picture) {
  RefPtr<MemorySurface32> surface =
      makeMemorySurface32(picture.width, picture.height);
  uint32_t *words = surface->pixelWords();
  auto width = static_cast<size_t>(picture.width);
  // The copy below reads width * height pixels, so a picture whose pixel count differs is refused
  // before any row is touched.
  if (words == nullptr ||
      picture.pixels.size() != width * static_cast<size_t>(picture.height)) {
    return {};
  }
  for (int32_t y = 0; y < picture.height; ++y) {
    const uint32_t *row =
        picture.pixels.data() + static_cast<size_t>(y) * width;
    // Rows are copied one at a time because the surface decides where each row starts, through
    // `pixelIndex`; its rows need not follow each other directly.
    std::copy(row, row + width, words + surface->pixelIndex(0, y));
  }
  return surface;
}

void writeRedAsAlpha(Surface &target, Surface *mask) {
  RefPtr<ChannelMap> red = makeChannelMap(mask, RED_CHANNEL);
  RefPtr<Canvas> canvas = target.createCanvas();
  canvas->writeChannel(red.get(), ALPHA_CHANNEL, 0, 0);
}

// The picture becomes a solid colour whose alpha is the picture's red.
void fillThroughRed(Surface &picture, int32_t color) {
  // The red channel must be taken before `clear` paints over the picture, and written back after
  // it, or the alpha would come from the solid colour instead.
  RefPtr<ChannelMap> red = makeChannelMap(&picture, RED_CHANNEL);
  RefPtr<Canvas> canvas = picture.createCanvas();
  canvas->setColor(Color(static_cast<uint32_t>(color)));
  canvas->clear();
  canvas->writeChannel(red.get(), ALPHA_CHANNEL, 0, 0);
}

const char *trueOrFalse(bool value) { return value ? "true" : "false"; }

} // namespace

const TypeRecord *Image::getTypeRecord() const { return &typeRecord; }

Image::Image(Abstract *description) : Resource(description) {
  Node &node = asNode(description);
  if (node.contains(MASK_KEY)) {
    std::string mask = node.findValue(MASK_KEY).toString();
    if (file.empty()) {
      // The mask alone: its name is kept exactly as written.
      file = mask;
      // This flag later sends `loadSurface` through `fillThroughRed`; `maskFile` stays empty, so
      // no second picture is looked for.
      onlyMask = true;
    } else {
      maskFile = mask;
    }
  }
  if (node.contains(COLOR_KEY)) {
    color = node.findValue(COLOR_KEY).toInt();
  }
  if (node.contains(USE_ALPHA_CHANNEL_KEY)) {
    useAlphaChannel = node.findValue(USE_ALPHA_CHANNEL_KEY).toBool();
  }
}

Image::Image(const std::string &fileName, const std::string &maskName)
    : Resource(fileName), maskFile(maskName) {}

void Image::load() {
  loadSurface();
  markLoaded();
}

bool Image::loadSurface() {
  std::optional<DecodedImage> picture;
  if (!file.empty()) {
    picture = decodePicture(file, readMode);
  }
  RefPtr<MemorySurface32> made;
  if (picture) {
    made = makeSurface(*picture);
  }
  // Reached with nothing made in three cases: no file name, no decodable picture, or pixels
  // refused by `makeSurface`. The member `surface` is not touched here, so one from an earlier
  // load stays.
  if (!made) {
    std::fprintf(stderr, "image: no picture in \"%s\"\n", file.c_str());
    setError();
    return false;
  }
  made->hasAlpha = useAlphaChannel;
  // The two mask treatments exclude each other: a mask-only image is its own mask, and `maskFile`
  // is not consulted for it.
  if (onlyMask) {
    fillThroughRed(*made, color);
  } else if (!maskFile.empty()) {
    applyMaskFile(*made);
  }
  // A 16-bit display copy made before must be rebuilt.
  made->changed = true;
  // Published last, when the alpha and the flags are final.
  surface = made;
  return true;
}

void Image::applyMaskFile(Surface &target) const {
  // The empty mask name ends the recursion: the mask image loads its picture and applies no
  // further mask.
  RefPtr<Image> mask(new Image(maskFile, ""));
  mask->load();
  // A mask that fails to load leaves the target's alpha as it was, and the picture itself still
  // counts as loaded.
  if (!mask->hasError()) {
    writeRedAsAlpha(target, mask->surface.get());
  }
}

RefCounted *Image::getPayload() { return surface.get(); }

void Image::unload() {
  surface.reset();
  Resource::unload();
}

bool Image::matches(const Resource &other) const {
  // Must come before the cast, which is only valid for another image.
  if (!sameKind(other)) {
    return false;
  }
  const auto &image = static_cast<const Image &>(other);
  return Resource::matches(other) && maskFile == image.maskFile &&
         color == image.color && onlyMask == image.onlyMask &&
         useAlphaChannel == image.useAlphaChannel;
}

std::string Image::toString() const {
  char text[1024];
  // Longer text is cut at 1023 characters.
  std::snprintf(text, sizeof text,
                "Object: %s; Color: %d; Only Mask: %s; Mask File Name: %s; ",
                surface ? "not 0" : "NULL", color, trueOrFalse(onlyMask),
                maskFile.c_str());
  return Resource::toString() + text;
}
