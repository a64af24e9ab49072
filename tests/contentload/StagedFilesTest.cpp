/*
 * Goes through the staged content as a whole: the description files must exist and parse, a few
 * named properties must be set, and the resources in the manager's sections must have loaded. The
 * loading test looks at each resource from three sides: its file on disk, its own state and its
 * payload, which payloadIsUsable judges by the kind of resource.
 */
#include "engine/core/Document.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/BitmapFont.h"
#include "engine/platform/SoundSample.h"
#include "engine/resources/Font.h"
#include "engine/resources/Image.h"
#include "engine/resources/ResourceSection.h"
#include "engine/resources/Sound.h"
#include "platform/Files.h"
#include "tests/contentload/StagedContent.h"

#include <string>
#include <vector>

namespace {

// What a loaded resource must hold to be of use: pixels, glyphs or a sample.
bool payloadIsUsable(Resource &resource) {
  RefCounted *payload = resource.getPayload();
  if (isKindOf(&resource, &Font::typeRecord)) {
    // A dynamic_cast of a null pointer gives null, so a missing payload and one of the wrong type
    // both end as false, here and in the branches below.
    auto *font = dynamic_cast<BitmapFont *>(payload);
    return font != nullptr && font->hasGlyph('A') && font->getLineHeight() > 0;
  }
  if (isKindOf(&resource, &Image::typeRecord)) {
    auto *surface = dynamic_cast<Surface *>(payload);
    return surface != nullptr && surface->getWidth() > 0 &&
           surface->getHeight() > 0;
  }
  if (isKindOf(&resource, &Sound::typeRecord)) {
    auto *sound = dynamic_cast<SoundSample *>(payload);
    return sound != nullptr && sound->sample != nullptr;
  }
  // A resource of another kind counts as unusable, so a new kind fails the loading test until it
  // gets a branch here.
  return false;
}

} // namespace

TEST_F(StagedContent, EveryDescriptionFileIsPresentAndParses) {
  std::vector<const char *> files(DESCRIPTION_FILES.begin(),
                                  DESCRIPTION_FILES.end());
  files.push_back(RESOURCE_FILE);
  files.push_back(DIALOG_FILE);
  for (const char *name : files) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(isRegularFile(name));
    RefPtr<Document> document(new Document(""));
    EXPECT_TRUE(document->loadFile(name));
  }
}

TEST_F(StagedContent, GameNamesAndMenuMusicAreSet) {
  EXPECT_FALSE(properties().getString("GAME_ID").empty());
  EXPECT_FALSE(properties().getString("GAME_NAME").empty());
  EXPECT_TRUE(isRegularFile(properties().getString("MUSIC_SELECTION")));
}

TEST_F(StagedContent, EveryResourceOfEverySectionLoads) {
  ASSERT_TRUE(soundAvailable) << "no sound library: sounds would not be read";
  // The walk below visits just the sections that exist, so an absent start-up section has to be
  // caught here.
  for (const char *name : START_UP_SECTIONS) {
    EXPECT_TRUE(manager().sections.contains(name)) << name;
  }
  // Resources still waiting to load would look broken below, so the test stops here instead.
  ASSERT_FALSE(manager().requestsPending()) << "the loader did not finish";
  for (const auto &[sectionName, section] : manager().sections) {
    for (const auto &[name, resource] : section->resources) {
      SCOPED_TRACE(sectionName + "/" + name);
      EXPECT_TRUE(isRegularFile(resource->file)) << resource->file;
      EXPECT_TRUE(resource->isLoaded());
      EXPECT_FALSE(resource->hasError());
      EXPECT_TRUE(payloadIsUsable(*resource));
    }
  }
}
