#pragma once

#include <string>

// Renames a file that exists but does not read back whole to a free name
// beside it ("<name>.unreadable", then "<name>.unreadable1" and on), so the
// next save does not overwrite what may still be recovered from it. Returns
// the new name, empty when the rename failed.
std::string setAsideUnreadable(const std::string &path);
