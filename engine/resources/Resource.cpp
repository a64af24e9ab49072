/*
 * Holds the state the resource kinds share: the file, the read mode and the atomic load flags. The
 * loader thread publishes a finished resource through `markLoaded`, and `unload` takes it back and
 * wakes the loader.
 */
#include "engine/resources/Resource.h"

#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "engine/resources/FileNames.h"
#include "engine/resources/ReadMode.h"
#include "engine/resources/ResourceManager.h"

#include <array>
#include <cstdio>
#include <utility>

const TypeRecord Resource::typeRecord{&RefCounted::typeRecord};

namespace {

constexpr const char *FILE_KEY = "file";
constexpr const char *ARCHIVE_KEY = "archive";

struct ReadModeKeyword {
  const char *keyword;
  int32_t mode;
};
constexpr std::array<ReadModeKeyword, 4> READ_MODE_KEYWORDS = {{
    {"file", ReadMode::FILE},
    {"zip", ReadMode::MEMBER},
    {"encryptfile", ReadMode::SCRAMBLED_FILE},
    {"encryptzip", ReadMode::SCRAMBLED_MEMBER},
}};

// The match is exact: "encryptzip" gives `SCRAMBLED_MEMBER`, while "Zip" or an unknown word falls
// back to `DEFAULT`.
int32_t readModeFromKeyword(const std::string &keyword) {
  for (const auto &[text, mode] : READ_MODE_KEYWORDS) {
    if (keyword == text) {
      return mode;
    }
  }
  return ReadMode::DEFAULT;
}

const char *trueOrFalse(bool value) { return value ? "true" : "false"; }

} // namespace

const TypeRecord *Resource::getTypeRecord() const { return &typeRecord; }

// Both keys are optional; without them the file name stays empty and the read mode stays 0, which
// is `DEFAULT`.
Resource::Resource(Abstract *description) {
  Node &node = asNode(description);
  if (node.contains(FILE_KEY)) {
    file = toArchivePath(node.findValue(FILE_KEY).toString());
  }
  if (node.contains(ARCHIVE_KEY)) {
    readMode = readModeFromKeyword(node.findValue(ARCHIVE_KEY).toString());
  }
}

Resource::Resource(const std::string &fileName) : file(toArchivePath(fileName)) {}

void Resource::unload() {
  if (ResourceManager *manager = ResourceManager::instance()) {
    manager->resumeLoader();
  }
  // Cleared before `loaded`, so a thread that sees the release store below also sees the reset
  // weight and error.
  loadedWeight = 0;
  error = false;
  loaded.store(false, std::memory_order_release);
}

bool Resource::matches(const Resource &other) const { return file == other.file; }

void Resource::markLoaded() {
  // Stored before the flag, so whoever sees `isLoaded` true also sees this weight and the payload
  // built earlier.
  loadedWeight = weight;
  loaded.store(true, std::memory_order_release);
}

std::string Resource::toString() const {
  char text[1024];
  // Cuts the text off at 1023 characters when the file name is long.
  std::snprintf(text, sizeof text,
                "Has Error: %s; Is Loaded: %s; File Name: %s;\n\t\t\t",
                trueOrFalse(hasError()), trueOrFalse(isLoaded()), file.c_str());
  return RefCounted::toString() + text;
}
