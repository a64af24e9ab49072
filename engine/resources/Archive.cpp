/*
 * Reads members of a zip archive through minizip. The usual path is `locateMember()`, which opens
 * the archive when needed and fills `memberInfo`, then `openCurrentMember()`, then `read()` or
 * `readWholeMember()`. A failed read or member close shuts the whole archive, and the next
 * `locateMember()` opens it again. One archive can be made global, together with the default read
 * mode.
 */
#include "engine/resources/Archive.h"

#include "engine/resources/DataBuffer.h"
#include "engine/resources/FileNames.h"
#include "engine/resources/ReadMode.h"
#include "platform/Files.h"

#include <unzip.h>

#include <atomic>
#include <limits>
#include <utility>

const TypeRecord Archive::typeRecord{&RefCounted::typeRecord};

namespace {

constexpr size_t MEMBER_NAME_CAPACITY = 255;
// minizip's "compare without regard to case" (0 would mean the platform's
// default, which is case-sensitive here).
constexpr int CASE_INSENSITIVE = 2;
constexpr uint32_t METHOD_STORED = 0;
constexpr uint32_t METHOD_DEFLATED = 8;
// Deflate cannot expand a byte into more than about 1032 bytes; a header
// that claims more is lying about the member's size.
constexpr uint64_t MAX_DEFLATE_EXPANSION = 1032;

Archive *globalArchive = nullptr;
std::atomic<int32_t> globalDefaultReadMode{ReadMode::FILE};

unzFile zip(void *handle) { return static_cast<unzFile>(handle); }

} // namespace

const TypeRecord *Archive::getTypeRecord() const { return &typeRecord; }

Archive::Archive(const std::string &archiveName) : archiveName(archiveName) {}

Archive::~Archive() { close(); }

// One mutex serves all archives. `create()` and `releaseInstance()` lock it themselves, so a
// thread that already holds it must not call them; the reading methods do not lock it.
std::mutex &Archive::accessMutex() {
  static std::mutex mutex;
  return mutex;
}

void Archive::create(const std::string &archiveName, int32_t mode) {
  auto *created = new Archive(archiveName);
  created->addRef();
  std::lock_guard lock(accessMutex());
  if (globalArchive != nullptr) {
    globalArchive->release();
  }
  globalArchive = created;
  // `DEFAULT` is replaced here, so it is never what `defaultReadMode()` returns after this.
  globalDefaultReadMode = mode == ReadMode::DEFAULT ? ReadMode::SCRAMBLED_MEMBER : mode;
}

Archive *Archive::instance() { return globalArchive; }

void Archive::releaseInstance() {
  std::lock_guard lock(accessMutex());
  if (globalArchive != nullptr) {
    std::exchange(globalArchive, nullptr)->release();
  }
}

int32_t Archive::defaultReadMode() { return globalDefaultReadMode; }

void Archive::setArchiveName(const std::string &name) {
  close();
  archiveName = name;
}

std::string Archive::getArchiveName() const { return archiveName; }

bool Archive::open() {
  if (opened) {
    return true;
  }
  // Marks the attempt rather than its success, so an archive that could not be opened is not tried
  // again until `close()` resets the flag. Whether there is something to read shows in `handle`,
  // which the other methods test.
  opened = true;
  std::string path = resolveDataPath(archiveName);
  // Kept as the upper bound for a member's compressed size in `memberSizeIsBelievable()`.
  archiveFileSize = static_cast<uint64_t>(fileSize(path));
  handle = archiveName.empty() ? nullptr : unzOpen(path.c_str());
  return handle != nullptr;
}

void Archive::close() {
  if (!opened) {
    return;
  }
  if (handle != nullptr) {
    // The member is closed before the archive that it belongs to.
    if (memberOpen) {
      memberOpen = false;
      unzCloseCurrentFile(zip(handle));
    }
    unzClose(zip(handle));
  }
  handle = nullptr;
  opened = false;
}

bool Archive::goToFirstMember() {
  // Unlike `locateMember()`, this does not open the archive, so `open()` has to come first.
  if (handle == nullptr || unzGoToFirstFile(zip(handle)) != UNZ_OK) {
    return false;
  }
  readMemberInfo();
  return true;
}

bool Archive::goToNextMember() {
  if (handle == nullptr || unzGoToNextFile(zip(handle)) != UNZ_OK) {
    return false;
  }
  readMemberInfo();
  return true;
}

bool Archive::locateMember(const std::string &name) {
  // Works on a copy with normalized separators. When the name is not found, `memberInfo` still
  // describes the former member.
  std::string normalized = name;
  normalizeSeparators(normalized);
  open();
  if (handle == nullptr ||
      unzLocateFile(zip(handle), normalized.c_str(), CASE_INSENSITIVE) != UNZ_OK) {
    return false;
  }
  readMemberInfo();
  return true;
}

