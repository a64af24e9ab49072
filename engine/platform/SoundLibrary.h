#pragma once

#include "platform/FSound.h"

#include <string>

// The sound library's calls as the sound system and its samples make them.
// The standard library forwards each to the FSOUND call of the same name;
// tests put a recording one in its place. File names are data names (see
// platform/Files.h), which the standard library resolves before opening.
class SoundLibrary {
public:
  virtual ~SoundLibrary() = default;

  static SoundLibrary &standard();

  virtual float getVersion();
  virtual bool setHWND(void *window);
  virtual bool setOutput(int outputType);
  virtual bool init(int mixRate, int softwareChannels, unsigned int flags);
  virtual void close();
  virtual bool setSFXMasterVolume(int volume);

  virtual FSOUND_SAMPLE *sampleLoad(int index, const std::string &fileName,
                                    unsigned int mode, int offset, int length);
  virtual bool sampleSetMode(FSOUND_SAMPLE *sample, unsigned int mode);
  virtual void sampleFree(FSOUND_SAMPLE *sample);
  virtual int playSound(int channel, FSOUND_SAMPLE *sample);
  virtual int playSoundEx(int channel, FSOUND_SAMPLE *sample,
                          FSOUND_DSPUNIT *dsp, bool startPaused);
  virtual bool setVolume(int channel, int volume);
  virtual bool setVolumeAbsolute(int channel, int volume);
  virtual bool setPan(int channel, int pan);
  virtual bool setPaused(int channel, bool paused);
  virtual bool stopSound(int channel);

  virtual FSOUND_STREAM *streamOpen(const std::string &fileName,
                                    unsigned int mode, int offset, int length);
  virtual int streamPlay(int channel, FSOUND_STREAM *stream);
  virtual bool streamSetPosition(FSOUND_STREAM *stream, unsigned int position);
  virtual bool streamStop(FSOUND_STREAM *stream);
  virtual bool streamClose(FSOUND_STREAM *stream);
};
