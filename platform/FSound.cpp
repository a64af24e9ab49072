/*
 * Turns the FSOUND calls into calls on one mixer, whose sound the output sends to the device.
 * FSOUND_Init builds the mixer and then the output on it, and FSOUND_Close takes them down in
 * reverse. The mixer's presence is the sign that sound is running: without it, loading, playing
 * and channel calls report failure and freeing does nothing. Samples and streams are prepared here
 * and then moved into the mixer, which owns them while the caller keeps a bare handle.
 */
#include "platform/FSound.h"

#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sound/MusicStream.h"
#include "platform/sound/PcmSample.h"
#include "platform/sound/SoundMixer.h"

#include <memory>

namespace {

// The layer's state between FSOUND_Init and FSOUND_Close. The output is
// closed before the mixer goes, so that no mixing outlives it.
std::unique_ptr<SoundMixer> mixer;
// Declared after the mixer, so that destruction at program exit also takes the output first.
std::unique_ptr<SdlAudioOutput> output;

bool wholeFile(int offset, int length) { return offset == 0 && length == 0; }

} // namespace

float FSOUND_GetVersion() { return FSOUND_VERSION; }

bool FSOUND_SetHWND(void *) { return true; }

bool FSOUND_SetOutput(int) { return true; }

bool FSOUND_Init(int mixRate, int softwareChannels, unsigned int) {
  // Closing comes before the arguments are checked, so a refused call also ends the sound that was
  // running.
  FSOUND_Close();
  if (mixRate <= 0 || softwareChannels <= 0 ||
      softwareChannels > SoundMixer::MAX_CHANNELS) {
    return false;
  }
  mixer = std::make_unique<SoundMixer>(mixRate, softwareChannels);
  output = SdlAudioOutput::open(mixRate, *mixer);
  if (!output) {
    // A mixer left behind would make the other calls accept sounds that no device plays.
    mixer.reset();
    return false;
  }
  return true;
}

void FSOUND_Close() {
  output.reset();
  mixer.reset();
}

bool FSOUND_SetSFXMasterVolume(int volume) {
  if (!mixer) {
    return false;
  }
  mixer->setMasterVolume(volume);
  return true;
}

FSOUND_SAMPLE *FSOUND_Sample_Load(int, const char *fileName, unsigned int mode,
                                  int offset, int length) {
  if (!mixer || fileName == nullptr || !wholeFile(offset, length)) {
    return nullptr;
  }
  // Decoded before the mixer sees it, so mixing never waits for the file.
  std::unique_ptr<PcmSample> sample = PcmSample::load(fileName);
  if (!sample) {
    return nullptr;
  }
  // Set before the mixer takes the sample, while no other thread can be reading it.
  // FSOUND_LOOP_NORMAL with FSOUND_16BITS is 0x12, which has bit 0x2 and loops; FSOUND_LOOP_OFF
  // alone is 0x1 and does not.
  sample->loop = (mode & FSOUND_LOOP_NORMAL) != 0;
  return mixer->addSample(std::move(sample));
}

bool FSOUND_Sample_SetMode(FSOUND_SAMPLE *sample, unsigned int mode) {
  return mixer &&
         mixer->setSampleLoop(sample, (mode & FSOUND_LOOP_NORMAL) != 0);
}

void FSOUND_Sample_Free(FSOUND_SAMPLE *sample) {
  // Once the mixer is gone its samples have gone with it, so a late free has nothing left to do.
  if (mixer) {
    mixer->freeSample(sample);
  }
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE *sample) {
  return FSOUND_PlaySoundEx(channel, sample, nullptr, false);
}

int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE *sample, FSOUND_DSPUNIT *,
                       bool startPaused) {
  if (!mixer || channel != FSOUND_FREE) {
    return SoundMixer::NO_CHANNEL;
  }
  return mixer->playSample(sample, startPaused);
}

bool FSOUND_SetVolume(int channel, int volume) {
  // The last argument says whether the volume is absolute; false leaves it to be scaled by the
  // master volume.
  return mixer && mixer->setVolume(channel, volume, false);
}

bool FSOUND_SetVolumeAbsolute(int channel, int volume) {
  return mixer && mixer->setVolume(channel, volume, true);
}

bool FSOUND_SetPan(int channel, int pan) {
  return mixer && mixer->setPan(channel, pan);
}

bool FSOUND_SetPaused(int channel, bool paused) {
  return mixer && mixer->setPaused(channel, paused);
}

bool FSOUND_StopSound(int channel) {
  if (!mixer) {
    return false;
  }
  // FSOUND_ALL is -2 and names no single channel, so it is handled before the number reaches the
  // mixer's stop.
  if (channel == FSOUND_ALL) {
    mixer->stopAll();
    return true;
  }
  return mixer->stop(channel);
}

FSOUND_STREAM *FSOUND_Stream_Open(const char *fileName, unsigned int mode,
                                  int offset, int length) {
  if (!mixer || fileName == nullptr || !wholeFile(offset, length)) {
    return nullptr;
  }
  // The loop mode is settled at opening; unlike a sample's, no call here changes it later.
  std::unique_ptr<MusicStream> stream =
      MusicStream::open(fileName, (mode & FSOUND_LOOP_NORMAL) != 0);
  if (!stream) {
    return nullptr;
  }
  return mixer->addStream(std::move(stream));
}

int FSOUND_Stream_Play(int channel, FSOUND_STREAM *stream) {
  if (!mixer || channel != FSOUND_FREE) {
    return SoundMixer::NO_CHANNEL;
  }
  // The number returned is a channel like a sample's, so the volume, pan, pause and stop calls
  // take it too.
  return mixer->playStream(stream);
}

bool FSOUND_Stream_SetPosition(FSOUND_STREAM *stream, unsigned int position) {
  return mixer && mixer->setStreamPosition(stream, position);
}

bool FSOUND_Stream_Stop(FSOUND_STREAM *stream) {
  return mixer && mixer->stopStream(stream);
}

bool FSOUND_Stream_Close(FSOUND_STREAM *stream) {
  return mixer && mixer->closeStream(stream);
}
