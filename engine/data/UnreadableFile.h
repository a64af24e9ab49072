#pragma once

#include <string>

class Document;

// Renames a file that exists but does not read back whole to a free name
// beside it ("<name>.unreadable", then "<name>.unreadable1" and on), so the
// next save does not overwrite what may still be recovered from it. Returns
// the new name, empty when the rename failed.
std::string setAsideUnreadable(const std::string &path);

enum class UserFileRead { ABSENT, WHOLE, SET_ASIDE };

// Loads a file the game writes into the document, in the document's read
// mode. A file that exists but does not parse whole leaves in the document
// what did parse and is set aside.
UserFileRead readUserFile(Document &document, const std::string &path);
