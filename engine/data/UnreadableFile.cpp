/*
 * Loads files the game has written and moves a damaged one out of the way. readUserFile() checks
 * for the file under its stored name, which depends on the document's read mode, and passes that
 * name to setAsideUnreadable() when loading fails.
 */
#include "engine/data/UnreadableFile.h"

#include "engine/core/Document.h"
#include "engine/resources/WholeFile.h"
#include "platform/Files.h"

#include <cstdio>

namespace {
constexpr const char *UNREADABLE_SUFFIX = ".unreadable";
constexpr int MAX_ASIDE_NAMES = 1000;
} // namespace

std::string setAsideUnreadable(const std::string &path) {
  std::string base = path + UNREADABLE_SUFFIX;
  for (int attempt = 0; attempt < MAX_ASIDE_NAMES; ++attempt) {
    std::string aside = attempt == 0 ? base : base + std::to_string(attempt);
    // Names in use are skipped, since a rename could replace an earlier kept file. The search
    // tries ".unreadable", then ".unreadable1" up to ".unreadable999"; a failed rename ends it at
    // once.
    if (pathExists(aside)) {
      continue;
    }
    if (std::rename(resolveDataPath(path).c_str(),
                    resolveDataPath(aside).c_str()) != 0) {
      break;
    }
    std::fprintf(stderr, "%s does not read back whole; kept as %s\n",
                 path.c_str(), aside.c_str());
    return aside;
  }
  std::fprintf(stderr, "%s does not read back whole and could not be kept\n",
               path.c_str());
  return {};
}

UserFileRead readUserFile(Document &document, const std::string &path) {
  std::string stored = storedFileName(document.readMode, path);
  if (!isRegularFile(stored)) {
    return UserFileRead::ABSENT;
  }
  if (document.loadFile(path)) {
    return UserFileRead::WHOLE;
  }
  setAsideUnreadable(stored);
  return UserFileRead::SET_ASIDE;
}
