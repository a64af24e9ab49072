#pragma once

#include "engine/graphics/GameNode.h"

// The root of one scene's tree.
class SceneRootNode : public GameNode {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }
};
