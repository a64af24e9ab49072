// A profile file read into a player while both map scenes are there, saved
// again and read into a fresh player, which must come back with the state
// the first one had.
#include "engine/core/Document.h"
#include "engine/core/Properties.h"
#include "engine/graphics/SceneManager.h"
#include "game/day/CulinaroPlayer.h"
#include "game/day/LevelDescription.h"
#include "tests/support/ProfileState.h"
#include "tests/support/TestMapScene.h"

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// The text a save of the player node writes, before scrambling.
std::string fileText(Node &player) {
  RefPtr<Document> document(new Document(""));
  document->add(&player);
  TiXmlDocument xml;
  Document::writeElement(*document, xml, false);
  TiXmlPrinter printer;
  xml.Accept(&printer);
  return printer.Str();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  Properties::create();
  createLevelDescription();
  SceneManager::create();
  TestMapScene::registerAs(TestMapScene::CAREER);
  TestMapScene::registerAs(TestMapScene::SCENARIO);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  RefPtr<Document> input(new Document(""));
  input->loadText(text.c_str());

  CulinaroPlayer first(std::string("first"));
  first.loadProgress(input->findNode("player"));
  std::string state = profile_state::of(first);
  RefPtr<Node> saved(new Node("player", "Player"));
  first.saveProgress(*saved);
  first.reset();

  RefPtr<Document> reread(new Document(""));
  if (!reread->loadText(fileText(*saved).c_str())) {
    __builtin_trap();
  }
  CulinaroPlayer second(std::string("second"));
  second.loadProgress(reread->findNode("player"));
  if (profile_state::of(second) != state) {
    __builtin_trap();
  }
  second.reset();
  return 0;
}
