#pragma once

#include "game/restaurant/WorkerTask.h"

class Register;

// Takes the front counter customer's money at the register.
class RegisterTask : public WorkerTask {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  explicit RegisterTask(Register *cashRegister);

  // Marks the register only: the task has no working time to start.
  void start() override;
  void finish() override;
  int32_t workAnimation() const override { return PREPARING_ANIMATION; }
};
