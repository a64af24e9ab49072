/*
 * Builds, lays out and runs a question dialog whose buttons are picked by a bit mask. Opening it
 * fetches the dialog from the current scene, sets its texts, size and button row, and then shows
 * it. A click only records the answer and starts the fade; the answer goes to the callback when
 * the dialog is deactivated. The recorded answer is therefore the state that links the click to
 * the close.
 */
#include "game/screens/DialogGeneralQuestions.h"

#include "engine/core/ClassRegistration.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "engine/gui/Scene.h"
#include "engine/gui/WidgetSound.h"
#include "game/day/SpriteEffects.h"
#include "game/screens/DialogAnswer.h"

#include <algorithm>
#include <array>
#include <utility>

const TypeRecord DialogGeneralQuestions::typeRecord{&Dialog::typeRecord};

namespace {

const ClassRegistration registration("DialogGeneralQuestions",
                                     DialogGeneralQuestions::create,
                                     &DialogGeneralQuestions::typeRecord);

constexpr const char *TITLE_LABEL = "LABEL_TITLE";
constexpr const char *QUESTION_LABEL = "LABEL_QUESTION";
constexpr const char *SOUND_SECTION = "preloading";
constexpr const char *SOUND_POPUP = "SOUND_DIALOG_POPUP";
constexpr const char *SOUND_CLOSE = "SOUND_DIALOG_CLOSE";

// Without a title the question moves up to just below the title's place.
constexpr int32_t UNTITLED_QUESTION_OFFSET = 20;
constexpr int32_t BUTTON_SPACING = 30;
constexpr int32_t HEIGHT_MARGIN = 65;
constexpr int32_t WIDTH_MARGIN = 80;
constexpr int32_t BUTTON_ROW_FROM_BOTTOM = 83;

// A question without a known answer could never be closed: it offers OK.
int32_t answersShown(int32_t mask) {
  int32_t known = ANSWER_NONE;
  for (const AnswerButton &answerButton : ANSWER_BUTTONS) {
    known |= answerButton.code;
  }
  // The mask is returned whole, as unknown bits match no entry later. A mask of 12 shows Yes and
  // No; 0 or 1024 holds no known bit and gives OK alone.
  return (mask & known) != ANSWER_NONE ? mask : ANSWER_OK;
}

int32_t widthOf(const Label *label) {
  return label != nullptr ? label->getWidth() : 0;
}

} // namespace

DialogGeneralQuestions::DialogGeneralQuestions(Abstract *description)
    : Dialog(description) {
  // The entries keep the table's order, which setupButtons relies on to place the row from left to
  // right.
  for (const AnswerButton &answerButton : ANSWER_BUTTONS) {
    entries.emplace_back(new QuestionButtonEntry(
        findComponentOf<Button>(answerButton.componentName),
        answerButton.code));
  }
  titleLabel = findComponentOf<Label>(TITLE_LABEL);
  questionLabel = findComponentOf<Label>(QUESTION_LABEL);
  for (const auto &entry : entries) {
    registerComponent(entry->button, this, onButton, chain);
  }
}

RefCounted *DialogGeneralQuestions::create(Abstract *description) {
  return createDescribed<DialogGeneralQuestions>(description);
}

DialogGeneralQuestions *
DialogGeneralQuestions::ask(const std::u16string &title,
                            const std::u16string &question, int32_t mask,
                            AnswerCallback callback) {
  Scene *scene = SceneManager::currentScene();
  if (scene == nullptr) {
    return nullptr;
  }
  Dialog *made = scene->getDialog(DIALOG_NAME, true);
  // The scene hands out a general Dialog, so its type is proved before the downcast.
  if (!isKindOf(made, &typeRecord)) {
    return nullptr;
  }
  auto *dialog = static_cast<DialogGeneralQuestions *>(made);
  dialog->name = DIALOG_NAME;
  dialog->scene = scene;
  // Texts, size and button places are settled before the dialog is shown.
  setupButtons(dialog, title, question, mask, callback);
  scene->showDialog(dialog);
  return dialog;
}

