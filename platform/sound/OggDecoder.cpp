#include "platform/sound/OggDecoder.h"

#include <algorithm>
#include <climits>

namespace {

// Tremor reads through stdio's calls with the file as a void pointer.
size_t readFile(void *buffer, size_t size, size_t count, void *file) {
  return std::fread(buffer, size, count, static_cast<std::FILE *>(file));
}

int seekFile(void *file, ogg_int64_t offset, int whence) {
  if (offset < LONG_MIN || offset > LONG_MAX) {
    return -1;
  }
  return std::fseek(static_cast<std::FILE *>(file), static_cast<long>(offset),
                    whence);
}

long tellFile(void *file) { return std::ftell(static_cast<std::FILE *>(file)); }

// The file is closed by its handle, not by Tremor.
constexpr ov_callbacks FILE_CALLBACKS{readFile, seekFile, nullptr, tellFile};

constexpr int BYTES_PER_SAMPLE = 2;

} // namespace

std::unique_ptr<OggDecoder> OggDecoder::open(FileHandle file) {
  // Opened in place: Tremor keeps pointers into the structure.
  std::unique_ptr<OggDecoder> decoder(new OggDecoder(std::move(file)));
  if (ov_open_callbacks(decoder->file.get(), &decoder->vorbis, nullptr, 0,
                        FILE_CALLBACKS) != 0) {
    return nullptr;
  }
  decoder->opened = true;
  vorbis_info *first = ov_info(&decoder->vorbis, 0);
  if (first == nullptr || first->channels < 1 ||
      first->channels > MAX_CHANNELS || first->rate <= 0 ||
      first->rate > MAX_RATE) {
    return nullptr;
  }
  for (long link = 1; link < ov_streams(&decoder->vorbis); ++link) {
    vorbis_info *info = ov_info(&decoder->vorbis, static_cast<int>(link));
    if (info == nullptr || info->channels != first->channels ||
        info->rate != first->rate) {
      return nullptr;
    }
  }
  decoder->setFormat(first->channels, static_cast<int>(first->rate));
  return decoder;
}

OggDecoder::~OggDecoder() {
  if (opened) {
    ov_clear(&vorbis);
  }
}

size_t OggDecoder::read(int16_t *frames, size_t frameCount) {
  size_t frameBytes = static_cast<size_t>(channels() * BYTES_PER_SAMPLE);
  size_t wantedBytes = frameCount * frameBytes;
  size_t doneBytes = 0;
  char *out = reinterpret_cast<char *>(frames);
  while (doneBytes < wantedBytes) {
    int request =
        static_cast<int>(std::min<size_t>(wantedBytes - doneBytes, INT_MAX));
    int link = 0;
    long got = ov_read(&vorbis, out + doneBytes, request, &link);
    // A hole or a damaged packet ends the sound like its end: decoding on
    // could only give noise.
    if (got <= 0) {
      break;
    }
    doneBytes += static_cast<size_t>(got);
  }
  return doneBytes / frameBytes;
}

bool OggDecoder::seek(uint64_t frame) {
  return frame <= static_cast<uint64_t>(LLONG_MAX) &&
         ov_pcm_seek(&vorbis, static_cast<ogg_int64_t>(frame)) == 0;
}
