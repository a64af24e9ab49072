#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The real program on a virtual screen: the window's close asks the quit
// question, "Yes" clicked with the mouse ends it with exit code 0 after a
// shutdown that saved the players, the scores and the usage data.
TEST(QuitQuestionScreenTest, ClosingAndAnsweringYesEndsCleanly) {
  std::filesystem::path folders =
      std::filesystem::temp_directory_path() /
      ("culinaro-quit-" + std::to_string(std::rand()));
  std::filesystem::remove_all(folders);
  std::string command = std::string(SCREEN_ENVIRONMENT) + " " +
                        RUN_QUIT_QUESTION + " " + PROGRAM_PATH + " " +
                        SEND_CLOSE_REQUEST + " " + folders.string();
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::filesystem::path saved = folders / "data/culinaro";
  EXPECT_TRUE(std::filesystem::exists(saved / "players/players.plrs"));
  EXPECT_TRUE(std::filesystem::exists(saved / "players/scores.xml"));
  EXPECT_TRUE(std::filesystem::exists(saved / "gd.xml"));
  std::filesystem::remove_all(folders);
}

} // namespace
