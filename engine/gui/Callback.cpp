/*
 * Stores a function with its context, replaced together by bind, and calls it on invoke.
 */
#include "engine/gui/Callback.h"

const TypeRecord Callback::typeRecord{nullptr};

void Callback::invoke(RefCounted *source) {
  if (function != nullptr) {
    function(context, source);
  }
}

void Callback::bind(void *newContext, Function newFunction) {
  context = newContext;
  function = newFunction;
}
