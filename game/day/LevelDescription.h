#pragma once

// The game's description of the levels: which level is played and what it
// holds. One instance, made by the program entry and deleted at shutdown;
// it is not reference counted.
class LevelDescription {
public:
  static LevelDescription *instance();
  // Deletes the instance, if there is one.
  static void releaseInstance();

  virtual ~LevelDescription() = default;
};

// Makes the instance; it stays null when it cannot be allocated.
void createLevelDescription();
