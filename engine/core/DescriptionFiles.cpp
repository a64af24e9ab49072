#include "engine/core/DescriptionFiles.h"

#include "engine/core/Document.h"
#include "engine/core/Properties.h"

#include <array>

namespace {
constexpr std::array<const char *, 8> DESCRIPTION_FILES = {
    "properties/default.xml",
    "data/default_level_parameters.xml",
    "properties/text.xml",
    "data/appliance_descriptions.xml",
    "data/people_descriptions.xml",
    "data/career_descriptions.xml",
    "data/scenario_descriptions.xml",
    "data/mood_and_reputation.xml",
};
}

void loadDescriptionFiles() {
  Properties::create();
  RefPtr<Document> document(new Document(""));
  for (const char *name : DESCRIPTION_FILES) {
    document->addFile(name);
  }
  document->load();
  instantiateDescribed(*document);
  document->clearChildren();
}
