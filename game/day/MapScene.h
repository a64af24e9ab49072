#pragma once

#include "engine/gui/Scene.h"

class Abstract;
class Vector;

// A map scene keeps the current player's progress on its map while the
// game runs. The profile hands it the progress it read, takes it back to
// save it, and has it forget everything when another player takes over.
class MapScene : public Scene {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit MapScene(Abstract *description) : Scene(description) {}

  // The progress held; null when there is none.
  virtual Vector *getProgress() const = 0;
  // Replaces the progress held by one read from a profile and clears
  // `built`, so the map rebuilds its records from it when shown next.
  virtual void takeProgress(Vector *progress) = 0;
  // Releases the progress and clears `built` and whatever else the map
  // keeps for the player who is leaving.
  virtual void forgetProgress() = 0;
};
