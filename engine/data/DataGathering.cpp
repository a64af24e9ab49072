/*
 * Collects playing sessions in memory and merges them, with a description of the machine, into an
 * XML file in the user's data folder. init() builds the single instance and records the file's
 * path in the registry. beginSession() opens a record, the first addSessionItem() after it fixes
 * the end time, and write() adds the records to what the file already holds. A registry failure
 * sets a flag that makes write() return before it touches the file.
 */
#include "engine/data/DataGathering.h"

#include "engine/core/Document.h"
#include "engine/core/Value.h"
#include "engine/data/UnreadableFile.h"
#include "engine/platform/Display.h"
#include "engine/platform/SystemInfo.h"
#include "engine/resources/ReadMode.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Registry.h"
#include "platform/SystemServices.h"
#include "platform/Window.h"

#include <cstdio>
#include <ctime>
#include <utility>

namespace {

constexpr const char *REGISTRY_KEY_PREFIX = "Software\\halvo\\Games\\";
constexpr const char *REGISTRY_KEY_SUFFIX = "\\qmr";
constexpr const char *FILE_NAME = "gd.xml";
constexpr const char *ROOT_NODE_NAME = "DataGathering";
constexpr const char *SYSTEM_INFO_NAME = "SystemInfo";
constexpr const char *SESSIONS_NAME = "PlayingSessions";
constexpr const char *SESSION_TYPE = "PlayingSession";
// Always 0 in the files other programs read.
constexpr int32_t CPU_CAPS = 0;
constexpr uint64_t SYSTEM_MEMORY_DIVISOR_1 = 1000;
constexpr uint64_t SYSTEM_MEMORY_DIVISOR_2 = 1024;

DataGathering *dataGathering = nullptr;

int32_t now() { return static_cast<int32_t>(std::time(nullptr)); }

// Goes through a string because makeInteger() takes an int, which a 64-bit number can exceed. Both
// overloads add an untyped value, so the two kinds look alike as attributes.
void addNumber(Node &node, const char *name, uint64_t number) {
  node.add(Value::makeString(name, std::to_string(number), true));
}

void addNumber(Node &node, const char *name, int32_t number) {
  node.add(Value::makeInteger(name, number, true));
}

Node *systemInfoNode(const SystemInfo &info) {
  auto *node = new Node(SYSTEM_INFO_NAME, SYSTEM_INFO_NAME);
  char directX[16];
  // A version of 0x900 becomes "#0900", the form that parseIntegerText() reads back as
  // hexadecimal.
  std::snprintf(directX, sizeof directX, "#%04x", info.directXVersion);
  node->add(Value::makeString("CompName", info.compName, true));
  // The braces select the 64-bit overload and reject a narrowing conversion at compile time.
  addNumber(*node, "CPUSpeed", uint64_t{info.cpuSpeed});
  addNumber(*node, "CPUType", uint64_t{info.cpuType});
  addNumber(*node, "NumberOfCPUs", uint64_t{info.numberOfCpus});
  addNumber(*node, "CPUCaps", CPU_CAPS);
  node->add(Value::makeString("OSName", info.osName, true));
  addNumber(*node, "WinBuild", uint64_t{info.winBuild});
  // Both divisions drop the remainder: 8589934592 bytes give 8589934, then 8388.
  addNumber(*node, "SysMem",
            totalPhysicalMemory() / SYSTEM_MEMORY_DIVISOR_1 /
                SYSTEM_MEMORY_DIVISOR_2);
  node->add(Value::makeString("DirectX", directX, true));
  addNumber(*node, "ScreenWidth", info.screenWidth);
  addNumber(*node, "ScreenHeight", info.screenHeight);
  addNumber(*node, "BitDepth", info.bitDepth);
  return node;
}

Node *sessionNode(const PlayingSessionRecord &session) {
  // The node has a type but no name; the list it goes into allows many such entries side by side.
  auto *node = new Node("", SESSION_TYPE);
  addNumber(*node, "StartTime", session.startTime);
  addNumber(*node, "EndTime", session.endTime);
  addNumber(*node, "GameMode", session.gameMode);
  addNumber(*node, "NumOfPlayers", session.numOfPlayers);
  node->setBoolean("FullScreen", session.fullScreen, false);
  addNumber(*node, "BitDepth", session.bitDepth);
  addNumber(*node, "ScreenWidth", session.screenWidth);
  addNumber(*node, "ScreenHeight", session.screenHeight);
  return node;
}

} // namespace

DataGathering::DataGathering(const std::string &gameId)
    : registryKey(REGISTRY_KEY_PREFIX + gameId + REGISTRY_KEY_SUFFIX),
      filePath(userDataFolder() + "/" + FILE_NAME) {}

