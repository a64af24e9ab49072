/*
 * Registers a small class under a type name and builds it from a dialog description file. The id
 * selects the element, the type name of the element selects the registered factory, and the
 * constructor reads the attributes. A type without a registration gives null, as does an unknown
 * id.
 */
#include "engine/data/DialogDescriptions.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Value.h"
#include "tests/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

class DescribedScene : public RefCounted {
public:
  explicit DescribedScene(Abstract *item)
      : title(asNode(item).findValue("title").toString()) {}
  std::string title;
};
// Runs during static initialization, so the name is known before a test asks for it.
const ClassRegistration registration("DescribedScene",
                                     createDescribed<DescribedScene>);

TEST(DialogDescriptions, CreatesByDescriptionName) {
  TemporaryFolder folder;
  folder.write("properties/dialogs.xml", R"(<dialogs><Node id="dialogs">
    <DescribedScene id="SCENE_GAME" title="Game"/>
    <NotAClass id="SCENE_UNKNOWN"/>
  </Node></dialogs>)");
  DialogDescriptions::create("properties/dialogs.xml");
  DialogDescriptions &descriptions = *DialogDescriptions::instance();

  RefPtr<RefCounted> first(descriptions.createDialog("SCENE_GAME"));
  RefPtr<RefCounted> second(descriptions.createDialog("SCENE_GAME"));
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  // Each call builds a new object; descriptions are shared, dialogs are not.
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(static_cast<DescribedScene *>(first.get())->title, "Game");
  EXPECT_EQ(descriptions.createDialog("SCENE_UNKNOWN"), nullptr);
  EXPECT_EQ(descriptions.createDialog("NO_SUCH_DIALOG"), nullptr);
  DialogDescriptions::releaseInstance();
}

} // namespace
