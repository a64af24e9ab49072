/*
 * Checks how play statistics are gathered over several program runs and stored in gd.xml in the
 * user's data folder. Each simulated run creates the global DataGathering, begins sessions, writes
 * them together with a machine description and releases the global; storedRoot() then reads the
 * file back. System information is expected to come from the latest run while sessions add up, and
 * a file that cannot be read is moved aside. Further tests cover the file path kept in the
 * registry and a failure of that store.
 */
#include "engine/data/DataGathering.h"
#include "engine/core/Document.h"
#include "engine/core/Value.h"
#include "engine/platform/SystemInfo.h"
#include "platform/Registry.h"
#include "tests/data/UserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char *GAME_ID = "Culinaro/test";

SystemInfo machine(const char *name, int32_t width) {
  SystemInfo info;
  info.compName = name;
  info.osName = "Linux";
  info.cpuSpeed = 2400;
  // Comes back from the file as "#0801", which is hexadecimal filled up to four digits.
  info.directXVersion = 0x801;
  info.screenWidth = width;
  info.screenHeight = 768;
  info.bitDepth = 32;
  return info;
}

class DataGatheringTest : public UserFolders {
protected:
  fs::path gdFile() const { return dataFolder() / "gd.xml"; }

  // One run: sessions begun and, all but the last when `leaveOpen`, closed.
  void run(const SystemInfo &info, const std::vector<int32_t> &modes,
           bool leaveOpen = false) {
    DataGathering::init(GAME_ID);
    DataGathering &data = *DataGathering::instance();
    for (size_t index = 0; index < modes.size(); ++index) {
      data.beginSession(modes[index], 1);
      // Adding an item is what closes a session. With modes {8, 9} and leaveOpen set, this happens
      // at index 0 only, so session 9 has no end time when it is written.
      if (!leaveOpen || index + 1 < modes.size()) {
        data.addSessionItem(new Node("day", "DayRecord"));
      }
    }
    EXPECT_TRUE(data.write(info));
    // Releasing ends the run, so the next one has to take the earlier sessions from the file and
    // not from memory.
    DataGathering::releaseInstance();
  }

  // Reads the file anew on each call and keeps the document in a member, because the returned
  // reference points into it. A reference from an earlier call must not be used after a later one.
  Node &storedRoot() {
    stored = new Document("");
    stored->loadFile(gdFile().string());
    return stored->findNode("DataGathering");
  }

  RefPtr<Document> stored;
};

TEST_F(DataGatheringTest, SessionsMergeAcrossRuns) {
  run(machine("first", 1024), {7});
  run(machine("second", 1920), {8, 9}, true);

  Node &root = storedRoot();
  EXPECT_EQ(root.typeName, "DataGathering");
  Node &info = root.findNode("SystemInfo");
  EXPECT_EQ(info.findValue("CompName").toString(), "second");
  EXPECT_EQ(info.findValue("ScreenWidth").toInt(), 1920);
  EXPECT_EQ(info.findValue("DirectX").toString(), "#0801");
  // machine() does not set this value, and the attribute is written all the same.
  EXPECT_EQ(info.findValue("CPUCaps").toString(), "0");
  EXPECT_TRUE(info.contains("SysMem"));
  EXPECT_EQ(info.children.size(), 0u) << "only attributes, no old items";

  Vector &sessions = root.findVector("PlayingSessions");
  ASSERT_EQ(sessions.count(), 3);
  std::vector<int32_t> modes;
  for (const RefPtr<Abstract> &item : sessions.children) {
    Node &session = asNode(item.get());
    EXPECT_EQ(session.typeName, "PlayingSession");
    EXPECT_EQ(session.findValue("FullScreen").typeName, "Boolean");
    EXPECT_EQ(session.findValue("NumOfPlayers").toInt(), 1);
    EXPECT_FALSE(session.contains("day")) << "the game's items stay out";
    modes.push_back(session.findValue("GameMode").toInt());
  }
  // Session 7 of the first run stays in front of 8 and 9 from the second.
  EXPECT_EQ(modes, (std::vector<int32_t>{7, 8, 9}));
  Node &first = asNode(sessions.at(0));
  EXPECT_GE(first.findValue("EndTime").toInt(),
            first.findValue("StartTime").toInt());
  EXPECT_GT(first.findValue("StartTime").toInt(), 0);
  EXPECT_EQ(asNode(sessions.at(2)).findValue("EndTime").toInt(), 0)
      << "still open at shutdown";
}

