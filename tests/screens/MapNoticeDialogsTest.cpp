/*
 * Puts three notice dialogs through a bare scene and checks what they show and how they close.
 * Each test gets a dialog from the scene by name and shows it, then either fills the award for a
 * city or clicks OK and lets frames pass. The award's texts come from the Properties singleton and
 * its picture from the scope's resources, all under keys that end in or contain the city's name.
 * The test therefore registers them before it calls setup, and afterwards reads the result from
 * the dialog's own labels and sprite.
 */
#include "engine/core/Properties.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Label.h"
#include "game/screens/AwardDialog.h"
#include "game/screens/NothingUnlockedDialog.h"
#include "game/screens/ScenarioIntroDialog.h"
#include "platform/WideText.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <string>

using namespace question_test;

namespace {

// More than a 400 ms fade at 16 ms a frame.
constexpr int DIALOG_FADE_FRAMES = 30;
// Has to stay equal to the y of LABEL_TEXT in the descriptions below, because the expected picture
// position is worked out from it.
constexpr int32_t TEXT_Y = 60;

// The three notices; the award's body text, at y 60, is written in the
// fixture font and sized to its text.
const std::string NOTICE_DESCRIPTIONS = R"(
  <AwardDialog id="DIALOG_AWARD" width="400" height="300">
    <Vector id="components">
      <Label name="LABEL_HEADER" font="FONT_FIXTURE" section="default" y="20"/>
      <Label name="LABEL_TEXT" font="FONT_FIXTURE" section="default" y="60"/>
      <Sprite name="SPRITE_SKILL" y="100"/>
      <Button name="BUTTON_OK" x="100" y="250" width="80" height="160"/>
    </Vector>
  </AwardDialog>
  <NothingUnlockedDialog id="DIALOG_NOTHING_UNLOCKED" width="400" height="300">
    <Vector id="components">
      <Button name="BUTTON_OK" x="100" y="250" width="80" height="160"/>
    </Vector>
  </NothingUnlockedDialog>
  <ScenarioIntroDialog id="DIALOG_SCENARIO_INTRO" width="400" height="300">
    <Vector id="components">
      <Button name="BUTTON_OK" x="100" y="250" width="80" height="160"/>
    </Vector>
  </ScenarioIntroDialog>)";

class MapNoticeDialogsTest : public ::testing::Test {
protected:
  MapNoticeDialogsTest() {
    scope.resources.add("default", "FONT_FIXTURE",
                        gui_test::fixtureFont().get());
  }

  // A missing dialog is recorded as a failure but does not end the test, so null can come back and
  // callers check the result before they use it.
  Dialog *open(const std::string &name) {
    Dialog *dialog = scene->getDialog(name, true);
    EXPECT_NE(dialog, nullptr) << name;
    if (dialog != nullptr) {
      scene->showDialog(dialog);
    }
    return dialog;
  }
  bool isOpen(const std::string &name) const {
    for (const RefPtr<Dialog> &dialog : scene->getOpenDialogs()) {
      if (dialog->name == name) {
        return true;
      }
    }
    return false;
  }

  // Declared before the scope, whose initialiser takes the scene's pointer. Members are destroyed
  // in reverse order, so the scope also goes while the scene still exists.
  RefPtr<Scene> scene{new Scene(nullptr)};
  QuestionScope scope{scene.get(), NOTICE_DESCRIPTIONS};
};

struct AwardCase {
  const char *city;
  const char16_t *header;
  const char16_t *text;
};

