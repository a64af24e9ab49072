#include "testtools/bot/LeastSkills.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "game/day/SkillTree.h"
#include "game/screens/CityRecord.h"

#include <set>
#include <vector>

namespace {

constexpr const char *CAREER_DESCRIPTIONS = "career_descriptions";
constexpr const char *DEFAULT_STATE = "default_state";
constexpr const char *UNLOCK_LIST = "unlock_list";
constexpr const char *GROUP_LIST = "unlocked_by_group_list";
constexpr const char *UNLOCK_SCENARIO = "unlock_scenario";
constexpr const char *SKILL_REWARD = "skill_reward";

std::vector<Node *> cityDescriptions() {
  std::vector<Node *> cities;
  Properties *properties = Properties::instance();
  RefPtr<Vector> list = properties != nullptr
                            ? properties->getVector(CAREER_DESCRIPTIONS)
                            : RefPtr<Vector>();
  if (!list) {
    return cities;
  }
  for (const RefPtr<Abstract> &item : list->children) {
    if (item && item->kind == Abstract::KIND_NODE) {
      cities.push_back(static_cast<Node *>(item.get()));
    }
  }
  return cities;
}

bool listHolds(const Node &city, const char *listName,
               const std::string &name) {
  if (!city.contains(listName)) {
    return false;
  }
  for (const RefPtr<Abstract> &entry : city.findVector(listName).children) {
    if (asValue(entry.get()).toString() == name) {
      return true;
    }
  }
  return false;
}

class UnlockRules {
public:
  explicit UnlockRules(std::vector<Node *> cities)
      : cities(std::move(cities)) {}

  Node *find(const std::string &name) const {
    for (Node *city : cities) {
      if (city->name == name) {
        return city;
      }
    }
    return nullptr;
  }

  // The cities to finish before the city opens: every member of its group
  // list with what opens each, and one city listing it (the first) when
  // none of those does. A cycle in the descriptions ends at a city already
  // on the way.
  void addNeededFor(const std::string &name, std::set<std::string> &needed,
                    std::set<std::string> &onTheWay) const {
    Node *city = find(name);
    if (city == nullptr || !onTheWay.insert(name).second ||
        city->findValue(DEFAULT_STATE).toInt() >= CityRecord::UNLOCKED) {
      return;
    }
    if (city->contains(GROUP_LIST)) {
      for (const RefPtr<Abstract> &member :
           city->findVector(GROUP_LIST).children) {
        std::string memberName = asValue(member.get()).toString();
        addFinished(memberName, needed, onTheWay);
      }
    }
    for (const std::string &finished : needed) {
      if (Node *done = find(finished);
          done != nullptr && listHolds(*done, UNLOCK_LIST, name)) {
        return;
      }
    }
    for (Node *opener : cities) {
      if (listHolds(*opener, UNLOCK_LIST, name)) {
        addFinished(opener->name, needed, onTheWay);
        return;
      }
    }
  }

  void addFinished(const std::string &name, std::set<std::string> &needed,
                   std::set<std::string> &onTheWay) const {
    addNeededFor(name, needed, onTheWay);
    needed.insert(name);
  }

  // The first city that opens the scenario, and what opens that city.
  void addNeededForScenario(const std::string &scenario,
                            std::set<std::string> &needed) const {
    for (Node *city : cities) {
      if (city->contains(UNLOCK_SCENARIO) &&
          city->findValue(UNLOCK_SCENARIO).toString() == scenario) {
        std::set<std::string> onTheWay;
        addFinished(city->name, needed, onTheWay);
        return;
      }
    }
  }

private:
  std::vector<Node *> cities;
};

} // namespace

std::map<std::string, int32_t> leastSkillRaises(GameMode mode,
                                                const std::string &level) {
  UnlockRules rules(cityDescriptions());
  std::set<std::string> needed;
  if (mode == GameMode::Career) {
    std::set<std::string> onTheWay;
    rules.addNeededFor(level, needed, onTheWay);
    // A cycle in the descriptions can lead back to the level itself.
    needed.erase(level);
  } else if (mode == GameMode::Scenario) {
    rules.addNeededForScenario(level, needed);
  }
  std::map<std::string, int32_t> raises;
  for (const std::string &name : needed) {
    Node *city = rules.find(name);
    if (city != nullptr && city->contains(SKILL_REWARD)) {
      raises[city->findValue(SKILL_REWARD).toString()] += 1;
    }
  }
  return raises;
}

void holdLeastSkills(GameMode mode, const std::string &level) {
  SkillTree *skills = SkillTree::instance();
  if (skills == nullptr) {
    return;
  }
  // A fresh player holds no skills until a level is chosen; the raises need
  // the tree that level will play with.
  if (skills->skills.empty()) {
    skills->load();
  }
  for (auto &[name, skill] : skills->skills) {
    skill.current = 0;
  }
  for (const auto &[name, count] : leastSkillRaises(mode, level)) {
    for (int32_t raise = 0; raise < count; ++raise) {
      skills->raiseSkillLevel(name);
    }
  }
}
