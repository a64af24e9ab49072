#pragma once

#include "engine/core/Document.h"
#include "engine/core/RefCounted.h"

#include <string>

// The descriptions of every scene and dialog, by name, and the making of a
// new object from one of them through the class registry.
class DialogDescriptions : public RefCounted {
public:
  explicit DialogDescriptions(const std::string &fileName);

  static void create(const std::string &fileName);
  static DialogDescriptions *instance();
  static void releaseInstance();

  void load();
  // A new object (no reference taken) built from the description `name`
  // below "dialogs", or null when there is no such description or its class
  // is not registered.
  RefCounted *createDialog(const std::string &name) const;

  std::string fileName;
  Document document;
};
