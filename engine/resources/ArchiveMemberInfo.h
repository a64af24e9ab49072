#pragma once

#include <cstdint>
#include <string>

// What the zip reader reports about the archive's current member.
class ArchiveMemberInfo {
public:
  virtual ~ArchiveMemberInfo() = default;

  uint32_t versionMadeBy = 0;
  uint32_t versionNeeded = 0;
  uint32_t flag = 0;
  uint32_t compressionMethod = 0;
  uint32_t dosDate = 0;
  uint32_t crc = 0;
  uint32_t compressedSize = 0;
  uint32_t uncompressedSize = 0;
  uint32_t internalAttributes = 0;
  uint32_t externalAttributes = 0;
  std::string fileName;
  // Never read from the archive: always empty.
  std::string extraField;
  std::string comment;
};
