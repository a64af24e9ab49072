/*
 * Encodes tiny PNG and JPEG pictures in memory with libpng and libjpeg, decodes them with the
 * engine's loaders, and compares the pixels as 0xAARRGGBB words. PNG is lossless, so its results
 * must match exactly, while JPEG colours get a small tolerance. Damaged inputs are mostly made by
 * cutting or patching a good encoding, so that a refusal can be traced to that one change. A few
 * cases go through a temporary folder to cover loading by file name.
 */
#include "engine/resources/JpegLoader.h"
#include "engine/resources/PngLoader.h"
#include "tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Describes one PNG to encode. All rows must have the same byte length and the height must not be
// zero, because writePng finds the row length by division.
struct PngFixture {
  uint32_t width;
  uint32_t height;
  int bitDepth;
  int colorType;
  std::vector<uint8_t> rows; // packed rows, top first
  std::vector<png_color> palette = {};
  std::vector<uint8_t> transparency = {};
  int interlace = PNG_INTERLACE_NONE;
};

// Called by libpng whenever it has output; the io pointer is the vector that writePng registered.
void appendBytes(png_structp png, png_bytep data, png_size_t count) {
  auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + count);
}

std::vector<uint8_t> writePng(const PngFixture &fixture) {
  std::vector<uint8_t> out;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports a fatal error by jumping back here, so a failed encoding comes out as an empty
  // vector, which callers can test for.
  if (setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendBytes, nullptr);
  // The bad-index fixture must be writable.
  png_set_check_for_invalid_index(png, 0);
  png_set_IHDR(png, info, fixture.width, fixture.height, fixture.bitDepth,
               fixture.colorType, fixture.interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The palette and transparency must be set before png_write_info, which writes them out ahead of
  // the picture data.
  if (!fixture.palette.empty()) {
    png_set_PLTE(png, info, fixture.palette.data(),
                 static_cast<int>(fixture.palette.size()));
  }
  if (!fixture.transparency.empty()) {
    png_set_tRNS(png, info, fixture.transparency.data(),
                 static_cast<int>(fixture.transparency.size()), nullptr);
  }
  png_write_info(png, info);
  // Lets libpng pick the pixels of each Adam7 pass out of full rows, so interlaced fixtures list
  // their rows in the ordinary way.
  png_set_interlace_handling(png);
  // The row length follows from the data, whatever the bit depth: four bytes over two rows make
  // two bytes a row.
  size_t rowBytes = fixture.rows.size() / fixture.height;
  std::vector<png_bytep> rows;
  for (uint32_t y = 0; y < fixture.height; ++y) {
    // libpng's row type is not const, though writing leaves the rows unchanged.
    rows.push_back(const_cast<png_bytep>(fixture.rows.data() + y * rowBytes));
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

const std::vector<png_color> RED_GREEN = {{255, 0, 0}, {0, 255, 0}};

TEST(PngLoader, EveryKindDecodes) {
  struct Case {
    const char *name;
    PngFixture fixture;
    std::vector<uint32_t> expected;
  };
  // Packed samples start at the high bits: 0x80 in 1-bit grey is white then black, and 0x10 in a
  // 4-bit palette is entry 1 then entry 0. Sixteen-bit samples keep their high byte, so 0x1234
  // becomes 0x12. Index 5 in a palette of two gives opaque black, and palette transparency is
  // dropped, leaving alpha 0xFF.
  const Case cases[] = {
      {"grey",
       {2, 1, 8, PNG_COLOR_TYPE_GRAY, {0x10, 0xF0}},
       {0xFF101010, 0xFFF0F0F0}},
      {"1-bit grey",
       {2, 1, 1, PNG_COLOR_TYPE_GRAY, {0x80}},
       {0xFFFFFFFF, 0xFF000000}},
      {"grey with alpha",
       {2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {0x20, 0x80, 0x40, 0xFF}},
       {0x80202020, 0xFF404040}},
      {"16-bit grey",
       {2, 1, 16, PNG_COLOR_TYPE_GRAY, {0x12, 0x34, 0xAB, 0xCD}},
       {0xFF121212, 0xFFABABAB}},
      {"palette ignores transparency",
       {2, 1, 8, PNG_COLOR_TYPE_PALETTE, {0, 1}, RED_GREEN, {0x00, 0x80}},
       {0xFFFF0000, 0xFF00FF00}},
      {"4-bit palette",
       {2, 1, 4, PNG_COLOR_TYPE_PALETTE, {0x10}, RED_GREEN},
       {0xFF00FF00, 0xFFFF0000}},
      {"index past the palette",
       {2, 1, 8, PNG_COLOR_TYPE_PALETTE, {1, 5}, RED_GREEN},
       {0xFF00FF00, 0xFF000000}},
      {"rgb",
       {2, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6}},
       {0xFF010203, 0xFF040506}},
      {"rgba",
       {2, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {1, 2, 3, 0x40, 4, 5, 6, 0}},
       {0x40010203, 0x00040506}},
      {"16-bit rgba",
       {1, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, {1, 0, 2, 0, 3, 0, 0x40, 0}},
       {0x40010203}},
      {"interlaced",
       {2,
        2,
        8,
        PNG_COLOR_TYPE_GRAY,
        {1, 2, 3, 4},
        {},
        {},
        PNG_INTERLACE_ADAM7},
       {0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = writePng(c.fixture);
    // Separates a fixture that could not be encoded from a decoder that fails.
    ASSERT_FALSE(file.empty());
    std::optional<DecodedImage> image =
        loadPngFromMemory(file.data(), file.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, static_cast<int32_t>(c.fixture.width));
    EXPECT_EQ(image->height, static_cast<int32_t>(c.fixture.height));
    EXPECT_EQ(image->pixels, c.expected);
  }
}

TEST(PngLoader, BadDataGivesNothing) {
  std::vector<uint8_t> good =
      writePng({1, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3}});
  std::vector<uint8_t> truncated(
      good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  EXPECT_FALSE(loadPngFromMemory(truncated.data(), truncated.size()));
  // Three bytes are fewer than the eight of the PNG signature.
  EXPECT_FALSE(loadPngFromMemory(good.data(), 3));
  const uint8_t text[] = "not a png at all";
  EXPECT_FALSE(loadPngFromMemory(text, sizeof text));

  // A header claiming a huge picture over a few bytes of data is refused
  // before the rows are allocated.
  std::vector<uint8_t> huge = good;
  // Width and height as big-endian words of 0x000186A0, or 100000 each, which makes ten thousand
  // million pixels. They sit at offset 16, after the 8-byte signature and the header chunk's
  // 4-byte length and 4-byte type.
  const uint8_t size[8] = {0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0};
  std::copy(size, size + 8, huge.begin() + 16);
  // A chunk's checksum covers its type and data, here 4 + 13 = 17 bytes from offset 12. It is
  // recomputed so that the file is not turned down merely for a bad checksum.
  uLong crc = crc32(0, huge.data() + 12, 17);
  for (int i = 0; i < 4; ++i) {
    // The checksum is stored at offset 29 with its highest byte first: the shifts run 24, 16, 8,
    // 0.
    huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  }
  EXPECT_FALSE(loadPngFromMemory(huge.data(), huge.size()));
}

TEST(PngLoader, ReadsNamedFiles) {
  TemporaryFolder folder;
  folder.write("images/a.png",
               writePng({1, 1, 8, PNG_COLOR_TYPE_RGB, {1, 2, 3}}));
  folder.write("images/b.jpg", std::string("\xFF\xD8\xFF"));
  // The name differs from the written one in case and separator, yet must find the same file.
  EXPECT_TRUE(isPngFile("images\\A.PNG"));
  EXPECT_FALSE(isPngFile("images/b.jpg"));
  EXPECT_FALSE(isPngFile("images/missing.png"));
  std::optional<DecodedImage> image = loadPngImage("images/a.png");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixels[0], 0xFF010203u);
  EXPECT_FALSE(loadPngImage("images/b.jpg"));
}

// Encodes at quality 100. Without noise, three components give one flat colour, red 200 with green
// and blue 100; with noise the data compress badly, which makes a large file.
std::vector<uint8_t> writeJpeg(uint32_t width, uint32_t height, int components,
                               bool noisy) {
  jpeg_compress_struct compressor{};
  jpeg_error_mgr errors{};
  // The error manager has to be in place before the compressor is created, since creation can
  // already report errors. The standard one ends the process on a fatal error.
  compressor.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compressor);
  unsigned char *buffer = nullptr;
  unsigned long size = 0;
  // libjpeg allocates the buffer and may replace it as it grows, so the pointer and size are final
  // only after jpeg_finish_compress.
  jpeg_mem_dest(&compressor, &buffer, &size);
  compressor.image_width = width;
  compressor.image_height = height;
  compressor.input_components = components;
  compressor.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that is set first; the quality comes after,
  // as the defaults would overwrite it.
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, 100, TRUE);
  jpeg_start_compress(&compressor, TRUE);
  std::vector<JSAMPLE> row(width * static_cast<uint32_t>(components));
  uint32_t noise = 1;
  // jpeg_write_scanlines advances next_scanline, which is what ends this loop.
  while (compressor.next_scanline < height) {
    for (size_t i = 0; i < row.size(); ++i) {
      // The unsigned product wraps around, and the fixed seed gives the same bytes on every run.
      // The top byte is used because the low bits of such a generator repeat quickly.
      noise = noise * 1103515245u + 12345u;
      row[i] = noisy ? static_cast<JSAMPLE>(noise >> 24)
                     : static_cast<JSAMPLE>(i % 3 == 0 ? 200 : 100);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&compressor, rows, 1);
  }
  jpeg_finish_compress(&compressor);
  std::vector<uint8_t> out(buffer, buffer + size);
  jpeg_destroy_compress(&compressor);
  // The memory destination leaves its buffer to the caller, to be released with free once it has
  // been copied.
  std::free(buffer);
  return out;
}

int channel(uint32_t pixel, int shift) {
  return static_cast<int>((pixel >> shift) & 0xFF);
}

TEST(JpegLoader, ColourAndGreyDecodeToOpaqueRgb) {
  std::vector<uint8_t> colour = writeJpeg(16, 8, 3, false);
  std::optional<DecodedImage> image =
      loadJpegImage(colour.data(), colour.size());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 16);
  EXPECT_EQ(image->height, 8);
  EXPECT_EQ(image->pixels[0] >> 24, 0xFFu);
  // JPEG is lossy even at full quality, hence a margin of 4 levels.
  EXPECT_NEAR(channel(image->pixels[0], 16), 200, 4);
  EXPECT_NEAR(channel(image->pixels[0], 8), 100, 4);

  // Noise gives many different grey levels, so equal channels are tested on more than one value.
  std::vector<uint8_t> grey = writeJpeg(8, 8, 1, true);
  image = loadJpegImage(grey.data(), grey.size());
  ASSERT_TRUE(image);
  for (uint32_t pixel : image->pixels) {
    ASSERT_EQ(pixel >> 24, 0xFFu);
    ASSERT_EQ(channel(pixel, 16), channel(pixel, 8));
    ASSERT_EQ(channel(pixel, 8), channel(pixel, 0));
  }
}

