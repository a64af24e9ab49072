#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

// The fuzzer's input as a named file in memory, for code that reads files
// by name. Rewritten in place for every input.
class FuzzInput {
public:
  FuzzInput() : descriptor(memfd_create("fuzz-input", 0)) {}
  ~FuzzInput() { close(descriptor); }

  std::string write(const uint8_t *data, size_t size) {
    if (ftruncate(descriptor, 0) != 0 ||
        pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size)) {
      return "";
    }
    return "/proc/self/fd/" + std::to_string(descriptor);
  }

private:
  int descriptor;
};
