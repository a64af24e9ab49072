/*
 * Keeps keys and their values in memory and moves them to and from a tab-separated text file. A
 * header line comes first, then each key line is followed by the lines of its values, so a value
 * belongs to the last key line read. Names, paths and data are escaped on saving and unescaped on
 * loading, which keeps tabs and line breaks out of the fields. Changes made through createKey and
 * setValue stay in memory until save is called.
 */
#include "platform/KeyStore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr const char *FILE_HEADER = "key store 1";
constexpr const char *KEY_LINE = "key";
constexpr const char *VALUE_LINE = "value";
constexpr char FIELD_SEPARATOR = '\t';
constexpr char ESCAPE = '%';

// The sizes must be compared first, because this form of std::equal reads b without knowing its
// end.
bool sameText(const std::string &a, const std::string &b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Bytes that would break the line format, and the escape itself, become
// %XX; everything else (backslashes of key paths included) stays readable.
std::string escape(const std::string &text) {
  std::string escaped;
  // The unsigned type matters: bytes from 0x80 up would compare below 0x20 as a signed char. A tab
  // inside "a%b\tc" gives "a%25b%09c".
  for (unsigned char byte : text) {
    if (byte < 0x20 || byte == static_cast<unsigned char>(ESCAPE) ||
        byte == 0x7F) {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      escaped += code;
    } else {
      escaped.push_back(static_cast<char>(byte));
    }
  }
  return escaped;
}

std::optional<std::string> unescape(const std::string &text) {
  std::string plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != ESCAPE) {
      plain.push_back(text[i]);
      continue;
    }
    // An escape needs two hex digits after it; "%4" or "%zz" makes the whole field invalid instead
    // of being kept as plain text.
    if (i + 2 >= text.size() ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      return std::nullopt;
    }
    plain.push_back(
        static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
    i += 2;
  }
  return plain;
}

std::vector<std::string> splitFields(const std::string &line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream stream(line);
  while (std::getline(stream, field, FIELD_SEPARATOR)) {
    fields.push_back(field);
  }
  // std::getline yields no field after a final separator, so an empty last one is added by hand.
  // Without it, a value with no data would split into three fields and load would skip it.
  if (!line.empty() && line.back() == FIELD_SEPARATOR) {
    fields.emplace_back();
  }
  return fields;
}

} // namespace

// Empty segments come from leading, doubled or trailing backslashes, and a separator is written
// only between two kept segments. Letter case stays as given, since locate ignores it when
// comparing.
std::string KeyStore::normalizePath(const std::string &path) {
  std::string normalized;
  std::string segment;
  std::istringstream stream(path);
  while (std::getline(stream, segment, '\\')) {
    if (segment.empty()) {
      continue;
    }
    if (!normalized.empty()) {
      normalized.push_back('\\');
    }
    normalized += segment;
  }
  return normalized;
}

void KeyStore::load() {
  keys.clear();
  std::ifstream file(filePath, std::ios::binary);
  std::string line;
  // A file that is missing or has another header leaves the store empty, as the keys were cleared
  // above.
  if (!std::getline(file, line) || line != FILE_HEADER) {
    return;
  }
  Key *current = nullptr;
  while (std::getline(file, line)) {
    std::vector<std::string> fields = splitFields(line);
    if (fields.size() == 2 && fields[0] == KEY_LINE) {
      std::optional<std::string> path = unescape(fields[1]);
      // A key line with a bad escape resets the pointer, so its values are skipped and not
      // attached to the key before it. The pointer is renewed at each key line because createKey
      // may move the vector's elements.
      current = path ? &createKey(*path) : nullptr;
    } else if (fields.size() == 4 && fields[0] == VALUE_LINE && current) {
      std::optional<std::string> name = unescape(fields[1]);
      std::optional<std::string> data = unescape(fields[3]);
      char *end = nullptr;
      unsigned long type = std::strtoul(fields[2].c_str(), &end, 10);
      // The type field must be a whole decimal number: "4" passes, while an empty field or "4x"
      // does not.
      if (name && data && end != fields[2].c_str() && *end == '\0') {
        setValue(*current, *name, static_cast<uint32_t>(type),
                 std::vector<uint8_t>(data->begin(), data->end()));
      }
    }
  }
}

bool KeyStore::save() const {
  std::string text = std::string(FILE_HEADER) + "\n";
  for (const Key &key : keys) {
    text += std::string(KEY_LINE) + FIELD_SEPARATOR + escape(key.path) + "\n";
    for (const Value &value : key.values) {
      text += std::string(VALUE_LINE) + FIELD_SEPARATOR + escape(value.name) +
              FIELD_SEPARATOR + std::to_string(value.type) + FIELD_SEPARATOR +
              escape(std::string(value.data.begin(), value.data.end())) + "\n";
    }
  }
  std::error_code error;
  std::filesystem::path target(filePath);
  std::filesystem::create_directories(target.parent_path(), error);
  // Being in the same folder keeps the temporary file on the same file system, which rename needs
  // in order to replace the target in one step.
  std::string temporary = filePath + ".new";
  FILE *file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) {
    return false;
  }
  // The data is flushed and synced before the rename, so the new file does not take the old one's
  // place while its content is still only in buffers.
  bool written =
      std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
      std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  // fclose stands first in the condition so that the file is closed even after a failed write.
  written = std::fclose(file) == 0 && written;
  if (!written || std::rename(temporary.c_str(), filePath.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// A template so that findKey gets a const pointer and createKey a mutable one from the same
// search. The pointer refers into the vector and is null when no key matches.
template <typename Keys>
auto *KeyStore::locate(Keys &keys, const std::string &path) {
  std::string normalized = normalizePath(path);
  auto found = std::find_if(keys.begin(), keys.end(), [&](const Key &key) {
    return sameText(key.path, normalized);
  });
  return found == keys.end() ? nullptr : &*found;
}

const KeyStore::Key *KeyStore::findKey(const std::string &path) const {
  return locate(keys, path);
}

// Returns the existing key when the path differs only in case or extra separators. The reference
// holds only until another key is added or the store is reloaded.
KeyStore::Key &KeyStore::createKey(const std::string &path) {
  if (Key *existing = locate(keys, path)) {
    return *existing;
  }
  keys.push_back({normalizePath(path), {}});
  return keys.back();
}

void KeyStore::setValue(Key &key, const std::string &name, uint32_t type,
                        std::vector<uint8_t> data) {
  auto found = std::find_if(
      key.values.begin(), key.values.end(),
      [&](const Value &value) { return sameText(value.name, name); });
  // Replacing keeps the value's position and the spelling of its first name, so indexes given out
  // in creation order stay the same.
  if (found != key.values.end()) {
    found->type = type;
    found->data = std::move(data);
  } else {
    key.values.push_back({name, type, std::move(data)});
  }
}
