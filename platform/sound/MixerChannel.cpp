/*
 * Walks through a source in 16-bit fixed point, blends the two frames around the position and adds
 * the result to the caller's sums. A play call picks the source, resets the levels and loads the
 * first two frames through restart; mixInto then moves that pair along with advance. restart needs
 * a source, so a play call comes before it.
 */
#include "platform/sound/MixerChannel.h"

namespace {

constexpr int64_t ONE = 1 << 16;
constexpr int64_t LEFT_SPAN =
    MixerChannel::MAX_LEVEL - MixerChannel::CENTRE_PAN;
constexpr int64_t RIGHT_SPAN = MixerChannel::CENTRE_PAN;
// A common unit for both sides, so that neither pan gain is rounded.
constexpr int64_t FULL_PAN_GAIN = LEFT_SPAN * RIGHT_SPAN;
// The product of all gains at their maximum; dividing by it turns full level into ONE.
constexpr int64_t UNITY =
    int64_t{MixerChannel::MAX_LEVEL} * MixerChannel::MAX_LEVEL * FULL_PAN_GAIN;

// A balance: the centre plays both sides at full level and turning toward
// one side fades the other one out linearly.
int64_t leftPanGain(int pan) {
  if (pan <= MixerChannel::CENTRE_PAN) {
    return FULL_PAN_GAIN;
  }
  // The spans are 127 and 128, so full gain is 16256. Pan 192 gives 63 * 128 = 8064, about half,
  // and pan 255 gives silence.
  return (MixerChannel::MAX_LEVEL - pan) * RIGHT_SPAN;
}

int64_t rightPanGain(int pan) {
  if (pan >= MixerChannel::CENTRE_PAN) {
    return FULL_PAN_GAIN;
  }
  return pan * LEFT_SPAN;
}

int32_t between(int32_t from, int32_t to, uint64_t fraction) {
  // From 100 to 200 at fraction 16384, a quarter of the way, gives 125.
  return from + static_cast<int32_t>((to - from) *
                                     static_cast<int64_t>(fraction) / ONE);
}

} // namespace

bool MixerChannel::playSample(const PcmSample *sample, int outputRate) {
  // The cursor belongs to the channel, so several channels can play one sample at different
  // positions.
  cursor.start(sample);
  playingSample = sample;
  playingStream = nullptr;
  return begin(&cursor, outputRate);
}

bool MixerChannel::playStream(MusicStream *stream, int outputRate) {
  playingSample = nullptr;
  playingStream = stream;
  return begin(stream, outputRate);
}

bool MixerChannel::begin(FrameSource *source, int outputRate) {
  this->source = source;
  volume = MAX_LEVEL;
  pan = CENTRE_PAN;
  paused = false;
  absolute = false;
  // A 22050 Hz source on a 44100 Hz output steps by 32768, half a frame. The output rate must not
  // be zero.
  step = static_cast<uint64_t>(source->rate()) * ONE /
         static_cast<uint64_t>(outputRate);
  // A step of 0 would hold the first frame for ever.
  if (step == 0) {
    step = 1;
  }
  return restart();
}

void MixerChannel::clear() {
  source = nullptr;
  playingSample = nullptr;
  playingStream = nullptr;
}

bool MixerChannel::restart() {
  fraction = 0;
  if (!source->nextFrame(current)) {
    return false;
  }
  hasNext = source->nextFrame(next);
  if (!hasNext) {
    // With nothing to blend toward, the last frame is held level until the position passes it.
    next = current;
  }
  return true;
}

bool MixerChannel::advance() {
  if (!hasNext) {
    return false;
  }
  current = next;
  hasNext = source->nextFrame(next);
  if (!hasNext) {
    next = current;
  }
  return true;
}

bool MixerChannel::mixInto(int32_t *sums, size_t frames, int masterVolume) {
  if (paused) {
    // A paused channel keeps its position and does not count as finished.
    return true;
  }
  // Streams are music and keep their own volume.
  int64_t scale =
      playingSample != nullptr && !absolute ? masterVolume : MAX_LEVEL;
  // Multiplying first keeps precision, and the largest product, about 7 * 10^13, fits in 64 bits.
  // Volume 128 at full scale and centre pan gives 32896.
  int64_t left = volume * scale * leftPanGain(pan) * ONE / UNITY;
  int64_t right = volume * scale * rightPanGain(pan) * ONE / UNITY;
  for (size_t i = 0; i < frames; ++i) {
    sums[2 * i] += static_cast<int32_t>(
        between(current.left, next.left, fraction) * left / ONE);
    sums[2 * i + 1] += static_cast<int32_t>(
        between(current.right, next.right, fraction) * right / ONE);
    fraction += step;
    // A step above ONE can cross several source frames: 44100 Hz played at 22050 Hz crosses two
    // each time.
    while (fraction >= ONE) {
      fraction -= ONE;
      if (!advance()) {
        // The rest of the sums keep what other channels added.
        return false;
      }
    }
  }
  return true;
}
