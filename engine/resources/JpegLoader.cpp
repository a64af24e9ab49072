/*
 * Decodes JPEG data held in memory into 0xAARRGGBB pixels. `loadJpegImage` sets up the error,
 * progress and state structures, `decode` drives libjpeg, and libjpeg calls back into the source
 * functions whenever it needs more bytes. Fatal errors leave libjpeg by a long jump to the
 * `setjmp` in `decode`, so everything that needs releasing lives in `JpegDecode`, outside the
 * jumped-over frames. Whatever the outcome, control returns to `loadJpegImage`, which destroys the
 * decompressor.
 */
#include "engine/resources/JpegLoader.h"

#include "platform/Files.h"

#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr size_t SOURCE_BUFFER_BYTES = 4096;
constexpr JOCTET END_OF_IMAGE[2] = {0xFF, 0xD9};
constexpr int RGB_COMPONENTS = 3;
constexpr uint32_t OPAQUE = 0xFF000000u;
// Even a flat picture takes a few bits per 8x8 block: a header that claims
// more pixels than this per byte of data is not a picture of this file.
constexpr uint64_t MAX_PIXELS_PER_BYTE = 1024;
// A progressive file with more scans than this only wastes time.
constexpr int MAX_SCANS = 100;

// libjpeg knows only the `manager` part, and the callbacks cast its pointer back to the whole
// structure, so `manager` must stay the first field.
struct MemorySource {
  jpeg_source_mgr manager;
  int64_t remaining;
  const JOCTET *position;
  boolean startOfFile;
  JOCTET buffer[SOURCE_BUFFER_BYTES];
};

void initSource(j_decompress_ptr decompressor) {
  reinterpret_cast<MemorySource *>(decompressor->src)->startOfFile = TRUE;
}

boolean fillInputBuffer(j_decompress_ptr decompressor) {
  auto *source = reinterpret_cast<MemorySource *>(decompressor->src);
  // With the data used up, each further call supplies the two marker bytes again, so libjpeg sees
  // an image that ends rather than a source that stalls.
  if (source->remaining <= 0) {
    source->manager.next_input_byte = END_OF_IMAGE;
    source->manager.bytes_in_buffer = sizeof END_OF_IMAGE;
    return TRUE;
  }
  // At most one buffer is copied per call: 10000 bytes arrive as 4096, 4096 and 1808.
  size_t count = static_cast<size_t>(
      std::min<int64_t>(source->remaining, SOURCE_BUFFER_BYTES));
  std::memcpy(source->buffer, source->position, count);
  source->position += count;
  source->remaining -= static_cast<int64_t>(count);
  source->manager.next_input_byte = source->buffer;
  source->manager.bytes_in_buffer = count;
  source->startOfFile = FALSE;
  return TRUE;
}

// A skip past the end of the data stops at the end, so that the next fill
// supplies the end-of-image marker.
void skipInputData(j_decompress_ptr decompressor, long count) {
  auto *source = reinterpret_cast<MemorySource *>(decompressor->src);
  if (count <= 0) {
    return;
  }
  auto skip = static_cast<size_t>(count);
  // The skip stays inside the buffered bytes; one that uses up exactly all of them leaves a count
  // of 0, and the next read refills.
  if (skip <= source->manager.bytes_in_buffer) {
    source->manager.next_input_byte += skip;
    source->manager.bytes_in_buffer -= skip;
    return;
  }
  // Only the part beyond the buffer moves `position`. With 100 bytes buffered and 3000 remaining,
  // a skip of 5000 has an excess of 4900, which is cut to 3000.
  int64_t excess = static_cast<int64_t>(skip - source->manager.bytes_in_buffer);
  excess = std::min(excess, std::max<int64_t>(source->remaining, 0));
  source->position += excess;
  source->remaining -= excess;
  source->manager.next_input_byte = source->buffer;
  // The buffered bytes belong to the skipped stretch, so they are dropped and the next read must
  // refill.
  source->manager.bytes_in_buffer = 0;
}

void termSource(j_decompress_ptr) {}

// `standard` must stay the first field, because `errorExit` casts libjpeg's error pointer back to
// this structure.
struct ErrorManager {
  jpeg_error_mgr standard;
  jmp_buf jump;
};

// libjpeg requires that its error exit does not return to the caller, hence the jump.
void errorExit(j_common_ptr decompressor) {
  std::longjmp(reinterpret_cast<ErrorManager *>(decompressor->err)->jump, 1);
}

void silentMessage(j_common_ptr) {}

// Runs as libjpeg's progress callback during decoding and ends an overlong file through the same
// jump as any fatal error.
void limitScans(j_common_ptr common) {
  auto *decompressor = reinterpret_cast<j_decompress_ptr>(common);
  if (decompressor->input_scan_number > MAX_SCANS) {
    errorExit(common);
  }
}

// Passed by address to the decoding, so its fields live in memory across
// the error jump.
struct JpegDecode {
  jpeg_decompress_struct decompressor;
  ErrorManager errors;
  jpeg_progress_mgr progress;
  const uint8_t *data;
  size_t size;
  std::vector<JOCTET> row;
  DecodedImage image;
};

