#pragma once

#include "engine/resources/DecodedImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct jpeg_decompress_struct;

// JPEG reading over libjpeg. The output is opaque RGB whatever the file
// holds (greyscale included). Data that end before the image does decode as
// far as they go: the source then supplies an end-of-image marker.

std::optional<DecodedImage> loadJpegImage(const uint8_t *data, size_t size);
// Nothing when the file cannot be read.
std::optional<DecodedImage> loadJpegFile(const std::string &fileName);

// Makes the decompressor read from the block, 4096 bytes at a time.
void jpegMemorySource(jpeg_decompress_struct *decompressor, const uint8_t *data,
                      size_t size);
