/*
 * Keeps the career's city records in step with the games played. One of two loaders rebuilds
 * scene.cities, either from the descriptions or from the stored progress. onDayFinished then finds
 * the record of the level played, changes it by the result and has saveProgress write the whole
 * list into a new stored vector. A completed run goes through processUnlocks, which also leaves
 * the award, the unlocked scenario and the end of the career on the scene as pending news. Records
 * must be loaded before a result arrives, since a level without one is ignored.
 */
#include "game/screens/CareerProgress.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/data/PlayerManager.h"
#include "game/day/FormatText.h"
#include "game/day/GameResult.h"
#include "game/day/LevelDescription.h"
#include "game/day/NumberUtilities.h"
#include "game/day/OverallStats.h"
#include "game/day/PlayEffect.h"
#include "game/day/RestaurantStats.h"
#include "game/day/SkillTree.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/CareerPopupDialog.h"
#include "game/screens/CityRecord.h"
#include "game/screens/DialogAnswer.h"
#include "game/screens/DialogGeneralQuestions.h"
#include "game/screens/ScenarioMapScene.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char *DESCRIPTIONS = "career_descriptions";
constexpr const char *SAVE_NODE_TYPE = "CitySaveNode";
constexpr const char *DESCRIPTION_TEXT_PREFIX = "TEXT_CAREER_MAP_DESCRIPTION_";

// The children of a city's description.
constexpr const char *DEFAULT_STATE = "default_state";
constexpr const char *MASTER_SCORE = "master_score";
constexpr const char *UNLOCK_LIST = "unlock_list";
constexpr const char *GROUP_LIST = "unlocked_by_group_list";
constexpr const char *UNLOCK_SCENARIO = "unlock_scenario";
constexpr const char *SKILL_REWARD = "skill_reward";

// The children of a city's stored item, in the order they are written.
constexpr const char *STATE = "state";
constexpr const char *CONTINUE = "city_continue";
constexpr const char *HIGHSCORE = "highscore";
constexpr const char *FURTHEST_DAY = "furthest_day";

// Finishing it for the first time ends the career.
constexpr const char *LAST_CITY = "BIGCITY";

constexpr const char *SOUND_UNLOCK = "SOUND_UNLOCK_RESTAURANT";
constexpr const char *UNLOCKED_TITLE = "TEXT_SCENARIO_UNLOCKED_TITLE";
constexpr const char *UNLOCKED_TEXT = "TEXT_SCENARIO_UNLOCKED_TEXT";

std::u16string descriptionText(const std::string &city) {
  return Properties::textOf(DESCRIPTION_TEXT_PREFIX + city);
}

// A city without a description reads as one with no children.
RefPtr<Node> descriptionOf(const std::string &city) {
  // The result is never null, so callers dereference it without a check.
  RefPtr<Node> found = CareerPopupDialog::findCityDescription(city);
  return found ? found : RefPtr<Node>(&DUMMY_NODE);
}

std::string textOfChild(const Node &node, const std::string &name) {
  return node.findValue(name).toString();
}

bool finishedOrMastered(const CityRecord &city) {
  return city.state == CityRecord::FINISHED ||
         city.state == CityRecord::MASTERED;
}

} // namespace

CityRecord &CareerProgress::addCity(const std::string &name) {
  // Each record is a separate heap object, so the returned reference stays good while the list
  // grows. Clearing the list destroys the record and ends every pointer to it.
  auto &city = scene.cities.emplace_back(std::make_unique<CityRecord>());
  city->name = name;
  // Looked up afresh on each load and not written by saveProgress, so the stored progress holds no
  // display text.
  city->description = descriptionText(name);
  return *city;
}

void CareerProgress::loadCareerDescriptions() {
  scene.cities.clear();
  RefPtr<Vector> descriptions;
  if (Properties *properties = Properties::instance()) {
    descriptions = properties->getVector(DESCRIPTIONS);
  }
  if (descriptions) {
    for (const RefPtr<Abstract> &item : descriptions->children) {
      const Node &description = asNode(item.get());
      CityRecord &city = addCity(item->name);
      // The description supplies just the starting state; score, furthest day and stored game keep
      // the record's defaults of 0, 0 and none.
      city.state = description.findValue(DEFAULT_STATE).toInt();
      scene.updateCityIcon(city);
    }
  }
  // Set even when no descriptions were found and the list is empty.
  scene.built = true;
  // Set by this loader and not by loadProgress, so it marks a player who starts without stored
  // progress.
  scene.firstTimePending = true;
}

