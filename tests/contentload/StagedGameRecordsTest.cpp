/*
 * Checks two sets of game records: the skill tree as it stands after load, and the restaurant's
 * sound effects, looked up by name. The skills are read only once load has run, and the sound test
 * stops early when there is no sound library.
 */
#include "engine/platform/SoundSample.h"
#include "game/day/SkillTree.h"
#include "tests/contentload/StagedContent.h"

#include <map>
#include <string>

TEST_F(StagedContent, ANewPlayerHasTheFourSkillsAtTheirStart) {
  RefPtr<SkillTree> tree(new SkillTree);
  tree->load();
  const std::map<std::string, int32_t> tops = {
      {"TRAY", 3}, {"TREAT", 2}, {"PRICES", 2}, {"CLEANER", 1}};
  // Equal sizes here and each name found below together mean that the tree has these four skills
  // and no others.
  ASSERT_EQ(tree->skills.size(), tops.size());
  for (const auto &[name, levels] : tops) {
    SCOPED_TRACE(name);
    // This comes before at(), which throws on an absent name.
    ASSERT_EQ(tree->skills.count(name), 1u);
    EXPECT_EQ(tree->skills.at(name).levels, levels);
    EXPECT_GE(tree->skills.at(name).current, 0);
    EXPECT_LE(tree->skills.at(name).current, levels);
  }
}

TEST_F(StagedContent, TheRestaurantsEffectsLoadAsSamples) {
  ASSERT_TRUE(soundAvailable) << "no sound library: sounds would not be read";
  for (const char *name :
       {"SOUND_REGISTER_END", "SOUND_GOAL_SCORE", "SOUND_CLEAN_TABLE_LOOP",
        "SOUND_STIR_SOUP_LOOP", "SOUND_STOVE", "SOUND_OVEN_ON", "SOUND_COFFEE",
        "SOUND_TEA", "SOUND_COUNTER", "SOUND_COOKIE", "SOUND_COOKIE_JAR_FILLED",
        "SOUND_TABLE_SERVE", "SOUND_COUNTER_SERVE"}) {
    SCOPED_TRACE(name);
    auto *sample = dynamic_cast<SoundSample *>(
        manager().getResource(name, "SECTION_SOUND"));
    ASSERT_NE(sample, nullptr);
    EXPECT_NE(sample->sample, nullptr);
  }
}
