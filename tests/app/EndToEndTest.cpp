/*
 * Runs the program from start-up to shutdown within one test process and checks the course it
 * took. The scenes registered here drive the run from inside, because the test gets control back
 * only after the main loop and shutdown are over. They write each step into the shared events
 * list: the loading scene switches to the selection scene, which closes the window and clicks the
 * answer to the quit question. Afterwards the tests compare the list, the stored settings and the
 * saved files with what they expect.
 */
#include "app/Application.h"
#include "app/MainLoop.h"
#include "app/RunApplication.h"
#include "app/Shutdown.h"
#include "engine/core/ClassRegistration.h"
#include "engine/core/FrameTimer.h"
#include "engine/core/Properties.h"
#include "engine/data/DialogDescriptions.h"
#include "engine/data/HighScoreTables.h"
#include "engine/data/PlayerManager.h"
#include "engine/graphics/AlphaTransition.h"
#include "engine/graphics/SceneManager.h"
#include "engine/gui/FullScreenHandler.h"
#include "engine/platform/Display.h"
#include "engine/platform/SettingsStore.h"
#include "engine/platform/SoundSystem.h"
#include "engine/resources/ResourceManager.h"
#include "game/day/GameScene.h"
#include "game/day/LevelDescription.h"
#include "game/screens/KeySequenceListener.h"
#include "game/screens/QuitQuestion.h"
#include "platform/MessageQueue.h"
#include "platform/Registry.h"
#include "tests/TemporaryFolder.h"
#include "tests/data/UserFolders.h"
#include "tests/screens/QuestionHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char *SETTINGS_KEY = "Software\\Halvo\\Games\\EndToEnd";
// Frames the loading scene runs before it switches.
constexpr int LOADING_FRAMES = 3;

// Filled while the program runs and again by the scenes' destructors, so it is complete only once
// runProgram has returned.
std::vector<std::string> events;
// Stays -1 unless the loading scene is activated, so a run that never got there cannot pass for a
// flag of 0.
int32_t crashFlagWhileRunning = -1;

// A number stored under the settings key, -1 when there is none.
int64_t storedNumber(const char *name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, SETTINGS_KEY, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS) {
    return -1;
  }
  int64_t found = -1;
  for (DWORD index = 0;; ++index) {
    char valueName[260];
    uint8_t data[260];
    // RegEnumValueA overwrites both lengths with the sizes it found, so they are set back to the
    // full buffer sizes for each value.
    DWORD nameLength = sizeof valueName, dataLength = sizeof data, type = 0;
    if (RegEnumValueA(key, index, valueName, &nameLength, &type, data,
                      &dataLength) != ERROR_SUCCESS) {
      break;
    }
    // A value of the right name but another type does not count, and the result stays -1.
    if (std::string(valueName) == name && type == REG_DWORD) {
      found = *reinterpret_cast<uint32_t *>(data);
    }
  }
  RegCloseKey(key);
  return found;
}

// Which of the lasting services exist at this moment.
std::string services() {
  std::string present;
  auto note = [&](bool exists, const char *name) {
    if (exists) {
      present += present.empty() ? name : std::string(" ") + name;
    }
  };
  note(Properties::instance() != nullptr, "properties");
  note(SettingsStore::instance() != nullptr, "settings");
  note(Display::instance() != nullptr, "display");
  note(SoundSystem::instance() != nullptr, "sound");
  note(ResourceManager::instance() != nullptr, "resources");
  note(SceneManager::instance() != nullptr, "scenes");
  note(DialogDescriptions::instance() != nullptr, "dialogs");
  note(HighScoreTables::instance() != nullptr, "scores");
  note(PlayerManager::instance() != nullptr, "players");
  note(FrameTimer::instance() != nullptr, "timer");
  // The names stand in the order of the calls above, not in the order the services were made, so
  // the expected strings must follow the same order.
  return "[" + present + "]";
}

