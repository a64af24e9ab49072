#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Sprite.h"

#include <cstdint>

class GameNode;

// The mark a table, a soup stove or an oven shows above itself when it
// needs the player: hidden, shown, or blinking ever faster for a while.
// Held by value inside its owner, which creates it once in its constructor.
class ExclamationMark {
public:
  enum Kind : int32_t { OVEN = 0, STOVE = 1, TABLE = 2, NOT_CREATED = 3 };
  enum State : int32_t { HIDDEN = 0, BLINKING = 1, SHOWN = 2 };

  // What the owners pass with the states that do not blink.
  static constexpr int32_t DEFAULT_DURATION = 1000;

  ExclamationMark() = default;
  // Flags the picture for removal from the tree it hangs in.
  ~ExclamationMark();
  ExclamationMark(const ExclamationMark &) = delete;
  ExclamationMark &operator=(const ExclamationMark &) = delete;

  // Builds the picture of that kind, hidden and anchored on its bottom
  // centre: the oven's and the stove's animate and carry the blinking
  // "EXCLAMATION" sign as a child, the table's is one still picture. A
  // kind outside the three builds nothing.
  void create(int32_t newKind);
  // Hangs the picture as the parent's last child at (x, y) in it.
  void attach(GameNode *parent, int32_t x, int32_t y);
  // Asking for the current state does nothing, so a running blink is not
  // restarted. The duration is the blink's length.
  void setState(int32_t newState, int32_t durationMilliseconds);

  int32_t getState() const { return state; }
  int32_t getKind() const { return kind; }
  Sprite *getSprite() const { return sprite.get(); }

private:
  RefPtr<Sprite> sprite;
  int32_t state = HIDDEN;
  int32_t kind = NOT_CREATED;
};
