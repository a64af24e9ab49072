#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Files over the standard library. Every name here is a data name: a relative
// name is taken below the data folder, backslashes and doubled slashes are
// normalised, and when the exact path is absent each part of it is matched
// without regard to letter case, as the data files were written on a
// file system that ignores case.

// The program folder, unless a test or tool points the data elsewhere.
std::string dataFolder();
void setDataFolder(const std::string &folder);

// The full path a data name stands for. A part that matches nothing is kept
// as written, so the result also names files that are about to be created.
std::string resolveDataPath(const std::string &name);

bool isRegularFile(const std::string &name);
bool pathExists(const std::string &name);

// Size of a regular file in bytes; 0 when it is missing, not a file or
// larger than an int can hold.
int32_t fileSize(const std::string &name);

// The whole content of a regular file. Fails, leaving `bytes` as it was, when
// the file is missing, is a folder, is empty, or reads short.
bool readFileBytes(const std::string &name, std::vector<uint8_t> &bytes);

bool removeFile(const std::string &name);

// Creates the folder and every missing folder above it; an existing file of
// that name, or a folder that is there already, is left alone.
void createDirectoryTree(const std::string &name);

// Removes the folder with everything below it; true when all of it went.
bool deleteFolderTree(const std::string &name);

std::string currentDirectory();
// The folder of the program file.
std::string moduleFolder();

// The last-write time as 100-ns ticks since 1601-01-01 (the FILETIME that
// converted sound files carry); 0 when it cannot be read.
uint64_t lastWriteFileTime(const std::string &name);
