#include "game/day/CulinaroPlayer.h"
#include "engine/data/PlayerManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class CulinaroPlayerTest : public ::testing::Test {
protected:
  void SetUp() override {
    home = fs::temp_directory_path() /
           ("culinaro-player-test-" + std::to_string(getpid()));
    fs::remove_all(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    fs::remove_all(home);
  }
  std::string readPlayersFile(const char *name) const {
    std::ifstream stream(home / "culinaro/players" / name);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
  }

  fs::path home;
};

TEST_F(CulinaroPlayerTest, TheListRecreatesTheGamesProfileClass) {
  {
    PlayerManager manager;
    PlayerBase *added = manager.addPlayer(new CulinaroPlayer("Ann Lee"));
    ASSERT_NE(added, nullptr);
    EXPECT_FALSE(added->dirty) << "saving its progress cleared the flag";
    ASSERT_TRUE(manager.saveList());
  }
  EXPECT_NE(
      readPlayersFile("players.plrs").find(R"(<CulinaroPlayer name="Ann Lee")"),
      std::string::npos);
  EXPECT_NE(readPlayersFile("Ann_0_Lee.plr").find(R"(<Player id="player")"),
            std::string::npos);

  PlayerManager reloaded;
  reloaded.loadList();
  ASSERT_EQ(reloaded.players.size(), 1u);
  PlayerBase *player = reloaded.getCurrent();
  EXPECT_TRUE(isKindOf(player, &CulinaroPlayer::typeRecord));
  EXPECT_EQ(player->name, "Ann Lee");
  EXPECT_FALSE(player->dirty);
}

} // namespace
