#pragma once

#include <cstdint>
#include <string>

class DataBuffer;

// Mode 0 resolved: the archive's default mode while an archive exists, else
// a plain file.
int32_t resolveReadMode(int32_t mode);

// The name a file is stored under in that mode: ".!" appended for the
// scrambled modes.
std::string storedFileName(int32_t mode, const std::string &name);

// Reads a data file whole by read mode, unscrambling it when the mode says
// so. Returns true when NOTHING was read: a missing file or member, an empty
// plain file, a folder, or a read that came up short all leave the buffer as
// it was. There is no fall-back from one mode to another.
bool readWholeFile(const std::string &name, DataBuffer &buffer, int32_t mode);
