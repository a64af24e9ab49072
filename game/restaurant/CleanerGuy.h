#pragma once

#include "game/restaurant/Staff.h"

// The second member of staff, with the cleaner skill: clears the tables,
// lingers where he finished, then waits at a cleaner spot.
class CleanerGuy : public Staff {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *CLASS_NAME = "CleanerGuy";
  // Below 0: no lingering under way.
  static constexpr float NOT_LINGERING = -1.0f;

  // From the "CLEANERGUY" entry of the people descriptions.
  explicit CleanerGuy(Abstract *description);

  void update(int32_t elapsedMilliseconds) override;

  // Milliseconds still to linger after a task.
  float hangTimer = 0.0f;

private:
  void runState(int32_t elapsedMilliseconds);
  void stepWalkingIn();
  void stepIdle(int32_t elapsedMilliseconds);
  void stepTaskGiven();
  void stepWalking();
  void stepTaskDone();
};