// The kinds of the frame timer's tasks, in the order they run.
std::string frameTasks() {
  // Needs a living frame timer; the loading scene calls it from activate, when the timer is
  // expected to exist.
  std::string kinds;
  for (const RefPtr<Task> &task : FrameTimer::instance()->getTasks()) {
    // The first match wins. The full screen handler may be absent, so its instance is tested
    // before its dispatcher is asked for.
    const char *kind =
        isKindOf(task.get(), &SceneManager::typeRecord)  ? "scenes"
        : isKindOf(task.get(), &Display::typeRecord)     ? "display"
        : isKindOf(task.get(), &SoundSystem::typeRecord) ? "sound"
        : task.get() == KeySequenceListener::instance()  ? "words"
        : FullScreenHandler::instance() != nullptr &&
                task.get() == FullScreenHandler::instance()->getDispatcher()
            ? "full screen"
            : "other";
    kinds += kinds.empty() ? kind : std::string(", ") + kind;
  }
  return kinds;
}

void record(const std::string &event) { events.push_back(event); }

// A scene of the test data set: it writes what happens to it into the
// events, with the services that exist at its making, building, leaving
// and end; its close box asks the quit question.
template <typename Base> class RecordingScene : public Base {
public:
  // The base is constructed first, so the name can be recorded here. It is reached through this
  // because Base is a template parameter, whose members are not found by plain name.
  explicit RecordingScene(Abstract *description) : Base(description) {
    record("create " + this->name + " " + services());
  }
  ~RecordingScene() override {
    record("destroy " + this->name + " " + services());
  }
  // Recorded before the base call, here and in the overrides below, so that whatever the base sets
  // off comes later in the list.
  void buildFromDescription() override {
    record("build " + this->name + " " + services());
    Base::buildFromDescription();
  }
  void activate() override {
    record("activate " + this->name);
    Base::activate();
  }
  void deactivate() override {
    // A running fade is itself the manager's current scene, so the type of that scene tells a
    // deactivation during the fade from one outside it.
    bool fading = isKindOf(SceneManager::instance()->getCurrent(),
                           &AlphaTransition::typeRecord);
    record("deactivate " + this->name + (fading ? " during the fade" : "") +
           " " + services());
    Base::deactivate();
  }
  void onCloseRequest() override {
    record("close " + this->name);
    askQuitQuestion();
  }
};

// Runs a few frames, then switches to the selection scene with a fade.
class LoadingScene : public RecordingScene<Scene> {
public:
  using RecordingScene::RecordingScene;
  void activate() override {
    RecordingScene::activate();
    // The test's messages alone, not the pointer's poll.
    Display::instance()->focused = false;
    // Read in the middle of the run, when the flag is expected to be 0; only after shutdown should
    // it be 1.
    crashFlagWhileRunning =
        static_cast<int32_t>(storedNumber("shutdowncorrect"));
    record("running " + services());
    record("tasks " + frameTasks());
  }
  void update(int32_t) override {
    // Tests for equality so that the switch is asked for once, on the third update, even if
    // further updates follow while the fade begins.
    if (++frames == LOADING_FRAMES) {
      record("switch");
      SceneManager::instance()->switchScene("SCENE_SELECTION");
    }
  }
  int frames = 0;
};

// Once current, closes the window, and answers the question "Yes" with
// the mouse as soon as it takes input.
class SelectionScene : public RecordingScene<Scene> {
public:
  using RecordingScene::RecordingScene;
  // Works in steps over several frames: the first update asks for the close, later ones wait until
  // the question is open and takes input, and one of them clicks. Waiting inside a single update
  // would hold up the loop that has to open the question.
  void update(int32_t) override {
    HWND window = Display::instance()->getWindow();
    if (!closed) {
      record("current " + name);
      // Posted rather than sent, so this update returns before the message is handled and the
      // close arrives through the message queue.
      PostMessageA(window, WM_CLOSE, 0, 0);
      closed = true;
      return;
    }
    DialogGeneralQuestions *question = openQuestion();
    // Once answered is set, no second click is posted while the question is still open.
    if (answered || question == nullptr || !question->chain.useList) {
      return;
    }
    for (const auto &entry : question->entries) {
      if (entry->code == ANSWER_YES) {
        Button *yes = entry->button;
        // Aims at the middle of the button. The anchor offset is taken off because the position is
        // that of the anchor: at 100, with a width of 80 and an offset of 40, x is 100 + 40 - 40 =
        // 100.
        int32_t x = GameNode::absoluteX(yes) + yes->getWidth() / 2 -
                    static_cast<int32_t>(yes->getAnchorOffsetX());
        int32_t y = GameNode::absoluteY(yes) + yes->getHeight() / 2 -
                    static_cast<int32_t>(yes->getAnchorOffsetY());
        // The pointer moves onto the button before it presses and releases there, in the order a
        // real click has.
        PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
        PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        record("answer yes");
        answered = true;
      }
    }
  }
  DialogGeneralQuestions *openQuestion() const {
    for (const RefPtr<Dialog> &dialog : getOpenDialogs()) {
      // The type check is what makes the static_cast below valid, as the list can hold other kinds
      // of dialog.
      if (isKindOf(dialog.get(), &DialogGeneralQuestions::typeRecord)) {
        return static_cast<DialogGeneralQuestions *>(dialog.get());
      }
    }
    return nullptr;
  }
  bool closed = false;
  bool answered = false;
};

