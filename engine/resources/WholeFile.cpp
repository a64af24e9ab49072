/*
 * Reads a data file in one go, from the archive or from disk as the resolved mode says. The bytes
 * go through staging buffers and reach the caller only once the read is complete and any
 * unscrambling is done. Members are read under the archive's mutex, plain files without it.
 */
#include "engine/resources/WholeFile.h"

#include "engine/resources/Archive.h"
#include "engine/resources/DataBuffer.h"
#include "engine/resources/DataScrambler.h"
#include "engine/resources/FileNames.h"
#include "engine/resources/ReadMode.h"
#include "platform/Files.h"

#include <mutex>
#include <vector>

namespace {

bool readMember(const std::string &name, DataBuffer &buffer) {
  // The archive works on one current member at a time, so the lock is held from locating it until
  // it is closed; otherwise another thread could select a different member in between.
  std::lock_guard lock(Archive::accessMutex());
  Archive *archive = Archive::instance();
  if (archive == nullptr || !archive->locateMember(name)) {
    return false;
  }
  archive->openCurrentMember();
  // A short read does not return early, because the member opened above must still be closed.
  DataBuffer staged;
  bool complete = archive->readWholeMember(staged) == staged.size &&
                  staged.data != nullptr;
  // A CRC mismatch shows only when the member is closed.
  complete = archive->closeCurrentMember() && complete;
  if (complete) {
    buffer.data = std::move(staged.data);
    buffer.size = staged.size;
  }
  return complete;
}

bool readPlainFile(const std::string &name, DataBuffer &buffer) {
  std::vector<uint8_t> bytes;
  if (!readFileBytes(name, bytes)) {
    return false;
  }
  buffer.assign(bytes.data(), static_cast<int32_t>(bytes.size()));
  return true;
}

} // namespace

int32_t resolveReadMode(int32_t mode) {
  if (mode != ReadMode::DEFAULT) {
    return mode;
  }
  // One lock covers both the test for an archive and the choice of its default mode, so the two
  // agree.
  std::lock_guard lock(Archive::accessMutex());
  return Archive::instance() == nullptr ? ReadMode::FILE
                                        : Archive::defaultReadMode();
}

std::string storedFileName(int32_t mode, const std::string &name) {
  return ReadMode::isScrambled(resolveReadMode(mode))
             ? name + ReadMode::SCRAMBLED_SUFFIX
             : name;
}

bool readWholeFile(const std::string &name, DataBuffer &buffer, int32_t mode) {
  std::string path = name;
  normalizeSeparators(path);
  int32_t resolved = resolveReadMode(mode);
  if (ReadMode::isScrambled(resolved)) {
    // Added after the mode is resolved, since the default mode may turn out to be a scrambled one.
    path += ReadMode::SCRAMBLED_SUFFIX;
  }
  DataBuffer staged;
  bool read = ReadMode::isMember(resolved) ? readMember(path, staged)
                                           : readPlainFile(path, staged);
  if (!read) {
    // The two helpers return true on success, so the sense is turned round here.
    return true;
  }
  if (ReadMode::isScrambled(resolved)) {
    DataScrambler::apply(staged.data.get(), static_cast<size_t>(staged.size));
  }
  buffer.data = std::move(staged.data);
  buffer.size = staged.size;
  return false;
}
