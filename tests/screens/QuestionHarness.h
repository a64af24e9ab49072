#pragma once

#include "engine/graphics/SceneManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Label.h"
#include "game/screens/DialogAnswer.h"
#include "game/screens/DialogGeneralQuestions.h"
#include "tests/gui/GuiTestSupport.h"
#include "tests/gui/SceneHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

namespace question_test {

constexpr uint32_t FRAME_MS = 16;
// More than a 300 ms fade at 16 ms a frame.
constexpr int FADE_FRAMES = 20;

// The question dialog's description: a 200 px title at y 20, a 300 x 50
// question at y 60 and ten centre-anchored 100 x 40 buttons (four frames
// of 40 in a box of 160).
inline std::string questionDialogDescription() {
  std::string buttons;
  for (const AnswerButton &button : ANSWER_BUTTONS) {
    buttons += std::string("<Button name=\"") + button.componentName +
               "\" width=\"100\" height=\"160\" anchorpoint=\"center\"/>";
  }
  return R"(<DialogGeneralQuestions id="DIALOG_GENERAL_QUESTIONS">
      <Vector id="components">
        <Label name="LABEL_TITLE" y="20" width="200" height="20" autofitsize="false"/>
        <Label name="LABEL_QUESTION" y="60" width="300" height="50" autofitsize="false"/>)" +
         buttons + "</Vector></DialogGeneralQuestions>";
}

// A display, the descriptions, resources and sounds, and a scene manager
// running `scene` as its current scene, frame by frame.
class QuestionScope {
public:
  explicit QuestionScope(Scene *scene, const std::string &moreDescriptions = "")
      : descriptions(questionDialogDescription() + moreDescriptions) {
    popup = sounds.loadSample("popup.wav");
    close = sounds.loadSample("close.wav");
    resources.add("preloading", "SOUND_DIALOG_POPUP", popup.get());
    resources.add("preloading", "SOUND_DIALOG_CLOSE", close.get());
    SceneManager::create();
    SceneManager::instance()->addScene("SCENE_TEST", scene);
    SceneManager::instance()->requestScene(scene, nullptr);
    frame();
  }
  ~QuestionScope() { SceneManager::releaseInstance(); }
  QuestionScope(const QuestionScope &) = delete;
  QuestionScope &operator=(const QuestionScope &) = delete;

  void frame() { SceneManager::instance()->update(FRAME_MS); }
  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      frame();
    }
  }

  Scene *scene() const { return SceneManager::instance()->getCurrent(); }
  DialogGeneralQuestions *openQuestion() const {
    for (const RefPtr<Dialog> &dialog : scene()->getOpenDialogs()) {
      if (isKindOf(dialog.get(), &DialogGeneralQuestions::typeRecord)) {
        return static_cast<DialogGeneralQuestions *>(dialog.get());
      }
    }
    return nullptr;
  }
  Button *button(int32_t code) const {
    for (const auto &entry : openQuestion()->entries) {
      if (entry->code == code) {
        return entry->button;
      }
    }
    return nullptr;
  }

  // A press and release in the middle of the answer's button, worked in
  // the next frame.
  void click(int32_t code) { clickWidget(button(code)); }
  // The same on any widget.
  void clickWidget(Sprite *target) {
    scene_test::sendClickOn(target);
    frame();
  }
  // Waits for the question to fade in, answers and waits for it to close.
  void answer(int32_t code) {
    frames(FADE_FRAMES);
    click(code);
    frames(FADE_FRAMES);
  }

  scene_test::DisplayScope display;
  gui_test::ResourceScope resources;
  gui_test::SoundScope sounds;
  scene_test::DescriptionScope descriptions;
  RefPtr<SoundSample> popup;
  RefPtr<SoundSample> close;
};

} // namespace question_test
