#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Vector.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Scene.h"
#include "engine/gui/ScrollPanel.h"
#include "engine/gui/StyleLabel.h"
#include "game/day/GameScene.h"
#include "game/screens/GameMenuDialog.h"
#include "game/screens/HelpDialog.h"
#include "game/screens/SelectionScene.h"
#include "game/screens/SettingsDialog.h"
#include "tests/contentload/StagedContent.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char16_t *IMAGE_TAG = u"[image=";

// How many pictures a page's markup names.
int32_t picturesNamed(const std::u16string &markup) {
  int32_t count = 0;
  for (size_t at = markup.find(IMAGE_TAG); at != std::u16string::npos;
       at = markup.find(IMAGE_TAG, at + 1)) {
    ++count;
  }
  return count;
}

} // namespace

// Every help page, turned to as the player turns to it, is a rich text with
// a header of its own; each picture its markup names is found (a missing one
// would be left out of the page) and stands within the page, and the page
// fits the panel's width.
TEST_F(StagedContent, EveryHelpPageBuildsWithItsHeaderAndPictures) {
  RefPtr<Scene> scene(new Scene(nullptr));
  auto *help = asKindOf<HelpDialog>(scene->getDialog("DIALOG_HELP", true));
  ASSERT_NE(help, nullptr);
  ASSERT_NE(help->scrollPanel, nullptr);
  ASSERT_NE(help->scrollPanel->getVerticalBar(), nullptr);
  ASSERT_GT(help->pageCount, 1);
  EXPECT_EQ(help->pageDescriptions->count(), help->pageCount);
  int32_t visibleWidth = help->scrollPanel->getWidth() -
                         help->scrollPanel->getVerticalBar()->getWidth();
  for (int32_t page = 0; page < help->pageCount; ++page) {
    SCOPED_TRACE(page);
    help->currentPage = page;
    help->showPage();
    EXPECT_FALSE(help->headerLabel->getText().empty());
    auto *text = asKindOf<StyleLabel>(help->pageContent.get());
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->getLines().empty());
    EXPECT_LE(text->getX() + text->getWidth(), visibleWidth);
    int32_t named = picturesNamed(text->getText());
    EXPECT_GT(named, 0);
    EXPECT_EQ(static_cast<int32_t>(text->inlineImages.size()), named);
    for (const RefPtr<Sprite> &picture : text->inlineImages) {
      EXPECT_LE(picture->getY() + picture->getHeight(), text->getHeight());
      EXPECT_LE(picture->getX() + picture->getWidth(), text->getWidth());
    }
  }
}

// The main menu's help button finds the help now.
TEST_F(StagedContent, TheMainMenusHelpButtonOpensTheHelp) {
  RefPtr<RefCounted> made(
      DialogDescriptions::instance()->createDialog("SCENE_SELECTION"));
  auto *menu = asKindOf<SelectionScene>(made.get());
  ASSERT_NE(menu, nullptr);
  SelectionScene::openHelp(menu, nullptr);
  ASSERT_FALSE(menu->getOpenDialogs().empty());
  Dialog *opened = menu->getOpenDialogs().front().get();
  EXPECT_EQ(opened->getTypeRecord(), &HelpDialog::typeRecord);
  EXPECT_EQ(opened->getX(), HelpDialog::PLACE_X);
  EXPECT_EQ(opened->getY(), HelpDialog::PLACE_Y);
  menu->closeAllDialogs();
}

struct MenuButtonCase {
  const char *button;
  const TypeRecord *record;
};

// The staged game menu's help and settings buttons open the staged dialogs
// over it in the game scene.
TEST_F(StagedContent, TheGameMenusButtonsOpenTheRealHelpAndSettings) {
  const MenuButtonCase cases[] = {
      {"BUTTON_MENU_HELP", &HelpDialog::typeRecord},
      {"BUTTON_MENU_OPTIONS", &SettingsDialog::typeRecord},
  };
  SceneManager::create();
  RefPtr<RefCounted> made(
      DialogDescriptions::instance()->createDialog(GameScene::SCENE_NAME));
  auto *scene = asKindOf<GameScene>(made.get());
  ASSERT_NE(scene, nullptr);
  SceneManager::instance()->addScene(GameScene::SCENE_NAME, scene);
  auto *menu =
      asKindOf<GameMenuDialog>(scene->getDialog("DIALOG_GAME_MENU", true));
  ASSERT_NE(menu, nullptr);
  scene->showDialog(menu);
  for (const MenuButtonCase &c : cases) {
    SCOPED_TRACE(c.button);
    auto *button = asKindOf<Button>(menu->findComponent(c.button));
    ASSERT_NE(button, nullptr);
    button->invoke(button);
    Dialog *opened = scene->getOpenDialogs().front().get();
    EXPECT_EQ(opened->getTypeRecord(), c.record);
    EXPECT_TRUE(opened->chain.blocking);
    EXPECT_TRUE(scene->isOpen(menu));
    scene->closeDialog(opened);
  }
  scene->closeAllDialogs();
  SceneManager::releaseInstance();
}
