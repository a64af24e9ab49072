/*
 * Starts the sound library and moves music between two slots. `crossfadeMusic()` opens the new
 * stream silently in `slotB` and sets a gain step for both slots; `update()` then advances the
 * gains each frame and, when both have arrived, closes the old stream and swaps the slots. What is
 * heard is the slot's volume times its gain, sent by `applyVolume()` unless muted. Samples reach
 * the same library through `library()` and rely on `soundAvailable`.
 */
#include "engine/platform/SoundSystem.h"

#include "engine/platform/Volume.h"

#include <algorithm>
#include <utility>

std::atomic<bool> soundAvailable{false};

const TypeRecord SoundSystem::typeRecord{&Task::typeRecord};

namespace {

constexpr int STREAM_OFFSET = 0;
constexpr int STREAM_LENGTH = 0;
constexpr unsigned int RESTART_POSITION = 0;
constexpr int32_t SHORTEST_FADE_MS = 1;

// Written before the loader thread starts and cleared after it ends, so
// the loader may read it without a lock.
SoundSystem *soundSystem = nullptr;

} // namespace

SoundSystem::SoundSystem(SoundLibrary &library) : soundLibrary(library) {}

SoundSystem::~SoundSystem() {
  // Cleared first so that samples make no more calls; the streams are then closed while the
  // library is still running.
  soundAvailable = false;
  soundLibrary.stopSound(FSOUND_ALL);
  closeSlot(slotA);
  closeSlot(slotB);
  soundLibrary.close();
}

void SoundSystem::create(int mixRate, int softwareChannels,
                         SoundLibrary &library) {
  soundSystem = new SoundSystem(library);
  soundSystem->addRef();
  soundSystem->init(mixRate, softwareChannels);
  // Must follow `init()`, whose result in `soundAvailable` it copies.
  soundSystem->setPrimaryFormat();
}

SoundSystem *SoundSystem::instance() { return soundSystem; }

void SoundSystem::releaseInstance() {
  if (soundSystem != nullptr) {
    std::exchange(soundSystem, nullptr)->release();
  }
}

SoundLibrary &SoundSystem::library() {
  return soundSystem != nullptr ? soundSystem->soundLibrary
                                : SoundLibrary::standard();
}

bool SoundSystem::holdsOutputDevice() {
  return soundSystem != nullptr && soundSystem->outputDeviceHeld;
}

int32_t SoundSystem::init(int mixRate, int softwareChannels) {
  if (soundLibrary.getVersion() < MIN_LIBRARY_VERSION) {
    return RESULT_FAILED;
  }
  soundLibrary.setHWND(nullptr);
  if (!soundLibrary.init(mixRate, softwareChannels, FSOUND_INIT_GLOBALFOCUS)) {
    // The default output could not be started, so a second attempt is made with the WINMM output
    // before giving up.
    soundLibrary.setOutput(FSOUND_OUTPUT_WINMM);
    if (!soundLibrary.init(mixRate, softwareChannels,
                           FSOUND_INIT_GLOBALFOCUS)) {
      soundAvailable = false;
      return RESULT_FAILED;
    }
  }
  soundAvailable = true;
  return RESULT_OK;
}

void SoundSystem::setPrimaryFormat() { outputDeviceHeld = soundAvailable; }

void SoundSystem::setMusicVolume(int32_t volume) {
  slotA.volume = slotB.volume = clampVolume(volume);
  applyVolume(slotA);
  applyVolume(slotB);
}

void SoundSystem::setSoundVolume(int32_t volume) {
  soundVolume = clampVolume(volume);
  // While muted the volume is only remembered; `unmute()` applies it.
  if (!muted) {
    soundLibrary.setSFXMasterVolume(soundVolume);
  }
}

void SoundSystem::mute() {
  muted = true;
  soundLibrary.setSFXMasterVolume(0);
  for (const MusicSlot *slot : {&slotA, &slotB}) {
    if (slot->stream != nullptr) {
      // Set directly, because `applyVolume()` does nothing once `muted` is set. Fades go on
      // advancing their gains in silence.
      soundLibrary.setVolumeAbsolute(slot->channel, 0);
    }
  }
}

void SoundSystem::unmute() {
  // Has to come before the music volumes are set, or `applyVolume()` would skip them.
  muted = false;
  soundLibrary.setSFXMasterVolume(soundVolume);
  setMusicVolume(slotA.volume);
  setMusicVolume(slotB.volume);
}

bool SoundSystem::openMusic(MusicSlot &slot, const std::string &name,
                            unsigned int mode) {
  if (!soundAvailable) {
    return false;
  }
  if (!name.empty() && name != slot.fileName) {
    closeSlot(slot);
    slot.stream =
        soundLibrary.streamOpen(name, mode, STREAM_OFFSET, STREAM_LENGTH);
    if (slot.stream == nullptr) {
      slot.fileName.clear();
      return false;
    }
    slot.fileName = name;
  }
  if (slot.stream != nullptr) {
    slot.channel = soundLibrary.streamPlay(FSOUND_FREE, slot.stream);
    // A newly started channel knows nothing of the slot's volume and gain; in a cross-fade this is
    // what makes it begin silent.
    applyVolume(slot);
  }
  return slot.channel >= 0;
}

