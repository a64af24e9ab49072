/*
 * Mixes the active channels into 16-bit stereo and owns the samples and streams they play. Callers
 * hold raw pointers and channel numbers, so calls given either check it under the lock before
 * using it. Playing takes the first inactive channel, raises its generation and returns index and
 * generation as one number. A playing sound stops through end, whether it ran out, was stopped or
 * lost its sample, which keeps a stream's channel number in step. The helpers find, freeChannel,
 * numberOf, endChannelOf and end take no lock and rely on the caller's.
 */
#include "platform/sound/SoundMixer.h"

#include <algorithm>
#include <limits>

namespace {

// A channel number is the channel's index with its generation above it;
// both together stay below the sign bit.
constexpr int INDEX_BITS = 12;
constexpr int INDEX_MASK = (1 << INDEX_BITS) - 1;
static_assert(1 << INDEX_BITS == SoundMixer::MAX_CHANNELS);
// With 12 index bits, 19 are left for the generation, which runs from 0 to 524287 and then wraps
// to 0.
constexpr uint32_t GENERATION_MASK = (1u << (31 - INDEX_BITS)) - 1;

int clampLevel(int level) {
  return std::clamp(level, 0, MixerChannel::MAX_LEVEL);
}

// Compares addresses without dereferencing item, so a pointer that may be stale can be tested.
template <typename T>
bool owns(const std::vector<std::unique_ptr<T>> &owned, const T *item) {
  return item != nullptr && std::any_of(owned.begin(), owned.end(),
                                        [item](const std::unique_ptr<T> &held) {
                                          return held.get() == item;
                                        });
}

template <typename T>
void removeOwned(std::vector<std::unique_ptr<T>> &owned, const T *item) {
  std::erase_if(owned, [item](const std::unique_ptr<T> &held) {
    return held.get() == item;
  });
}

} // namespace

SoundMixer::SoundMixer(int outputRate, int channelCount)
    : outputRate(outputRate),
      channels(static_cast<size_t>(std::clamp(channelCount, 0, MAX_CHANNELS))) {
}

void SoundMixer::mix(int16_t *output, size_t frames) {
  std::lock_guard lock(mutex);
  // The sums are 32 bits wide so that channels can add up beyond the 16-bit range; clipping waits
  // until all of them are in.
  sums.assign(2 * frames, 0);
  for (MixerChannel &channel : channels) {
    if (channel.active() &&
        !channel.mixInto(sums.data(), frames, masterVolume)) {
      end(channel);
    }
  }
  for (size_t i = 0; i < sums.size(); ++i) {
    output[i] = static_cast<int16_t>(
        std::clamp<int32_t>(sums[i], std::numeric_limits<int16_t>::min(),
                            std::numeric_limits<int16_t>::max()));
  }
}

PcmSample *SoundMixer::addSample(std::unique_ptr<PcmSample> sample) {
  std::lock_guard lock(mutex);
  samples.push_back(std::move(sample));
  return samples.back().get();
}

bool SoundMixer::setSampleLoop(PcmSample *sample, bool loop) {
  std::lock_guard lock(mutex);
  if (!owns(samples, sample)) {
    return false;
  }
  sample->loop = loop;
  return true;
}

void SoundMixer::freeSample(PcmSample *sample) {
  std::lock_guard lock(mutex);
  if (!owns(samples, sample)) {
    return;
  }
  // Channels hold the raw pointer, so they must end before the sample is destroyed.
  for (MixerChannel &channel : channels) {
    if (channel.active() && channel.sample() == sample) {
      end(channel);
    }
  }
  removeOwned(samples, sample);
}

int SoundMixer::playSample(PcmSample *sample, bool paused) {
  std::lock_guard lock(mutex);
  int index = freeChannel();
  if (!owns(samples, sample) || index == NO_CHANNEL) {
    return NO_CHANNEL;
  }
  MixerChannel &channel = channels[static_cast<size_t>(index)];
  // A new generation turns the numbers given out for this channel's earlier sounds stale.
  channel.generation = (channel.generation + 1) & GENERATION_MASK;
  if (!channel.playSample(sample, outputRate)) {
    channel.clear();
    return NO_CHANNEL;
  }
  channel.paused = paused;
  return numberOf(index);
}

MusicStream *SoundMixer::addStream(std::unique_ptr<MusicStream> stream) {
  std::lock_guard lock(mutex);
  streams.push_back(std::move(stream));
  return streams.back().get();
}

