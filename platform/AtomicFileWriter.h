#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Writes a file so that readers see either the old file or the whole new
// one: the bytes go to a temporary file beside the target, which `commit`
// flushes to disk and renames over the target. Destroying an uncommitted
// writer removes the temporary file and leaves the target as it was.
class AtomicFileWriter {
public:
  // `name` is a data name (platform/Files.h).
  explicit AtomicFileWriter(const std::string &name);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter &) = delete;
  AtomicFileWriter &operator=(const AtomicFileWriter &) = delete;

  bool isOpen() const { return file != nullptr; }
  // False once any write failed; later writes then do nothing.
  bool write(const void *bytes, size_t count);
  bool commit();

private:
  void discard();

  std::string targetPath;
  std::string temporaryPath;
  FILE *file = nullptr;
  bool failed = false;
};
