#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/graphics/Surface.h"

#include <cstdint>
#include <string>
#include <vector>

class Abstract;
class Canvas;

// Paints a dialog's background into the dialog's own surface and tells the
// dialog which sizes its frame fills with whole tiles.
class Painter : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Reads "section" and "images".
  explicit Painter(Abstract *description);

  // Paints into the canvas's target surface and clears `dirty`.
  virtual void paint(Canvas *canvas) = 0;
  // The smallest size not below the request that the frame fills.
  virtual int32_t fitWidth(int32_t width) = 0;
  virtual int32_t fitHeight(int32_t height) = 0;

  // Looks every name up again, so a resource loaded since the last call is
  // picked up.
  void refreshImages();
  // The frame image at the index, or null when it is absent, not loaded or
  // has no pixels to draw.
  Surface *getImage(size_t index);

  bool dirty = true;
  bool imagesFetched = false;
  std::string section;
  std::vector<std::string> imageNames;
  std::vector<RefPtr<Surface>> images;
};
