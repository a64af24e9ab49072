#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The per-user store of named numbers and texts under key paths that the
// engine keeps its settings in. Key paths are separated by backslashes and,
// like value names, compared without regard to letter case; values keep the
// order in which they were created. The file is a line-based text that is
// rewritten whole and atomically on every change.
class KeyStore {
public:
  struct Value {
    std::string name;
    uint32_t type = 0;
    std::vector<uint8_t> data;
  };
  struct Key {
    std::string path;
    std::vector<Value> values;
  };

  explicit KeyStore(std::string filePath) : filePath(std::move(filePath)) {}

  // Reads the file; a missing file is an empty store, lines that do not
  // parse are skipped.
  void load();
  // Writes to a temporary file beside the store, then renames it over the
  // old one; false leaves the old file as it was.
  bool save() const;

  const Key *findKey(const std::string &path) const;
  Key &createKey(const std::string &path);
  static void setValue(Key &key, const std::string &name, uint32_t type,
                       std::vector<uint8_t> data);

  // Drops empty segments and a trailing separator: "a\\b\" is "a\b".
  static std::string normalizePath(const std::string &path);

private:
  template <typename Keys>
  static auto *locate(Keys &keys, const std::string &path);

  std::string filePath;
  std::vector<Key> keys;
};