TEST(JpegLoader, TruncatedAndDamagedData) {
  std::vector<uint8_t> large = writeJpeg(128, 128, 3, true);
  // Over 12288 bytes in all, so the half used below keeps more than 6144 and ends in picture data,
  // well past the header.
  ASSERT_GT(large.size(), 3 * 4096u);
  std::optional<DecodedImage> whole = loadJpegImage(large.data(), large.size());
  ASSERT_TRUE(whole);

  // Data that end inside the picture: the inserted end marker finishes it.
  std::optional<DecodedImage> half =
      loadJpegImage(large.data(), large.size() / 2);
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width, 128);
  EXPECT_EQ(half->height, 128);
  // The first pixel is decoded from data before the cut, so it must agree with the whole picture;
  // the rest is not compared.
  EXPECT_EQ(half->pixels[0], whole->pixels[0]);

  // Data that end inside the header give nothing.
  EXPECT_FALSE(loadJpegImage(large.data(), 20));
  // A marker whose length runs past the end is skipped to the end.
  const uint8_t skipping[] = {0xFF, 0xD8, 0xFF, 0xE1, 0xFF, 0xFF, 1, 2, 3};
  // The length field 0xFFFF announces 65535 bytes where only three more follow.
  EXPECT_FALSE(loadJpegImage(skipping, sizeof skipping));
  const uint8_t text[] = "plainly not a jpeg";
  EXPECT_FALSE(loadJpegImage(text, sizeof text));

  TemporaryFolder folder;
  folder.write("a.jpg", large);
  std::optional<DecodedImage> fromFile = loadJpegFile("A.JPG");
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->pixels, whole->pixels);
  EXPECT_FALSE(loadJpegFile("missing.jpg"));
}

} // namespace
