#pragma once

#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"

#include <filesystem>
#include <string>

namespace screen_test {

// A player's files as the game writes them, for a run that starts with a
// player who has got far: every city of the career's descriptions finished
// but the last, which is open, and every scenario open. The hints are off,
// so no one-time hint opens at a moment of its own.
class StagedProfile {
public:
  // The player's states as the maps store them.
  static constexpr int32_t CITY_UNLOCKED = 2;
  static constexpr int32_t CITY_FINISHED = 3;
  static constexpr int32_t SCENARIO_UNLOCKED = 1;

  // Writes the player list and the player's file below `playersFolder`,
  // with a record for each city and scenario the staged program's
  // descriptions name; false when a file cannot be read or written.
  static bool write(const std::filesystem::path &programFolder,
                    const std::filesystem::path &playersFolder,
                    const std::string &player) {
    std::filesystem::create_directories(playersFolder);
    RefPtr<Vector> cities = careerProgress(programFolder);
    RefPtr<Vector> scenarios = scenarioProgress(programFolder);
    if (cities->count() == 0 || scenarios->count() == 0) {
      return false;
    }
    RefPtr<Node> progress(new Node("player", "Player"));
    progress->add(Value::makeBoolean("show_hints", false));
    progress->add(new Vector("dont_show_hints"));
    progress->add(cities.get());
    progress->add(scenarios.get());

    RefPtr<Node> list(new Node("players", "Players"));
    list->add(Value::makeString("currentplayer", player, true));
    RefPtr<Vector> names(new Vector("playernames"));
    RefPtr<Node> entry(new Node("", "CulinaroPlayer"));
    entry->add(Value::makeString("name", player, true));
    names->add(entry.get());
    list->add(names.get());

    return save(progress.get(), playersFolder / (player + ".plr")) &&
           save(list.get(), playersFolder / "players.plrs");
  }

private:
  static RefPtr<Vector> descriptions(const std::filesystem::path &file,
                                     const std::string &name) {
    RefPtr<Document> document(new Document(""));
    RefPtr<Vector> found(new Vector(name));
    if (document->loadFile(file.string())) {
      found->children = document->findVector(name).children;
    }
    return found;
  }

  static RefPtr<Vector>
  careerProgress(const std::filesystem::path &programFolder) {
    RefPtr<Vector> cities = descriptions(
        programFolder / "data/career_descriptions.xml", "career_descriptions");
    RefPtr<Vector> progress(new Vector("career_progress"));
    for (size_t index = 0; index < cities->children.size(); ++index) {
      bool last = index + 1 == cities->children.size();
      RefPtr<Node> city(
          new Node(cities->children[index]->name, "CitySaveNode"));
      city->add(Value::makeInteger(
          "state", last ? CITY_UNLOCKED : CITY_FINISHED, false));
      city->add(Value::makeBoolean("city_continue", false));
      city->add(Value::makeInteger("highscore", 0, false));
      city->add(Value::makeInteger("furthest_day", 0, false));
      progress->add(city.get());
    }
    return progress;
  }

  static RefPtr<Vector>
  scenarioProgress(const std::filesystem::path &programFolder) {
    RefPtr<Vector> scenarios =
        descriptions(programFolder / "data/scenario_descriptions.xml",
                     "scenario_descriptions");
    RefPtr<Vector> progress(new Vector("scenario_progress"));
    for (const RefPtr<Abstract> &item : scenarios->children) {
      const Node &description = asNode(item.get());
      RefPtr<Node> scenario(new Node(item->name, "ScenarioSaveNode"));
      scenario->add(Value::makeInteger(
          "slotnr", description.findValue("slotnr").toInt(), false));
      scenario->add(Value::makeInteger("state", SCENARIO_UNLOCKED, false));
      scenario->add(Value::makeBoolean("scenario_continue", false));
      scenario->add(Value::makeInteger("highscore", 0, false));
      scenario->add(Value::makeInteger("furthest_day", 0, false));
      progress->add(scenario.get());
    }
    return progress;
  }

  static bool save(Node *node, const std::filesystem::path &file) {
    RefPtr<Document> document(new Document(""));
    document->savePath = file.string();
    document->add(node);
    return document->save();
  }
};

} // namespace screen_test
