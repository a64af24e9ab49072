/*
 * Decodes an Ogg Vorbis file to 16-bit PCM in memory and writes such sound out as a WAV file.
 * `decodeOggFile` fixes the byte count from the length the stream claims and then collects samples
 * up to it; `writeWavFile` puts that same count in the header and makes up any shortfall with
 * silence. The two share the rule that there are never more samples than `byteCount`. Between them
 * the caller holds the `DecodedSound`, and the Ogg file's name is needed again for its write time.
 */
#include "engine/resources/OggToWav.h"

#include "platform/AtomicFileWriter.h"
#include "platform/Files.h"

#include <tremor/ivorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr size_t DECODE_CHUNK_BYTES = 4096;
constexpr int32_t BITS_PER_SAMPLE = 16;
// Vorbis does not pack more than this many bytes of PCM into one byte of
// file, even for silence; a stream that claims more is lying about its
// length.
constexpr uint64_t MAX_PCM_BYTES_PER_FILE_BYTE = 4096;
// The sum of the parts written: 12 bytes up to "WAVE", 24 for the "fmt " chunk, 22 for "dep " and
// 8 for the "data" heading.
constexpr size_t WAV_HEADER_BYTES = 66;
// The RIFF size field counts everything after itself: the header past
// offset 8 plus the samples.
constexpr uint32_t RIFF_SIZE_OVERHEAD = 58;
// The largest count for which adding the overhead still fits the 32-bit RIFF size: 4294967237.
constexpr uint32_t MAX_DATA_BYTES =
    std::numeric_limits<uint32_t>::max() - RIFF_SIZE_OVERHEAD;
constexpr uint32_t FORMAT_CHUNK_BYTES = 16;
constexpr uint16_t FORMAT_PCM = 1;
// Two bytes of text length, four of text and eight of file time.
constexpr uint32_t DEP_CHUNK_BYTES = 14;
constexpr char DEP_TEXT[] = "test";

size_t readCallback(void *target, size_t size, size_t count, void *file) {
  return std::fread(target, size, count, static_cast<FILE *>(file));
}

int seekCallback(void *file, ogg_int64_t offset, int whence) {
  return fseeko(static_cast<FILE *>(file), static_cast<off_t>(offset), whence);
}

long tellCallback(void *file) { return ftello(static_cast<FILE *>(file)); }

// Fills the fixed header front to back, low byte first as RIFF wants: 0x12345678 is stored as 78
// 56 34 12. The fields appended must add up to exactly `WAV_HEADER_BYTES`, so a new field means
// changing that constant and the RIFF overhead with it.
class HeaderWriter {
public:
  // Takes exactly four characters and leaves out the terminator.
  void text(const char *fourBytes) { append(fourBytes, 4); }
  void u16(uint16_t value) {
    uint8_t bytes[2] = {static_cast<uint8_t>(value),
                        static_cast<uint8_t>(value >> 8)};
    append(bytes, 2);
  }
  void u32(uint32_t value) {
    u16(static_cast<uint16_t>(value));
    u16(static_cast<uint16_t>(value >> 16));
  }
  void u64(uint64_t value) {
    u32(static_cast<uint32_t>(value));
    u32(static_cast<uint32_t>(value >> 32));
  }
  const std::array<uint8_t, WAV_HEADER_BYTES> &bytes() const { return header; }

private:
  void append(const void *source, size_t count) {
    std::memcpy(header.data() + used, source, count);
    used += count;
  }
  std::array<uint8_t, WAV_HEADER_BYTES> header{};
  size_t used = 0;
};

} // namespace

