// Writes the seed corpus of the fuzz targets:
//   make_fuzz_seeds <corpus folder>
// making <corpus folder>/{value_tree,archive,png,jpeg,level}/ with small
// valid inputs of each kind. The Ogg seeds come from make_test_ogg.
#include <cstdio>
#include <jpeglib.h>
#include <png.h>
#include <zip.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that is already there is replaced, so the program can be run again over an old corpus.
void save(const fs::path &path, const std::string &bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// Write callback for libpng. The io pointer is the string passed to png_set_write_fn, so the
// encoded image grows in memory.
void appendBytes(png_structp png, png_bytep data, png_size_t count) {
  static_cast<std::string *>(png_get_io_ptr(png))
      ->append(reinterpret_cast<char *>(data), count);
}

// Encodes a small image with a computed pattern and returns the PNG bytes. Transparency is meant
// for palette images, as the four alpha values belong to the four palette colours.
std::string png(uint32_t width, uint32_t height, int depth, int type,
                int interlace, bool transparency) {
  std::string out;
  png_structp writer =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(writer);
  png_set_write_fn(writer, &out, appendBytes, nullptr);
  png_set_IHDR(writer, info, width, height, depth, type, interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}};
  png_byte alpha[4] = {0, 64, 128, 255};
  if (type == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(writer, info, palette, 4);
  }
  if (transparency) {
    png_set_tRNS(writer, info, alpha, 4, nullptr);
  }
  // Writes the chunks that come before the image data, so the palette and transparency must be set
  // by now.
  png_write_info(writer, info);
  png_set_interlace_handling(writer);
  size_t rowBytes = png_get_rowbytes(writer, info);
  std::vector<png_byte> pixels(rowBytes * height);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Palette indices must stay within the four colours. At 8 bits a byte is one index from 0 to
    // 3; at 4 bits the factor 0x11 puts the same index in both halves, so i = 2 gives 0x22, two
    // pixels of colour 2. Other types take i * 37 cut to a byte: i = 7 gives 259, stored as 3.
    pixels[i] = static_cast<png_byte>(type == PNG_COLOR_TYPE_PALETTE
                                          ? (i % 4) * (depth == 8 ? 1 : 0x11)
                                          : i * 37);
  }
  // The row pointers point into the pixel vector, which must not be resized from here on.
  std::vector<png_bytep> rows;
  for (uint32_t y = 0; y < height; ++y) {
    rows.push_back(pixels.data() + y * rowBytes);
  }
  png_write_image(writer, rows.data());
  png_write_end(writer, nullptr);
  png_destroy_write_struct(&writer, &info);
  return out;
}

std::string jpeg(uint32_t width, uint32_t height, int components,
                 bool progressive) {
  jpeg_compress_struct compressor{};
  jpeg_error_mgr errors{};
  // The error handler is set before the compressor is created, because creation can already report
  // an error through it. The standard handler ends the program on a fatal error.
  compressor.err = jpeg_std_error(&errors);
  jpeg_create_compress(&compressor);
  unsigned char *buffer = nullptr;
  unsigned long size = 0;
  // Given a null buffer, libjpeg allocates one and enlarges it as the output grows.
  jpeg_mem_dest(&compressor, &buffer, &size);
  compressor.image_width = width;
  compressor.image_height = height;
  compressor.input_components = components;
  compressor.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The defaults depend on the input colour space, so that is set first. Quality and progressive
  // scans alter the defaults and therefore come after them.
  jpeg_set_defaults(&compressor);
  jpeg_set_quality(&compressor, 75, TRUE);
  if (progressive) {
    jpeg_simple_progression(&compressor);
  }
  jpeg_start_compress(&compressor, TRUE);
  std::vector<JSAMPLE> row(width * static_cast<uint32_t>(components));
  // Writing a row advances next_scanline, which both ends the loop and shifts the pattern: in row
  // 1, i = 20 gives 260 + 7 = 267, stored as 11.
  while (compressor.next_scanline < height) {
    for (size_t i = 0; i < row.size(); ++i) {
      row[i] = static_cast<JSAMPLE>(i * 13 + compressor.next_scanline * 7);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&compressor, rows, 1);
  }
  jpeg_finish_compress(&compressor);
  // The buffer and its size are final only after jpeg_finish_compress has written out the last
  // bytes.
  std::string out(reinterpret_cast<char *>(buffer), size);
  jpeg_destroy_compress(&compressor);
  // Destroying the compressor does not release the output buffer, which is the caller's to free.
  std::free(buffer);
  return out;
}

