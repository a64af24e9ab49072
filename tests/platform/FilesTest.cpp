/*
 * Checks how data file names are resolved, how folder trees are made and deleted, and how a file
 * is replaced as a whole. Each test works in its own temporary folder, in which relative names are
 * looked up. Expected results come from that folder's real paths, so a wrong case or separator
 * shows up as a difference.
 */
#include "platform/Files.h"
#include "platform/AtomicFileWriter.h"
#include "tests/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(Files, DataNamesResolveWithoutRegardToCase) {
  TemporaryFolder folder;
  folder.write("Data/Sub/File.XML", "x");
  folder.write("data2/a.xml", "y");
  // The backslash, the doubled slash and the case all differ from what is on disk; the result has
  // the spelling of the disk.
  EXPECT_EQ(resolveDataPath("data\\sub//file.xml"),
            folder.file("Data/Sub/File.XML"));
  EXPECT_TRUE(isRegularFile("DATA/SUB/FILE.XML"));
  // A name that matches nothing keeps its missing part as written.
  EXPECT_EQ(resolveDataPath("data/sub/new.xml"),
            folder.file("Data/Sub/new.xml"));
  EXPECT_EQ(resolveDataPath(folder.file("DATA2/A.XML")),
            folder.file("data2/a.xml"));
  EXPECT_EQ(fileSize("data2/a.xml"), 1);
  EXPECT_EQ(fileSize("data2"), 0);
  EXPECT_FALSE(isRegularFile("data2"));
  // The 9 is a marker: a failed read must leave the caller's bytes as they were.
  std::vector<uint8_t> bytes = {9};
  EXPECT_FALSE(readFileBytes("data2", bytes));
  EXPECT_EQ(bytes, std::vector<uint8_t>{9});
}

TEST(Files, FolderTrees) {
  TemporaryFolder folder;
  createDirectoryTree("log\\deep/er");
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("log/deep/er")));
  folder.write("log/deep/a.log", "a");
  EXPECT_TRUE(deleteFolderTree("log"));
  EXPECT_FALSE(pathExists("log"));
  // The first call removed the tree, so deleting it again reports failure.
  EXPECT_FALSE(deleteFolderTree("log"));
  EXPECT_FALSE(deleteFolderTree("l"));
}

TEST(AtomicFileWriter, ReplacesWholeOrNotAtAll) {
  TemporaryFolder folder;
  folder.write("save.xml", "old");
  {
    // The inner block makes the writer's destructor run before the checks that follow it.
    AtomicFileWriter writer("save.xml");
    ASSERT_TRUE(writer.write("new", 3));
    EXPECT_EQ(folder.read("save.xml"), "old");
    // Destroyed without commit: the old file stays and no temporary is left.
  }
  EXPECT_EQ(folder.read("save.xml"), "old");
  // One entry in the folder means that only save.xml is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path),
                          std::filesystem::directory_iterator()),
            1);
  AtomicFileWriter writer("save.xml");
  ASSERT_TRUE(writer.write("new", 3));
  ASSERT_TRUE(writer.commit());
  EXPECT_EQ(folder.read("save.xml"), "new");
  // The folder does not exist, so the writer never opens, and committing it must report failure.
  AtomicFileWriter nowhere("missing/folder/save.xml");
  EXPECT_FALSE(nowhere.isOpen());
  EXPECT_FALSE(nowhere.commit());
}

} // namespace
