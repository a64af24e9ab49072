#pragma once

#include "game/restaurant/WorkerTask.h"

#include "engine/core/RefPtr.h"
#include "engine/platform/SoundSample.h"

class AlwaysReadyAppliance;

// Stirs a soup that needs it, with the stirring sound looping meanwhile.
class StirSoupTask : public WorkerTask {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit StirSoupTask(AlwaysReadyAppliance *stove);
  // A task dropped while stirring stops its loop too.
  ~StirSoupTask() override;

  void start() override;
  void finish() override;
  int32_t workAnimation() const override { return PREPARING_ANIMATION; }

  RefPtr<SoundSample> loopSample;
  int32_t loopChannel = SoundSample::NO_CHANNEL;

private:
  void stopLoop();
};
