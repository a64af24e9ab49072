// Draws the standard frame on the 32-bit and the 16-bit canvas, and its
// background-plus-sprites subset also with pixman and SDL2, on one core,
// and prints one "name: value" line per figure.

#include "benchmarks/BenchTiming.h"
#include "benchmarks/FrameStatistics.h"
#include "benchmarks/PixmanSubset.h"
#include "benchmarks/SdlSubset.h"
#include "benchmarks/StandardFrame.h"
#include "engine/graphics/SurfaceFactory.h"
#include "engine/graphics/rows/RowWorkers.h"
#include "platform/MemoryDirectDrawSurface.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int32_t DEFAULT_FRAMES = 400;
// Keeps the 99th percentile from resting on too few samples: one per cent of 300 runs is just 3.
constexpr int32_t FEWEST_FRAMES = 300;

// Takes the hash so far as an argument, so that several buffers can be chained into one checksum.
// The product wraps at 64 bits, as the algorithm expects.
uint64_t fnv1a(uint64_t hash, const uint8_t *bytes, size_t count) {
  constexpr uint64_t PRIME = 0x100000001B3ULL;
  for (size_t i = 0; i < count; ++i) {
    hash = (hash ^ bytes[i]) * PRIME;
  }
  return hash;
}

// A back buffer as the display holds it: a presentation surface wrapped by
// the engine.
struct BackBuffer {
  explicit BackBuffer(uint32_t bits)
      : presentation(new MemoryDirectDrawSurface(StandardFrame::WIDTH,
                                                 StandardFrame::HEIGHT, bits)),
        surface(bits == 32 ? static_cast<Surface *>(
                                 makeDirectDrawSurface32(presentation))
                           : makeDirectDrawSurface16(presentation)),
        canvas(surface->createCanvas()) {
    // Gives up the reference from creation. The wrapping surface must keep the object alive, since
    // the raw pointer is still used for the pitch and the pixels.
    presentation->Release();
  }

  // Counts by pitch and not by width, so any padding at the row ends goes into the checksum too.
  size_t bytes() const {
    return static_cast<size_t>(presentation->pitch()) * StandardFrame::HEIGHT;
  }

  // Members are initialised in the order declared here, and each is built from the one before, so
  // these three must not be reordered.
  MemoryDirectDrawSurface *presentation;
  RefPtr<Surface> surface;
  RefPtr<Canvas> canvas;
};

// An unknown name changes nothing and returns false; main then falls through to its usage message
// and exits with 2.
bool chooseSimdLevel(const char *name) {
  const std::pair<const char *, SimdLevel> levels[] = {
      {"scalar", SimdLevel::Scalar},
      {"sse2", SimdLevel::Sse2},
      {"avx2", SimdLevel::Avx2}};
  for (auto [levelName, level] : levels) {
    if (std::strcmp(name, levelName) == 0) {
      setActiveSimdLevel(level);
      return true;
    }
  }
  return false;
}

void print(const char *name, double value) {
  std::printf("%s: %.1f\n", name, value);
}

} // namespace

int main(int argc, char **argv) {
  int32_t frames = DEFAULT_FRAMES;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    // The 7 skips the length of the prefix, as the 9 does for the frame count below.
    if (argument.rfind("--simd=", 0) == 0 && chooseSimdLevel(argv[i] + 7)) {
      continue;
    }
    if (argument.rfind("--frames=", 0) == 0) {
      // Text that is not a number reads as 0 and is raised to the minimum like any small count:
      // both "x" and "50" give 300.
      frames = std::max(FEWEST_FRAMES, std::atoi(argv[i] + 9));
      continue;
    }
    std::fprintf(stderr, "usage: %s [--simd=scalar|sse2|avx2] [--frames=N]\n",
                 argv[0]);
    return 2;
  }

  std::printf("core: %d\n", pinToOneCore());
  // Indexed by the level's numeric value, so the names must stay in the order of the enum.
  const char *levelNames[] = {"scalar", "sse2", "avx2"};
  std::printf("simd: %s\n", levelNames[static_cast<int>(activeSimdLevel())]);
  std::printf("frames: %d\n", frames);

  StandardFrame frame;
  BackBuffer wide(32);
  BackBuffer narrow(16);
  PixmanSubset pixman(frame);
  SdlSubset sdl(frame);

  FrameStatistics canvas32Frame =
      timeRuns(frames, [&] { frame.draw(*wide.canvas); });
  FrameStatistics canvas16Frame =
      timeRuns(frames, [&] { frame.draw(*narrow.canvas); });
  // Taken between the full-frame and the subset timings, because both draw into the same buffers;
  // any later the subset's pixels would be mixed in.
  uint64_t checksum =
      fnv1a(0xCBF29CE484222325ULL, wide.presentation->pixels(), wide.bytes());
  // Continues from the first buffer's hash, so one figure covers both canvases.
  checksum = fnv1a(checksum, narrow.presentation->pixels(), narrow.bytes());
  FrameStatistics canvas32Subset =
      timeRuns(frames, [&] { frame.drawSubset(*wide.canvas); });
  FrameStatistics canvas16Subset =
      timeRuns(frames, [&] { frame.drawSubset(*narrow.canvas); });
  FrameStatistics pixmanSubset = timeRuns(frames, [&] { pixman.draw(); });
  FrameStatistics sdlSubset = timeRuns(frames, [&] { sdl.draw(); });

  print("canvas32_frame_us", canvas32Frame.median);
  print("canvas16_frame_us", canvas16Frame.median);
  print("canvas32_subset_us", canvas32Subset.median);
  print("canvas16_subset_us", canvas16Subset.median);
  print("pixman_subset_us", pixmanSubset.median);
  print("sdl2_subset_us", sdlSubset.median);
  // Above 1 the canvas is the slower one: a median of 500 against 400 prints 1.250.
  std::printf("ratio_canvas32_pixman: %.3f\n",
              canvas32Subset.median / pixmanSubset.median);
  std::printf("ratio_canvas16_pixman: %.3f\n",
              canvas16Subset.median / pixmanSubset.median);
  print("canvas32_frame_p99_us", canvas32Frame.percentile99);
  print("canvas16_frame_p99_us", canvas16Frame.percentile99);
  print("canvas32_subset_p99_us", canvas32Subset.percentile99);
  print("canvas16_subset_p99_us", canvas16Subset.percentile99);
  print("pixman_subset_p99_us", pixmanSubset.percentile99);
  print("sdl2_subset_p99_us", sdlSubset.percentile99);
  std::printf("checksum: %016llx\n", static_cast<unsigned long long>(checksum));
  return 0;
}