void DataGathering::init(const std::string &gameId) {
  // Sessions still held by an earlier instance go with it, so they must be written before init()
  // is called again.
  releaseInstance();
  dataGathering = new DataGathering(gameId);
  dataGathering->writeRegistryPath();
}

DataGathering *DataGathering::instance() { return dataGathering; }

void DataGathering::releaseInstance() {
  delete std::exchange(dataGathering, nullptr);
}

void DataGathering::writeRegistryPath() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, registryKey.c_str(), KEY_SET_VALUE,
                      &key) != ERROR_SUCCESS) {
    // There is no open key to close on this path. The flag stays set, so write() returns false
    // from here on.
    registryFailed = true;
    return;
  }
  if (RegSetValueExA(key, REGISTRY_VALUE_NAME, REG_SZ,
                     reinterpret_cast<const uint8_t *>(filePath.c_str()),
                     static_cast<DWORD>(filePath.size())) != ERROR_SUCCESS) {
    registryFailed = true;
  }
  // Reached whether or not the value could be set, so the opened key is closed in both cases.
  RegCloseKey(key);
}

void DataGathering::beginSession(int32_t gameMode, int32_t numOfPlayers) {
  auto session = std::make_unique<PlayingSessionRecord>();
  session->startTime = now();
  session->gameMode = gameMode;
  session->numOfPlayers = numOfPlayers;
  // Without a display these two fields keep the record's initial values. A depth of 4 bytes is
  // stored as 32 bits.
  if (const Display *display = Display::instance()) {
    session->fullScreen = display->isFullscreen();
    session->bitDepth = display->getDepthBytes() * 8;
  }
  // These are the dimensions of the primary screen, not of the game's window.
  session->screenWidth = GetSystemMetrics(SM_CXSCREEN);
  session->screenHeight = GetSystemMetrics(SM_CYSCREEN);
  sessions.push_back(std::move(session));
  sessionClosed = false;
}

void DataGathering::addSessionItem(Abstract *item) {
  if (sessions.empty() || item == nullptr) {
    return;
  }
  sessions.back()->items.emplace_back(item);
  // Just the first item after beginSession() sets the end time; later ones are appended without
  // moving it.
  if (!sessionClosed) {
    sessions.back()->endTime = now();
    sessionClosed = true;
  }
}

bool DataGathering::write() { return write(collectSystemInfo()); }

// Returns the node inside the document that receives this run's data, or null when the file on
// disk has to be left as it is. The document owns the node, so the pointer is good only as long as
// the document keeps it.
Node *DataGathering::mergeTarget(Document &document) const {
  UserFileRead read = readUserFile(document, filePath);
  Node &found = document.findNode(ROOT_NODE_NAME);
  if (read == UserFileRead::WHOLE && &found != &DUMMY_NODE) {
    return &found;
  }
  // The file was read completely but has no root node of the expected name, so it is moved away
  // like an unreadable one.
  if (read == UserFileRead::WHOLE) {
    setAsideUnreadable(filePath);
  }
  // Sessions of earlier runs may still be recovered from a file set aside;
  // one that could not be moved is not written over.
  if (read != UserFileRead::ABSENT && isRegularFile(filePath)) {
    return nullptr;
  }
  // Removes what a partial read or a file with another root left in the document, so that the new
  // root stands alone.
  document.clearChildren();
  // Holds the new node until the document has taken its own reference, which keeps it alive after
  // this function returns.
  RefPtr<Node> fresh(new Node(ROOT_NODE_NAME, ROOT_NODE_NAME));
  document.add(fresh.get());
  return fresh.get();
}

bool DataGathering::write(const SystemInfo &info) {
  if (registryFailed) {
    return false;
  }
  Document document("");
  document.readMode = ReadMode::FILE;
  document.savePath = filePath;
  // The file is read before anything is added, so sessions of earlier runs stay in the document
  // that is saved below.
  Node *root = mergeTarget(document);
  if (root == nullptr) {
    return false;
  }
  root->add(systemInfoNode(info));
  Vector *list = &root->findVector(SESSIONS_NAME);
  // The dummy stands for "not found". Vector::add() ignores items given to it, so without a real
  // list the sessions would vanish silently.
  if (list == &DUMMY_VECTOR) {
    list = new Vector(SESSIONS_NAME);
    root->add(list);
  }
  for (const std::unique_ptr<PlayingSessionRecord> &session : sessions) {
    list->add(sessionNode(*session));
  }
  // The folder has to exist before the save.
  createDirectoryTree(userDataFolder());
  if (!document.save()) {
    std::fprintf(stderr, "could not save the usage data %s\n",
                 filePath.c_str());
    return false;
  }
  return true;
}