// A second city replaces both texts and the picture, and the picture
// follows the new text down by its extra lines.
TEST_F(MapNoticeDialogsTest,
       TheAwardShowsItsCityAndThePictureSitsUnderTheText) {
  Properties *properties = Properties::instance();
  // The one-line text has to come first, since its height is what the second is measured against.
  // The second body holds a backslash and an n between its words, not a line break character, so a
  // greater label height is the sign that it was split into lines.
  const AwardCase cases[] = {
      {"VILLAGE", u"Faster hands", u"One line"},
      {"TOWN_1", u"A bigger tray", u"First\\nSecond\\nThird"},
  };
  RefPtr<MemorySurface32> pictures[] = {gui_test::filledSurface(30, 20, ~0u),
                                        gui_test::filledSurface(50, 40, ~0u)};
  int32_t oneLineHeight = 0;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const AwardCase &award = cases[i];
    SCOPED_TRACE(award.city);
    std::string city = award.city;
    properties->setText("TEXT_AWARD_" + city + "_HEADER", award.header);
    properties->setText("TEXT_AWARD_" + city, award.text);
    scope.resources.add("SECTION_DIALOGS", "AWARD_SKILL_" + city,
                        pictures[i].get());
  }
  Dialog *dialog = open(AwardDialog::DIALOG_NAME);
  ASSERT_TRUE(isKindOf(dialog, &AwardDialog::typeRecord));
  auto *header = dialog->findComponentOf<Label>("LABEL_HEADER");
  auto *text = dialog->findComponentOf<Label>("LABEL_TEXT");
  auto *picture = dialog->findComponentOf<Sprite>("SPRITE_SKILL");
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].city);
    AwardDialog::setup(dialog, cases[i].city);
    EXPECT_EQ(header->getText(), cases[i].header);
    EXPECT_EQ(picture->getImage(), pictures[i].get());
    // The sprite's described y of 100 no longer counts after setup. The expected place is taken
    // from the label's height as it is now, so it moves with each text.
    EXPECT_EQ(picture->getY(),
              TEXT_Y + text->getHeight() + AwardDialog::PICTURE_GAP);
    if (i == 0) {
      oneLineHeight = text->getHeight();
      EXPECT_GT(oneLineHeight, 0);
    } else {
      EXPECT_GT(text->getHeight(), oneLineHeight);
    }
  }
}

// A city without award texts or picture leaves the dialog empty, not
// broken; no dialog at all is no crash either.
TEST_F(MapNoticeDialogsTest, AnAwardWithoutItsEntriesShowsNothing) {
  Dialog *dialog = open(AwardDialog::DIALOG_NAME);
  ASSERT_NE(dialog, nullptr);
  AwardDialog::setup(dialog, "NOWHERE");
  EXPECT_EQ(dialog->findComponentOf<Label>("LABEL_TEXT")->getText(), u"");
  EXPECT_EQ(dialog->findComponentOf<Sprite>("SPRITE_SKILL")->getImage(),
            nullptr);
  AwardDialog::setup(nullptr, "VILLAGE");
}

// Each notice is modal, takes its own class, and its OK closes it into a
// fresh dialog for the next opening.
TEST_F(MapNoticeDialogsTest, EachNoticeIsModalAndItsOkClosesIt) {
  const struct {
    const char *name;
    const TypeRecord *record;
  } notices[] = {
      {AwardDialog::DIALOG_NAME, &AwardDialog::typeRecord},
      {NothingUnlockedDialog::DIALOG_NAME, &NothingUnlockedDialog::typeRecord},
      {ScenarioIntroDialog::DIALOG_NAME, &ScenarioIntroDialog::typeRecord},
  };
  for (const auto &notice : notices) {
    SCOPED_TRACE(notice.name);
    // This reference keeps the closed dialog alive up to the last check. Without it a new dialog
    // could be allocated at the same address and pass for the old one.
    RefPtr<Dialog> dialog(open(notice.name));
    ASSERT_TRUE(isKindOf(dialog.get(), notice.record));
    EXPECT_TRUE(dialog->chain.blocking);
    // 30 frames of 16 ms are 480 ms. The fade in is over before the click, and the second run lets
    // the fade out finish before the dialog is looked for.
    scope.frames(DIALOG_FADE_FRAMES);
    scope.clickWidget(dialog->findComponentOf<Sprite>("BUTTON_OK"));
    scope.frames(DIALOG_FADE_FRAMES);
    EXPECT_FALSE(isOpen(notice.name));
    EXPECT_NE(scene->getDialog(notice.name, true), dialog.get());
  }
}

} // namespace
