/*
 * Loads icons from PNG files as SDL surfaces and hands them out as handles. LoadIconA looks in a
 * cache first and reads the file only on the first request for a number; the cache keeps
 * ownership, so callers must not free a handle.
 */
#include "platform/Folders.h"
#include "platform/Icon.h"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The window's icon, made by the content tools.
const std::map<int32_t, std::string> ICON_FILES = {
    {101, "images/icon.png"},
};

// Decodes to 8-bit RGBA whatever the file holds. The caller owns the returned surface.
SDL_Surface *readIcon(const std::string &path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
    std::fprintf(stderr, "cannot read the icon %s\n", path.c_str());
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "cannot read the icon %s\n", path.c_str());
    png_image_free(&image);
    return nullptr;
  }
  // RGBA32 names the byte order red, green, blue, alpha on any machine, matching the decoded
  // pixels.
  SDL_Surface *surface = SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(image.width), static_cast<int>(image.height), 32,
      SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    return nullptr;
  }
  size_t rowBytes = PNG_IMAGE_ROW_STRIDE(image);
  // Copied row by row because the surface's pitch may be larger than the packed row.
  for (uint32_t row = 0; row < image.height; ++row) {
    SDL_memcpy(static_cast<uint8_t *>(surface->pixels) + row * surface->pitch,
               pixels.data() + row * rowBytes, rowBytes);
  }
  return surface;
}

// The icons read so far, null for those that did not read; freed at exit.
struct LoadedIcons {
  LoadedIcons() = default;
  LoadedIcons(const LoadedIcons &) = delete;
  LoadedIcons &operator=(const LoadedIcons &) = delete;
  ~LoadedIcons() {
    for (const auto &[id, surface] : surfaces) {
      SDL_FreeSurface(surface);
    }
  }
  std::map<int32_t, SDL_Surface *> surfaces;
};

} // namespace

HICON LoadIconA(int32_t resourceId) {
  static LoadedIcons icons;
  std::map<int32_t, SDL_Surface *> &loaded = icons.surfaces;
  auto found = loaded.find(resourceId);
  if (found == loaded.end()) {
    auto file = ICON_FILES.find(resourceId);
    SDL_Surface *surface =
        file != ICON_FILES.end()
            ? readIcon(programFolder() + "/" + file->second)
            : nullptr;
    // A null is stored too, so an unknown number or unreadable file is not tried again.
    found = loaded.emplace(resourceId, surface).first;
  }
  return reinterpret_cast<HICON>(found->second);
}
