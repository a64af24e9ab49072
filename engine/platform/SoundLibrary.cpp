/*
 * Passes sound calls on to FSOUND, turning its status results into `bool` and handing channels and
 * pointers back unchanged. Only the two calls that open files, `sampleLoad()` and `streamOpen()`,
 * do more: they resolve the data name to a path first. The object keeps no state of its own, so
 * the order of calls is up to its users: a successful `init()` before anything is loaded or
 * played, and `close()` last.
 */
#include "engine/platform/SoundLibrary.h"

#include "platform/Files.h"

SoundLibrary &SoundLibrary::standard() {
  // Built on the first call and kept until the program ends, so references to it may be stored.
  static SoundLibrary library;
  return library;
}

float SoundLibrary::getVersion() { return FSOUND_GetVersion(); }

bool SoundLibrary::setHWND(void *window) { return FSOUND_SetHWND(window); }

bool SoundLibrary::setOutput(int outputType) {
  return FSOUND_SetOutput(outputType);
}

bool SoundLibrary::init(int mixRate, int softwareChannels, unsigned int flags) {
  return FSOUND_Init(mixRate, softwareChannels, flags);
}

void SoundLibrary::close() { FSOUND_Close(); }

bool SoundLibrary::setSFXMasterVolume(int volume) {
  return FSOUND_SetSFXMasterVolume(volume);
}

FSOUND_SAMPLE *SoundLibrary::sampleLoad(int index, const std::string &fileName,
                                        unsigned int mode, int offset,
                                        int length) {
  // The resolved path is a temporary that lives just until the call returns.
  return FSOUND_Sample_Load(index, resolveDataPath(fileName).c_str(), mode,
                            offset, length);
}

bool SoundLibrary::sampleSetMode(FSOUND_SAMPLE *sample, unsigned int mode) {
  return FSOUND_Sample_SetMode(sample, mode);
}

void SoundLibrary::sampleFree(FSOUND_SAMPLE *sample) {
  FSOUND_Sample_Free(sample);
}

int SoundLibrary::playSound(int channel, FSOUND_SAMPLE *sample) {
  return FSOUND_PlaySound(channel, sample);
}

int SoundLibrary::playSoundEx(int channel, FSOUND_SAMPLE *sample,
                              FSOUND_DSPUNIT *dsp, bool startPaused) {
  // Starting paused lets the caller set volume and pan before anything is heard.
  return FSOUND_PlaySoundEx(channel, sample, dsp, startPaused);
}

bool SoundLibrary::setVolume(int channel, int volume) {
  return FSOUND_SetVolume(channel, volume);
}

bool SoundLibrary::setVolumeAbsolute(int channel, int volume) {
  // FSOUND leaves the effect master volume out of this one, so music set through it does not
  // follow the volume of the effects.
  return FSOUND_SetVolumeAbsolute(channel, volume);
}

bool SoundLibrary::setPan(int channel, int pan) {
  return FSOUND_SetPan(channel, pan);
}

bool SoundLibrary::setPaused(int channel, bool paused) {
  return FSOUND_SetPaused(channel, paused);
}

bool SoundLibrary::stopSound(int channel) { return FSOUND_StopSound(channel); }

FSOUND_STREAM *SoundLibrary::streamOpen(const std::string &fileName,
                                        unsigned int mode, int offset,
                                        int length) {
  return FSOUND_Stream_Open(resolveDataPath(fileName).c_str(), mode, offset,
                            length);
}

int SoundLibrary::streamPlay(int channel, FSOUND_STREAM *stream) {
  return FSOUND_Stream_Play(channel, stream);
}

bool SoundLibrary::streamSetPosition(FSOUND_STREAM *stream,
                                     unsigned int position) {
  return FSOUND_Stream_SetPosition(stream, position);
}

bool SoundLibrary::streamStop(FSOUND_STREAM *stream) {
  return FSOUND_Stream_Stop(stream);
}

bool SoundLibrary::streamClose(FSOUND_STREAM *stream) {
  return FSOUND_Stream_Close(stream);
}
