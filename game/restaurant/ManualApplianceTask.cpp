/*
 * Carries out one making by hand: the start plays a sound and occupies the appliance, and the
 * finish takes one piece from the stock, hands it to the worker and frees both appliance and
 * worker. The stock is looked at only at the finish, so a making can run its full time and still
 * deliver nothing. Both steps cast the target back to ManualAppliance, which holds because the
 * constructor accepts nothing else.
 */
#include "game/restaurant/ManualApplianceTask.h"

#include "game/day/GameFlow.h"
#include "game/day/OneTimeHint.h"
#include "game/day/PlayEffect.h"
#include "game/restaurant/ManualAppliance.h"
#include "game/restaurant/Staff.h"
#include "game/restaurant/Trays.h"

const TypeRecord ManualApplianceTask::typeRecord{&UseApplianceTask::typeRecord};

namespace {
constexpr const char *COUNTER_NAME = "COUNTER";
constexpr int32_t EMPTY_HINT = 106;

struct PrefixSound {
  const char *prefix;
  const char *sound;
};
constexpr PrefixSound PREFIX_SOUNDS[] = {{"COFFEE", "SOUND_COFFEE"},
                                         {"COUNTER", "SOUND_COUNTER"},
                                         {"AJAR", "SOUND_COOKIE"}};
constexpr const char *TEA_PRODUCT = "TEA";
constexpr const char *TEA_SOUND = "SOUND_TEA";
constexpr const char *COFFEE_PREFIX = "COFFEE";
} // namespace

ManualApplianceTask::ManualApplianceTask(ManualAppliance *appliance,
                                         Product *product)
    : UseApplianceTask(appliance, Appliance::workDuration(appliance)),
      product(product) {}

int32_t ManualApplianceTask::workAnimation() const {
  return target->getName() == COUNTER_NAME ? CHOP_ANIMATION
                                           : PREPARING_ANIMATION;
}

std::string ManualApplianceTask::startSound(const std::string &soundPrefix,
                                            const std::string &product) {
  // This test must precede the table: TEA at a COFFEE appliance would otherwise match the COFFEE
  // row and get SOUND_COFFEE.
  if (soundPrefix == COFFEE_PREFIX && product == TEA_PRODUCT) {
    return TEA_SOUND;
  }
  for (const PrefixSound &entry : PREFIX_SOUNDS) {
    if (soundPrefix == entry.prefix) {
      return entry.sound;
    }
  }
  return "";
}

void ManualApplianceTask::start() {
  started = true;
  auto *appliance = static_cast<ManualAppliance *>(target);
  std::string sound = startSound(appliance->soundPrefix, product->name);
  if (!sound.empty()) {
    playEffect(sound);
  }
  appliance->inUse = true;
  appliance->setManualState(ManualAppliance::BEING_WORKED);
}

void ManualApplianceTask::finish() {
  Staff *carrier = worker;
  // An uncounted product never runs out, and its stock field is left alone.
  if (product->stock == Product::NOT_COUNTED) {
    if (carrier != nullptr) {
      carrier->receiveProduct(product->name);
    }
  } else if (product->stock >= 1) {
    // The last piece is still delivered: a stock of 1 drops to 0 here, and the next finish reports
    // empty. The piece is used up even without a worker to carry it.
    --product->stock;
    product->refreshLabel();
    if (carrier != nullptr) {
      carrier->receiveProduct(product->name);
    }
  } else {
    reportEmpty();
  }
  // Reached with or without a delivery, so an empty stock cannot leave the appliance in use or the
  // worker bound.
  auto *appliance = static_cast<ManualAppliance *>(target);
  appliance->inUse = false;
  appliance->setManualState(ManualAppliance::IDLE);
  releaseWorker();
  done = true;
}

void ManualApplianceTask::reportEmpty() {
  if (Trays *trays = Trays::instance()) {
    trays->removeOneWaiting(product->name);
  }
  GameFlow *flow = GameFlow::instance();
  if (flow != nullptr && isOneTimeHintDue(EMPTY_HINT)) {
    flow->showBlockingHint(EMPTY_HINT);
  }
}
