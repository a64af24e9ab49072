/*
 * A non-null file marks a temporary file that still needs cleaning up, so each way out of a commit
 * clears it and a later discard does nothing.
 */
#include "platform/AtomicFileWriter.h"

#include "platform/Files.h"

#include <cstdio>
#include <unistd.h>

namespace {
constexpr const char *TEMPORARY_SUFFIX = ".tmp";
}

AtomicFileWriter::AtomicFileWriter(const std::string &name)
    : targetPath(resolveDataPath(name)),
      temporaryPath(targetPath + TEMPORARY_SUFFIX + std::to_string(getpid())) {
  file = std::fopen(temporaryPath.c_str(), "wb");
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

bool AtomicFileWriter::write(const void *bytes, size_t count) {
  if (file == nullptr || failed) {
    return false;
  }
  if (count > 0 && std::fwrite(bytes, 1, count, file) != count) {
    failed = true;
  }
  return !failed;
}

bool AtomicFileWriter::commit() {
  if (file == nullptr || failed) {
    discard();
    return false;
  }
  // fsync reaches only what fflush has passed on from the stdio buffer, and both come before the
  // rename so that the target's name never leads to unwritten data.
  bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  bool closed = std::fclose(file) == 0;
  file = nullptr;
  if (!flushed || !closed ||
      std::rename(temporaryPath.c_str(), targetPath.c_str()) != 0) {
    std::remove(temporaryPath.c_str());
    return false;
  }
  return true;
}

void AtomicFileWriter::discard() {
  if (file != nullptr) {
    std::fclose(file);
    file = nullptr;
    std::remove(temporaryPath.c_str());
  }
}