void SoundSystem::fadeSlot(MusicSlot &slot, float targetGain,
                           int32_t duration) {
  slot.targetGain = targetGain;
  // The step is gain per millisecond. From 1 to 0 in 2000 ms it is 0.0005, or 0.008 for a 16 ms
  // frame; from 0.5 to 1 in 1000 ms it is 0.001, so that fade ends after 500 ms. A duration of 0
  // counts as 1 ms, which avoids a division by zero.
  slot.gainStep = std::max(slot.currentGain, targetGain) /
                  static_cast<float>(std::max(duration, SHORTEST_FADE_MS));
}

void SoundSystem::crossfadeMusic(float targetGain, int32_t fadeInTime,
                                 const std::string &name, int32_t delay,
                                 unsigned int mode, int32_t fadeOutTime) {
  // Music that is already coming in is left alone. An empty name equals that of an empty `slotB`,
  // so it changes nothing either.
  if (name == slotB.fileName) {
    return;
  }
  startDelay = delay;
  if (crossfading) {
    // Cuts the running cross-fade short: the music that was coming in moves to `slotA` and fades
    // out from the gain it had reached, say 0.4.
    closeOldStream();
  }
  crossfading = true;
  fadeSlot(slotA, 0.0f, fadeOutTime);
  // Set before `openMusic()`, which applies the gain as soon as the stream plays.
  slotB.currentGain = 0.0f;
  fadeSlot(slotB, targetGain, fadeInTime);
  openMusic(slotB, name, mode);
}

bool SoundSystem::closeSlot(MusicSlot &slot) {
  // The order matters: a stream is closed only after it was stopped. On failure the slot keeps its
  // stream and name.
  if (slot.stream == nullptr || !soundLibrary.streamStop(slot.stream) ||
      !soundLibrary.streamClose(slot.stream)) {
    return false;
  }
  slot.channel = MusicSlot::CLOSED_CHANNEL;
  slot.stream = nullptr;
  slot.fileName.clear();
  return true;
}

void SoundSystem::stopMusic() {
  closeSlot(slotA);
  closeSlot(slotB);
}

void SoundSystem::closeOldStream() {
  closeSlot(slotA);
  std::swap(slotA, slotB);
}

void SoundSystem::update(uint32_t elapsedMilliseconds) {
  advanceFade(slotA, elapsedMilliseconds);
  if (!holdIncomingMusic(elapsedMilliseconds)) {
    advanceFade(slotB, elapsedMilliseconds);
  }
  // Exact comparison works because `advanceFade()` limits the gain to the target value itself. A
  // delayed `slotB` still at 0 with a target above 0 keeps the cross-fade from ending early.
  bool fadesDone = slotA.currentGain == slotA.targetGain &&
                   slotB.currentGain == slotB.targetGain;
  if (fadesDone && crossfading) {
    closeOldStream();
    crossfading = false;
  }
}

bool SoundSystem::holdIncomingMusic(uint32_t elapsedMilliseconds) {
  if (!crossfading || startDelay == 0) {
    return false;
  }
  startDelay -= static_cast<int32_t>(elapsedMilliseconds);
  // Running out exactly restarts too: otherwise the music would come in
  // from wherever the silent stream had got to.
  if (startDelay <= 0) {
    if (slotB.stream != nullptr) {
      soundLibrary.streamSetPosition(slotB.stream, RESTART_POSITION);
    }
    startDelay = 0;
  }
  // Also true in the frame where the delay runs out, so the fade starts one frame later: a delay
  // of 20 with 16 ms frames goes to 4, then to the restart, and the third frame raises the gain.
  return true;
}

void SoundSystem::advanceFade(MusicSlot &slot, uint32_t elapsedMilliseconds) {
  float change = static_cast<float>(elapsedMilliseconds) * slot.gainStep;
  if (slot.currentGain < slot.targetGain) {
    slot.currentGain = std::min(slot.currentGain + change, slot.targetGain);
    applyVolume(slot);
  } else if (slot.currentGain > slot.targetGain) {
    slot.currentGain = std::max(slot.currentGain - change, slot.targetGain);
    applyVolume(slot);
  }
}

void SoundSystem::applyVolume(const MusicSlot &slot) {
  if (muted || slot.stream == nullptr) {
    return;
  }
  // Volume 200 at gain 0.5 gives 100; the fraction is dropped, and a gain above 1 cannot exceed
  // 255.
  soundLibrary.setVolumeAbsolute(
      slot.channel, clampVolume(static_cast<int32_t>(
                        static_cast<float>(slot.volume) * slot.currentGain)));
}