// Holds no object with a destructor: libjpeg leaves it by a long jump.
bool decode(JpegDecode *state) {
  jpeg_decompress_struct &decompressor = state->decompressor;
  // Must come before the first libjpeg call, since any of them may jump here; the second return,
  // with a nonzero value, is the failure.
  if (setjmp(state->errors.jump) != 0) {
    return false;
  }
  jpeg_create_decompress(&decompressor);
  // Set after the create call, which clears the structure apart from its error and client
  // pointers.
  decompressor.progress = &state->progress;
  jpegMemorySource(&decompressor, state->data, state->size);
  if (jpeg_read_header(&decompressor, TRUE) != JPEG_HEADER_OK) {
    return false;
  }
  // Checked before decoding starts and before the pixels are allocated. For 1000 bytes of data the
  // limit is 1001 * 1024 = 1025024 pixels: 1000 x 1000 passes, 1100 x 1000 does not.
  uint64_t pixels = static_cast<uint64_t>(decompressor.image_width) *
                    decompressor.image_height;
  if (pixels > (static_cast<uint64_t>(state->size) + 1) * MAX_PIXELS_PER_BYTE) {
    return false;
  }
  decompressor.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decompressor);
  // The row buffer and the pixel loop both step by three bytes, so no other layout may go on.
  if (decompressor.output_components != RGB_COMPONENTS) {
    return false;
  }
  uint32_t width = decompressor.output_width;
  uint32_t height = decompressor.output_height;
  state->row.resize(static_cast<size_t>(width) * RGB_COMPONENTS);
  state->image.width = static_cast<int32_t>(width);
  state->image.height = static_cast<int32_t>(height);
  state->image.pixels.resize(static_cast<size_t>(width) * height);
  while (decompressor.output_scanline < height) {
    // Taken before the read, which advances `output_scanline`.
    uint32_t y = decompressor.output_scanline;
    JSAMPROW rows[1] = {state->row.data()};
    if (jpeg_read_scanlines(&decompressor, rows, 1) != 1) {
      return false;
    }
    const JOCTET *pixel = state->row.data();
    uint32_t *target =
        state->image.pixels.data() + static_cast<size_t>(y) * width;
    for (uint32_t x = 0; x < width; ++x, pixel += RGB_COMPONENTS) {
      // Bytes 0x12, 0x34, 0x56 become 0xFF123456.
      target[x] = OPAQUE | static_cast<uint32_t>(pixel[0]) << 16 |
                  static_cast<uint32_t>(pixel[1]) << 8 | pixel[2];
    }
  }
  jpeg_finish_decompress(&decompressor);
  return true;
}

} // namespace

void jpegMemorySource(jpeg_decompress_struct *decompressor, const uint8_t *data,
                      size_t size) {
  // The source comes from the permanent pool, so it lives until the decompressor is destroyed and
  // is reused when one is already set. A source set earlier must therefore have been made here
  // too, or it would be too small.
  if (decompressor->src == nullptr) {
    decompressor->src =
        static_cast<jpeg_source_mgr *>((*decompressor->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT,
            sizeof(MemorySource)));
  }
  auto *source = reinterpret_cast<MemorySource *>(decompressor->src);
  source->manager.init_source = initSource;
  source->manager.fill_input_buffer = fillInputBuffer;
  source->manager.skip_input_data = skipInputData;
  source->manager.resync_to_restart = jpeg_resync_to_restart;
  source->manager.term_source = termSource;
  // An empty buffer makes libjpeg call `fillInputBuffer` for the very first byte.
  source->manager.next_input_byte = nullptr;
  source->manager.bytes_in_buffer = 0;
  source->remaining = static_cast<int64_t>(
      std::min<size_t>(size, std::numeric_limits<int64_t>::max()));
  // The block is not copied as a whole, so it must outlive the decoding.
  source->position = data;
  source->startOfFile = TRUE;
}

std::optional<DecodedImage> loadJpegImage(const uint8_t *data, size_t size) {
  if (data == nullptr || size == 0) {
    return std::nullopt;
  }
  // The empty parentheses zero the plain fields, so the destroy call below finds a null memory
  // manager even if creation failed early.
  auto state = std::make_unique<JpegDecode>();
  state->data = data;
  state->size = size;
  // The error manager has to be in place before `decode` creates the decompressor, as creation
  // itself can report errors.
  state->decompressor.err = jpeg_std_error(&state->errors.standard);
  state->errors.standard.error_exit = errorExit;
  state->errors.standard.output_message = silentMessage;
  state->progress.progress_monitor = limitScans;
  bool decoded = decode(state.get());
  jpeg_destroy_decompress(&state->decompressor);
  if (!decoded) {
    return std::nullopt;
  }
  // The explicit move is needed: a field of `state` would otherwise be copied, pixels and all.
  return std::move(state->image);
}

std::optional<DecodedImage> loadJpegFile(const std::string &fileName) {
  std::vector<uint8_t> bytes;
  if (!readFileBytes(fileName, bytes)) {
    return std::nullopt;
  }
  return loadJpegImage(bytes.data(), bytes.size());
}
