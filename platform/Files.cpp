/*
 * Turns data names into real paths and runs file queries, reads and removals on them. The calls
 * that take a name first pass it through resolveDataPath, which cleans the separators, puts a
 * relative name below the data folder and repairs letter case part by part. Failures come back as
 * false, 0 or an empty string, since the filesystem calls use error codes. The overridable data
 * folder is the only shared state, and a mutex guards it.
 */
#include "platform/Files.h"

#include "platform/Folders.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Seconds from 1601-01-01 to 1970-01-01, and FILETIME ticks per second.
constexpr uint64_t FILETIME_EPOCH_OFFSET_SECONDS = 11644473600ULL;
constexpr uint64_t FILETIME_TICKS_PER_SECOND = 10000000ULL;

std::mutex dataFolderMutex;
std::string overriddenDataFolder;

// Turns "Data\\\\Gfx//a.bmp" into "Data/Gfx/a.bmp": a separator is dropped when the last character
// kept is already a slash. A leading slash survives, which resolveDataPath relies on to tell
// absolute names.
std::string normalizedName(const std::string &name) {
  std::string result;
  result.reserve(name.size());
  for (char character : name) {
    char separator = character == '\\' ? '/' : character;
    if (separator == '/' && !result.empty() && result.back() == '/') {
      continue;
    }
    result.push_back(separator);
  }
  return result;
}

bool equalIgnoringCase(const std::string &a, const std::string &b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) {
                      return std::tolower(x) == std::tolower(y);
                    });
}

// The entry of `folder` whose name matches `part` without regard to case;
// the first in name order when several do, so the choice is stable.
std::string matchInFolder(const fs::path &folder, const std::string &part) {
  std::error_code error;
  std::string best;
  // A folder that cannot be opened or read further ends the loop, so the result may be empty.
  // Directory order is unspecified, hence the comparison with the best match so far.
  for (fs::directory_iterator entry(folder, error), end;
       !error && entry != end; entry.increment(error)) {
    std::string candidate = entry->path().filename().string();
    if (equalIgnoringCase(candidate, part) && (best.empty() || candidate < best)) {
      best = candidate;
    }
  }
  return best;
}

} // namespace

std::string dataFolder() {
  std::lock_guard lock(dataFolderMutex);
  return overriddenDataFolder.empty() ? programFolder() : overriddenDataFolder;
}

// An empty string removes the override, and dataFolder returns the program folder again.
void setDataFolder(const std::string &folder) {
  std::lock_guard lock(dataFolderMutex);
  overriddenDataFolder = folder;
}

std::string resolveDataPath(const std::string &name) {
  std::string normalized = normalizedName(name);
  fs::path full = normalized.starts_with('/')
                      ? fs::path(normalized)
                      : fs::path(dataFolder()) / normalized;
  std::error_code error;
  // An exact hit needs no folder scans, and it wins over entries that differ only in case.
  if (fs::exists(full, error)) {
    return full.string();
  }
  fs::path resolved = full.root_path();
  // Once a part matches nothing, nothing below it can exist, so the remaining parts are appended
  // as written. With /game/Data/Gfx on disk and /game as data folder, "data\\gfx\\new\\a.bmp"
  // becomes "/game/Data/Gfx/new/a.bmp".
  bool matching = true;
  for (const fs::path &part : full.relative_path()) {
    std::string text = part.string();
    if (matching && !fs::exists(resolved / text, error)) {
      std::string match = matchInFolder(resolved, text);
      if (match.empty()) {
        matching = false;
      } else {
        text = match;
      }
    }
    resolved /= text;
  }
  return resolved.string();
}

bool isRegularFile(const std::string &name) {
  std::error_code error;
  return fs::is_regular_file(resolveDataPath(name), error);
}

bool pathExists(const std::string &name) {
  std::error_code error;
  return fs::exists(resolveDataPath(name), error);
}

int32_t fileSize(const std::string &name) {
  std::error_code error;
  std::string path = resolveDataPath(name);
  if (!fs::is_regular_file(path, error)) {
    return 0;
  }
  uintmax_t size = fs::file_size(path, error);
  // Sizes above 2147483647 would not survive the cast to int32_t.
  if (error || size > static_cast<uintmax_t>(std::numeric_limits<int32_t>::max())) {
    return 0;
  }
  return static_cast<int32_t>(size);
}

bool readFileBytes(const std::string &name, std::vector<uint8_t> &bytes) {
  std::string path = resolveDataPath(name);
  int32_t size = fileSize(path);
  if (size <= 0) {
    return false;
  }
  std::ifstream stream(path, std::ios::binary);
  // Reading into a separate vector keeps the caller's bytes untouched until the whole read has
  // succeeded.
  std::vector<uint8_t> content(static_cast<size_t>(size));
  if (!stream.read(reinterpret_cast<char *>(content.data()), size)) {
    return false;
  }
  bytes = std::move(content);
  return true;
}

// False both when nothing was there and when the removal failed.
bool removeFile(const std::string &name) {
  std::error_code error;
  return fs::remove(resolveDataPath(name), error);
}

void createDirectoryTree(const std::string &name) {
  std::error_code error;
  std::string path = resolveDataPath(name);
  if (fs::is_regular_file(path, error)) {
    return;
  }
  fs::create_directories(path, error);
}

bool deleteFolderTree(const std::string &name) {
  // Refuses names such as "", "." and "/"; an empty name would resolve to the data folder itself
  // and take everything in it.
  if (name.size() < 2) {
    return false;
  }
  std::error_code error;
  std::string path = resolveDataPath(name);
  if (!fs::is_directory(path, error)) {
    return false;
  }
  fs::remove_all(path, error);
  return !error;
}

std::string currentDirectory() {
  std::error_code error;
  fs::path current = fs::current_path(error);
  return error ? std::string() : current.string();
}

// Unlike dataFolder, this ignores any override.
std::string moduleFolder() { return programFolder(); }

uint64_t lastWriteFileTime(const std::string &name) {
  std::error_code error;
  auto written = fs::last_write_time(resolveDataPath(name), error);
  if (error) {
    return 0;
  }
  auto sinceUnixEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
  // One tick is 100 ns, so one second after the start of 1970 gives 10000000 ticks and a result of
  // 116444736010000000. Times before 1970 are negative here, but the unsigned addition wraps back
  // to the right value.
  auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceUnixEpoch).count() / 100;
  return static_cast<uint64_t>(ticks) +
         FILETIME_EPOCH_OFFSET_SECONDS * FILETIME_TICKS_PER_SECOND;
}
