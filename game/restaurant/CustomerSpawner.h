#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "game/day/DayClock.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/SpawnPeriod.h"

#include <cstdint>
#include <vector>

class Node;

// Brings the customers in over the working day: by the level's spawn
// description for the day it decides, whenever its countdown runs out,
// between a group (which needs a free table) and a single counter
// customer, picks who comes by weight and has the customer manager make
// them. From 99 % of the shift on nobody comes, and once the restaurant is
// empty it reports the day finished. One instance per game; its node runs
// in the first game layer, so it stops with the working day.
class CustomerSpawner : public ControllerListener, public GameNode {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Before any spawn description is read.
  static constexpr int32_t DEFAULT_GROUPS_COUNTER_RATIO = 50;
  static constexpr float DEFAULT_RATE = 1.0f;

  // Makes the instance, the program-wide pointer holding one reference,
  // and hangs its node last into the game flow's first layer.
  static void create();
  // Null while no game runs.
  static CustomerSpawner *instance();
  // Drops the program-wide reference; the node leaves its layer in the
  // next removal walk.
  static void releaseInstance();

  // Reads the level's spawn description for the day, replacing the last
  // day's periods, rate, ratio and countdown.
  void loadSpawnDescription(Node &level, int32_t day);
  void update(int32_t elapsedMilliseconds) override;
  // Counts down to the next party and tries to bring one in.
  void countDown(int32_t elapsedMilliseconds);
  // Each true when a party came.
  bool spawnGroup();
  bool spawnCounterCustomer();
  // Twice the people, twice as fast, for the rest of the period.
  void cheatMorePeople();

  // In file order; the pointer below points into it.
  std::vector<SpawnPeriod> periods;
  // The period in force, or null.
  SpawnPeriod *currentPeriod = nullptr;
  // Percent: a draw of 0 to 99 at or below it tries a group.
  int32_t groupsCounterRatio = DEFAULT_GROUPS_COUNTER_RATIO;
  // Scales the standard time between two parties.
  float rate = DEFAULT_RATE;
  // Milliseconds to the next attempt.
  int32_t countdown = 0;
  // The day's clock, which tells how far the shift is; set by whoever
  // builds the day. Without it the shift does not move and nobody comes.
  RefPtr<DayClock> dayClock;

private:
  // 100 x the share of the shift that has passed.
  float shiftPercent() const;
  // The last period in file order that holds the percent, or null.
  SpawnPeriod *periodAt(int32_t percent);
  bool restaurantEmpty() const;
};
