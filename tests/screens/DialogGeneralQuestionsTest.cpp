/*
 * Tests the general question dialog from asking to answering: its layout, its fades and sounds,
 * and the moment its callback runs. A test calls ask, lets frames pass, clicks an answer through
 * the scope and then looks at what the callback recorded. The callbacks are free functions, so
 * they report through variables shared by the whole file, which SetUp resets for each test.
 */
#include "game/screens/DialogGeneralQuestions.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace question_test;

namespace {

std::vector<int32_t> answers;
std::vector<std::string> soundsAtAnswer;
// Points into the fixture of the running test and is null between tests, so that recordAnswer does
// not reach for a scope that is gone.
gui_test::SoundScope *soundsSeen = nullptr;

void recordAnswer(int32_t answer) {
  answers.push_back(answer);
  if (soundsSeen != nullptr) {
    // Taken at the moment of the answer, which lets a test prove that the closing sound was played
    // before the callback ran.
    soundsAtAnswer = soundsSeen->plays();
  }
}

class DialogGeneralQuestionsTest : public ::testing::Test {
protected:
  void SetUp() override {
    answers.clear();
    soundsAtAnswer.clear();
    soundsSeen = &scope.sounds;
  }
  void TearDown() override { soundsSeen = nullptr; }

  RefPtr<Scene> scene{new Scene(nullptr)};
  QuestionScope scope{scene.get()};
};

// mask is what the caller asks for and shown is what appears. They differ when the mask names no
// known answer and OK takes its place.
struct LayoutCase {
  int32_t mask;
  // The answers whose buttons show.
  int32_t shown;
  std::u16string title;
  int32_t width;
  int32_t height;
  int32_t x;
  int32_t y;
  int32_t questionY;
  // Left edges of the shown buttons, in their row's order.
  std::vector<int32_t> buttonLefts;
};

TEST_F(DialogGeneralQuestionsTest, LaysOutTheQuestionAndTheMaskedButtons) {
  // The left edges follow from 130 px for each button, with the edge 15 px inside. Two buttons
  // make a row of 260, which starts at (380 - 260) / 2 = 60 and gives 75 and 205; a single one
  // starts at 125 and gives 140. The mask 1024 is the first bit past the ten answers.
  const std::vector<LayoutCase> cases = {
      // Two buttons: a row of 260 under a 300 px question.
      {ANSWER_YES | ANSWER_NO, ANSWER_YES | ANSWER_NO, u"Title", 380, 215, 210,
       115, 60, {75, 205}},
      // One button, centred.
      {ANSWER_OK, ANSWER_OK, u"Title", 380, 215, 210, 115, 60, {140}},
      // No title: the question moves up to 20 px below the title's place.
      {ANSWER_YES | ANSWER_NO, ANSWER_YES | ANSWER_NO, u"", 380, 195, 210, 121,
       40, {75, 205}},
      // No answer, or none of the ten: OK, so that the dialog can be closed.
      {ANSWER_NONE, ANSWER_OK, u"Title", 380, 215, 210, 115, 60, {140}},
      {1024, ANSWER_OK, u"Title", 380, 215, 210, 115, 60, {140}},
  };
  for (const LayoutCase &layout : cases) {
    SCOPED_TRACE(layout.mask);
    DialogGeneralQuestions *dialog = DialogGeneralQuestions::ask(
        layout.title, u"Question?", layout.mask, recordAnswer);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getWidth(), layout.width);
    EXPECT_EQ(dialog->getHeight(), layout.height);
    EXPECT_EQ(dialog->getX(), layout.x);
    EXPECT_EQ(dialog->getY(), layout.y);
    EXPECT_EQ(dialog->questionLabel->getY(), layout.questionY);
    EXPECT_EQ(dialog->questionLabel->getText(), u"Question?");
    EXPECT_EQ(dialog->titleLabel->getText(), layout.title);
    EXPECT_EQ(dialog->titleLabel->getX(), layout.width / 2);
    std::vector<int32_t> lefts;
    for (const auto &entry : dialog->entries) {
      Button *button = entry->button;
      EXPECT_EQ(entry->shown, (layout.shown & entry->code) != 0);
      EXPECT_EQ(button->isVisible(), entry->shown);
      EXPECT_EQ(button->isEnabled(), entry->shown);
      EXPECT_EQ(button->isInputEnabled(), entry->shown);
      if (entry->shown) {
        // getX gives the anchor point, so the anchor's offset is taken off to get the left edge
        // that the case lists.
        lefts.push_back(button->getX() -
                        static_cast<int32_t>(button->getAnchorOffsetX()));
        // The row keeps its distance from the lower end: 132 in a dialog 215 high, 112 in the one
        // without a title.
        EXPECT_EQ(button->getY(), layout.height - 83);
      }
    }
    EXPECT_EQ(lefts, layout.buttonLefts);
    // A fresh dialog for each case, its layout unaffected by the last one.
    scene->closeAllDialogs();
    scope.frame();
  }
}

