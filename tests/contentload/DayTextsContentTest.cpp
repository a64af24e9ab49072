#include "engine/core/Document.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Button.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/gui/Scene.h"
#include "engine/gui/StyleLabel.h"
#include "engine/platform/SoundSample.h"
#include "game/day/GameMode.h"
#include "game/day/GameSections.h"
#include "platform/Files.h"
#include "tests/contentload/StagedContent.h"

#include <filesystem>
#include <string>
#include <vector>

// The texts the day's dialogs look up and fill: each day description of
// each level file has its start-of-day texts, and each text that the code
// fills holds no directive its caller does not give.

namespace {

constexpr const char *FIRST_TEXT_PREFIX = "TEXT_STARTDAY_RESTAURANT_DESC_A_";
constexpr const char *SECOND_TEXT_PREFIX = "TEXT_STARTDAY_RESTAURANT_DESC_B_";
constexpr const char *FIRST_TEXT_LABEL = "LABEL_RESTAURANT_DESC_A";
constexpr const char *SECOND_TEXT_LABEL = "LABEL_RESTAURANT_DESC_B";
constexpr const char *CAREER_NAME_PREFIX = "TEXT_CAREER_MAP_CITY_NAME_";
constexpr const char *SCENARIO_NAME_PREFIX = "TEXT_SCENARIO_MAP_CITY_NAME_";
// The tutorial's level lies with the scenarios and is named as a career's.
constexpr const char *TUTORIAL_LEVEL = "TUTORIAL";
constexpr int32_t MARKED_DAYS = 10;
constexpr int32_t EVERY_DAY = -1;

// A text the code fills, and the kinds of the arguments it gives, in
// order: 'd' an integer, 's' a text.
struct FilledText {
  const char *id;
  bool narrow;
  const char *arguments;
};

// Other families of dialogs add their rows here.
const std::vector<FilledText> FILLED_TEXTS = {
    {"TEXT_ENDDAY_HEADER", false, "d"},
    {"TEXT_GAMEOVER_TITLE", false, "d"},
    {"TEXT_GAMEOVER_LOSTTEXT", false, "sd"},
    {"TEXT_GAMEOVER_ANGRY_CUSTOMERS_LOSTTEXT", false, "dd"},
    {"TEXT_SCENARIOCOMPLETE_TEXT", false, "ss"},
    {"TEXT_SCENARIO_UNLOCKED_TEXT", false, "s"},
};

// The kinds of a text's directives in order; '?' for one the formatter
// does not fill, so it would show as written.
std::string directivesOf(const std::u16string &text) {
  std::string kinds;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'%') {
      continue;
    }
    char16_t next = i + 1 < text.size() ? text[i + 1] : u'\0';
    if (next == u'%') {
      ++i;
    } else if (next == u'd' || next == u'i') {
      kinds += 'd';
      ++i;
    } else if (next == u's') {
      kinds += 's';
      ++i;
    } else if (next == u'l' && i + 2 < text.size() && text[i + 2] == u's') {
      kinds += 's';
      i += 2;
    } else {
      kinds += '?';
    }
  }
  return kinds;
}

// Holds only the directives of the arguments it gets, in their order; it
// may leave the last ones out.
void expectFilledBy(const std::u16string &text, const std::string &arguments) {
  std::string kinds = directivesOf(text);
  EXPECT_EQ(arguments.compare(0, kinds.size(), kinds), 0)
      << "directives \"" << kinds << "\" for arguments \"" << arguments << "\"";
}

struct LevelFile {
  GameMode mode;
  std::string name;
  RefPtr<Document> document;
};

// Every level file of the career's and the scenarios' folders.
std::vector<LevelFile> levelFiles() {
  std::vector<LevelFile> files;
  for (GameMode mode : {GameMode::Career, GameMode::Scenario}) {
    std::filesystem::path folder = resolveDataPath(levelFolder(mode));
    std::error_code error;
    for (const auto &entry :
         std::filesystem::directory_iterator(folder, error)) {
      if (entry.path().extension() != ".xml") {
        continue;
      }
      std::string name = entry.path().stem().string();
      RefPtr<Document> document(new Document(""));
      EXPECT_TRUE(document->loadFile(levelFileName(mode, name))) << name;
      files.push_back({mode, name, document});
    }
    EXPECT_FALSE(error) << folder;
  }
  return files;
}

std::string headerKey(const LevelFile &level) {
  bool careerName =
      level.mode == GameMode::Career || level.name == TUTORIAL_LEVEL;
  return (careerName ? CAREER_NAME_PREFIX : SCENARIO_NAME_PREFIX) + level.name;
}

} // namespace

TEST(DayTextsDirectives, AreReadAsTheFormatterFillsThem) {
  EXPECT_EQ(directivesOf(u"Day %d: 100%% %ls, %s %i"), "dssd");
  EXPECT_EQ(directivesOf(u"%x %n 50%"), "???");
}

