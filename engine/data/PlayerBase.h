#pragma once

#include "engine/core/RefCounted.h"

#include <string>

class Abstract;
class Node;

// The engine's part of a player profile: the name and whether the progress
// changed since it was last saved or loaded. The game's profile class adds
// the progress through the four hooks.
class PlayerBase : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // From a list entry: the entry's "name", else the entry's own name.
  explicit PlayerBase(Abstract *item);
  // A new profile, dirty so that its file is written at once.
  explicit PlayerBase(std::string name);

  // Fills the player's entry of the player list.
  virtual void writeTo(Node &node);
  virtual void saveProgress(Node &node);
  virtual void loadProgress(Node &node);
  virtual void reset();

  std::string name;
  bool dirty = false;
};
