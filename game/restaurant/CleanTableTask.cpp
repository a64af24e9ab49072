/*
 * Lets a worker clear a table: the plates go when the work ends, not when it starts, and a random
 * amount of trash is then added to the day's counters.
 */
#include "game/restaurant/CleanTableTask.h"

#include "engine/core/Random.h"
#include "game/day/PlayEffect.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Table.h"

const TypeRecord CleanTableTask::typeRecord{&WorkerTask::typeRecord};

namespace {
constexpr const char *DURATION_NAME = "WORKER_TIME_CLEAN_TABLE_TRASH";
constexpr const char *CLEAN_SOUND = "SOUND_CLEAN_TABLE_LOOP";
// Each cleaned table counts this much trash plus up to TRASH_SPREAD - 1.
constexpr int32_t TRASH_BASE = 5;
constexpr int32_t TRASH_SPREAD = 10;
} // namespace

CleanTableTask::CleanTableTask(RestaurantObject *table)
    : WorkerTask(table, readWorkingTime(DURATION_NAME)) {}

void CleanTableTask::start() {
  started = true;
  playEffect(CLEAN_SOUND);
}

void CleanTableTask::finish() {
  // The constructor takes any restaurant object, so the name is checked before the cast to Table.
  if (target->getName() == Table::NAME) {
    static_cast<Table *>(target)->clearPlates();
  }
  releaseWorker();
  Random *random = Random::instance();
  // A draw of 0 to 9 gives 5 to 14 pieces; without a generator it is 5.
  int32_t trash =
      TRASH_BASE + (random != nullptr ? random->nextInt(TRASH_SPREAD) : 0);
  if (RestaurantState *restaurant = RestaurantState::instance()) {
    restaurant->counters.trashCleaned += trash;
  }
  done = true;
}