int SoundMixer::playStream(MusicStream *stream) {
  std::lock_guard lock(mutex);
  if (!owns(streams, stream)) {
    return NO_CHANNEL;
  }
  // A stream that is already playing keeps its channel, and the caller gets the same number again.
  if (stream->channel != MusicStream::NO_CHANNEL) {
    return stream->channel;
  }
  int index = freeChannel();
  if (index == NO_CHANNEL) {
    return NO_CHANNEL;
  }
  MixerChannel &channel = channels[static_cast<size_t>(index)];
  channel.generation = (channel.generation + 1) & GENERATION_MASK;
  if (!channel.playStream(stream, outputRate)) {
    channel.clear();
    return NO_CHANNEL;
  }
  stream->channel = numberOf(index);
  return stream->channel;
}

bool SoundMixer::setStreamPosition(MusicStream *stream, uint64_t frame) {
  std::lock_guard lock(mutex);
  if (!owns(streams, stream) || !stream->seek(frame)) {
    return false;
  }
  if (MixerChannel *channel = find(stream->channel)) {
    if (!channel->restart()) {
      end(*channel);
    }
  }
  return true;
}

bool SoundMixer::stopStream(MusicStream *stream) {
  std::lock_guard lock(mutex);
  if (!owns(streams, stream)) {
    return false;
  }
  endChannelOf(stream);
  stream->seek(0);
  return true;
}

bool SoundMixer::closeStream(MusicStream *stream) {
  std::lock_guard lock(mutex);
  if (!owns(streams, stream)) {
    return false;
  }
  endChannelOf(stream);
  removeOwned(streams, stream);
  return true;
}

// Runs the change under the lock, once find has accepted the number. The change must not call a
// method that locks, since std::mutex cannot be taken twice by one thread.
template <typename Change> bool SoundMixer::change(int number, Change change) {
  std::lock_guard lock(mutex);
  MixerChannel *channel = find(number);
  if (channel == nullptr) {
    return false;
  }
  change(*channel);
  return true;
}

bool SoundMixer::setVolume(int number, int volume, bool absolute) {
  return change(number, [&](MixerChannel &channel) {
    channel.volume = clampLevel(volume);
    channel.absolute = absolute;
  });
}

bool SoundMixer::setPan(int number, int pan) {
  return change(number,
                [&](MixerChannel &channel) { channel.pan = clampLevel(pan); });
}

bool SoundMixer::setPaused(int number, bool paused) {
  return change(number,
                [&](MixerChannel &channel) { channel.paused = paused; });
}

bool SoundMixer::stop(int number) {
  return change(number, [&](MixerChannel &channel) { end(channel); });
}

void SoundMixer::stopAll() {
  std::lock_guard lock(mutex);
  for (MixerChannel &channel : channels) {
    if (channel.active()) {
      end(channel);
    }
  }
}

void SoundMixer::setMasterVolume(int volume) {
  std::lock_guard lock(mutex);
  masterVolume = clampLevel(volume);
}

// Splits the number that numberOf made: 12293 gives index 5 and generation 3. A matching
// generation is not enough, because it advances when a sound starts and not when one ends, so the
// channel must also be active.
MixerChannel *SoundMixer::find(int number) {
  if (number < 0) {
    return nullptr;
  }
  size_t index = static_cast<size_t>(number & INDEX_MASK);
  if (index >= channels.size()) {
    return nullptr;
  }
  MixerChannel &channel = channels[index];
  bool current =
      channel.active() &&
      channel.generation == static_cast<uint32_t>(number) >> INDEX_BITS;
  return current ? &channel : nullptr;
}

int SoundMixer::freeChannel() const {
  for (size_t index = 0; index < channels.size(); ++index) {
    if (!channels[index].active()) {
      return static_cast<int>(index);
    }
  }
  return NO_CHANNEL;
}

// Index 5 in generation 3 gives 3 * 4096 + 5 = 12293. The masked generation keeps the result from
// being negative, so it never equals NO_CHANNEL.
int SoundMixer::numberOf(int index) const {
  uint32_t generation = channels[static_cast<size_t>(index)].generation;
  return static_cast<int>(generation << INDEX_BITS) | index;
}

void SoundMixer::endChannelOf(MusicStream *stream) {
  if (MixerChannel *channel = find(stream->channel)) {
    end(*channel);
  }
}

// The stream is fetched before the channel is cleared, and loses its channel number so that
// playStream will start it anew.
void SoundMixer::end(MixerChannel &channel) {
  if (MusicStream *stream = channel.stream()) {
    stream->channel = MusicStream::NO_CHANNEL;
  }
  channel.clear();
}