void CareerProgress::loadProgress() {
  scene.cities.clear();
  if (scene.progress) {
    for (const RefPtr<Abstract> &item : scene.progress->children) {
      const Node &stored = asNode(item.get());
      CityRecord &city = addCity(item->name);
      city.state = stored.findValue(STATE).toInt();
      city.highscore = stored.findValue(HIGHSCORE).toInt();
      city.furthestDay = stored.findValue(FURTHEST_DAY).toInt();
      city.continueGame = stored.findValue(CONTINUE).toBool();
      // The child's absence means there is no stored game, and restaurantStats then stays null.
      if (stored.contains(RestaurantStats::NODE_NAME)) {
        Node &snapshot = stored.findNode(RestaurantStats::NODE_NAME);
        // A stored game of another kind is an empty one of the record's
        // own, never the shared dummy.
        city.restaurantStats = &snapshot != &DUMMY_NODE
                                   ? &snapshot
                                   : new Node(RestaurantStats::NODE_NAME,
                                              RestaurantStats::TYPE_NAME);
      }
      // Comes last, when the record is complete, so the icon is not worked out from half-read
      // values.
      scene.updateCityIcon(city);
    }
  }
  scene.built = true;
}

void CareerProgress::saveProgress() {
  // The old vector is replaced, not updated, so items of cities no longer in the list disappear
  // from the progress.
  scene.progress = new Vector(CareerMapScene::PROGRESS_NAME);
  for (const auto &city : scene.cities) {
    // The item carries the city's name, from which loadProgress makes the record again.
    RefPtr<Node> stored(new Node(city->name, SAVE_NODE_TYPE));
    stored->add(Value::makeInteger(STATE, city->state, false));
    stored->add(Value::makeBoolean(CONTINUE, city->continueGame));
    stored->add(Value::makeInteger(HIGHSCORE, city->highscore, false));
    stored->add(Value::makeInteger(FURTHEST_DAY, city->furthestDay, false));
    // Left out when null, as loadProgress takes the presence of this child as the sign of a stored
    // game.
    if (city->restaurantStats) {
      stored->add(city->restaurantStats.get());
    }
    scene.progress->add(stored.get());
  }
}

void CareerProgress::onDayFinished(int32_t result) {
  const LevelDescription *level = LevelDescription::instance();
  if (level == nullptr ||
      level->getCurrentLevelName() == CareerMapScene::TABLE_CITY) {
    return;
  }
  // A level the progress holds no record of changes nothing.
  CityRecord *city = scene.findCity(level->getCurrentLevelName());
  if (city == nullptr) {
    return;
  }
  switch (result) {
  case RESULT_FINISHED:
    processUnlocks(*city);
    break;
  case RESULT_GAME_OVER_QUIT:
    // The furthest day only rises: a record of 7 stays 7 when this game got to day 4.
    city->furthestDay = std::max(city->furthestDay, level->furthestDay);
    city->continueGame = false;
    // Cleared together with continueGame; the flag and the stored game describe the same thing and
    // must agree.
    city->restaurantStats.reset();
    scene.updateCityIcon(*city);
    break;
  case RESULT_STOPPED:
  case RESULT_DAY_WON:
    updateStoredGame(*city, true);
    break;
  default:
    break;
  }
  // Runs for an unhandled result as well. The progress is rebuilt before the player is marked as
  // changed, so the mark stands for the new data.
  saveProgress();
  PlayerManager::markCurrentChanged();
}

void CareerProgress::updateStoredGame(CityRecord &city, bool keep) {
  if (const LevelDescription *level = LevelDescription::instance()) {
    city.furthestDay = std::max(city.furthestDay, level->furthestDay);
  }
  const OverallStats *stats = OverallStats::instance();
  // A game still on day 1 has nothing worth continuing. Stopping there takes the other branch,
  // which also drops a game stored earlier; from day 2 on the current stats replace it.
  if (keep && stats != nullptr && stats->currentDay > 1) {
    city.continueGame = true;
    city.restaurantStats = RestaurantStats::write(*stats);
  } else {
    city.continueGame = false;
    city.restaurantStats.reset();
  }
  scene.updateCityIcon(city);
}

