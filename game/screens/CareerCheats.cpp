/*
 * Ties typed words to cheats and carries out those that change cities and skills. registerWords
 * enters each word with its code, the handler of its scene and the scene itself; onCheat takes a
 * code, applies it and shows a short confirming text. The codes link the two tables: the one
 * beside a word also selects the row of the skill table. Scenes and the skill tree are looked up
 * when needed, and a missing one is passed over.
 */
#include "game/screens/CareerCheats.h"

#include "engine/graphics/SceneManager.h"
#include "engine/gui/Scene.h"
#include "game/day/CheatText.h"
#include "game/day/GameFlow.h"
#include "game/day/SkillTree.h"
#include "game/screens/CareerMapScene.h"
#include "game/screens/KeySequenceListener.h"
#include "game/screens/ScenarioMapScene.h"

#include <array>
#include <string>

namespace {

constexpr const char *GAME_SCENE = "SCENE_GAME";
constexpr const char *CAREER_MAP_SCENE = "SCENE_CAREER_MAP";
constexpr const char *SCENARIO_MAP_SCENE = "SCENE_SCENARIO_MAP";

constexpr int32_t CHEAT_TEXT_X = 100;
constexpr int32_t CHEAT_TEXT_Y = 100;
constexpr int32_t CHEAT_TEXT_MS = 2000;

constexpr int32_t CHEAT_UNLOCK_ALL = 0;
constexpr int32_t CHEAT_NO_SKILLS = 6;
constexpr int32_t CHEAT_TABLE_CITY = 30;

constexpr const char *UNLOCKED_TEXT = "Cheat: All unlocked";
constexpr const char *NO_SKILLS_TEXT = "Cheat: No skills";
constexpr const char *TABLE_CITY_TEXT = "Cheat: play table city";
constexpr const char *SKILL_TEXT_PREFIX = "Cheat: ";
constexpr const char *SKILL_TEXT_LEVEL = " level: ";

// Decides which handler and which scene object a word is registered with.
enum class WordScene { CareerMap, Game };

struct CheatWord {
  const char *word;
  int32_t code;
  WordScene scene;
};

// Codes must stay unique, as they alone reach the handler; their order does not matter. The size
// has to match the rows: too many rows do not compile, and too few leave entries with a null word.
// As an example, "t5" carries 9, which the skill table turns into "TRAY" at level 2.
constexpr std::array<CheatWord, 31> CHEAT_WORDS = {{
    {"unlockall", CHEAT_UNLOCK_ALL, WordScene::CareerMap},
    {"noskill", CHEAT_NO_SKILLS, WordScene::CareerMap},
    {"t3", 7, WordScene::CareerMap},
    {"t4", 8, WordScene::CareerMap},
    {"t5", 9, WordScene::CareerMap},
    {"t6", 10, WordScene::CareerMap},
    {"c0", 11, WordScene::CareerMap},
    {"c1", 12, WordScene::CareerMap},
    {"c2", 13, WordScene::CareerMap},
    {"w0", 14, WordScene::CareerMap},
    {"w1", 15, WordScene::CareerMap},
    {"p0", 16, WordScene::CareerMap},
    {"p1", 17, WordScene::CareerMap},
    {"p2", 18, WordScene::CareerMap},
    {"n", 1, WordScene::Game},
    {"rl", 4, WordScene::Game},
    {"rb", 2, WordScene::Game},
    {"tt", 3, WordScene::Game},
    {"er", 5, WordScene::Game},
    {"l1", 19, WordScene::Game},
    {"l2", 20, WordScene::Game},
    {"l3", 21, WordScene::Game},
    {"l4", 22, WordScene::Game},
    {"l5", 23, WordScene::Game},
    {"bo", 24, WordScene::Game},
    {"ms", 25, WordScene::Game},
    {"hc", 26, WordScene::Game},
    {"people", 27, WordScene::Game},
    {"score", 28, WordScene::Game},
    {"help", 29, WordScene::Game},
    {"tablecity", CHEAT_TABLE_CITY, WordScene::CareerMap},
}};

struct SkillCheat {
  int32_t code;
  const char *skill;
  int32_t level;
};

// Each row sets one skill to one fixed level, whatever it was before, so these cheats can lower a
// skill too. A code used here must not equal one of the three named codes, because onCheat handles
// those first.
constexpr std::array<SkillCheat, 12> SKILL_CHEATS = {{
    {7, "TRAY", 0},
    {8, "TRAY", 1},
    {9, "TRAY", 2},
    {10, "TRAY", 3},
    {11, "TREAT", 0},
    {12, "TREAT", 1},
    {13, "TREAT", 2},
    {14, "CLEANER", 0},
    {15, "CLEANER", 1},
    {16, "PRICES", 0},
    {17, "PRICES", 1},
    {18, "PRICES", 2},
}};

// In the order "noskill" clears them.
constexpr std::array<const char *, 4> CHEAT_SKILLS = {"TRAY", "TREAT", "PRICES",
                                                      "CLEANER"};

Scene *namedScene(const char *name) {
  SceneManager *scenes = SceneManager::instance();
  return scenes != nullptr ? scenes->getScene(name) : nullptr;
}

void setSkillLevel(const std::string &skill, int32_t level) {
  if (SkillTree *tree = SkillTree::instance()) {
    tree->setSkillLevel(skill, level);
  }
}

void unlockEverything() {
  // The two maps are handled independently, so the absence of one does not keep the other locked.
  if (auto *careerMap =
          asKindOf<CareerMapScene>(namedScene(CAREER_MAP_SCENE))) {
    careerMap->unlockAllCities();
  }
  if (auto *scenarioMap =
          asKindOf<ScenarioMapScene>(namedScene(SCENARIO_MAP_SCENE))) {
    scenarioMap->unlockAll();
  }
}

} // namespace

