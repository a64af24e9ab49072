/*
 * Reads a section and a list of image names from a description and turns the names into surfaces
 * when an image is asked for. Until imagesFetched is set, each getImage call looks the names up
 * again; afterwards the stored surfaces are used as they are.
 */
#include "engine/gui/Painter.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/gui/ResourceLookup.h"

namespace {

constexpr const char *SECTION_KEY = "section";
constexpr const char *IMAGES_KEY = "images";

} // namespace

const TypeRecord Painter::typeRecord{&RefCounted::typeRecord};

Painter::Painter(Abstract *description) {
  Node &node = asNode(description);
  if (node.contains(SECTION_KEY)) {
    section = node.findValue(SECTION_KEY).toString();
  }
  if (node.contains(IMAGES_KEY)) {
    for (const RefPtr<Abstract> &item : node.findVector(IMAGES_KEY).children) {
      imageNames.push_back(asValue(item.get()).toString());
    }
  }
}

void Painter::refreshImages() {
  if (imagesFetched) {
    return;
  }
  // With no names there is nothing to wait for, so this case ends the repeated lookups.
  if (imageNames.empty()) {
    imagesFetched = true;
    return;
  }
  if (images.size() < imageNames.size()) {
    images.resize(imageNames.size());
  }
  for (size_t i = 0; i < imageNames.size(); ++i) {
    // An empty name keeps its slot as null, so that the later indices still match their names.
    images[i] = imageNames[i].empty()
                    ? nullptr
                    : findLoaded<Surface>(imageNames[i], section);
  }
}

Surface *Painter::getImage(size_t index) {
  refreshImages();
  if (index >= images.size()) {
    return nullptr;
  }
  Surface *image = images[index].get();
  if (image == nullptr || image->getWidth() <= 0 || image->getHeight() <= 0) {
    return nullptr;
  }
  return image;
}
