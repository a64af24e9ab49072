#pragma once

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/SceneManager.h"
#include "game/day/MapScene.h"

#include <string>

// A map scene that only holds the progress handed to it and counts what the
// profile asked of it.
class TestMapScene : public MapScene {
public:
  static constexpr const char *CAREER = "SCENE_CAREER_MAP";
  static constexpr const char *SCENARIO = "SCENE_SCENARIO_MAP";

  TestMapScene() : MapScene(&DUMMY_NODE) {}

  Vector *getProgress() const override { return progress.get(); }
  void takeProgress(Vector *read) override {
    progress = read;
    ++taken;
  }
  void forgetProgress() override {
    progress.reset();
    ++forgotten;
  }

  // A progress record of `entries` cities or scenarios, each a node with a
  // name and a number.
  static RefPtr<Vector> record(const std::string &name, int entries) {
    RefPtr<Vector> made(new Vector(name));
    for (int i = 0; i < entries; ++i) {
      RefPtr<Node> entry(new Node("", "SaveNode"));
      entry->add(Value::makeString("name", name + std::to_string(i), false));
      entry->add(Value::makeInteger("state", i, false));
      made->add(entry.get());
    }
    return made;
  }

  // Registers a fresh scene under the name with the scene manager, which
  // must exist.
  static TestMapScene *registerAs(const std::string &name) {
    auto *scene = new TestMapScene;
    SceneManager::instance()->addScene(name, scene);
    return scene;
  }

  RefPtr<Vector> progress;
  int taken = 0;
  int forgotten = 0;
};
