#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/TypeRecord.h"
#include "game/day/DayGoals.h"
#include "game/day/LevelParameters.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class Node;

// The lasting record of the level being played and of the day within it:
// its name, days, goals and the parameters of the day's customers. One
// instance, made by the program entry and deleted at shutdown; it is not
// reference counted. It owns the other lasting game singletons, which
// reach themselves through it.
class LevelDescription {
public:
  static const TypeRecord typeRecord;

  // A maximum money target that caps nothing.
  static constexpr int32_t NO_MONEY_TARGET_CAP =
      std::numeric_limits<int32_t>::max();

  // The treats a level's first day starts with.
  static constexpr int32_t TREATS_AT_START = 1;

  static LevelDescription *instance();
  // Deletes the instance, if there is one.
  static void releaseInstance();

  // Makes the lasting game singletons, in their fixed order.
  LevelDescription();
  virtual const TypeRecord *getTypeRecord() const { return &typeRecord; }
  // Releases the singletons in the order they were made.
  virtual ~LevelDescription();
  LevelDescription(const LevelDescription &) = delete;
  LevelDescription &operator=(const LevelDescription &) = delete;

  // Prepares a level before a game: its name and furthest day, day 1.
  void selectLevel(const std::string &name, int32_t furthest);
  // At the start of every day, with the level's node: the day's parameters
  // and goals, in Scenario mode with the day's raised money target.
  void loadLevel(Node &levelNode);
  // The day's value of the parameter; 1.0 for a name it does not hold.
  double getParameter(const std::string &name) const;
  bool isProductAtStart(const std::string &name) const;
  std::string getCurrentLevelName() const { return levelName; }

  // The steps of loadLevel.
  void loadDefaultParameters();
  void loadDayValues(Node &dayDescription);
  void loadProductsAtStart(Node &levelNode);

  // Products ready when the day opens; only membership counts.
  std::vector<std::string> productsAtStart;
  int32_t furthestDay = 0;
  // The days the level describes; -1 until a level is loaded.
  int32_t dayCount = -1;
  // The day being played, from 1.
  int32_t currentDay = 1;
  // Treats the treat button starts the day with.
  int32_t treatsLeft = TREATS_AT_START;
  int32_t moneyTargetChange = 0;
  float rateChange = 0;
  int32_t moneyTargetMax = NO_MONEY_TARGET_CAP;
  float rateMin = 0;
  std::string levelName;
  LevelParameters parameters;

  // The lasting game singletons, in the order they are made.
  RefPtr<DayGoals> dayGoals;
};

// Makes the instance; it stays null when it cannot be allocated.
void createLevelDescription();
