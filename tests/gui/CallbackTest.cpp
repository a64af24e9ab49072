/*
 * Invokes a Callback first with nothing bound, which must simply return, and then with a function
 * and context bound, which must be called once with the source handed through.
 */
#include "engine/gui/Callback.h"
#include "engine/core/RefCounted.h"

#include <gtest/gtest.h>

namespace {

struct Calls {
  int count = 0;
  RefCounted *source = nullptr;
};

void record(void *context, RefCounted *source) {
  auto *calls = static_cast<Calls *>(context);
  ++calls->count;
  calls->source = source;
}

TEST(CallbackTest, CallsTheBoundFunctionAndIsSafeUnbound) {
  RefCounted widget;
  Callback callback;
  callback.invoke(&widget);

  Calls calls;
  callback.bind(&calls, record);
  callback.invoke(&widget);
  EXPECT_EQ(calls.count, 1);
  EXPECT_EQ(calls.source, &widget);
}

} // namespace
