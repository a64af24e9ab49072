/*
 * Runs the stirring of a soup: start occupies the stove and loops a sound, finish ends both, frees
 * the worker and lets the soup cook on, and the destructor silences a loop that finish never
 * reached.
 */
#include "game/restaurant/StirSoupTask.h"

#include "engine/gui/ResourceLookup.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/GameSections.h"
#include "game/restaurant/AlwaysReadyAppliance.h"

const TypeRecord StirSoupTask::typeRecord{&WorkerTask::typeRecord};

namespace {
constexpr const char *DURATION_NAME = "WORKER_TIME_STIR";
constexpr const char *LOOP_SOUND = "SOUND_STIR_SOUP_LOOP";
constexpr int32_t LOOP_VOLUME = 255;
} // namespace

StirSoupTask::StirSoupTask(AlwaysReadyAppliance *stove)
    : WorkerTask(stove, readWorkingTime(DURATION_NAME)),
      loopSample(findLoaded<SoundSample>(LOOP_SOUND, GAME_SOUNDS_SECTION)) {}

StirSoupTask::~StirSoupTask() { stopLoop(); }

void StirSoupTask::start() {
  started = true;
  target->inUse = true;
  // Without sound the sample plays on no channel.
  loopChannel =
      loopSample ? loopSample->play(LOOP_VOLUME, SoundSample::CENTRE_PAN, true)
                 : SoundSample::NO_CHANNEL;
}

void StirSoupTask::finish() {
  stopLoop();
  target->inUse = false;
  releaseWorker();
  done = true;
  auto *stove = static_cast<AlwaysReadyAppliance *>(target);
  // Any state other than NEEDS_STIRRING is kept, so finishing the stirring does not turn, say, a
  // messy stove back into a cooking one.
  if (stove->state == AlwaysReadyAppliance::NEEDS_STIRRING) {
    stove->setSoupState(AlwaysReadyAppliance::COOKING);
  }
}

void StirSoupTask::stopLoop() {
  if (loopChannel != SoundSample::NO_CHANNEL) {
    SoundSystem::library().stopSound(loopChannel);
    // Forgetting the channel makes a second call do nothing, as happens when the destructor
    // follows finish.
    loopChannel = SoundSample::NO_CHANNEL;
  }
}
