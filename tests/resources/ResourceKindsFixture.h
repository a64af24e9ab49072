/*
 * Gives resource tests two helpers: one builds a resource from a piece of description XML, the
 * other puts a PNG picture on disk.
 */
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Document.h"
#include "engine/core/RefPtr.h"
#include "engine/resources/Resource.h"

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The resource that a description element makes through the class
// registry, as properties/resources.xml would make it.
template <typename Kind = Resource>
RefPtr<Kind> describeResource(const std::string &element) {
  RefPtr<Document> document(new Document(""));
  document->loadText(("<resources>" + element + "</resources>").c_str());
  // Only the first element under the root is used. The cast below is unchecked, so Kind must be
  // the class that the element's tag creates, or a base of it.
  RefCounted *made =
      ClassRegistry::instance().createFromNode(document->children.at(0).get());
  return RefPtr<Kind>(static_cast<Kind *>(made));
}

// Writes an RGBA picture, pixels given as 0xAARRGGBB, row by row.
inline bool writeRgbaPng(const std::string &path, uint32_t width,
                         uint32_t height, const std::vector<uint32_t> &pixels) {
  std::filesystem::create_directories(
      std::filesystem::path(path).parent_path());
  std::vector<uint8_t> bytes;
  for (uint32_t pixel : pixels) {
    // Reorders each pixel to the R, G, B, A bytes that PNG_FORMAT_RGBA expects: 0x80FF0000 becomes
    // FF 00 00 80.
    bytes.insert(bytes.end(),
                 {static_cast<uint8_t>(pixel >> 16),
                  static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel),
                  static_cast<uint8_t>(pixel >> 24)});
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 means tightly packed rows, so pixels must hold at least width * height
  // entries, or libpng reads past the end of bytes.
  return png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0,
                                 nullptr) != 0;
}
