#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefCounted.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Vector.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

// The global store of named tuning numbers, texts and shared descriptions,
// one table per value kind, filled from the description files at start-up.
// Names are case-sensitive and the tables independent.
class Properties : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override;

  static void create();
  static Properties *instance();
  static void releaseInstance();

  // A name never stored reads as 0, false, empty or null, and is entered
  // into its table with that value.
  int32_t getInteger(const std::string &name);
  double getDouble(const std::string &name);
  float getFloat(const std::string &name);
  bool getBoolean(const std::string &name);
  std::string getString(const std::string &name);
  std::u16string getText(const std::string &name);
  // The instance's text of that id; empty without an instance.
  static std::u16string textOf(const std::string &name);
  RefPtr<Node> getNode(const std::string &name);
  RefPtr<Vector> getVector(const std::string &name);

  // A lookup that adds nothing, for readers on other threads.
  RefPtr<Node> findNode(const std::string &name) const;

  void setInteger(const std::string &name, int32_t value);
  void setDouble(const std::string &name, double value);
  void setFloat(const std::string &name, float value);
  void setBoolean(const std::string &name, bool value);
  void setString(const std::string &name, std::string value);
  void setText(const std::string &name, std::u16string value);
  void setNode(const std::string &name, Node *value);
  void setVector(const std::string &name, Vector *value);

private:
  // The resource loader's "setup" lookups read the node table while the
  // main thread may be adding defaults.
  mutable std::mutex mutex;
  std::unordered_map<std::string, int32_t> integers;
  std::unordered_map<std::string, double> doubles;
  std::unordered_map<std::string, float> floats;
  std::unordered_map<std::string, bool> booleans;
  std::unordered_map<std::string, std::string> strings;
  std::unordered_map<std::string, std::u16string> texts;
  std::unordered_map<std::string, RefPtr<Node>> nodes;
  std::unordered_map<std::string, RefPtr<Vector>> vectors;
};
