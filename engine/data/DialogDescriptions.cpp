/*
 * Keeps one global set of dialog descriptions, read from a file on construction, and builds new
 * objects from it on request. create() drops any earlier set, so a pointer kept from instance()
 * must not be used across it unless it holds its own reference. createDialog() finds the named
 * node in the loaded document and leaves the choice of class to the registry.
 */
#include "engine/data/DialogDescriptions.h"

#include "engine/core/ClassRegistry.h"

#include <utility>

namespace {
constexpr const char *DIALOGS_NODE = "dialogs";
DialogDescriptions *globalDescriptions = nullptr;
} // namespace

DialogDescriptions::DialogDescriptions(const std::string &fileName)
    : fileName(fileName), document("") {
  // Embedded, so its holder's reference must never destroy it.
  document.keepForever();
  load();
}

void DialogDescriptions::create(const std::string &fileName) {
  releaseInstance();
  globalDescriptions = new DialogDescriptions(fileName);
  globalDescriptions->addRef();
}

DialogDescriptions *DialogDescriptions::instance() { return globalDescriptions; }

void DialogDescriptions::releaseInstance() {
  if (globalDescriptions != nullptr) {
    std::exchange(globalDescriptions, nullptr)->release();
  }
}

void DialogDescriptions::load() {
  // Children and file names are cleared first, so that a repeated load replaces the descriptions
  // instead of adding the same file again.
  document.clearChildren();
  document.fileNames.clear();
  document.addFile(fileName);
  document.load();
}

RefCounted *DialogDescriptions::createDialog(const std::string &name) const {
  Node &dialogs = document.findNode(DIALOGS_NODE);
  Node &description = dialogs.findNode(name);
  return ClassRegistry::instance().createFromNode(&description);
}