// Writes the same four members either deflated or stored, so the two archives differ only in
// method. Among them are an empty member and a run of 300 equal bytes that compresses well.
void writeZip(const fs::path &path, bool deflated) {
  // zipOpen does not create folders, so the parent has to exist first.
  fs::create_directories(path.parent_path());
  zipFile zip = zipOpen(path.string().c_str(), APPEND_STATUS_CREATE);
  const std::pair<const char *, std::string> members[] = {
      {"data/default.xml", R"(<p><Integer id="A" value="1"/></p>)"},
      {"a.png.!", "scrambled bytes"},
      {"images/B.png", std::string(300, 'b')},
      {"empty.txt", ""},
  };
  for (const auto &[name, bytes] : members) {
    zip_fileinfo info{};
    zipOpenNewFileInZip(zip, name, &info, nullptr, 0, nullptr, 0, nullptr,
                        deflated ? Z_DEFLATED : 0,
                        deflated ? Z_DEFAULT_COMPRESSION : 0);
    zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZip(zip);
  }
  // Closing writes the central directory, without which the members could not be found.
  zipClose(zip, nullptr);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s corpus-folder\n", argv[0]);
    return 2;
  }
  fs::path corpus = argv[1];
  save(corpus / "value_tree/properties.xml", R"(<properties>
  <Integer id="HEX" value="#1A"/><Double id="D" value="2.5"/><Boolean id="B" value="false"/>
  <Text id="TEXT_HELLO">Hello &amp; welcome</Text>
  <Node id="T"><Integer id="a" value="1"/></Node>
  <Sprite id="S" x="10" setup="T"><Vector id="modifiers"><ModifierFrame framecount="3"/></Vector></Sprite>
</properties>)");
  // Adds XML syntax the first seed lacks: a declaration, a comment and a CDATA section with angle
  // brackets in it.
  save(corpus / "value_tree/resources.xml", R"(<?xml version="1.0"?>
<!-- resources --><resources><Node id="ResourceDefaults"><Boolean id="oggtowav" value="true"/></Node>
<Vector id="Sections"><Node name="preloading" auto="true"><Image id="I" file="a.png" archive="zip"/></Node></Vector>
<root><![CDATA[raw <text>]]></root></resources>)");
  writeZip(corpus / "archive/deflated.zip", true);
  writeZip(corpus / "archive/stored.zip", false);
  save(corpus / "png/grey.png",
       png(3, 2, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, false));
  // Nine pixels of one bit need two bytes a row, leaving seven bits of the second unused.
  save(corpus / "png/grey1.png",
       png(9, 2, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, false));
  save(corpus / "png/palette.png",
       png(3, 2, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, true));
  // Five pixels of four bits fill two and a half bytes, so each full row ends in an unused half
  // byte, here combined with interlacing.
  save(corpus / "png/palette4.png",
       png(5, 3, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_ADAM7, false));
  save(corpus / "png/rgb.png",
       png(3, 2, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, false));
  save(corpus / "png/rgba16.png",
       png(3, 2, 16, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7, false));
  save(corpus / "png/greyalpha.png",
       png(3, 2, 8, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE, false));
  save(corpus / "jpeg/rgb.jpg", jpeg(16, 16, 3, false));
  // Neither 9 nor 7 is a multiple of the 8-pixel JPEG block, so the blocks at the edges are only
  // partly covered by the image.
  save(corpus / "jpeg/grey.jpg", jpeg(9, 7, 1, false));
  save(corpus / "jpeg/progressive.jpg", jpeg(24, 16, 3, true));
  // Unlike save, copy_file does not create the folder. It would also fail on a second run without
  // the overwrite option.
  fs::create_directories(corpus / "level");
  fs::copy_file(SAMPLE_LEVEL, corpus / "level/SAMPLE.xml",
                fs::copy_options::overwrite_existing);
  // Values at the edges of number parsing: the largest 32-bit integer, 1e39, which is beyond the
  // range of a float, and nan and inf. The day list also holds an integer and an empty node, and
  // level B gives daysDescriptions as a node instead of a vector.
  save(corpus / "level/attributes.xml", R"(<level><Node id="A">
  <Vector id="daysDescriptions"><Node number="#2" moneyTarget="2147483647">
    <Node id="Day_Change_Values" MONEYTARGET_CHANGE="-7" MONEYTARGET_MAX="9"
          RATE_CHANGE="1e39" RATE_MIN="nan"/>
    <Node id="Day_Specific_Values" TIP_BIG="inf" TIP_SMALL="-0.5e3"/>
    <Vector id="ProductsAtStart"><Node type="PIE"/><Integer value="1"/></Vector>
  </Node><Integer value="-1"/><Node/></Vector></Node>
<Node id="B"><Node id="daysDescriptions"/></Node></level>)");
  return 0;
}
