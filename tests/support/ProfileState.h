#pragma once

#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/SceneManager.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/MapScene.h"
#include "game/day/OverallStats.h"
#include "game/day/SkillTree.h"

#include <map>
#include <sstream>
#include <string>

// Everything a profile restores, as one text, so that two states compare
// whole and a difference shows where it lies.
namespace profile_state {

// The item with its children. A node's children are listed by name: the
// file form keeps a node's items, not their order.
inline void describe(const Abstract &item, std::ostringstream &out) {
  out << item.typeName << " \"" << item.name << "\"";
  if (item.kind == Abstract::KIND_VALUE) {
    out << " = \"" << item.toString() << "\"";
    return;
  }
  out << " {";
  if (item.kind == Abstract::KIND_NODE) {
    std::map<std::string, const Abstract *> sorted;
    for (const auto &[name, child] : static_cast<const Node &>(item).byName) {
      sorted[name] = child.get();
    }
    for (const auto &[name, child] : sorted) {
      describe(*child, out);
      out << "; ";
    }
  } else if (item.kind == Abstract::KIND_VECTOR) {
    for (const RefPtr<Abstract> &child :
         static_cast<const Vector &>(item).children) {
      describe(*child, out);
      out << "; ";
    }
  }
  out << "}";
}

// A map's progress: none when the scene is absent, holds none, or holds an
// empty record, which is not saved.
inline std::string progressOf(const char *sceneName) {
  SceneManager *scenes = SceneManager::instance();
  auto *scene = scenes == nullptr
                    ? nullptr
                    : asKindOf<MapScene>(scenes->getScene(sceneName));
  if (scene == nullptr || scene->getProgress() == nullptr ||
      scene->getProgress()->count() == 0) {
    return "none";
  }
  std::ostringstream out;
  describe(*scene->getProgress(), out);
  return out.str();
}

inline std::string of(const CulinaroPlayer &player) {
  std::ostringstream out;
  out << "hints:";
  for (int32_t id : player.shownHints) {
    out << " " << id;
  }
  out << "\nshown: " << (player.showHints ? "on" : "off") << "\nskills:";
  if (SkillTree *tree = SkillTree::instance()) {
    for (const auto &[name, skill] : tree->skills) {
      out << " " << name << " " << skill.current << "/" << skill.levels;
    }
  }
  out << "\nstatistics:";
  if (OverallStats *stats = OverallStats::instance()) {
    RefPtr<Node> written = stats->write();
    for (const RefPtr<Abstract> &value : written->children) {
      out << " " << value->toString();
    }
  }
  out << "\ncareer: " << progressOf("SCENE_CAREER_MAP")
      << "\nscenario: " << progressOf("SCENE_SCENARIO_MAP") << "\n";
  return out.str();
}

} // namespace profile_state
