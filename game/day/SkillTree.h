#pragma once

#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "game/day/WorkerSkill.h"

#include <cstdint>
#include <map>
#include <string>

class Node;

// The player's worker skills by name. The defaults come from the people
// descriptions; a profile replaces them with the player's own.
class SkillTree : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *NODE_NAME = "skill_node";

  // The level description's tree; null without one.
  static SkillTree *instance();

  // The defaults: "skill_node" of the "people_descriptions" property.
  void load();
  // Replaces every skill by the node's.
  void read(const Node &node);
  RefPtr<Node> write() const;

  // 0 for a skill not held, and for every skill on the tutorial's first day.
  int32_t getSkillLevel(const std::string &name) const;
  // Unbounded; a skill not held is not added.
  void setSkillLevel(const std::string &name, int32_t level);
  // Up to the skill's highest level. The current player is marked changed
  // in any case, so a reward is saved even when it raised nothing.
  void raiseSkillLevel(const std::string &name);

  // Sorted by name, so a profile writes its skills in a stable order.
  std::map<std::string, WorkerSkill> skills;
};
