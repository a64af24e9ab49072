#pragma once

#include "engine/core/RefPtr.h"
#include "engine/gui/Dialog.h"
#include "game/screens/QuestionButtonEntry.h"

#include <cstdint>
#include <string>
#include <vector>

class Abstract;
class Label;
class Scene;

// The one dialog through which the game asks a question or shows a notice:
// a title, a question and a row of answer buttons chosen by a mask of
// `DialogAnswer` bits. The pressed button's answer reaches the callback
// once the dialog has faded out and closed.
class DialogGeneralQuestions : public Dialog {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *DIALOG_NAME = "DIALOG_GENERAL_QUESTIONS";
  static constexpr int32_t FADE_MS = 300;

  using AnswerCallback = void (*)(int32_t answer);

  explicit DialogGeneralQuestions(Abstract *description);

  static RefCounted *create(Abstract *description);
  // Opens the question modally in the scene manager's current scene; null
  // when there is no scene or no description of the dialog.
  static DialogGeneralQuestions *ask(const std::u16string &title,
                                     const std::u16string &question,
                                     int32_t mask, AnswerCallback callback);
  static void setupButtons(DialogGeneralQuestions *dialog,
                           const std::u16string &title,
                           const std::u16string &question, int32_t mask,
                           AnswerCallback callback);
  // The click callback of every answer button.
  static void onButton(void *dialog, RefCounted *widget);

  void activate() override;
  void deactivate() override;

  int32_t answer = 0;
  std::vector<RefPtr<QuestionButtonEntry>> entries;
  Label *titleLabel = nullptr;
  Label *questionLabel = nullptr;
  AnswerCallback answerCallback = nullptr;
  // The scene it was asked in, which closes it; the scene outlives it.
  Scene *scene = nullptr;
};
