#pragma once

#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// Writes zip files for the tests with minizip's writer.
class ZipFixture {
public:
  explicit ZipFixture(const std::string &path)
      : zip(zipOpen(path.c_str(), APPEND_STATUS_CREATE)) {}
  ~ZipFixture() { close(); }

  void add(const std::string &name, const std::string &bytes) {
    zip_fileinfo info{};
    zipOpenNewFileInZip(zip, name.c_str(), &info, nullptr, 0, nullptr, 0,
                        nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZip(zip);
  }

  // A stored member whose header claims another size and CRC than its data
  // have, as a damaged or hostile archive would.
  void addLying(const std::string &name, const std::string &bytes,
                uint32_t claimedSize, uint32_t claimedCrc) {
    zip_fileinfo info{};
    zipOpenNewFileInZip2(zip, name.c_str(), &info, nullptr, 0, nullptr, 0,
                         nullptr, 0, 0, 1);
    zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
    zipCloseFileInZipRaw(zip, claimedSize, claimedCrc);
  }

  void close() {
    if (zip != nullptr) {
      zipClose(zip, nullptr);
      zip = nullptr;
    }
  }

private:
  zipFile zip;
};

inline uint32_t crcOf(const std::string &bytes) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef *>(bytes.data()),
            static_cast<uInt>(bytes.size())));
}
