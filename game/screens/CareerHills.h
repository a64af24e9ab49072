#pragma once

#include <cstdint>

class CareerMapScene;
class GameNode;

// The career map's four hills with their dark shades. The hills rise and
// the shades fade as the player reaches further groups of cities; the city
// buttons hang under their hills and move with them.
class CareerHills {
public:
  static constexpr int32_t HILL_COUNT = 4;
  static constexpr int32_t GROUP_COUNT = 4;
  static constexpr int32_t RISE_MS = 3000;

  explicit CareerHills(CareerMapScene &scene) : scene(scene) {}

  // Once per scene: finds the hills, shades them and hangs the city
  // buttons under them.
  void buildHills();
  // Sets the hills and shades for the group at once, or moves them there
  // over RISE_MS and then calls onHillsRaised. What an earlier call left
  // running is dropped, so the hills always end at this group's places.
  void animateHills(int32_t group, bool animate);
  // The end of a rise, with the scene as the context: the newly reached
  // group's cities are ringed, and the popup waits for the rings.
  static void onHillsRaised(void *scene, GameNode *target);

private:
  CareerMapScene &scene;
};
