#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/DayClock.h"
#include "game/restaurant/TreatButton.h"
#include "game/screens/BlockingHintDialog.h"
#include "game/screens/TutorialHintDialog.h"
#include "tests/contentload/StagedContent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int32_t SCREEN_W = 800;
constexpr int32_t SCREEN_H = 600;
// An arrow bobs this far up and right of its point.
constexpr int32_t ARROW_BOB = 10;
constexpr int32_t NO_NEXT = -1;

// Every blocking hint the restaurant shows, the two the cheat words show,
// and the tutorial's chain.
const std::vector<int32_t> BLOCKING_HINTS = {
    100, 101, TreatButton::RELOADED_HINT,
    103, 104, DayClock::LATE_SHIFT_HINT,
    106, 107, 108,
    109, 110, 111,
    112, 113};
constexpr int32_t FIRST_TUTORIAL_HINT = 0;
constexpr int32_t LAST_TUTORIAL_HINT = 8;

const Node *description(int32_t id) {
  RefPtr<Node> found =
      Properties::instance()->findNode("hint_desc_" + std::to_string(id));
  return found.get();
}

int32_t nextOf(const Node &hint) {
  return hint.contains("TRIGGER_NEXT_IDX")
             ? hint.findValue("TRIGGER_NEXT_IDX").toInt()
             : NO_NEXT;
}

std::vector<int32_t> allShownHints() {
  std::vector<int32_t> ids = BLOCKING_HINTS;
  for (int32_t id = FIRST_TUTORIAL_HINT; id <= LAST_TUTORIAL_HINT; ++id) {
    ids.push_back(id);
  }
  return ids;
}

using HintsContent = StagedContent;

// Each hint has a header and a text, and each arrow, bobbing, stays on the
// screen; laid out in its dialog the hint fits on the screen too.
TEST_F(HintsContent, EveryHintTheGameShowsIsDescribedAndFitsOnTheScreen) {
  Surface *arrow = findLoaded<Surface>("HINT_ARROW", "SECTION_DIALOGS");
  ASSERT_NE(arrow, nullptr);
  for (int32_t id : allShownHints()) {
    SCOPED_TRACE("hint " + std::to_string(id));
    const Node *hint = description(id);
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->findValue("HEADER").text.empty());
    EXPECT_FALSE(hint->findValue("HINT").text.empty());
    for (const RefPtr<Abstract> &entry :
         hint->findVector("ARROW_POSITIONS").children) {
      const Node &point = asNode(entry.get());
      ASSERT_TRUE(point.contains("x") && point.contains("y"));
      const int32_t x = point.findValue("x").toInt();
      const int32_t y = point.findValue("y").toInt();
      EXPECT_GE(x, 0);
      EXPECT_LE(x + arrow->getWidth() + ARROW_BOB, SCREEN_W) << x;
      EXPECT_GE(y - arrow->getHeight() - ARROW_BOB, 0) << y;
      EXPECT_LE(y, SCREEN_H) << y;
    }
    const char *dialogName = id >= BLOCKING_HINTS.front()
                                 ? BlockingHintDialog::DIALOG_NAME
                                 : TutorialHintDialog::DIALOG_NAME;
    RefPtr<RefCounted> made(
        DialogDescriptions::instance()->createDialog(dialogName));
    auto *dialog = asKindOf<HintDialog>(made.get());
    ASSERT_NE(dialog, nullptr);
    TutorialHintDialog::loadTutorialHint(id, dialog);
    HintDialog::setTexts(dialog);
    EXPECT_LE(dialog->getWidth(), SCREEN_W);
    EXPECT_LE(dialog->getHeight(), SCREEN_H);
  }
}

// The restaurant's hints stand alone and stop the game; the tutorial's
// chain runs 0 to 3, then 4, then 5 (waiting for its event) to 8, since
// the events that would open the others have no sender.
TEST_F(HintsContent, TheTutorialHintsChainAsTheFirstDayNeeds) {
  for (int32_t id : BLOCKING_HINTS) {
    SCOPED_TRACE("hint " + std::to_string(id));
    ASSERT_NE(description(id), nullptr);
    EXPECT_EQ(nextOf(*description(id)), NO_NEXT);
    EXPECT_FALSE(description(id)->contains("SUSPEND_GAME"));
    EXPECT_FALSE(description(id)->contains("WAITS_FOR_EVENT"));
  }
  struct Link {
    int32_t id;
    int32_t next;
    bool waits;
  };
  const Link chain[] = {
      {0, 1, false},       {1, 2, false},       {2, 3, false},
      {3, NO_NEXT, false}, {4, NO_NEXT, false}, {5, 6, true},
      {6, 7, false},       {7, 8, false},       {8, NO_NEXT, false}};
  for (const Link &link : chain) {
    SCOPED_TRACE("hint " + std::to_string(link.id));
    const Node *hint = description(link.id);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(nextOf(*hint), link.next);
    EXPECT_EQ(hint->findValue("WAITS_FOR_EVENT").toBool(), link.waits);
    EXPECT_FALSE(hint->findValue("SUSPEND_GAME").toBool());
  }
}

} // namespace