// The start of each day shows the restaurant's name and the two texts of
// the day description in use; the first carries the day. The maps and the
// popup show the name as it stands, so it holds no directive.
TEST_F(StagedContent, EveryDayOfEveryLevelHasItsStartOfDayTexts) {
  // Each text, laid out, ends above what stands below it.
  RefPtr<Scene> scene(new Scene(nullptr));
  Dialog *start = scene->getDialog("DIALOG_STARTDAY", true);
  ASSERT_NE(start, nullptr);
  auto *firstLabel = start->findComponentOf<StyleLabel>(FIRST_TEXT_LABEL);
  auto *secondLabel = start->findComponentOf<StyleLabel>(SECOND_TEXT_LABEL);
  auto *marker = start->findComponentOf<Sprite>("NUMBER1");
  ASSERT_TRUE(firstLabel != nullptr && secondLabel != nullptr &&
              marker != nullptr);
  auto expectAbove = [](StyleLabel *label, const std::u16string &text,
                        int32_t limit) {
    label->setText(text);
    EXPECT_LE(label->getY() + label->getHeight(), limit);
  };

  std::vector<LevelFile> levels = levelFiles();
  EXPECT_FALSE(levels.empty());
  for (const LevelFile &level : levels) {
    SCOPED_TRACE(level.name);
    std::string name = properties().getString(headerKey(level));
    EXPECT_FALSE(name.empty()) << headerKey(level);
    EXPECT_EQ(directivesOf(std::u16string(name.begin(), name.end())), "");
    const Vector &days =
        level.document->findNode(level.name).findVector("daysDescriptions");
    EXPECT_FALSE(days.children.empty());
    for (const RefPtr<Abstract> &day : days.children) {
      int32_t numbered = asNode(day.get()).findValue("number").toInt();
      // An unnumbered description belongs to no day.
      if (numbered != EVERY_DAY && numbered < 1) {
        continue;
      }
      std::string number = std::to_string(numbered);
      SCOPED_TRACE("day description " + number);
      std::u16string first =
          properties().getText(FIRST_TEXT_PREFIX + level.name + "_" + number);
      std::u16string second =
          properties().getText(SECOND_TEXT_PREFIX + level.name + "_" + number);
      EXPECT_FALSE(first.empty());
      EXPECT_FALSE(second.empty());
      EXPECT_EQ(directivesOf(first), "d");
      // Shown as it stands: a directive would show as written.
      EXPECT_EQ(directivesOf(second), "");
      expectAbove(firstLabel, first, secondLabel->getY());
      expectAbove(secondLabel, second,
                  marker->getY() - marker->getHeight() / 2);
    }
  }
}

TEST_F(StagedContent, EveryFilledTextHoldsOnlyItsArgumentsDirectives) {
  for (const FilledText &filled : FILLED_TEXTS) {
    SCOPED_TRACE(filled.id);
    std::u16string text;
    if (filled.narrow) {
      std::string narrow = properties().getString(filled.id);
      text.assign(narrow.begin(), narrow.end());
    } else {
      text = properties().getText(filled.id);
    }
    EXPECT_FALSE(text.empty());
    expectFilledBy(text, filled.arguments);
  }
}

// The start of the day's markers and ring come from their own section,
// every marker inside the dialog; the end of the day's count has both its
// sounds, and its continue waits for the count.
TEST_F(StagedContent, TheDaysDialogsHaveTheirMarkersAndCountSounds) {
  RefPtr<Scene> scene(new Scene(nullptr));
  Dialog *start = scene->getDialog("DIALOG_STARTDAY", true);
  ASSERT_NE(start, nullptr);
  for (int32_t i = 1; i <= MARKED_DAYS + 1; ++i) {
    std::string name =
        i <= MARKED_DAYS ? "NUMBER" + std::to_string(i) : "CIRCLE";
    SCOPED_TRACE(name);
    auto *sprite = start->findComponentOf<Sprite>(name);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getImage(),
              findLoaded<Surface>(name, "SECTION_START_DAY_DIALOG"));
    ASSERT_NE(sprite->getImage(), nullptr);
    int32_t left = sprite->getX() - sprite->getWidth() / 2;
    int32_t top = sprite->getY() - sprite->getHeight() / 2;
    EXPECT_GE(left, 0);
    EXPECT_GE(top, 0);
    EXPECT_LE(left + sprite->getWidth(), start->getWidth());
    EXPECT_LE(top + sprite->getHeight(), start->getHeight());
  }
  for (const char *name :
       {"LABEL_RESTAURANT_DESC_A", "LABEL_RESTAURANT_DESC_B"}) {
    auto *text = start->findComponentOf<StyleLabel>(name);
    ASSERT_NE(text, nullptr) << name;
    EXPECT_NE(text->getFont(), nullptr) << name;
  }

  Dialog *end = scene->getDialog("DIALOG_ENDDAY", true);
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->findComponentOf<Button>("BUTTON_CONTINUE")->isEnabled());
  for (const char *sound :
       {"SOUND_END_LEVEL_MONEY_COUNT_LOOP", "SOUND_END_LEVEL_MONEY_COUNTED"}) {
    auto *sample = findLoaded<SoundSample>(sound, GAME_SOUNDS_SECTION);
    ASSERT_NE(sample, nullptr) << sound;
    EXPECT_NE(sample->sample, nullptr) << sound;
  }
}