TEST_F(DialogGeneralQuestionsTest, AnswersAfterTheFadeOutAndOnlyOnce) {
  DialogGeneralQuestions *dialog = DialogGeneralQuestions::ask(
      u"Quit", u"Really?", ANSWER_YES | ANSWER_NO, recordAnswer);
  ASSERT_NE(dialog, nullptr);
  // Keeps the first dialog alive after it closes, so that the next question cannot reuse its
  // address and be taken for the same dialog.
  RefPtr<DialogGeneralQuestions> answered(dialog);
  // Reading the plays also removes the opening sound, so only the closing one is left when the
  // answer comes.
  EXPECT_EQ(scope.sounds.plays(), (std::vector<std::string>{"sample1"}));

  // Deaf while it fades in.
  scope.click(ANSWER_YES);
  scope.frames(FADE_FRAMES);
  EXPECT_EQ(dialog->answer, 0);
  EXPECT_EQ(dialog->getAlpha(), 255);
  EXPECT_FALSE(dialog->isBuffered());

  scope.click(ANSWER_YES);
  EXPECT_EQ(dialog->answer, ANSWER_YES);
  // A second click while it fades out changes nothing.
  scope.click(ANSWER_NO);
  // Stops short of half the fade-out, where the answer is already chosen but the callback must not
  // have run.
  scope.frames(FADE_FRAMES / 2 - 2);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(scene->isOpen(dialog));

  scope.frames(FADE_FRAMES / 2 + 2);
  EXPECT_EQ(answers, (std::vector<int32_t>{ANSWER_YES}));
  // The close sound came first.
  EXPECT_EQ(soundsAtAnswer, (std::vector<std::string>{"sample2"}));
  EXPECT_EQ(scope.openQuestion(), nullptr);

  // The next question is a dialog of its own.
  DialogGeneralQuestions *next =
      DialogGeneralQuestions::ask(u"", u"Again?", ANSWER_OK, recordAnswer);
  EXPECT_NE(next, answered.get());
  scope.answer(ANSWER_OK);
  EXPECT_EQ(answers, (std::vector<int32_t>{ANSWER_YES, ANSWER_OK}));
}

// Asked again from inside its answer, the question opens anew and answers
// in its turn.
void askAgainOnce(int32_t answer) {
  recordAnswer(answer);
  // The size is 1 only after the first answer. The second question is given recordAnswer instead
  // of this function, so the chain ends there.
  if (answers.size() == 1) {
    DialogGeneralQuestions::ask(u"", u"Sure?", ANSWER_YES | ANSWER_NO,
                                recordAnswer);
  }
}

TEST_F(DialogGeneralQuestionsTest, AQuestionAskedFromTheAnswerOpensAndCloses) {
  DialogGeneralQuestions::ask(u"", u"Quit?", ANSWER_YES | ANSWER_NO,
                              askAgainOnce);
  scope.answer(ANSWER_YES);
  ASSERT_NE(scope.openQuestion(), nullptr);
  EXPECT_EQ(scope.openQuestion()->questionLabel->getText(), u"Sure?");
  scope.answer(ANSWER_NO);
  EXPECT_EQ(answers, (std::vector<int32_t>{ANSWER_YES, ANSWER_NO}));
  EXPECT_EQ(scope.openQuestion(), nullptr);
}

TEST_F(DialogGeneralQuestionsTest,
       AskingAgainReplacesTheOpenQuestionUnanswered) {
  DialogGeneralQuestions *first = DialogGeneralQuestions::ask(
      u"One", u"First?", ANSWER_YES | ANSWER_NO, recordAnswer);
  // The first question is still fading in when the second is asked.
  scope.frames(3);
  DialogGeneralQuestions *second =
      DialogGeneralQuestions::ask(u"Two", u"Second?", ANSWER_OK, recordAnswer);
  // An open question is filled anew and keeps its dialog, unlike one that has closed, after which
  // a new dialog is made. The first callback is dropped without an answer.
  EXPECT_EQ(second, first);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(scene->getOpenDialogs().size(), 1u);
  EXPECT_EQ(second->questionLabel->getText(), u"Second?");
  scope.answer(ANSWER_OK);
  EXPECT_EQ(answers, (std::vector<int32_t>{ANSWER_OK}));
}

TEST_F(DialogGeneralQuestionsTest, ANullCallbackOrAMissingSceneIsSafe) {
  DialogGeneralQuestions::ask(u"", u"Notice", ANSWER_OK, nullptr);
  scope.answer(ANSWER_OK);
  EXPECT_EQ(scope.openQuestion(), nullptr);

  // Without a scene manager there is nowhere to show the question, so ask must return null.
  SceneManager::releaseInstance();
  EXPECT_EQ(DialogGeneralQuestions::ask(u"", u"?", ANSWER_OK, recordAnswer),
            nullptr);
  // Created again so that the fixture's scope is not left without a manager when the test ends.
  SceneManager::create();
}

} // namespace
