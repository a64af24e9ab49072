/*
 * Holds the single record of the level in play and fills it in two steps. selectLevel puts it back
 * to day 1; loadLevel then runs for each day, starting from the default parameters and laying over
 * them the values of the day descriptions that apply. In Scenario mode it also raises the money
 * target with the day number. Products at start gather over the days of a level and are emptied
 * only by selectLevel, which is why they are added without duplicates.
 */
#include "game/day/LevelDescription.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "game/day/GameFlow.h"
#include "game/restaurant/ControllerListener.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

// Listed with the game's listeners, though it takes no messages itself.
const TypeRecord LevelDescription::typeRecord{&ControllerListener::typeRecord};

namespace {

LevelDescription *levelDescription = nullptr;

constexpr const char *DAYS_DESCRIPTIONS = "daysDescriptions";
constexpr const char *DAY_NUMBER = "number";
constexpr const char *PRODUCTS_AT_START = "ProductsAtStart";
constexpr const char *PRODUCT_TYPE = "type";
constexpr const char *DAY_CHANGE_VALUES = "Day_Change_Values";
constexpr const char *DAY_SPECIFIC_VALUES = "Day_Specific_Values";
constexpr const char *MONEYTARGET_CHANGE = "MONEYTARGET_CHANGE";
constexpr const char *RATE_CHANGE = "RATE_CHANGE";
constexpr const char *MONEYTARGET_MAX = "MONEYTARGET_MAX";
constexpr const char *RATE_MIN = "RATE_MIN";

// A day description numbered -1 belongs to every day; an unnumbered one
// (0) to none, though its products count as an earlier day's.
constexpr int32_t EVERY_DAY = -1;
constexpr int32_t FIRST_DAY = 1;
constexpr double UNKNOWN_PARAMETER = 1.0;

int32_t dayNumber(Abstract *dayDescription) {
  return asNode(dayDescription).findValue(DAY_NUMBER).toInt();
}

// On day 3, descriptions numbered -1 and 3 apply, while those numbered 0, 2 or 4 do not.
bool appliesTo(int32_t number, int32_t day) {
  return number == EVERY_DAY || (number >= FIRST_DAY && number == day);
}

// Level files are user data: a decimal that is not a finite number reads 0.
double finiteOrZero(double value) { return std::isfinite(value) ? value : 0.0; }

double readDecimal(const Value &value) {
  return finiteOrZero(value.toDouble());
}

// Converting a double beyond float's range is undefined, so it is clamped first: 1e300 becomes the
// largest float. A NaN would pass through the clamp, so callers take their value from readDecimal,
// which has already turned it into 0.
float clampToFloat(double value) {
  constexpr double LARGEST_FLOAT = std::numeric_limits<float>::max();
  return static_cast<float>(std::clamp(value, -LARGEST_FLOAT, LARGEST_FLOAT));
}

int32_t saturateToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()));
}

void addUnlessPresent(std::vector<std::string> &names,
                      const std::string &name) {
  if (std::find(names.begin(), names.end(), name) == names.end()) {
    names.push_back(name);
  }
}

} // namespace

LevelDescription *LevelDescription::instance() { return levelDescription; }

void LevelDescription::releaseInstance() {
  // The pointer is cleared before the destructor runs, so instance() already answers null while
  // the members are being released.
  delete std::exchange(levelDescription, nullptr);
}

LevelDescription::LevelDescription()
    : overallStats(new OverallStats), skillTree(new SkillTree),
      dayGoals(new DayGoals) {}

// Members left to themselves would be destroyed in reverse order of declaration; the explicit
// resets fix the order instead.
LevelDescription::~LevelDescription() {
  overallStats.reset();
  skillTree.reset();
  dayGoals.reset();
}

void LevelDescription::selectLevel(const std::string &name, int32_t furthest) {
  levelName = name;
  furthestDay = furthest;
  currentDay = FIRST_DAY;
  treatsLeft = TREATS_AT_START;
  // One level's cap must not limit the next level's targets.
  moneyTargetMax = NO_MONEY_TARGET_CAP;
  productsAtStart.clear();
  // A player without skills of their own plays with the defaults.
  if (skillTree->skills.empty()) {
    skillTree->load();
  }
  // The statistics keep a day of their own, so it is reset together with currentDay.
  overallStats->currentDay = FIRST_DAY;
  overallStats->money = 0;
}