using PlainScene = RecordingScene<Scene>;
using TestGameScene = RecordingScene<GameScene>;

// Each name is the element that stands for the class in the test's dialogs.xml, so the two must be
// changed together. These objects are constructed before a test body runs.
const ClassRegistration plainScene("EndToEndScene",
                                   createDescribed<PlainScene>);
const ClassRegistration gameScene("EndToEndGameScene",
                                  createDescribed<TestGameScene>);
const ClassRegistration loadingScene("EndToEndLoadingScene",
                                     createDescribed<LoadingScene>);
const ClassRegistration selectionScene("EndToEndSelectionScene",
                                       createDescribed<SelectionScene>);

class EndToEndTest : public UserFolders {
protected:
  void SetUp() override {
    UserFolders::SetUp();
    events.clear();
    crashFlagWhileRunning = -1;
    // The GAME_ID is also the last part of SETTINGS_KEY, where storedNumber looks, so both must
    // stay the same.
    data.write("properties/default.xml", R"(<properties>
        <String id="GAME_ID" value="EndToEnd"/>
        <String id="GAME_NAME" value="Culinaro"/>
      </properties>)");
  }

  // The program entry's course: make, run, take down. Shutdown releases the
  // class registry with its registrations, so each run needs a process of
  // its own, as ctest gives every test.
  static int32_t runProgram() {
    Application::create();
    createLevelDescription();
    startApplication(Application::instance());
    // The result is kept until shutdown is over, so that the destroy events, the stored settings
    // and the saved files are all there when the caller checks them.
    int32_t result = runMainLoop();
    shutdown();
    return result;
  }

  // Shared by both tests, so a run that quits at once must save just as a full one does. Neither
  // test sets a music volume: the 85 has to come from the program itself. A missing number reads
  // as -1 and fails.
  void expectSavedAtShutdown() {
    EXPECT_EQ(storedNumber("shutdowncorrect"), 1);
    EXPECT_EQ(storedNumber("musicvolume"), 85);
    EXPECT_TRUE(std::filesystem::exists(playersFolder() / "players.plrs"));
    EXPECT_TRUE(std::filesystem::exists(playersFolder() / "scores.xml"));
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "gd.xml"));
  }

  // Constructed with the fixture, so the data folder is in place before SetUp writes the first
  // file into it.
  TemporaryFolder data;
};

