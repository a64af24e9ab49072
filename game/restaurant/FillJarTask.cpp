/*
 * Empties an oven's batch into up to two jars. start marks the oven as being emptied and sends the
 * worker to the first jar; finish sets the stock, plays the sound, frees the worker and makes the
 * oven idle again. Both reach the oven through target with an unchecked cast, which holds because
 * the constructor accepts only an AutoAppliance.
 */
#include "game/restaurant/FillJarTask.h"

#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/FlyingSprites.h"
#include "game/day/GameSections.h"
#include "game/day/PlayEffect.h"
#include "game/restaurant/AutoAppliance.h"
#include "game/restaurant/Staff.h"

const TypeRecord FillJarTask::typeRecord{&WorkerTask::typeRecord};

namespace {
constexpr const char *FILLED_SOUND = "SOUND_COOKIE_JAR_FILLED";
constexpr const char *ICON_PREFIX = "ICON_";
// Where the icons leave the oven, relative to it, and how far above the
// jar they land.
constexpr int32_t FIRST_JAR_START_X = -10;
constexpr int32_t SECOND_JAR_START_X = 10;
constexpr int32_t START_Y = -50;
constexpr int32_t LANDING_ABOVE_JAR = 100;
constexpr int32_t FLYING_ICONS = 5;
constexpr int32_t ICON_FRAMES = 1;
} // namespace

FillJarTask::FillJarTask(AutoAppliance *oven, Appliance *firstJar,
                         Appliance *secondJar, std::string productName)
    : WorkerTask(oven, 0), firstJar(firstJar), secondJar(secondJar),
      productName(std::move(productName)) {}

void FillJarTask::start() {
  static_cast<AutoAppliance *>(target)->setOvenState(
      AutoAppliance::BEING_EMPTIED);
  if (worker != nullptr && firstJar != nullptr) {
    worker->walkToServe(firstJar);
  }
}

void FillJarTask::finish() {
  auto *oven = static_cast<AutoAppliance *>(target);
  if (productName == ALL_PRODUCTS) {
    fillJar(firstJar, FIRST_JAR_START_X);
    fillJar(secondJar, SECOND_JAR_START_X);
  }
  playEffect(FILLED_SOUND);
  remaining = 0;
  releaseWorker();
  done = true;
  oven->setOvenState(AutoAppliance::IDLE);
}

void FillJarTask::fillJar(Appliance *jar, int32_t startX) {
  if (jar == nullptr) {
    return;
  }
  auto *oven = static_cast<AutoAppliance *>(target);
  for (const RefPtr<Product> &product : jar->products) {
    // The stock is set, not added to: with 3 left and a batch of 12 it becomes 12.
    product->stock = oven->quantityInABatch;
    product->refreshLabel();
  }
  // Taking the front product below needs at least one in the jar.
  if (jar->products.empty()) {
    return;
  }
  Surface *icon = findLoaded<Surface>(ICON_PREFIX + jar->products.front()->name,
                                      GAME_PICTURES_SECTION);
  // The path is relative to the oven: with the oven at (300, 200) and the jar at (420, 260), the
  // icons land at (120, -40).
  flySpriteAlongPath(oven, startX, START_Y, jar->getX() - oven->getX(),
                     jar->getY() - oven->getY() - LANDING_ABOVE_JAR, icon,
                     FLYING_ICONS, ICON_FRAMES);
}
