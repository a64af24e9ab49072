/*
 * Checks that constructing a LogFile leaves its folder in place and empty, whether the path held
 * old logs, a plain file, a link or nothing. Files outside that are reached through symbolic links
 * must survive, both when the link lies inside the log folder and when it is the log folder
 * itself.
 */
#include "engine/data/LogFile.h"
#include "tests/data/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class LogFileTest : public UserFolders {
protected:
  fs::path logFolder() const { return home / "state/culinaro/log"; }
  fs::path outside() const { return home / "outside"; }

  void expectEmptyLogAndOutsideIntact() const {
    // symlink_status looks at the path itself, so a link to a folder fails here, where
    // is_directory on the plain path would accept it.
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(logFolder())));
    EXPECT_TRUE(fs::is_empty(logFolder()));
    EXPECT_EQ(readText(outside() / "keep.txt"), "keep");
  }
};

TEST_F(LogFileTest, TheGamesLogFolderIsEmptiedWithoutFollowingLinks) {
  EXPECT_EQ(LogFile::logFolder(), logFolder().string());
  writeText(outside() / "keep.txt", "keep");
  writeText(logFolder() / "old.log", "old");
  writeText(logFolder() / "deeper/older.log", "older");
  fs::create_directory_symlink(outside(), logFolder() / "linked");
  fs::create_symlink(outside() / "keep.txt", logFolder() / "linked.txt");

  LogFile log(logFolder().string());
  expectEmptyLogAndOutsideIntact();
}

TEST_F(LogFileTest, ALogFolderThatIsALinkIsReplacedByARealOne) {
  writeText(outside() / "keep.txt", "keep");
  fs::create_directories(logFolder().parent_path());
  fs::create_directory_symlink(outside(), logFolder());

  LogFile log(logFolder().string());
  expectEmptyLogAndOutsideIntact();
}

TEST_F(LogFileTest, AMissingOrFileLogFolderBecomesAnEmptyFolder) {
  LogFile first(logFolder().string());
  EXPECT_TRUE(fs::is_directory(logFolder()));
  fs::remove(logFolder());
  writeText(logFolder(), "a file in the way");
  LogFile second(logFolder().string());
  EXPECT_TRUE(fs::is_directory(logFolder()));
  EXPECT_TRUE(fs::is_empty(logFolder()));
}

} // namespace
