#pragma once

#include <string>

// Text-only helpers for file names; none of them touches the disk.

// The text after the last "." in lower case; the whole name in lower case
// when there is no ".".
std::string fileExtension(const std::string &name);
// The text before the last "."; the whole name when there is none.
std::string stripExtension(const std::string &name);
// In place: backslashes become "/" and doubled slashes single.
void normalizeSeparators(std::string &name);
// Backslashes become "/" and one leading "/" is dropped: the form in which
// resources keep their file names and the archive names its members.
std::string toArchivePath(const std::string &name);
// The name made safe as a file name; "_" is doubled to "___" so that escaped
// names of different players never meet.
std::string escapeFileName(const std::string &name, bool keepSpaces);
