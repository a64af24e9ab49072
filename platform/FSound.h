#pragma once

// The sound library interface the engine plays through: effect samples and
// music streams on software channels, mixed here and sent to the audio
// device. Handles are null and channels -1 on failure; volumes and pans run
// from 0 to 255 (pan 128 is the centre) and values outside are clamped.
//
// Channel numbers carry a generation count beside the channel index, so a
// number kept after its sound ended or was stopped acts on nothing, even when
// the channel has been given to another sound since.
//
// Samples may be loaded and freed on another thread while the device mixes
// and the main thread plays; every call is safe against the mixing thread.

class PcmSample;
class MusicStream;
class DspUnit;

using FSOUND_SAMPLE = PcmSample;
using FSOUND_STREAM = MusicStream;
using FSOUND_DSPUNIT = DspUnit;

// Version of this layer; callers refuse to play below 3.75.
constexpr float FSOUND_VERSION = 3.75f;

// Channel arguments.
constexpr int FSOUND_FREE = -1; // play on any free channel
constexpr int FSOUND_ALL = -2;  // every channel, for FSOUND_StopSound

// Mode bits. Files describe their own sample format, so the format bits
// are accepted and have no effect; only the loop bits change anything.
constexpr unsigned int FSOUND_LOOP_OFF = 0x1;
constexpr unsigned int FSOUND_LOOP_NORMAL = 0x2;
constexpr unsigned int FSOUND_16BITS = 0x10;
constexpr unsigned int FSOUND_MONO = 0x20;
constexpr unsigned int FSOUND_SIGNED = 0x100;

// Initialisation flags, accepted for the callers' sake: the device plays
// whether or not the game has the focus.
constexpr unsigned int FSOUND_INIT_GLOBALFOCUS = 0x4;

// Output kinds, accepted for the callers' sake: every kind opens the
// default audio device.
constexpr int FSOUND_OUTPUT_WINMM = 2;

float FSOUND_GetVersion();
// There is no window to bind the output to; accepted and ignored.
bool FSOUND_SetHWND(void *window);
bool FSOUND_SetOutput(int outputType);
// Opens the audio device as 16-bit stereo at the mix rate with the given
// number of channels (at most 4096); false when there is no device, and the
// game runs silent. A second call closes what the first one opened.
bool FSOUND_Init(int mixRate, int softwareChannels, unsigned int flags);
// Stops everything, closes the device and frees every sample and stream
// still loaded: no handle of before stays valid.
void FSOUND_Close();

// Scales the volume of every sample channel; streams keep their own.
bool FSOUND_SetSFXMasterVolume(int volume);

// Loads a WAV or Ogg Vorbis file whole into memory; the index is not used,
// offset and length must be 0 (the whole file). Null on failure.
FSOUND_SAMPLE *FSOUND_Sample_Load(int index, const char *fileName,
                                  unsigned int mode, int offset, int length);
// The loop mode applies from the sample's next play.
bool FSOUND_Sample_SetMode(FSOUND_SAMPLE *sample, unsigned int mode);
// Stops the channels that play the sample, then frees it.
void FSOUND_Sample_Free(FSOUND_SAMPLE *sample);

// Plays at full volume, centre pan. Only FSOUND_FREE picks a channel; -1
// when every channel is busy.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE *sample);
// As FSOUND_PlaySound, optionally paused so that volume and pan can be set
// before it starts. No DSP units exist, so the unit is always null.
int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE *sample, FSOUND_DSPUNIT *dsp,
                       bool startPaused);

bool FSOUND_SetVolume(int channel, int volume);
// A volume the master volume does not scale.
bool FSOUND_SetVolumeAbsolute(int channel, int volume);
bool FSOUND_SetPan(int channel, int pan);
bool FSOUND_SetPaused(int channel, bool paused);
bool FSOUND_StopSound(int channel);

// Opens a WAV or Ogg Vorbis file to be decoded while it plays; offset and
// length must be 0. Null on failure.
FSOUND_STREAM *FSOUND_Stream_Open(const char *fileName, unsigned int mode,
                                  int offset, int length);
// A stream plays on one channel at a time: playing it again while it plays
// returns the channel it has.
int FSOUND_Stream_Play(int channel, FSOUND_STREAM *stream);
// The position counts sample frames from the stream's beginning.
bool FSOUND_Stream_SetPosition(FSOUND_STREAM *stream, unsigned int position);
// Ends the stream's play and rewinds it; true for any open stream.
bool FSOUND_Stream_Stop(FSOUND_STREAM *stream);
bool FSOUND_Stream_Close(FSOUND_STREAM *stream);
