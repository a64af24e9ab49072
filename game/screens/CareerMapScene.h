#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Vector.h"
#include "game/day/MapScene.h"
#include "game/screens/CareerPopupDialog.h"
#include "game/screens/CityRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Abstract;
class Button;
class GameNode;
class RefCounted;
class SoundSample;
class Sprite;

// The career map: eight cities on hills, opened up group by group. Each
// city is a button showing its state; the hovered one gets the popup. The
// map greets a player without progress with the tutorial question, shows
// the notices a finished restaurant leaves (award, end of career, unlocked
// scenario), raises its hills when a new group is reached and loops its
// ambience while it is current.
//
// The progress rules live in CareerProgress and the hills in CareerHills;
// both are made on the scene for each call and work on its fields, so the
// operations stay callable on the scene.
class CareerMapScene : public MapScene {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "CareerMapScene";
  static constexpr const char *SCENE_NAME = "SCENE_CAREER_MAP";
  static constexpr const char *SECTION_NAME = "SECTION_CAREER_MAP_SCENE";
  static constexpr const char *PROGRESS_NAME = "career_progress";
  static constexpr const char *TABLE_CITY = "TABLECITY";
  static constexpr int32_t CITY_COUNT = 8;
  static constexpr int32_t HILL_COUNT = 8;
  static constexpr int32_t NO_CHANNEL = -1;

  // The cities by button index, with their groups.
  struct CityId {
    const char *name;
    int32_t group;
  };
  static constexpr std::array<CityId, CITY_COUNT> CITY_IDS = {{
      {"VILLAGE", 0},
      {"TOWN_1", 1},
      {"TOWN_2", 1},
      {"TOWN_3", 1},
      {"SMALLCITY_1", 2},
      {"SMALLCITY_2", 2},
      {"SMALLCITY_3", 2},
      {"BIGCITY", 3},
  }};
  // The button index of a city id, -1 for none of the eight.
  static int32_t cityIndex(const std::string &name);

  using Records = std::vector<std::unique_ptr<CityRecord>>;

  explicit CareerMapScene(Abstract *description);
  ~CareerMapScene() override;

  static RefCounted *create(Abstract *description);
  // The registered career map, or null.
  static CareerMapScene *instance();

  void activate() override;
  void deactivate() override;
  void buildFromDescription() override;
  void update(int32_t elapsedMilliseconds) override;
  void onCloseRequest() override;

  Vector *getProgress() const override { return progress.get(); }
  void takeProgress(Vector *read) override;
  void forgetProgress() override;

  // The first record of that name, or null.
  CityRecord *findCity(const std::string &name) const;

  // Progress (CareerProgress).
  void loadCareerDescriptions();
  void loadProgress();
  // Rebuilds `progress` from the records; the caller marks the player
  // dirty.
  void saveProgress();
  void onDayFinished(int32_t result);
  void processUnlocks(CityRecord &record);
  void updateStoredGame(CityRecord &record, bool keep);
  void showScenarioUnlocked();
  void unlockAllCities();

  // Hills (CareerHills).
  void buildHills();
  void animateHills(int32_t group, bool animate);
  // The callback of the hills' rise; `scene` is the career map.
  static void onHillsRaised(void *scene, GameNode *node);

  // Cheat words (CareerCheats).
  void registerCheatWords();
  static void onCheat(Scene *current, int32_t code);

  // Shows the record's button by its state, with its marks.
  void updateCityIcon(CityRecord &record);
  // Shows, refills or hides the popup for the hovered city.
  void showCityPopup();

  static void onCityClicked(void *scene, RefCounted *button);
  static void onContinueAnswer(int32_t answer);
  void startRestaurant(CityRecord &record, Scene *returnScene, bool continuing);
  // The tutorial returns to the scene that owns the pressed button.
  static void startTutorial(void *scene, RefCounted *button);
  static void startTableCity(Scene *returnScene);
  static void onFirstTimeAnswer(int32_t answer);
  void showAllCitiesFinished();
  static void onAllCitiesFinishedAnswer(int32_t answer);

  Records cities;
  std::array<Button *, CITY_COUNT> cityButtons{};
  // The four hills, then their four shades.
  std::array<Sprite *, HILL_COUNT> hills{};
  RefPtr<Vector> progress;
  bool built = false;
  bool hillsBuilt = false;
  bool allCitiesFinishedPending = false;
  bool firstTimePending = false;
  bool afterTutorialPending = false;
  bool highlightSoundPending = false;
  // While above 0 the popup is left as it is.
  int32_t popupDelay = 0;
  CityRecord *pendingCity = nullptr;
  RefPtr<CareerPopupDialog> popup;
  // The highest group holding an enabled city, and the one the hills show.
  int32_t reachedGroup = 0;
  int32_t shownGroup = 0;
  std::string unlockedScenarioName;
  std::string awardSkill;
  std::string awardCity;
  SoundSample *ambienceSound = nullptr;
  int32_t ambienceChannel = NO_CHANNEL;
};
