#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/MemorySurface32.h"
#include "engine/resources/Resource.h"

#include <cstdint>
#include <string>

// A picture loaded from a PNG or JPEG file into a 32-bit surface. A mask
// image's red channel can become its alpha; an image made of a mask alone
// is a solid `color` whose alpha is the mask's red channel.
class Image : public Resource {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  // "mask" (with "file" the mask image's name, without it the picture
  // itself, read as a mask), "color" and "usealphachannel".
  explicit Image(Abstract *description);
  // An image with a mask image of its own; the mask image has none.
  Image(const std::string &fileName, const std::string &maskName);

  void load() override;
  // The surface.
  RefCounted *getPayload() override;
  void unload() override;
  // Only another image of the same kind describing the same picture in the
  // same way is the same resource.
  bool matches(const Resource &other) const override;
  std::string toString() const override;

  RefPtr<MemorySurface32> surface;
  int32_t color = 0;
  bool onlyMask = false;
  bool useAlphaChannel = true;
  std::string maskFile;

protected:
  // Everything `load` does but marking the resource loaded; false, with
  // the error set, when no picture came out.
  bool loadSurface();

private:
  // The mask image's red channel becomes the target's alpha.
  void applyMaskFile(Surface &target) const;
};