void LevelDescription::loadLevel(Node &levelNode) {
  // Starting from the defaults each day keeps one day's specific values from leaking into the
  // next.
  parameters.clear();
  loadDefaultParameters();
  const Vector &days = levelNode.findVector(DAYS_DESCRIPTIONS);
  // Counts only descriptions with a day of their own: numbers -1, 0, 1, 2 and 3 give a count of 3.
  dayCount = static_cast<int32_t>(
      std::count_if(days.children.begin(), days.children.end(),
                    [](const RefPtr<Abstract> &day) {
                      return dayNumber(day.get()) >= FIRST_DAY;
                    }));
  for (const RefPtr<Abstract> &item : days.children) {
    Node &day = asNode(item.get());
    if (!appliesTo(dayNumber(&day), currentDay)) {
      continue;
    }
    dayGoals->load(day);
    // Must run before the target is raised, since it reads the change and the cap used there.
    // Descriptions are applied in file order, so where two of them set the same parameter, the
    // later one wins.
    loadDayValues(day);
    if (GameFlow::currentMode() == GameMode::Scenario) {
      // With a target of 500 and a change of 100, day 1 keeps 500 and day 4 gets 500 + 3 * 100 =
      // 800, or 750 if that is the cap. The sum is made in 64 bits so that a large change cannot
      // overflow before it is saturated.
      int64_t raised =
          static_cast<int64_t>(dayGoals->moneyTarget) +
          (static_cast<int64_t>(currentDay) - FIRST_DAY) * moneyTargetChange;
      dayGoals->moneyTarget = std::min(saturateToInt32(raised), moneyTargetMax);
    }
  }
  for (const std::string &product : dayGoals->productsAtStart) {
    addUnlessPresent(productsAtStart, product);
  }
  loadProductsAtStart(levelNode);
}

void LevelDescription::loadDefaultParameters() {
  Properties *properties = Properties::instance();
  for (const LevelParameterName &parameter : LEVEL_PARAMETER_NAMES) {
    // Without properties each parameter is still entered, as 0. After a load, getParameter's
    // fallback of 1.0 therefore answers only names outside the table.
    double value = 0.0;
    if (properties != nullptr) {
      value = parameter.decimal
                  ? finiteOrZero(properties->getDouble(parameter.name))
                  : properties->getInteger(parameter.name);
    }
    parameters[parameter.name] = value;
  }
}

void LevelDescription::loadDayValues(Node &dayDescription) {
  // A day that names no change gets none. The money cap is not reset here: one set on an earlier
  // day holds until another description replaces it or selectLevel lifts it.
  moneyTargetChange = 0;
  rateChange = 0;
  const Node &changes = dayDescription.findNode(DAY_CHANGE_VALUES);
  if (changes.contains(MONEYTARGET_CHANGE)) {
    moneyTargetChange = changes.findValue(MONEYTARGET_CHANGE).toInt();
  }
  if (changes.contains(RATE_CHANGE)) {
    rateChange = clampToFloat(readDecimal(changes.findValue(RATE_CHANGE)));
  }
  if (changes.contains(MONEYTARGET_MAX)) {
    moneyTargetMax = changes.findValue(MONEYTARGET_MAX).toInt();
  }
  if (changes.contains(RATE_MIN)) {
    rateMin = clampToFloat(readDecimal(changes.findValue(RATE_MIN)));
  }
  const Node &values = dayDescription.findNode(DAY_SPECIFIC_VALUES);
  for (const LevelParameterName &parameter : LEVEL_PARAMETER_NAMES) {
    if (values.contains(parameter.name)) {
      parameters[parameter.name] =
          readDecimal(values.findValue(parameter.name));
    }
  }
}

void LevelDescription::loadProductsAtStart(Node &levelNode) {
  for (const RefPtr<Abstract> &day :
       levelNode.findVector(DAYS_DESCRIPTIONS).children) {
    // Takes products from lower-numbered descriptions only; the current day's come from dayGoals.
    // On day 3 that means days 1 and 2, and also those numbered 0 and -1, which are below every
    // day.
    if (dayNumber(day.get()) >= currentDay) {
      continue;
    }
    for (const RefPtr<Abstract> &product :
         asNode(day.get()).findVector(PRODUCTS_AT_START).children) {
      addUnlessPresent(
          productsAtStart,
          asNode(product.get()).findValue(PRODUCT_TYPE).toString());
    }
  }
}

double LevelDescription::getParameter(const std::string &name) const {
  auto found = parameters.find(name);
  return found != parameters.end() ? found->second : UNKNOWN_PARAMETER;
}

bool LevelDescription::isProductAtStart(const std::string &name) const {
  return std::find(productsAtStart.begin(), productsAtStart.end(), name) !=
         productsAtStart.end();
}

void createLevelDescription() {
  levelDescription = new (std::nothrow) LevelDescription;
}
