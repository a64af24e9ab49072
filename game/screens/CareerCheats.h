#pragma once

#include <cstdint>

class CareerMapScene;
class Scene;

// The debug words typed on the career map and in the game, stored into the
// key sequence listener when the career map is built with cheats on.
class CareerCheats {
public:
  // The map's words fire only on that map, the game's only in the scene
  // "SCENE_GAME"; without a game scene the game's words are left out, since
  // a word without a scene would fire anywhere.
  static void registerWords(CareerMapScene &careerMap);
  // The career map's words: unlocking, skill levels and the table city.
  static void onCheat(Scene *currentScene, int32_t code);
};
