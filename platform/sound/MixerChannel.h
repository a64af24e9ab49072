#pragma once

#include "platform/sound/FrameSource.h"
#include "platform/sound/MusicStream.h"
#include "platform/sound/PcmSample.h"
#include "platform/sound/SampleCursor.h"

#include <cstddef>
#include <cstdint>

// One software channel: plays a sample or a stream, resampled linearly to
// the output rate, at its volume and pan.
class MixerChannel {
public:
  static constexpr int MAX_LEVEL = 255;
  static constexpr int CENTRE_PAN = 128;

  // Each sets the full volume and centre pan; false when the sound has
  // nothing to play.
  bool playSample(const PcmSample *sample, int outputRate);
  bool playStream(MusicStream *stream, int outputRate);
  void clear();
  // Reads the first frames again after the source moved; false when the
  // source has nothing left.
  bool restart();

  // Adds the channel's next frames to interleaved left and right sums;
  // false when the channel reached the end of its sound.
  bool mixInto(int32_t *sums, size_t frames, int masterVolume);

  bool active() const { return source != nullptr; }
  const PcmSample *sample() const { return playingSample; }
  MusicStream *stream() const { return playingStream; }

  uint32_t generation = 0;
  int volume = MAX_LEVEL;
  int pan = CENTRE_PAN;
  bool paused = false;
  // Set by an absolute volume: the master volume no longer scales it.
  bool absolute = false;

private:
  bool begin(FrameSource *source, int outputRate);
  bool advance();

  SampleCursor cursor;
  FrameSource *source = nullptr;
  const PcmSample *playingSample = nullptr;
  MusicStream *playingStream = nullptr;
  StereoFrame current;
  StereoFrame next;
  bool hasNext = false;
  // Position between the current and the next frame, and its step per
  // output frame, in 1/65536 of a source frame.
  uint64_t fraction = 0;
  uint64_t step = 0;
};
