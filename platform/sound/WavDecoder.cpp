/*
 * Reads PCM from a RIFF WAVE file in blocks as it plays. open walks the chunks after the RIFF
 * header until it has both format and data, in either order, and leaves the file at the first
 * sample. From then on read and seek move the file and position together, so reading stops at the
 * end of the data and not in a chunk behind it.
 */
#include "platform/sound/WavDecoder.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint32_t FORMAT_FIELDS_BYTES = 16;
constexpr long RIFF_HEADER_BYTES = 12;
constexpr size_t READ_FRAMES = 1024;

// Put together byte by byte, so the machine's own byte order does not matter: 0x44 then 0xAC gives
// 0xAC44, or 44100.
uint16_t readLe16(const uint8_t *bytes) {
  return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

uint32_t readLe32(const uint8_t *bytes) {
  return static_cast<uint32_t>(bytes[0]) |
         static_cast<uint32_t>(bytes[1]) << 8 |
         static_cast<uint32_t>(bytes[2]) << 16 |
         static_cast<uint32_t>(bytes[3]) << 24;
}

struct Format {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t blockAlign = 0;
  uint16_t bits = 0;

  bool playable() const {
    // blockAlign must be the size of a packed frame, such as 2 * 16 / 8 = 4 for 16-bit stereo.
    // That also keeps it above zero for the division in open.
    return tag == FORMAT_PCM && channels >= 1 &&
           channels <= PcmDecoder::MAX_CHANNELS && rate > 0 &&
           rate <= PcmDecoder::MAX_RATE && (bits == 8 || bits == 16) &&
           blockAlign == channels * bits / 8;
  }
};

} // namespace

std::unique_ptr<WavDecoder> WavDecoder::open(FileHandle file) {
  std::FILE *in = file.get();
  if (std::fseek(in, 0, SEEK_END) != 0) {
    return nullptr;
  }
  long fileSize = std::ftell(in);
  if (fileSize < RIFF_HEADER_BYTES ||
      std::fseek(in, RIFF_HEADER_BYTES, SEEK_SET) != 0) {
    return nullptr;
  }
  Format format;
  bool haveFormat = false;
  long dataStart = -1;
  uint64_t dataBytes = 0;
  uint8_t header[8];
  while ((!haveFormat || dataStart < 0) &&
         std::fread(header, 1, sizeof header, in) == sizeof header) {
    uint32_t size = readLe32(header + 4);
    long bodyStart = std::ftell(in);
    if (std::memcmp(header, "fmt ", 4) == 0 && size >= FORMAT_FIELDS_BYTES) {
      uint8_t fields[FORMAT_FIELDS_BYTES];
      if (std::fread(fields, 1, sizeof fields, in) != sizeof fields) {
        return nullptr;
      }
      format.tag = readLe16(fields);
      format.channels = readLe16(fields + 2);
      format.rate = readLe32(fields + 4);
      format.blockAlign = readLe16(fields + 12);
      format.bits = readLe16(fields + 14);
      haveFormat = true;
    } else if (std::memcmp(header, "data", 4) == 0) {
      dataStart = bodyStart;
      dataBytes =
          std::min<uint64_t>(size, static_cast<uint64_t>(fileSize - bodyStart));
    }
    // Chunks are padded to an even length.
    uint64_t next = static_cast<uint64_t>(bodyStart) + size + (size & 1);
    // A chunk that reaches the end of the file ends the walk, and what was found so far is judged
    // below.
    if (next >= static_cast<uint64_t>(fileSize) ||
        std::fseek(in, static_cast<long>(next), SEEK_SET) != 0) {
      break;
    }
  }
  if (!haveFormat || !format.playable() || dataStart < 0) {
    return nullptr;
  }
  // An incomplete last frame is dropped: 10 bytes of 16-bit stereo make 2 frames.
  uint64_t frames = dataBytes / format.blockAlign;
  if (frames == 0 || std::fseek(in, dataStart, SEEK_SET) != 0) {
    return nullptr;
  }
  return std::unique_ptr<WavDecoder>(new WavDecoder(
      std::move(file), format.channels, static_cast<int>(format.rate),
      format.bits, dataStart, frames));
}

// bytesPerSample is declared ahead of bytes, so it is already set when the buffer is sized.
WavDecoder::WavDecoder(FileHandle file, int channels, int rate,
                       int bitsPerSample, long dataStart, uint64_t frameCount)
    : file(std::move(file)), bytesPerSample(bitsPerSample / 8),
      dataStart(dataStart), frameCount(frameCount),
      bytes(READ_FRAMES * static_cast<size_t>(channels * bytesPerSample)) {
  setFormat(channels, rate);
}

size_t WavDecoder::read(int16_t *frames, size_t wanted) {
  size_t frameBytes = static_cast<size_t>(channels() * bytesPerSample);
  size_t done = 0;
  while (done < wanted && position < frameCount) {
    size_t chunk = static_cast<size_t>(std::min<uint64_t>(
        {wanted - done, READ_FRAMES, frameCount - position}));
    size_t got = std::fread(bytes.data(), frameBytes, chunk, file.get());
    size_t samples = got * static_cast<size_t>(channels());
    int16_t *out = frames + done * static_cast<size_t>(channels());
    for (size_t i = 0; i < samples; ++i) {
      // The factor 256 widens 8-bit samples to the 16-bit range: 0 becomes -32768 and 255 becomes
      // 32512.
      if (bytesPerSample == 1) {
        // 8-bit WAV samples are unsigned around 128.
        out[i] = static_cast<int16_t>((bytes[i] - 128) * 256);
      } else {
        out[i] = static_cast<int16_t>(readLe16(&bytes[2 * i]));
      }
    }
    done += got;
    position += got;
    if (got < chunk) {
      break;
    }
  }
  return done;
}

bool WavDecoder::seek(uint64_t frame) {
  // The frame just past the last is allowed; the next read then returns 0.
  if (frame > frameCount) {
    return false;
  }
  long offset =
      dataStart + static_cast<long>(frame) * channels() * bytesPerSample;
  if (std::fseek(file.get(), offset, SEEK_SET) != 0) {
    return false;
  }
  // Set only after the file has moved, so a failed seek leaves the old position.
  position = frame;
  return true;
}
