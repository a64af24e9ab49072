/*
 * Lets a worker fetch soup: start plays the sound and occupies the stove, finish frees stove and
 * worker and then hands over the product if the stove is cooking.
 */
#include "game/restaurant/StoveTask.h"

#include "game/day/PlayEffect.h"
#include "game/restaurant/AlwaysReadyAppliance.h"
#include "game/restaurant/Staff.h"

const TypeRecord StoveTask::typeRecord{&UseApplianceTask::typeRecord};

namespace {
constexpr const char *STOVE_SOUND = "SOUND_STOVE";
}

StoveTask::StoveTask(AlwaysReadyAppliance *stove, Product *product)
    : UseApplianceTask(stove, 0), product(product) {}

void StoveTask::start() {
  started = true;
  playEffect(STOVE_SOUND);
  target->inUse = true;
}

void StoveTask::finish() {
  target->inUse = false;
  // Kept aside because releaseWorker may clear the field, and the product is handed over after the
  // release.
  Staff *carrier = worker;
  releaseWorker();
  done = true;
  // A stove that needs stirring or is messy gives no soup.
  if (static_cast<AlwaysReadyAppliance *>(target)->state ==
          AlwaysReadyAppliance::COOKING &&
      carrier != nullptr) {
    carrier->receiveProduct(product->name);
  }
}
