// A level file read by the level description: each top-level node of the
// input is a level, loaded for days 1 to 4 of a career and a scenario game,
// its parameters and products then asked for.
#include "engine/core/Document.h"
#include "engine/core/Properties.h"
#include "game/day/GameFlow.h"
#include "game/day/LevelDescription.h"
#include "game/day/LevelParameters.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr int32_t LAST_DAY = 4;

// What every day must leave, whatever the file held.
void checkDay(const LevelDescription &level, GameMode mode) {
  for (const LevelParameterName &parameter : LEVEL_PARAMETER_NAMES) {
    if (!std::isfinite(level.getParameter(parameter.name))) {
      __builtin_trap();
    }
  }
  const DayGoals &goals = *level.dayGoals;
  if (level.dayCount < 0 || (mode == GameMode::Scenario &&
                             goals.moneyTarget > level.moneyTargetMax)) {
    __builtin_trap();
  }
  for (const std::string &product : goals.productsAtStart) {
    if (!level.isProductAtStart(product)) {
      __builtin_trap();
    }
  }
  level.isProductAtStart("COFFEE");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  Properties::create();
  createLevelDescription();
  GameFlow::create();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string text(reinterpret_cast<const char *>(data), size);
  RefPtr<Document> document(new Document(""));
  document->loadText(text.c_str());
  LevelDescription &level = *LevelDescription::instance();
  for (GameMode mode : {GameMode::Career, GameMode::Scenario}) {
    GameFlow::instance()->mode = mode;
    for (const RefPtr<Abstract> &item : document->children) {
      if (item->kind != Abstract::KIND_NODE) {
        continue;
      }
      level.selectLevel(item->name, 0);
      for (int32_t day = 1; day <= LAST_DAY; ++day) {
        level.currentDay = day;
        level.loadLevel(asNode(item.get()));
        checkDay(level, mode);
      }
    }
  }
  return 0;
}
