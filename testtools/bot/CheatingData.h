#pragma once

#include <filesystem>

// The staged program folder again, in a temporary folder of its own: its
// entries linked, but for default properties that turn the cheat words
// on. Empty when the copy could not be made.
std::filesystem::path makeCheatingData(const std::filesystem::path &data);
