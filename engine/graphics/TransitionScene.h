#pragma once

#include "engine/gui/Scene.h"

class Abstract;

// A scene shown for a moment between two others. The scene manager makes it
// current in place of the requested scene; when it is done it requests its
// target, which the manager then makes current without activating it again.
class TransitionScene : public Scene {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit TransitionScene(Abstract *description);

  // The scene being left stops taking input.
  void activate() override;
  // Neither scene is held: the scene manager keeps both alive.
  virtual void setScenes(Scene *newSource, Scene *newTarget);
  // Activates the target, still deaf while the transition runs.
  virtual void startTarget();
  // Requests the target and gives its widgets their input back.
  virtual void finish();

  Scene *getSource() const { return source; }
  Scene *getTarget() const { return target; }

  bool reenableTarget = true;

protected:
  Scene *source = nullptr;
  Scene *target = nullptr;
};
