#pragma once

#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"

#include <functional>
#include <string>
#include <vector>

// A node that writes its name into a shared log when it is updated and when
// it is destroyed, and runs an optional action during its update.
class LoggingNode : public GameNode {
public:
  LoggingNode(std::string label, std::vector<std::string> &log) : log(log) {
    name = std::move(label);
  }
  ~LoggingNode() override { log.push_back("~" + name); }
  void update(int32_t elapsedMilliseconds) override {
    (void)elapsedMilliseconds;
    log.push_back(name);
    if (onUpdate) {
      onUpdate();
    }
  }

  std::function<void()> onUpdate;

private:
  std::vector<std::string> &log;
};

// A modifier that finishes on its n-th apply and logs each apply.
class ScriptedModifier : public Modifier {
public:
  ScriptedModifier(std::string label, std::vector<std::string> &log,
                   int finishOnApply, uint32_t behaviour = 0)
      : label(std::move(label)), log(log), finishOnApply(finishOnApply) {
    flags = behaviour;
  }
  ~ScriptedModifier() override { log.push_back("~" + label); }
  void apply(int32_t elapsedMilliseconds) override {
    (void)elapsedMilliseconds;
    log.push_back(label);
    if (++applied == finishOnApply) {
      finish();
    }
    if (onApply) {
      onApply();
    }
  }

  std::function<void()> onApply;

private:
  std::string label;
  std::vector<std::string> &log;
  int finishOnApply;
  int applied = 0;
};
