/*
 * Decodes PNG data through libpng into 32-bit pixels. A file passes a short signature check before
 * its bytes are read whole and decoded from memory. One `PngDecode` carries the input, the row
 * buffer and the result through libpng's callbacks. libpng errors jump back into `decodeRows`,
 * which reports failure, and the caller then frees the libpng structs.
 */
#include "engine/resources/PngLoader.h"

#include "engine/resources/DeflateLimit.h"
#include "platform/Files.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// The part of the signature that is compared.
constexpr size_t SIGNATURE_BYTES = 4;
constexpr uint32_t OPAQUE = 0xFF000000u;

// Reached by libpng through its io pointer, so its fields live in memory
// across the error jump.
struct PngDecode {
  // Borrowed from the caller, and must stay valid until decoding ends.
  const uint8_t *data = nullptr;
  size_t size = 0;
  size_t position = 0;
  std::vector<uint8_t> bytes;
  // Pointers into `bytes`, one per row, so `bytes` must not be resized once they are set.
  std::vector<png_bytep> rows;
  DecodedImage image;
};

// `position` never passes `size`, so the subtraction cannot wrap. With size 100 and position 96, a
// request for 8 bytes exceeds the 4 left and ends the decode through `png_error`.
void readFromMemory(png_structp png, png_bytep target, png_size_t count) {
  auto *decode = static_cast<PngDecode *>(png_get_io_ptr(png));
  if (count > decode->size - decode->position) {
    png_error(png, "read past the end of the data");
  }
  std::memcpy(target, decode->data + decode->position, count);
  decode->position += count;
}

void ignoreWarning(png_structp, png_const_charp) {}

// Failing quietly: a damaged picture is the caller's to report.
void failQuietly(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Compares the unpacked size the header declares with the most the data could inflate to, before
// memory is allocated for it. Each row is rounded up to whole bytes plus one filter byte: 3 pixels
// of 1 bit take (3 + 7) / 8 + 1 = 2 bytes.
bool rowsFitInData(png_structp png, png_infop info, size_t size) {
  uint64_t width = png_get_image_width(png, info);
  uint64_t height = png_get_image_height(png, info);
  uint64_t bitsPerPixel = static_cast<uint64_t>(png_get_channels(png, info)) *
                          png_get_bit_depth(png, info);
  uint64_t rawBytes = ((width * bitsPerPixel + 7) / 8 + 1) * height;
  return width > 0 && height > 0 &&
         rawBytes <= (static_cast<uint64_t>(size) + 1) * MAX_DEFLATE_EXPANSION;
}

// Holds no object with a destructor: libpng leaves it by a long jump.
bool decodeRows(png_structp png, png_infop info, PngDecode *decode) {
  // Must run before the libpng calls below, since their errors land here. The buffers belong to
  // the caller's `PngDecode`, so they are still destroyed normally after a jump.
  if (setjmp(png_jmpbuf(png)) != 0) {
    return false;
  }
  png_set_read_fn(png, decode, readFromMemory);
  png_read_info(png, info);
  if (!rowsFitInData(png, info, decode->size)) {
    return false;
  }
  // Kept from before the conversions: `png_read_update_info` changes what libpng reports, and the
  // palette test further down needs the file's own type.
  int colorType = png_get_color_type(png, info);
  int bitDepth = png_get_bit_depth(png, info);
  if (colorType == PNG_COLOR_TYPE_PALETTE) {
    png_set_palette_to_rgb(png);
  }
  // Palette images have the colour bit set and skip this. Grey with alpha goes from 2 channels to
  // 4, so its alpha is kept.
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) {
    if (bitDepth < 8) {
      png_set_expand_gray_1_2_4_to_8(png);
    }
    png_set_gray_to_rgb(png);
  }
  if (bitDepth == 16) {
    png_set_strip_16(png);
  }
  png_set_interlace_handling(png);
  // From here on libpng describes the converted rows, so row size and channel count must be read
  // after this call.
  png_read_update_info(png, info);

  uint32_t width = png_get_image_width(png, info);
  uint32_t height = png_get_image_height(png, info);
  size_t rowBytes = png_get_rowbytes(png, info);
  decode->bytes.resize(rowBytes * height);
  decode->rows.resize(height);
  for (uint32_t y = 0; y < height; ++y) {
    decode->rows[y] = decode->bytes.data() + y * rowBytes;
  }
  png_read_image(png, decode->rows.data());

  // Palette transparency is not applied, as the pictures were made for.
  bool keepAlpha =
      png_get_channels(png, info) == 4 && colorType != PNG_COLOR_TYPE_PALETTE;
  size_t channels = png_get_channels(png, info);
  DecodedImage &image = decode->image;
  image.width = static_cast<int32_t>(width);
  image.height = static_cast<int32_t>(height);
  image.pixels.resize(static_cast<size_t>(width) * height);
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t *pixel = decode->rows[y];
    for (uint32_t x = 0; x < width; ++x, pixel += channels) {
      uint32_t alpha =
          keepAlpha ? static_cast<uint32_t>(pixel[3]) << 24 : OPAQUE;
      // Packs as 0xAARRGGBB: an opaque pixel with bytes 10, 20, 30 (hex) becomes 0xFF102030.
      image.pixels[static_cast<size_t>(y) * width + x] =
          alpha | static_cast<uint32_t>(pixel[0]) << 16 |
          static_cast<uint32_t>(pixel[1]) << 8 | pixel[2];
    }
  }
  return true;
}

// The size test comes first so that the comparison never reads beyond short data.
bool hasSignature(const uint8_t *data, size_t size) {
  return size >= SIGNATURE_BYTES &&
         png_sig_cmp(const_cast<png_bytep>(data), 0, SIGNATURE_BYTES) == 0;
}

} // namespace

std::optional<DecodedImage> loadPngFromMemory(const uint8_t *data,
                                              size_t size) {
  if (data == nullptr || !hasSignature(data, size)) {
    return std::nullopt;
  }
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr,
                                           failQuietly, ignoreWarning);
  if (png == nullptr) {
    return std::nullopt;
  }
  png_infop info = png_create_info_struct(png);
  PngDecode decode;
  decode.data = data;
  decode.size = size;
  // A failed info struct skips decoding but still reaches the cleanup below, which both outcomes
  // share.
  bool decoded = info != nullptr && decodeRows(png, info, &decode);
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  if (!decoded) {
    return std::nullopt;
  }
  return std::move(decode.image);
}

std::optional<DecodedImage> loadPngImage(const std::string &fileName) {
  std::vector<uint8_t> bytes;
  if (!isPngFile(fileName) || !readFileBytes(fileName, bytes)) {
    return std::nullopt;
  }
  return loadPngFromMemory(bytes.data(), bytes.size());
}

// A file shorter than the compared bytes fails the read and so is not a PNG.
bool isPngFile(const std::string &fileName) {
  std::ifstream file(resolveDataPath(fileName), std::ios::binary);
  uint8_t start[SIGNATURE_BYTES] = {};
  return file.read(reinterpret_cast<char *>(start), SIGNATURE_BYTES) &&
         hasSignature(start, SIGNATURE_BYTES);
}
