#pragma once

#include "engine/graphics/Modifier.h"

// Calls a function once, with its context and the target, and finishes.
class CallbackModifier : public Modifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  using Function = void (*)(void *context, GameNode *target);

  CallbackModifier(void *context, Function function)
      : context(context), function(function) {}

  void apply(int32_t elapsedMilliseconds) override;

  void *context;
  Function function;
};
