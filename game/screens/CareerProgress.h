#pragma once

#include <cstdint>
#include <string>

class CareerMapScene;
class Node;
struct CityRecord;

// The career map's records of the current player's cities: made from the
// city descriptions or the stored progress, written back as the stored
// progress, and moved on by each game's result (the stored game, the
// master rule, the unlocks, the skill award and the end of the career).
// Works on the fields of the scene that owns it.
class CareerProgress {
public:
  explicit CareerProgress(CareerMapScene &scene) : scene(scene) {}

  // The records of a player without stored progress.
  void loadCareerDescriptions();
  // The records of the stored progress; the descriptions are not read.
  void loadProgress();
  // Makes the stored progress anew from the records.
  void saveProgress();
  // A career game's result (GameResult) for the level being played.
  void onDayFinished(int32_t result);
  // The completed run of a city.
  void processUnlocks(CityRecord &city);
  // Keeps or drops the city's stored game.
  void updateStoredGame(CityRecord &city, bool keep);
  // The notice of the scenario the last finished city unlocked.
  void showScenarioUnlocked();
  // Unlocks every locked city; finished and mastered ones stay as they are.
  void unlockAllCities();

private:
  CityRecord &addCity(const std::string &name);
  // Whether every city of the candidate's group is finished or mastered.
  bool groupFinished(const Node &candidate) const;
  void unlockCandidates(const Node &finished);

  CareerMapScene &scene;
};
