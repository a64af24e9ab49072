// The archive reader over a zip file: every member located, opened and read
// whole, and a lookup through the whole-file reader.
#include "engine/core/RefPtr.h"
#include "engine/resources/Archive.h"
#include "engine/resources/DataBuffer.h"
#include "engine/resources/ReadMode.h"
#include "engine/resources/WholeFile.h"
#include "fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>

namespace {
// Limits the members visited for one input, so that an archive listing a great many cannot stall
// the run.
constexpr int MAX_MEMBERS = 64;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static FuzzInput input;
  std::string path = input.write(data, size);
  if (path.empty()) {
    return 0;
  }
  RefPtr<Archive> archive(new Archive(path));
  archive->open();
  int members = 0;
  for (bool more = archive->goToFirstMember(); more && members < MAX_MEMBERS;
       more = archive->goToNextMember(), ++members) {
    archive->openCurrentMember();
    DataBuffer buffer;
    archive->readWholeMember(buffer);
    archive->isEndOfMember();
    archive->closeCurrentMember();
    // Opens the archive again when handling the member has left it closed, because the step to the
    // next member follows.
    if (!archive->isOpen()) {
      archive->open();
    }
  }
  archive->close();

  // The whole-file reader goes through the shared instance, not the archive used above. It is
  // released at the end so that it does not outlast this input.
  Archive::create(path, ReadMode::MEMBER);
  DataBuffer buffer;
  readWholeFile("data/default.xml", buffer, ReadMode::DEFAULT);
  // The scrambled mode makes the reader look for "a.png.!", a name the seed archives contain.
  readWholeFile("a.png", buffer, ReadMode::SCRAMBLED_MEMBER);
  Archive::releaseInstance();
  return 0;
}
