/*
 * Keeps the player's skills as pairs of a current and a highest level, and moves them between
 * memory and nodes. The defaults and a saved profile both go through read, which empties the map
 * first, so skills are never merged from two sources. write produces the structure that read
 * expects.
 */
#include "game/day/SkillTree.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/data/PlayerManager.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"

const TypeRecord SkillTree::typeRecord{&RefCounted::typeRecord};

namespace {
constexpr const char *NODE_TYPE = "SkillNode";
constexpr const char *SKILLS_KEY = "skills_vector";
constexpr const char *SKILL_TYPE = "WorkerSkill";
constexpr const char *CURRENT_KEY = "current";
constexpr const char *LEVELS_KEY = "levels";
constexpr const char *DEFAULTS_NODE = "people_descriptions";
} // namespace

SkillTree *SkillTree::instance() {
  LevelDescription *level = LevelDescription::instance();
  return level != nullptr ? level->skillTree.get() : nullptr;
}

void SkillTree::load() {
  Properties *properties = Properties::instance();
  RefPtr<Node> defaults = properties == nullptr
                              ? RefPtr<Node>()
                              : properties->findNode(DEFAULTS_NODE);
  // Without the properties or the descriptions, DUMMY_NODE is read instead, which still clears the
  // skills held before.
  read(defaults ? defaults->findNode(NODE_NAME) : DUMMY_NODE);
}

void SkillTree::read(const Node &node) {
  skills.clear();
  for (const RefPtr<Abstract> &entry : node.findVector(SKILLS_KEY).children) {
    // An entry of another kind is a skill at 0 of 0.
    Node &skill = asNode(entry.get());
    // The levels come first and the current level second, in the order of WorkerSkill's members.
    // Of two entries with the same name the later one wins.
    skills[entry->name] = {skill.findValue(LEVELS_KEY).toInt(),
                           skill.findValue(CURRENT_KEY).toInt()};
  }
}

RefPtr<Node> SkillTree::write() const {
  RefPtr<Node> node(new Node(NODE_NAME, NODE_TYPE));
  RefPtr<Vector> entries(new Vector(SKILLS_KEY));
  for (const auto &[name, skill] : skills) {
    RefPtr<Node> entry(new Node(name, SKILL_TYPE));
    entry->add(Value::makeInteger(CURRENT_KEY, skill.current, false));
    entry->add(Value::makeInteger(LEVELS_KEY, skill.levels, false));
    entries->add(entry.get());
  }
  node->add(entries.get());
  return node;
}

int32_t SkillTree::getSkillLevel(const std::string &name) const {
  auto found = skills.find(name);
  // The tutorial only hides the level: the stored value stays as it is, and write still saves it.
  if (found == skills.end() || GameFlow::isTutorialFirstDay()) {
    return 0;
  }
  return found->second.current;
}

void SkillTree::setSkillLevel(const std::string &name, int32_t level) {
  auto found = skills.find(name);
  if (found != skills.end()) {
    found->second.current = level;
  }
}

void SkillTree::raiseSkillLevel(const std::string &name) {
  auto found = skills.find(name);
  // A skill at 2 of 3 rises to 3 and then stays there.
  if (found != skills.end() && found->second.current < found->second.levels) {
    ++found->second.current;
  }
  PlayerManager::markCurrentChanged();
}