void DialogGeneralQuestions::setupButtons(DialogGeneralQuestions *dialog,
                                          const std::u16string &title,
                                          const std::u16string &question,
                                          int32_t mask,
                                          AnswerCallback callback) {
  dialog->answerCallback = callback;
  Label *titleLabel = dialog->titleLabel;
  Label *questionLabel = dialog->questionLabel;
  if (titleLabel != nullptr) {
    titleLabel->setText(title);
    if (title.empty() && questionLabel != nullptr) {
      questionLabel->setY(titleLabel->getY() + UNTITLED_QUESTION_OFFSET);
    }
  }
  if (questionLabel != nullptr) {
    questionLabel->setText(question);
  }

  int32_t shown = answersShown(mask);
  int32_t rowWidth = 0;
  int32_t rowHeight = 0;
  for (const auto &entry : dialog->entries) {
    // An answer whose button was not found is kept as not shown, so the layout below can use the
    // button of a shown entry without a null test.
    entry->show((shown & entry->code) != 0 && entry->button != nullptr);
    if (entry->shown) {
      // Each shown button brings one spacing, including the last; the surplus one is taken off
      // again when the row is centred.
      rowWidth += entry->button->getWidth() + BUTTON_SPACING;
      rowHeight = std::max(rowHeight, entry->button->getHeight());
    }
  }
  int32_t contentWidth =
      std::max({widthOf(titleLabel), widthOf(questionLabel), rowWidth});
  int32_t questionBottom =
      questionLabel != nullptr
          ? questionLabel->getY() + questionLabel->getHeight()
          : 0;
  // A question at y 60 with height 40 and buttons 45 high give 60 + 40 + 45 + 65 = 210, which puts
  // the buttons at y 127.
  int32_t height = questionBottom + rowHeight + HEIGHT_MARGIN;
  dialog->setHeight(height);
  dialog->setWidth(contentWidth + WIDTH_MARGIN);

  int32_t width = dialog->getWidth();
  for (Label *label : {titleLabel, questionLabel}) {
    if (label != nullptr) {
      label->setX(width / 2);
    }
  }
  // Two buttons of 100 make a rowWidth of 260, of which 230 is visible. In a dialog 340 wide the
  // row starts at 170 - 115 = 55 and the second button's slot at 185.
  int32_t rowX = width / 2 - (rowWidth - BUTTON_SPACING) / 2;
  for (const auto &entry : dialog->entries) {
    if (!entry->shown) {
      continue;
    }
    Button *button = entry->button;
    // The anchor offset turns the slot's left edge into the button's own x: a slot at 55 with
    // width 100 and anchor offset 50 gives 105.
    button->setX(rowX + button->getWidth() -
                 static_cast<int32_t>(button->getAnchorOffsetX()));
    button->setY(height - BUTTON_ROW_FROM_BOTTOM);
    rowX += button->getWidth() + BUTTON_SPACING;
  }
}

void DialogGeneralQuestions::activate() {
  Dialog::activate();
  // An answer left from an earlier showing must not be reported for this one.
  answer = ANSWER_NONE;
  centreQuestionDialog(this);
  fadeInDialog(this);
  WidgetSound::play(SOUND_POPUP, SOUND_SECTION);
}

void DialogGeneralQuestions::deactivate() {
  WidgetSound::play(SOUND_CLOSE, SOUND_SECTION);
  // Taken, so that a second close of the same dialog answers nothing.
  int32_t given = std::exchange(answer, ANSWER_NONE);
  // A close without a pressed button reports nothing. The callback runs before the base class
  // deactivates the dialog.
  if (given != ANSWER_NONE && answerCallback != nullptr) {
    answerCallback(given);
  }
  Dialog::deactivate();
}

void DialogGeneralQuestions::onButton(void *context, RefCounted *widget) {
  auto *dialog = static_cast<DialogGeneralQuestions *>(context);
  // The clicked widget is matched by identity with its entry. The fade below starts whether or not
  // one matched, and the callback waits for deactivate.
  for (const auto &entry : dialog->entries) {
    if (entry->button != nullptr && entry->button == widget) {
      dialog->answer = entry->code;
    }
  }
  fadeOutAndCloseDialog(dialog, dialog->scene, FADE_MS);
}
