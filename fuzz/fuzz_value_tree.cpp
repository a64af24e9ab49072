// The value tree read from an XML text in memory.
#include "engine/core/Document.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  RefPtr<Document> document(new Document(""));
  document->loadText(text.c_str());
  return 0;
}
