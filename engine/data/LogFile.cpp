/*
 * Recreates the log folder empty whenever a LogFile is built.
 */
#include "engine/data/LogFile.h"

#include "platform/Files.h"
#include "platform/Folders.h"

LogFile::LogFile(const std::string &folder) : folder(folder) {
  deleteFolderTree(folder);
  // A plain file of this name would keep the folder from being created.
  removeFile(folder);
  createDirectoryTree(folder);
}

LogFile &LogFile::instance() {
  static LogFile log(logFolder());
  return log;
}

std::string LogFile::logFolder() {
  return userStateFolder() + "/" + FOLDER_NAME;
}