void CareerCheats::registerWords(CareerMapScene &careerMap) {
  KeySequenceListener *listener = KeySequenceListener::instance();
  if (listener == nullptr) {
    return;
  }
  Scene *game = namedScene(GAME_SCENE);
  for (const CheatWord &cheat : CHEAT_WORDS) {
    if (cheat.scene == WordScene::CareerMap) {
      // Assigning by word means that registering again replaces the entry, which then points to
      // the career map passed in last.
      listener->keyWords[cheat.word] = {CareerMapScene::onCheat, cheat.code,
                                        &careerMap};
    } else if (game != nullptr) {
      // Without a game scene these words are left out, while those of the career map still work.
      listener->keyWords[cheat.word] = {GameFlow::onCheat, cheat.code, game};
    }
  }
}

void CareerCheats::onCheat(Scene *currentScene, int32_t code) {
  std::string text;
  switch (code) {
  case CHEAT_UNLOCK_ALL:
    unlockEverything();
    text = UNLOCKED_TEXT;
    break;
  case CHEAT_NO_SKILLS:
    // Only the levels of these four skills go back to 0; unlocked cities stay as they are.
    for (const char *skill : CHEAT_SKILLS) {
      setSkillLevel(skill, 0);
    }
    text = NO_SKILLS_TEXT;
    break;
  case CHEAT_TABLE_CITY:
    if (Scene *careerMap = namedScene(CAREER_MAP_SCENE)) {
      CareerMapScene::startTableCity(careerMap);
    }
    text = TABLE_CITY_TEXT;
    break;
  default:
    // Code 13 sets "TREAT" to level 2 and gives "Cheat: TREAT level: 2".
    for (const SkillCheat &cheat : SKILL_CHEATS) {
      if (cheat.code == code) {
        setSkillLevel(cheat.skill, cheat.level);
        text = std::string(SKILL_TEXT_PREFIX) + cheat.skill + SKILL_TEXT_LEVEL +
               std::to_string(cheat.level);
      }
    }
    // An empty text means that no row had this code. Nothing was changed then, so nothing is
    // shown.
    if (text.empty()) {
      return;
    }
    break;
  }
  showCheatText(currentScene != nullptr ? currentScene->getRoot() : nullptr,
                CHEAT_TEXT_X, CHEAT_TEXT_Y, text, CHEAT_TEXT_MS);
}
