#pragma once

#include "engine/core/TypeRecord.h"

class RefCounted;

// What a bindable widget calls when the player changes it: a plain function
// with the owner's context and the widget itself.
class Callback {
public:
  static const TypeRecord typeRecord;
  using Function = void (*)(void *context, RefCounted *source);

  Callback() = default;
  Callback(void *context, Function function)
      : context(context), function(function) {}
  virtual ~Callback() = default;

  // The record of the object that holds this part.
  virtual const TypeRecord *getTypeRecord() const { return &typeRecord; }
  // Widgets can be clicked before their owner binds them; with no function
  // set nothing happens.
  virtual void invoke(RefCounted *source);
  void bind(void *newContext, Function newFunction);

  void *context = nullptr;
  Function function = nullptr;
};
