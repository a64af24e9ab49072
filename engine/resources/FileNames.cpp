/*
 * Rewrites file names as plain text: taking off or keeping the extension, unifying separators, and
 * escaping characters. Each function looks at nothing but its arguments, so they can be called in
 * any order and from any thread.
 */
#include "engine/resources/FileNames.h"

#include <algorithm>
#include <cctype>

std::string fileExtension(const std::string &name) {
  size_t dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
  // `tolower` is undefined for negative values, so each character goes in as unsigned.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

std::string stripExtension(const std::string &name) {
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

void normalizeSeparators(std::string &name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  // The search resumes at the same place after an erase, so longer runs collapse too: "a///b"
  // becomes "a//b", then "a/b".
  for (size_t doubled = name.find("//"); doubled != std::string::npos;
       doubled = name.find("//", doubled)) {
    name.erase(doubled, 1);
  }
}

std::string toArchivePath(const std::string &name) {
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  // Doubled slashes stay, unlike in `normalizeSeparators`: "\\\\a" in source, two backslashes and
  // a letter, ends as "/a".
  if (path.starts_with('/')) {
    path.erase(0, 1);
  }
  return path;
}

std::string escapeFileName(const std::string &name, bool keepSpaces) {
  std::string escaped;
  for (char character : name) {
    switch (character) {
    case ' ':
      escaped += keepSpaces ? " " : "_0_";
      break;
    case '\\':
      escaped += "_1_";
      break;
    case '/':
      escaped += "_2_";
      break;
    case '*':
      escaped += "_3_";
      break;
    case '|':
      escaped += "_4_";
      break;
    case ':':
      escaped += "_5_";
      break;
    case '?':
      escaped += "_6_";
      break;
    case '"':
      escaped += "_7_";
      break;
    case '<':
      escaped += "_8_";
      break;
    case '>':
      escaped += "_9_";
      break;
    case '_':
      // Every escape is three characters starting with "_", so a literal "_0_" becomes "___0___"
      // and cannot be taken for an escaped space.
      escaped += "___";
      break;
    default:
      escaped += character;
    }
  }
  return escaped;
}