TEST_F(DataGatheringTest, AFirstRunWithoutGamesWritesAnEmptySessionList) {
  // Without modes the loop in run() does nothing, so write() is reached with no session and still
  // has to create the file.
  run(machine("only", 800), {});
  Node &root = storedRoot();
  EXPECT_TRUE(root.contains("SystemInfo"));
  EXPECT_EQ(root.findVector("PlayingSessions").typeName, "Vector");
  EXPECT_EQ(root.findVector("PlayingSessions").count(), 0);
}

TEST_F(DataGatheringTest, OtherContentOfAnExistingFileStays) {
  writeText(gdFile(), R"(<root><DataGathering id="DataGathering">
    <BetaSession id="BetaSession" build="12"/>
    <SystemInfo id="SystemInfo" CompName="old"><Integer id="stale" value="1"/>
    </SystemInfo><Vector id="PlayingSessions"><PlayingSession GameMode="3"/>
    </Vector></DataGathering></root>)");
  // The stored parts are treated differently: BetaSession is kept, SystemInfo is replaced together
  // with its child "stale", and the stored session is joined by the new one, which makes two.
  run(machine("new", 800), {4});

  Node &root = storedRoot();
  EXPECT_EQ(root.findNode("BetaSession").findValue("build").toInt(), 12);
  EXPECT_FALSE(root.findNode("SystemInfo").contains("stale"));
  EXPECT_EQ(root.findVector("PlayingSessions").count(), 2);
}

TEST_F(DataGatheringTest, AnUnreadableFileIsSetAsideNotOverwritten) {
  const std::string truncated = R"(<root><DataGathering id="DataGathering">
    <Vector id="PlayingSessions"><PlayingSession GameMode="3"/>)";
  writeText(gdFile(), truncated);
  run(machine("a", 800), {5});

  EXPECT_EQ(readText(dataFolder() / "gd.xml.unreadable"), truncated);
  // The session with mode 3 was readable before the text broke off, yet it is not carried over.
  // The new file holds just the session of this run.
  EXPECT_EQ(storedRoot().findVector("PlayingSessions").count(), 1);

  writeText(gdFile(), "not xml at all");
  run(machine("b", 800), {6});
  // The second unreadable file gets a number after its name and does not replace the first.
  EXPECT_EQ(readText(dataFolder() / "gd.xml.unreadable"), truncated);
  EXPECT_EQ(readText(dataFolder() / "gd.xml.unreadable1"), "not xml at all");
}

TEST_F(DataGatheringTest, TheFilePathIsKeptInTheRegistry) {
  DataGathering::init(GAME_ID);
  EXPECT_FALSE(DataGathering::instance()->registryFailed);
  DataGathering::releaseInstance();

  HKEY key = nullptr;
  // The slash in the game id stays part of one key name, since the registry separates keys by
  // backslashes.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER,
                          "Software\\Halvo\\Games\\Culinaro/test\\qmr",
                          KEY_QUERY_VALUE, &key),
            ERROR_SUCCESS);
  char name[64];
  char data[1024];
  // Both lengths go in as buffer sizes and come back as the lengths found, so they must be set
  // before the call.
  DWORD nameLength = sizeof name, dataLength = sizeof data, type = 0;
  ASSERT_EQ(RegEnumValueA(key, 0, name, &nameLength, &type,
                          reinterpret_cast<uint8_t *>(data), &dataLength),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_STREQ(name, "dgfilename");
  EXPECT_EQ(type, REG_SZ);
  // Building the string from the buffer relies on the terminating zero being stored with the
  // value.
  EXPECT_EQ(std::string(data), gdFile().string());
}

TEST_F(DataGatheringTest, AFailedRegistryWriteKeepsTheFileUnwritten) {
  // A file where the config folder should be makes the key store fail.
  writeText(home / "config", "in the way");
  DataGathering::init(GAME_ID);
  DataGathering &data = *DataGathering::instance();
  EXPECT_TRUE(data.registryFailed);
  data.beginSession(1, 1);
  // The failure recorded in init() also stops the write, so no file appears whose path the
  // registry does not hold.
  EXPECT_FALSE(data.write(machine("x", 800)));
  DataGathering::releaseInstance();
  EXPECT_FALSE(fs::exists(gdFile()));
}

TEST_F(DataGatheringTest, AnItemWithoutASessionIsIgnored) {
  DataGathering data(GAME_ID);
  RefPtr<Node> item(new Node("day", "DayRecord"));
  data.addSessionItem(item.get());
  EXPECT_TRUE(data.sessions.empty());
  // Only the RefPtr of this test counts, so the ignored item was not retained.
  EXPECT_EQ(item->referenceCount(), 1);
}

} // namespace
