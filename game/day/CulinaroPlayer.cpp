/*
 * Moves a player's hints, map progress, skills and overall statistics between a profile node and
 * the objects that hold them during play. Progress belongs to its map scene while that scene
 * exists; without one, loaded progress waits in unclaimedProgress until progressFor finds the
 * scene. The scenes, skill tree and statistics are shared and hold one player's records at a time.
 * A save therefore writes them only for the player they belong to, and reset empties them before
 * another player is loaded.
 */
#include "game/day/CulinaroPlayer.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/SceneManager.h"
#include "game/day/LevelDescription.h"
#include "game/day/MapScene.h"
#include "game/day/OverallStats.h"
#include "game/day/SkillTree.h"

#include <array>
#include <utility>

const TypeRecord CulinaroPlayer::typeRecord{&PlayerBase::typeRecord};

namespace {

const ClassRegistration registration(CulinaroPlayer::CLASS_NAME,
                                     createDescribed<CulinaroPlayer>,
                                     &CulinaroPlayer::typeRecord);

constexpr const char *SHOWN_HINTS_KEY = "dont_show_hints";
constexpr const char *SHOW_HINTS_KEY = "show_hints";
// The level a reset leaves selected, so no level of the old player stays.
constexpr const char *NO_LEVEL = "UNKNOWN";

// Ties the key of a map's progress in the profile to the scene that holds it during play.
struct MapProgress {
  const char *key;
  const char *sceneName;
};

// In the order the profile holds them.
constexpr std::array<MapProgress, 2> MAP_PROGRESS = {{
    {"career_progress", "SCENE_CAREER_MAP"},
    {"scenario_progress", "SCENE_SCENARIO_MAP"},
}};

// A null result means the scene is not available, and callers then keep progress in the player or
// skip the map.
MapScene *findMapScene(const std::string &name) {
  SceneManager *scenes = SceneManager::instance();
  return scenes == nullptr ? nullptr
                           : asKindOf<MapScene>(scenes->getScene(name));
}

} // namespace

CulinaroPlayer::CulinaroPlayer(Abstract *item) : PlayerBase(item) {}

CulinaroPlayer::CulinaroPlayer(std::string name)
    : PlayerBase(std::move(name)) {}

CulinaroPlayer *CulinaroPlayer::current() {
  PlayerManager *players = PlayerManager::instance();
  return players != nullptr ? asKindOf<CulinaroPlayer>(players->getCurrent())
                            : nullptr;
}

void CulinaroPlayer::writeTo(Node &node) {
  PlayerBase::writeTo(node);
  // Set after the base class has written the node, so that this class's name is the one that
  // stays.
  node.typeName = CLASS_NAME;
}

// Finds the progress to save for one map, or null when there is none. This is more than a lookup:
// progress still waiting in the player is handed to the scene first, and the scene's own record is
// then returned.
Vector *CulinaroPlayer::progressFor(const std::string &key,
                                    const std::string &sceneName) {
  auto unclaimed = unclaimedProgress.find(key);
  MapScene *scene = findMapScene(sceneName);
  if (scene == nullptr) {
    return unclaimed == unclaimedProgress.end() ? nullptr
                                                : unclaimed->second.get();
  }
  if (unclaimed != unclaimedProgress.end()) {
    scene->takeProgress(unclaimed->second.get());
    // Left in the map, the same record would be handed to the scene again on the next call.
    unclaimedProgress.erase(unclaimed);
  }
  return scene->getProgress();
}

// Without a player manager there is no current player to compare with, so the player counts as the
// holder.
bool CulinaroPlayer::holdsGameRecords() const {
  PlayerManager *players = PlayerManager::instance();
  return players == nullptr || players->getCurrent() == this;
}

void CulinaroPlayer::saveProgress(Node &node) {
  dirty = false;
  RefPtr<Vector> hints(new Vector(SHOWN_HINTS_KEY));
  for (int32_t id : shownHints) {
    hints->add(Value::makeInteger("", id, false));
  }
  node.add(hints.get());
  node.add(Value::makeBoolean(SHOW_HINTS_KEY, showHints));
  // A player added beside the current one starts new: the records held are
  // the current player's.
  if (!holdsGameRecords()) {
    return;
  }
  for (const MapProgress &map : MAP_PROGRESS) {
    Vector *progress = progressFor(map.key, map.sceneName);
    // Empty progress is left out, and loading then skips the map because its key is missing.
    if (progress != nullptr && progress->count() > 0) {
      // Loading finds the record by this key, whatever name the scene's vector had.
      progress->name = map.key;
      node.add(progress);
    }
  }
  if (SkillTree *skills = SkillTree::instance()) {
    node.add(skills->write().get());
  }
  if (OverallStats *stats = OverallStats::instance()) {
    node.add(stats->write().get());
  }
}

// Adds to the hints already held and leaves alone whatever the node lacks, so a player that has
// been used needs a reset first. Loading the same node twice would list each of its hints twice.
void CulinaroPlayer::loadProgress(Node &node) {
  dirty = false;
  for (const RefPtr<Abstract> &entry :
       node.findVector(SHOWN_HINTS_KEY).children) {
    shownHints.push_back(asValue(entry.get()).toInt());
  }
  if (node.contains(SHOW_HINTS_KEY)) {
    showHints = node.findValue(SHOW_HINTS_KEY).toBool();
  }
  for (const MapProgress &map : MAP_PROGRESS) {
    if (!node.contains(map.key)) {
      continue;
    }
    // A record of another kind is an empty one of the scene's own, never
    // the shared dummy, which a scene could then change.
    RefPtr<Vector> progress = &node.findVector(map.key);
    if (progress.get() == &DUMMY_VECTOR) {
      progress = new Vector(map.key);
    }
    if (MapScene *scene = findMapScene(map.sceneName)) {
      scene->takeProgress(progress.get());
      // Drops a record still waiting from an earlier load, which progressFor would otherwise hand
      // to the scene after this newer one.
      unclaimedProgress.erase(map.key);
    } else {
      // The reference keeps the record alive without the profile node, until a scene takes it or a
      // reset drops it.
      unclaimedProgress[map.key] = progress;
    }
  }
  SkillTree *skills = SkillTree::instance();
  if (skills != nullptr && node.contains(SkillTree::NODE_NAME)) {
    skills->read(node.findNode(SkillTree::NODE_NAME));
  }
  OverallStats *stats = OverallStats::instance();
  if (stats != nullptr && node.contains(OverallStats::NODE_NAME)) {
    stats->read(node.findNode(OverallStats::NODE_NAME));
  }
}

// Unlike saveProgress, this does not ask whether the player is the current one: the shared records
// are emptied in either case.
void CulinaroPlayer::reset() {
  shownHints.clear();
  showHints = true;
  for (const MapProgress &map : MAP_PROGRESS) {
    if (MapScene *scene = findMapScene(map.sceneName)) {
      scene->forgetProgress();
    }
  }
  // Progress that no scene has taken belongs to the old player too, and would otherwise reach a
  // scene later.
  unclaimedProgress.clear();
  // Selected while the old skills are still held, so the defaults are
  // loaded only by the next player's first level.
  if (LevelDescription *level = LevelDescription::instance()) {
    level->selectLevel(NO_LEVEL, 0);
  }
  if (SkillTree *skills = SkillTree::instance()) {
    skills->skills.clear();
  }
  if (OverallStats *stats = OverallStats::instance()) {
    stats->clear();
  }
}