std::optional<DecodedSound> decodeOggFile(const std::string &oggFileName) {
  uint64_t fileBytes = static_cast<uint64_t>(fileSize(oggFileName));
  FILE *file = std::fopen(resolveDataPath(oggFileName).c_str(), "rb");
  if (file == nullptr) {
    return std::nullopt;
  }
  // The file is closed here, not by the decoder.
  ov_callbacks callbacks{readCallback, seekCallback, nullptr, tellCallback};
  OggVorbis_File stream;
  // When the open fails there is no stream to clear, only the file to close.
  if (ov_open_callbacks(file, &stream, nullptr, 0, callbacks) != 0) {
    std::fclose(file);
    return std::nullopt;
  }
  DecodedSound sound;
  vorbis_info *info = ov_info(&stream, -1);
  ogg_int64_t sampleCount = ov_pcm_total(&stream, -1);
  bool believable = false;
  if (info != nullptr && info->channels > 0 && info->rate > 0 &&
      sampleCount >= 0) {
    sound.channels = info->channels;
    sound.rate = static_cast<int32_t>(
        std::min<long>(info->rate, std::numeric_limits<int32_t>::max()));
    uint64_t promised = static_cast<uint64_t>(sampleCount) *
                        static_cast<uint64_t>(sound.blockAlignment());
    // The sample count is tested by itself because the product can wrap: 2^62 samples of 4 bytes
    // each would come out as 0 and pass the other two tests.
    believable = static_cast<uint64_t>(sampleCount) <= MAX_DATA_BYTES &&
                 promised <= MAX_DATA_BYTES &&
                 promised <= fileBytes * MAX_PCM_BYTES_PER_FILE_BYTE;
    // May be cut to 32 bits here, but the value is used only when `believable` has ruled that out.
    sound.byteCount = static_cast<uint32_t>(promised);
  }
  if (believable) {
    std::array<char, DECODE_CHUNK_BYTES> chunk;
    int bitstream = 0;
    while (sound.samples.size() < sound.byteCount) {
      // The last request shrinks to what is still missing, so the samples cannot outgrow
      // `byteCount`.
      size_t wanted = std::min<size_t>(chunk.size(),
                                       sound.byteCount - sound.samples.size());
      long got =
          ov_read(&stream, chunk.data(), static_cast<int>(wanted), &bitstream);
      // Zero is the end of the stream and a negative value an error; either way the samples
      // decoded so far are kept and the sound is still returned.
      if (got <= 0) {
        break;
      }
      sound.samples.insert(sound.samples.end(), chunk.begin(),
                           chunk.begin() + got);
    }
  }
  // The decoder is cleared while its file is still open, and this runs for refused streams as
  // well.
  ov_clear(&stream);
  std::fclose(file);
  if (!believable) {
    return std::nullopt;
  }
  return sound;
}

bool writeWavFile(const std::string &wavName, const std::string &oggFileName,
                  const DecodedSound &sound) {
  // More samples than promised would make the subtraction for the silence below wrap round to a
  // huge count.
  if (wavName.empty() || sound.samples.size() > sound.byteCount) {
    return false;
  }
  // Bytes per sample frame: 2 channels * 16 / 8 = 4, which at a rate of 44100 gives 176400 bytes
  // per second.
  auto alignment = static_cast<uint16_t>(sound.channels * BITS_PER_SAMPLE / 8);
  HeaderWriter header;
  header.text("RIFF");
  header.u32(sound.byteCount + RIFF_SIZE_OVERHEAD);
  header.text("WAVE");
  header.text("fmt ");
  header.u32(FORMAT_CHUNK_BYTES);
  header.u16(FORMAT_PCM);
  header.u16(static_cast<uint16_t>(sound.channels));
  header.u32(static_cast<uint32_t>(sound.rate));
  header.u32(static_cast<uint32_t>(alignment) *
             static_cast<uint32_t>(sound.rate));
  header.u16(alignment);
  header.u16(BITS_PER_SAMPLE);
  header.text("dep ");
  header.u32(DEP_CHUNK_BYTES);
  header.u16(sizeof DEP_TEXT - 1);
  header.text(DEP_TEXT);
  // Stores the Ogg file's last write time inside the WAV, so the Ogg file must still be in place
  // when this runs.
  header.u64(lastWriteFileTime(oggFileName));
  header.text("data");
  header.u32(sound.byteCount);

  AtomicFileWriter writer(wavName);
  writer.write(header.bytes().data(), header.bytes().size());
  writer.write(sound.samples.data(), sound.samples.size());
  static constexpr std::array<uint8_t, DECODE_CHUNK_BYTES> silence{};
  // Zero bytes are silence in 16-bit PCM. With 10000 bytes promised and 4000 decoded, 6000 remain,
  // written as 4096 and 1904, so the data matches the size in the header.
  for (size_t left = sound.byteCount - sound.samples.size(); left > 0;) {
    size_t count = std::min(left, silence.size());
    writer.write(silence.data(), count);
    left -= count;
  }
  return writer.commit();
}
