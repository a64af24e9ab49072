#pragma once

#include "game/restaurant/RestaurantObject.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class Canvas;

// A placed picture: a plant, a picture on the wall or an aquarium. The
// aquariums show the one school of three fish, which every aquarium moves
// once per drawing and which lives as long as the program.
class Decoration : public RestaurantObject {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  struct Fish {
    // 0 to TANK_WIDTH and 0 to TANK_DEPTH inside the tank.
    float x = 0.0f;
    float y = 0.0f;
    // Units per 2000 ms.
    float vx = 0.0f;
    float vy = 0.0f;
    bool facingLeft = false;
    // Consecutive drawings with vx other than 0.
    int32_t movingFrames = 0;
  };
  static constexpr size_t FISH_COUNT = 3;
  static constexpr float TANK_WIDTH = 95.0f;
  static constexpr float TANK_DEPTH = 16.0f;

  explicit Decoration(const std::string &pictureName);

  void update(int32_t elapsedMilliseconds) override;
  void draw(Canvas *canvas) override;
  // Draws the school over the tank, then moves it by the elapsed time.
  void swimFish(Canvas *canvas, int32_t elapsedMilliseconds);

  // The shared school; its places are drawn at the first aquarium drawing.
  static std::array<Fish, FISH_COUNT> &school();
  static bool schoolPlaced;

  std::string pictureName;
  int32_t lastElapsed = 0;
  bool isAquarium;
};
