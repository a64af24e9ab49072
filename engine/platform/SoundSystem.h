#pragma once

#include "engine/core/Task.h"
#include "engine/platform/MusicSlot.h"
#include "engine/platform/SoundLibrary.h"

#include <atomic>
#include <cstdint>
#include <string>

// Set once the sound library has started, cleared when the sound system
// goes. Every play of music or an effect tests it first; the loader thread
// reads it while loading samples.
extern std::atomic<bool> soundAvailable;

// Starts the sound library, plays music in two slots that it cross-fades
// frame by frame as a task, and keeps the effect volume and the mute flag.
// `slotA` holds the music that plays, `slotB` the music coming in.
class SoundSystem : public Task {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr float MIN_LIBRARY_VERSION = 3.75f;
  static constexpr int32_t RESULT_OK = 0;
  static constexpr int32_t RESULT_FAILED = static_cast<int32_t>(0x80004005);

  // The system exists whether or not the library could be started.
  static void create(int mixRate, int softwareChannels,
                     SoundLibrary &library = SoundLibrary::standard());
  static SoundSystem *instance();
  static void releaseInstance();
  // The sound system's library; the standard one while there is none.
  static SoundLibrary &library();
  // Whether the output device that the Ogg conversion relies on is held.
  static bool holdsOutputDevice();

  int32_t init(int mixRate, int softwareChannels);
  // The library's start already opened the device in the primary format
  // (44100 Hz, 16-bit stereo); this only takes note that it is held.
  void setPrimaryFormat();

  void setMusicVolume(int32_t volume);
  void setSoundVolume(int32_t volume);
  void mute();
  void unmute();

  // An empty name or the slot's own name plays the slot's present stream
  // again. True when the stream plays on a channel.
  bool openMusic(MusicSlot &slot, const std::string &name, unsigned int mode);
  // The duration is that of a fade over the whole range between 0 and the
  // larger of the two gains.
  void fadeSlot(MusicSlot &slot, float targetGain, int32_t duration);
  // The new music starts at once at gain 0, is restarted from its
  // beginning once the delay has run out, and then fades in, while the
  // music of `slotA` fades out.
  void crossfadeMusic(float targetGain, int32_t fadeInTime,
                      const std::string &name, int32_t delay, unsigned int mode,
                      int32_t fadeOutTime);
  // Empties the slot only when both stopping and closing succeed.
  bool closeSlot(MusicSlot &slot);
  void stopMusic();
  void closeOldStream();

  void update(uint32_t elapsedMilliseconds) override;

  bool muted = false;
  uint8_t soundVolume = 255;
  MusicSlot slotA;
  MusicSlot slotB;
  bool crossfading = false;
  int32_t startDelay = 0;

private:
  explicit SoundSystem(SoundLibrary &library);
  ~SoundSystem() override;

  void applyVolume(const MusicSlot &slot);
  void advanceFade(MusicSlot &slot, uint32_t elapsedMilliseconds);
  // Counts the start delay down and restarts the incoming stream when it
  // runs out; true while the delay holds the fade back.
  bool holdIncomingMusic(uint32_t elapsedMilliseconds);

  SoundLibrary &soundLibrary;
  bool outputDeviceHeld = false;
};