bool CareerProgress::groupFinished(const Node &candidate) const {
  // An empty group list passes, so such a candidate opens as soon as one city that lists it is
  // finished. One known member that is neither finished nor mastered is enough to refuse.
  for (const RefPtr<Abstract> &member :
       candidate.findVector(GROUP_LIST).children) {
    // A member the progress holds no record of asks for nothing.
    const CityRecord *city = scene.findCity(asValue(member.get()).toString());
    if (city != nullptr && !finishedOrMastered(*city)) {
      return false;
    }
  }
  return true;
}

void CareerProgress::unlockCandidates(const Node &finished) {
  for (const RefPtr<Abstract> &entry :
       finished.findVector(UNLOCK_LIST).children) {
    std::string name = asValue(entry.get()).toString();
    CityRecord *candidate = scene.findCity(name);
    // Being on the finished city's list is not enough, as the candidate's own group decides. If
    // its group is A and B and just A is done, it stays locked, and it is looked at again when a
    // city that lists it is next completed.
    if (candidate == nullptr || !groupFinished(*descriptionOf(name))) {
      continue;
    }
    // Only the two locked states are raised, so replaying a city cannot throw a finished or
    // mastered candidate back to UNLOCKED.
    if (candidate->state == CityRecord::LOCKED_SHOWN ||
        candidate->state == CityRecord::LOCKED_HIDDEN) {
      candidate->state = CityRecord::UNLOCKED;
    }
    scene.updateCityIcon(*candidate);
  }
}

void CareerProgress::processUnlocks(CityRecord &city) {
  // Copied before any state changes, so it holds the group reached before this run.
  scene.shownGroup = scene.reachedGroup;
  city.continueGame = false;
  city.restaurantStats.reset();
  if (const OverallStats *stats = OverallStats::instance()) {
    city.highscore = std::max(city.highscore, stats->money);
  }
  RefPtr<Node> description = descriptionOf(city.name);
  // Judged by the best score so far, not by this run alone. With a master score of 5000 and a best
  // of 5200, a replay that earns 3000 leaves the city mastered.
  city.state = city.highscore >= description->findValue(MASTER_SCORE).toInt()
                   ? CityRecord::MASTERED
                   : CityRecord::FINISHED;
  // Must follow the new state: the city just finished may itself be a member of a candidate's
  // group.
  unlockCandidates(*description);
  if (description->contains(UNLOCK_SCENARIO)) {
    ScenarioMapScene *scenarioMap = ScenarioMapScene::instance();
    scene.unlockedScenarioName =
        scenarioMap != nullptr
            ? scenarioMap->unlockScenario(
                  textOfChild(*description, UNLOCK_SCENARIO))
            : std::string();
  }
  const LevelDescription *level = LevelDescription::instance();
  // Lets the rewards through just once. A first completion that takes the furthest day from 10 to
  // 11 passes, while a replay ending at 11 again does not. Nothing earlier on this path may raise
  // city.furthestDay, or the award would be lost.
  if (level != nullptr && level->furthestDay > city.furthestDay) {
    city.furthestDay = level->furthestDay;
    if (description->contains(SKILL_REWARD)) {
      // The skill and the city are noted for the scene even when there is no skill tree to raise.
      scene.awardSkill = textOfChild(*description, SKILL_REWARD);
      scene.awardCity = city.name;
      if (SkillTree *skills = SkillTree::instance()) {
        skills->raiseSkillLevel(scene.awardSkill);
      }
    }
    if (city.name == LAST_CITY) {
      scene.allCitiesFinishedPending = true;
    }
  }
  scene.updateCityIcon(city);
}

void CareerProgress::showScenarioUnlocked() {
  playEffect(SOUND_UNLOCK);
  // Expects unlockedScenarioName to be filled in. The text is formatted first, so clearing the
  // name at the end does not touch the notice.
  std::u16string text =
      formatText(Properties::textOf(UNLOCKED_TEXT),
                 {textToWideForDisplay(scene.unlockedScenarioName)});
  DialogGeneralQuestions::ask(Properties::textOf(UNLOCKED_TITLE), text,
                              ANSWER_OK, nullptr);
  // Emptied so that the same unlock is not announced again.
  scene.unlockedScenarioName.clear();
}

void CareerProgress::unlockAllCities() {
  for (const auto &city : scene.cities) {
    // Relies on the order of the states: LOCKED_SHOWN (0) and LOCKED_HIDDEN (1) lie below UNLOCKED
    // (2). Group lists are not asked here.
    if (city->state < CityRecord::UNLOCKED) {
      city->state = CityRecord::UNLOCKED;
      scene.updateCityIcon(*city);
    }
  }
  saveProgress();
  PlayerManager::markCurrentChanged();
}
