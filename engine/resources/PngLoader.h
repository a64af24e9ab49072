#pragma once

#include "engine/resources/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// PNG reading over libpng. Every kind of PNG decodes to 32-bit pixels: grey
// and palette images become opaque RGB (a transparency chunk is not
// applied), images with an alpha channel keep it, 16-bit channels keep their
// high byte, and an index past the palette reads as black.

// Nothing unless the file starts with the PNG signature; nothing for a
// corrupt or truncated file.
std::optional<DecodedImage> loadPngImage(const std::string &fileName);
std::optional<DecodedImage> loadPngFromMemory(const uint8_t *data, size_t size);
bool isPngFile(const std::string &fileName);
