#pragma once

#include "platform/sound/MixerChannel.h"
#include "platform/sound/MusicStream.h"
#include "platform/sound/PcmSample.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

// The software mixer behind the sound library calls: owns the loaded samples
// and open streams and mixes the channels into 16-bit stereo. Every
// operation takes the one lock that mixing holds, so samples can be added
// and freed from any thread while the output thread mixes.
class SoundMixer {
public:
  static constexpr int NO_CHANNEL = -1;
  static constexpr int MAX_CHANNELS = 4096;

  // At most MAX_CHANNELS channels.
  SoundMixer(int outputRate, int channelCount);

  // Interleaved left and right samples, clipped to 16 bits.
  void mix(int16_t *output, size_t frames);

  PcmSample *addSample(std::unique_ptr<PcmSample> sample);
  bool setSampleLoop(PcmSample *sample, bool loop);
  // Stops the channels that play it first.
  void freeSample(PcmSample *sample);
  int playSample(PcmSample *sample, bool paused);

  MusicStream *addStream(std::unique_ptr<MusicStream> stream);
  int playStream(MusicStream *stream);
  bool setStreamPosition(MusicStream *stream, uint64_t frame);
  bool stopStream(MusicStream *stream);
  bool closeStream(MusicStream *stream);

  // Each acts on nothing and gives false for a channel number that is
  // stale, unknown or of a channel that is not playing.
  bool setVolume(int channel, int volume, bool absolute);
  bool setPan(int channel, int pan);
  bool setPaused(int channel, bool paused);
  bool stop(int channel);
  void stopAll();

  void setMasterVolume(int volume);

private:
  MixerChannel *find(int channel);
  template <typename Change> bool change(int channel, Change change);
  int freeChannel() const;
  int numberOf(int index) const;
  void end(MixerChannel &channel);
  void endChannelOf(MusicStream *stream);

  std::mutex mutex;
  int outputRate;
  int masterVolume = MixerChannel::MAX_LEVEL;
  std::vector<MixerChannel> channels;
  std::vector<std::unique_ptr<PcmSample>> samples;
  std::vector<std::unique_ptr<MusicStream>> streams;
  std::vector<int32_t> sums;
};
