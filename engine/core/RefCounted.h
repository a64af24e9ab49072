#pragma once

#include "engine/core/TypeRecord.h"

#include <atomic>
#include <cstdint>
#include <string>

// Root of the counted classes. A new object holds no reference: its first
// holder adds one, and the release that brings the count to exactly 0
// destroys it. The count is atomic because the resource loader creates
// payloads on its own thread before the main thread takes them over.
class RefCounted {
public:
  static const TypeRecord typeRecord;

  RefCounted() = default;
  // A copy is a new object: it starts without holders.
  RefCounted(const RefCounted &) {}
  RefCounted &operator=(const RefCounted &) { return *this; }
  virtual ~RefCounted() = default;

  void addRef();
  void release();
  RefCounted *self() { return this; }
  void destroy();
  virtual const TypeRecord *getTypeRecord() const { return &typeRecord; }
  virtual std::string toString() const;

  int32_t referenceCount() const { return count.load(); }

private:
  std::atomic<int32_t> count{0};
};

// True when the record lies on the chain from the object's own record to the
// root.
bool isKindOf(const RefCounted *object, const TypeRecord *record);
// The same test from a record, for the few classes outside the counted tree
// that carry one.
bool isKindOf(const TypeRecord *start, const TypeRecord *record);

// The object as the class asked for when it is of that kind, else null.
template <typename T> T *asKindOf(RefCounted *object) {
  return isKindOf(object, &T::typeRecord) ? static_cast<T *>(object) : nullptr;
}
