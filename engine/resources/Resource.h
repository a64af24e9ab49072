#pragma once

#include "engine/core/RefCounted.h"

#include <atomic>
#include <cstdint>
#include <string>

class Abstract;

// A named thing to load from a file: an image, a sound, a font, an XML file.
// A kind derives from this, registers a creator under its class name (the
// element name in properties/resources.xml) and reads its own keys after
// the common "file" and "archive".
//
// `load` runs on the loader thread, outside the manager's data mutex; it
// builds the payload completely and then calls `markLoaded` (also when it
// failed, after `setError`), which publishes the payload: the manager hands
// out `getPayload` only once `isLoaded` is true. `unload` runs on the main
// thread, and only on a loaded resource.
class Resource : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  static constexpr int32_t WEIGHT = 1;

  // From a resource description: "file" (kept in the archive form) and
  // "archive" ("file", "zip", "encryptfile" or "encryptzip").
  explicit Resource(Abstract *description);
  explicit Resource(const std::string &fileName);

  virtual void load() = 0;
  // The loaded object, or null.
  virtual RefCounted *getPayload() = 0;
  // The kinds also drop their payload, after calling this.
  virtual void unload();
  // True when both describe the same file; the kinds add their own fields.
  virtual bool matches(const Resource &other) const;
  virtual void markLoaded();

  std::string toString() const override;

  bool isLoaded() const { return loaded.load(std::memory_order_acquire); }
  bool hasError() const { return error.load(); }
  void setError() { error = true; }
  int32_t getLoadedWeight() const { return loadedWeight.load(); }

  std::string file;
  int32_t weight = WEIGHT;
  int32_t readMode = 0;

protected:
  // Resources of different kinds are never the same resource.
  bool sameKind(const Resource &other) const {
    return other.getTypeRecord() == getTypeRecord();
  }

private:
  std::atomic<bool> loaded{false};
  std::atomic<bool> error{false};
  std::atomic<int32_t> loadedWeight{0};
};