void Archive::openMember(const std::string &name) {
  locateMember(name);
  openCurrentMember();
}

void Archive::openCurrentMember() {
  closeCurrentMember();
  if (handle == nullptr || unzOpenCurrentFile(zip(handle)) != UNZ_OK) {
    close();
  }
  memberOpen = true;
}

void Archive::readMemberInfo() {
  unz_file_info info{};
  char fileName[MEMBER_NAME_CAPACITY + 1] = {};
  // Reset first, so a failed query leaves default values and not those of another member.
  memberInfo = ArchiveMemberInfo();
  if (handle == nullptr ||
      unzGetCurrentFileInfo(zip(handle), &info, fileName, sizeof fileName,
                            nullptr, 0, nullptr, 0) != UNZ_OK) {
    return;
  }
  memberInfo.versionMadeBy = static_cast<uint32_t>(info.version);
  memberInfo.versionNeeded = static_cast<uint32_t>(info.version_needed);
  memberInfo.flag = static_cast<uint32_t>(info.flag);
  memberInfo.compressionMethod = static_cast<uint32_t>(info.compression_method);
  memberInfo.dosDate = static_cast<uint32_t>(info.dosDate);
  memberInfo.crc = static_cast<uint32_t>(info.crc);
  memberInfo.compressedSize = static_cast<uint32_t>(info.compressed_size);
  memberInfo.uncompressedSize = static_cast<uint32_t>(info.uncompressed_size);
  memberInfo.internalAttributes = static_cast<uint32_t>(info.internal_fa);
  memberInfo.externalAttributes = static_cast<uint32_t>(info.external_fa);
  memberInfo.fileName = fileName;
}

bool Archive::closeCurrentMember() {
  if (!memberOpen) {
    return true;
  }
  // Cleared before the close, so that `close()` does not close the member a second time. Minizip
  // reports a checksum mismatch of a fully read member at this point, and that counts as a failure
  // too.
  memberOpen = false;
  if (handle != nullptr && unzCloseCurrentFile(zip(handle)) != UNZ_OK) {
    close();
    return false;
  }
  return true;
}

const ArchiveMemberInfo &Archive::getMemberInfo() const { return memberInfo; }

uint8_t Archive::readByte() {
  uint8_t byte = 0;
  // The result is not passed on: a failed read or the end of the member yields 0, just like a real
  // zero byte.
  read(&byte, 1);
  return byte;
}

int32_t Archive::read(void *bytes, uint32_t count) {
  if (handle == nullptr || !memberOpen) {
    return -1;
  }
  // Gives the number of bytes read, which may be less than `count`, 0 at the end of the member, or
  // a negative error.
  int result = unzReadCurrentFile(zip(handle), bytes, count);
  if (result < 0) {
    close();
  }
  return result;
}

bool Archive::memberSizeIsBelievable() const {
  uint64_t claimed = memberInfo.uncompressedSize;
  uint64_t stored = memberInfo.compressedSize;
  // The size must fit the signed 32-bit count that `readWholeMember()` returns, and no member can
  // take up more than the archive file.
  if (claimed >= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ||
      stored > archiveFileSize) {
    return false;
  }
  switch (memberInfo.compressionMethod) {
  case METHOD_STORED:
    return claimed <= stored;
  case METHOD_DEFLATED:
    // With 100 compressed bytes the limit is 101 x 1032 = 104232. A size at or below it passes;
    // the check bounds the allocation and does not prove the size right.
    return claimed <= (stored + 1) * MAX_DEFLATE_EXPANSION;
  default:
    return false;
  }
}

int32_t Archive::readWholeMember(DataBuffer &buffer) {
  // `memberInfo` must describe the member that is open, since its size decides how much is
  // allocated and read.
  if (!memberOpen || handle == nullptr || !memberSizeIsBelievable()) {
    return -1;
  }
  auto size = static_cast<int32_t>(memberInfo.uncompressedSize);
  // Filled apart from the caller's buffer, which therefore stays untouched if the member ends
  // early or a read fails. An empty member skips the loop and returns 0.
  DataBuffer staged;
  uint8_t *target = staged.allocate(size);
  int32_t total = 0;
  while (total < size) {
    int32_t got = read(target + total, static_cast<uint32_t>(size - total));
    if (got <= 0) {
      return -1;
    }
    total += got;
  }
  buffer.data = std::move(staged.data);
  buffer.size = staged.size;
  return total;
}

bool Archive::isEndOfMember() {
  // False when no member is open, so a loop that waits for the end must also stop on a failed
  // read.
  return handle != nullptr && memberOpen && unzeof(zip(handle)) == 1;
}

bool Archive::isOpen() const { return opened; }

bool Archive::isMemberOpen() const { return memberOpen; }