TEST_F(EndToEndTest, StartsShowsLoadingFadesAsksAndShutsDownInOrder) {
  data.write("properties/text.xml", R"(<texts>
      <Text id="TEXT_QUIT_HEADER">Leaving?</Text>
      <Text id="TEXT_QUESTION_QUIT">Quit the game?</Text>
    </texts>)");
  // The preloading sound is missing: a failed load still completes its
  // section.
  data.write("properties/resources.xml", R"(<resources><Vector id="Sections">
      <Node name="preloading"><Sound id="SOUND_DIALOG_POPUP" file="sounds/none.wav"/></Node>
      <Node name="default"/>
    </Vector></resources>)");
  // The game scene and the two map scenes are never switched to, so they appear in the events only
  // when they are made and destroyed.
  data.write("properties/dialogs.xml",
             R"(<dialogs><Node id="dialogs">
      <EndToEndGameScene id="SCENE_GAME"/>
      <EndToEndSelectionScene id="SCENE_SELECTION"/>
      <EndToEndScene id="SCENE_SCENARIO_MAP"/>
      <EndToEndScene id="SCENE_CAREER_MAP"/>
      <EndToEndLoadingScene id="SCENE_LOADING"/>
      <FullScreenHandler id="DEFAULT_FSH"/>)" +
                 question_test::questionDialogDescription() +
                 "</Node></dialogs>");

  EXPECT_EQ(runProgram(), 0);

  // Scenes are made, and the loading scene is built, before the scores, players and timer exist;
  // the second list adds these three.
  const std::string startedUp =
      "[properties settings display sound resources scenes dialogs]";
  const std::string running = "[properties settings display sound resources "
                              "scenes dialogs scores players timer]";
  // The scene manager goes after the sound system, before the players.
  const std::string sceneManagerGoing = "[properties settings dialogs players]";
  std::vector<std::string> expected = {
      "create SCENE_GAME " + startedUp,
      "create SCENE_SELECTION " + startedUp,
      "create SCENE_SCENARIO_MAP " + startedUp,
      "create SCENE_CAREER_MAP " + startedUp,
      "create SCENE_LOADING " + startedUp,
      "build SCENE_LOADING " + startedUp,
      "activate SCENE_LOADING",
      "running " + running,
      "tasks scenes, display, sound, words, full screen",
      "switch",
      // The fade activates its target at once and leaves the loading scene
      // a frame later; the target runs once the fade is over.
      "activate SCENE_SELECTION",
      "build SCENE_SELECTION " + running,
      "deactivate SCENE_LOADING during the fade " + running,
      "current SCENE_SELECTION",
      "close SCENE_SELECTION",
      "answer yes",
      "deactivate SCENE_SELECTION " + running,
  };
  // Stops the test when events are missing, since the ranges below would otherwise run past the
  // end of the list.
  ASSERT_GE(events.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(events.begin(),
                                     events.begin() + expected.size()),
            expected);
  std::vector<std::string> destroyed(events.begin() + expected.size(),
                                     events.end());
  // Sorted because the order in which the scenes are destroyed is not part of the check; the names
  // below are therefore alphabetical.
  std::sort(destroyed.begin(), destroyed.end());
  EXPECT_EQ(destroyed, (std::vector<std::string>{
                           "destroy SCENE_CAREER_MAP " + sceneManagerGoing,
                           "destroy SCENE_GAME " + sceneManagerGoing,
                           "destroy SCENE_LOADING " + sceneManagerGoing,
                           "destroy SCENE_SCENARIO_MAP " + sceneManagerGoing,
                           "destroy SCENE_SELECTION " + sceneManagerGoing,
                       }));
  EXPECT_EQ(crashFlagWhileRunning, 0);
  expectSavedAtShutdown();
}

TEST_F(EndToEndTest, AbsentFilesAndUnregisteredScenesLeaveOutWhatTheyHold) {
  // Two scenes name a class that is not registered and the other three have no element at all.
  // Both cases must lead to the same log line, and the text and resource files are absent too.
  data.write("properties/dialogs.xml", R"(<dialogs><Node id="dialogs">
      <NotRegisteredYet id="SCENE_GAME"/>
      <NotRegisteredYet id="SCENE_LOADING"/>
    </Node></dialogs>)");
  // Quit at once: start-up runs to its end, then the loop ends.
  PostQuitMessage(0);
  testing::internal::CaptureStderr();
  int32_t result = runProgram();
  std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(result, 0);
  for (const char *scene :
       {"SCENE_GAME", "SCENE_SELECTION", "SCENE_SCENARIO_MAP",
        "SCENE_CAREER_MAP", "SCENE_LOADING"}) {
    EXPECT_NE(log.find(std::string("scene \"") + scene + "\" skipped"),
              std::string::npos)
        << log;
  }
  // No recording scene could be made, so not even a destroy event may turn up.
  EXPECT_TRUE(events.empty());
  expectSavedAtShutdown();
}

} // namespace
