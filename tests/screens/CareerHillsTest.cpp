/*
 * Checks how a career map lays out its hills, shades and city buttons, and how it moves them when
 * a further group of cities is reached. The fixture builds a map from a small XML description,
 * with plain pictures and two sounds. Tests call buildHills first and then animateHills, as a jump
 * (false) or as a rise (true). A rise takes time, so run() steps the map in 16 ms frames on the
 * fixture's own clock and stamps the sounds with it. Heights come from Properties, which a test
 * fills through setHeights before it builds.
 */
#include "game/screens/CareerHills.h"
#include "engine/core/Properties.h"
#include "engine/graphics/Sprite.h"
#include "engine/gui/Button.h"
#include "game/screens/CareerMapScene.h"
#include "tests/gui/GuiTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

constexpr int32_t FRAME_MS = 16;
constexpr const char *SECTION = "SECTION_CAREER_MAP_SCENE";
// The sides differ, so a shade picture made with width and height swapped would fail the size
// checks.
constexpr int32_t HILL_W = 8;
constexpr int32_t HILL_H = 4;
// A half-transparent hill whose red survives the shade's lowering in part.
constexpr uint32_t HILL_PIXEL = 0x80FF6432;
// The alpha 0x80 is kept and red drops by 204, from 0xFF to 0x33. Green (100) and blue (50) are
// smaller than that drop and end at 0.
constexpr uint32_t SHADE_PIXEL = 0x80330000;
// Buttons of 60 x 40 frames: half their diagonal is 36.
constexpr int32_t RING_RADIUS = 36;
// A ring takes one such step for each of its sparkles: 36 x 100 gives the 3600 ms expected as
// popupDelay.
constexpr int32_t RING_MS_PER_SPARKLE = 100;

// Front to back, and the index is shared: entry i belongs to entry i of HILL_IMAGES, HEIGHTS and
// HEIGHT_SUFFIXES and to map->hills[i]. Reordering one table alone would pair a hill with
// another's picture or heights.
constexpr std::array<const char *, 4> HILLS = {
    "SPRITE_HILL_TOWN", "SPRITE_HILL_SMALLCITY", "SPRITE_HILL_BIGCITY",
    "SPRITE_HILL_BACK"};
constexpr std::array<const char *, 4> HILL_IMAGES = {
    "HILL_TOWN", "HILL_SMALLCITY", "HILL_BIGCITY", "HILL_BACK"};

// The hills back to front as the map's description lists them, each at y
// 500 before the first placing, then the overlay and the city buttons.
std::string mapDescription() {
  std::string components;
  // The comparison comes before the decrement, so the body sees 3, 2, 1, 0 and does not use the
  // unsigned index after it wraps. The back hill is written first with x 30, the town last with x
  // 0.
  for (size_t hill = HILLS.size(); hill-- > 0;) {
    components += std::string("<Sprite name=\"") + HILLS[hill] + "\" image=\"" +
                  HILL_IMAGES[hill] + "\" section=\"" + SECTION + "\" x=\"" +
                  std::to_string(10 * hill) + "\" y=\"500\"/>";
  }
  // The overlay borrows the town's picture, since the tests look at its name alone.
  components += std::string("<Sprite name=\"SPRITE_OVERLAY\" image=\"") +
                "HILL_TOWN\" section=\"" + SECTION + "\" x=\"0\" y=\"450\"/>";
  for (const CareerMapScene::CityId &city : CareerMapScene::CITY_IDS) {
    // The height covers four frames of 40, which is why the ring's radius follows from 60 x 40 and
    // not from 60 x 160.
    components += std::string("<Button name=\"") + city.name +
                  "\" x=\"30\" y=\"20\" width=\"60\" height=\"160\" "
                  "anchorpoint=\"center\"/>";
  }
  return R"(<r><CareerMapScene id="SCENE_CAREER_MAP" width="800" height="600">)"
         R"(<Vector id="scenecomponents">)" +
         components + "</Vector></CareerMapScene></r>";
}

// Group 0 puts a hill at initial and group 3 at final; the groups between cover a part of the way.
// A rise lowers the number, as y grows downwards.
struct Heights {
  int32_t initial;
  int32_t final;
};

// Town, small city, big city and back hill.
constexpr std::array<Heights, 4> HEIGHTS = {
    {{400, 300}, {420, 260}, {380, 190}, {330, 130}}};
constexpr std::array<const char *, 4> HEIGHT_SUFFIXES = {"TOWN", "SMALL", "BIG",
                                                         "BACK"};

// The keys are joined from prefix and suffix, as in CAREER_HILL_INITIAL_Y_SMALL. A height that is
// not set reads 0, so a misspelt suffix would show as a hill in the wrong place and not as an
// error.
void setHeights(const std::array<Heights, 4> &heights) {
  Properties *properties = Properties::instance();
  for (size_t hill = 0; hill < heights.size(); ++hill) {
    properties->setInteger(std::string("CAREER_HILL_INITIAL_Y_") +
                               HEIGHT_SUFFIXES[hill],
                           heights[hill].initial);
    properties->setInteger(std::string("CAREER_HILL_FINAL_Y_") +
                               HEIGHT_SUFFIXES[hill],
                           heights[hill].final);
  }
}

// The map's components as its description makes them, with the hills'
// pictures and the two sounds of a rise ready.
class CareerHillsTest : public ::testing::Test {
protected:
  CareerHillsTest() {
    for (const char *image : HILL_IMAGES) {
      resources.add(SECTION, image,
                    gui_test::filledSurface(HILL_W, HILL_H, HILL_PIXEL).get());
    }
    // Named "sample1" and "sample2" by the library.
    advances = sounds.loadSample("advances.wav");
    highlight = sounds.loadSample("highlight.wav");
    resources.add("SECTION_SOUND", "SOUND_MAPSCREEN_ADVANCES", advances.get());
    resources.add("SECTION_SOUND", "SOUND_HIGHLIGHT_RESTAURANT",
                  highlight.get());
    // The qualified call runs the base class's version even where CareerMapScene overrides it. It
    // makes the components and leaves buildHills to the tests.
    map = new CareerMapScene(description.node());
    map->Scene::buildFromDescription();
  }
  // The body runs before the members are destroyed, so the nodes are let go while the map, sounds
  // and pictures still exist. The map is declared after the scopes and therefore goes before them.
  ~CareerHillsTest() override { GameNode::releaseChildren(map->getRoot()); }

  Sprite *hill(size_t index) const { return map->hills[index]; }
  // map->hills holds the hills at 0 to 3 and their shades at 4 to 7 in the same order, so the big
  // city's shade is entry 6.
  Sprite *shade(size_t index) const { return map->hills[4 + index]; }
  std::vector<int32_t> hillYs() const {
    return {hill(0)->getY(), hill(1)->getY(), hill(2)->getY(), hill(3)->getY()};
  }
  std::vector<int32_t> shadeAlphas() const {
    return {shade(0)->getAlpha(), shade(1)->getAlpha(), shade(2)->getAlpha(),
            shade(3)->getAlpha()};
  }
  // Counts direct children, that is the shade and the city buttons of each hill, so that a build
  // that adds one twice is noticed.
  std::vector<int> hillChildCounts() const {
    std::vector<int> counts;
    for (size_t index = 0; index < HILLS.size(); ++index) {
      int count = 0;
      for (GameNode *child = hill(index)->getFirstChild(); child != nullptr;
           child = child->getNextSibling()) {
        ++count;
      }
      counts.push_back(count);
    }
    return counts;
  }
  // The scene's own walks with a fixed frame time.
  void frame() {
    // The clock moves on after both walks, so a sound started in the very first frame is stamped
    // 16 and not 0.
    map->getModifierUpdater()->update(FRAME_MS);
    map->getNodeRemover()->update(FRAME_MS);
    elapsed += FRAME_MS;
  }
  // Frames until ms more have passed, noting when each sound played.
  void run(int32_t ms) {
    // Whole frames are run, so the end may be overshot: 100 ms from 0 take 7 frames and stop at
    // 112. Fetching the sounds after each frame keeps their stamps exact to one frame.
    for (int32_t end = elapsed + ms; elapsed < end;) {
      frame();
      notePlays();
    }
  }
  // plays() hands out a sound once, so the stamp is the time of fetching. A test that expects a
  // sound at 0 has to call this before its first frame.
  void notePlays() {
    for (const std::string &sample : sounds.plays()) {
      played.push_back({sample, elapsed});
    }
  }

  struct Play {
    std::string sample;
    int32_t at;
  };

  gui_test::ResourceScope resources;
  gui_test::SoundScope sounds;
  gui_test::Description description{mapDescription()};
  RefPtr<SoundSample> advances;
  RefPtr<SoundSample> highlight;
  RefPtr<CareerMapScene> map;
  int32_t elapsed = 0;
  std::vector<Play> played;
};

// The shade is a darkened picture of its own at the hill's origin, so it moves along with the hill
// and can be faded without touching the hill's picture.
TEST_F(CareerHillsTest, BuildShadesTheHillsAndHangsTheCitiesUnderThem) {
  map->buildHills();
  ASSERT_TRUE(map->hillsBuilt);
  for (size_t index = 0; index < HILLS.size(); ++index) {
    SCOPED_TRACE(HILLS[index]);
    ASSERT_EQ(hill(index), map->findComponent(HILLS[index]));
    ASSERT_NE(shade(index), nullptr);
    EXPECT_EQ(hill(index)->getFirstChild(), shade(index));
    EXPECT_EQ(shade(index)->getX(), 0);
    EXPECT_EQ(shade(index)->getY(), 0);
    auto *picture = static_cast<MemorySurface32 *>(shade(index)->getImage());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture, hill(index)->getImage());
    EXPECT_EQ(picture->getWidth(), HILL_W);
    EXPECT_EQ(picture->getHeight(), HILL_H);
    // The far corner shows that the darkening reached the last column and row.
    EXPECT_EQ(gui_test::pixelAt(*picture, HILL_W - 1, HILL_H - 1), SHADE_PIXEL);
    // The hill's own picture keeps its colours.
    EXPECT_EQ(
        gui_test::pixelAt(
            *static_cast<MemorySurface32 *>(hill(index)->getImage()), 0, 0),
        HILL_PIXEL);
  }
  // In the order of CITY_IDS: the first city hangs on the overlay, three on the town's hill, three
  // on the small cities' hill and the last on the big city's. The back hill carries none.
  const std::array<const char *, CareerMapScene::CITY_COUNT> parents = {
      "SPRITE_OVERLAY",        "SPRITE_HILL_TOWN",      "SPRITE_HILL_TOWN",
      "SPRITE_HILL_TOWN",      "SPRITE_HILL_SMALLCITY", "SPRITE_HILL_SMALLCITY",
      "SPRITE_HILL_SMALLCITY", "SPRITE_HILL_BIGCITY"};
  for (size_t city = 0; city < parents.size(); ++city) {
    Button *button = map->cityButtons[city];
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->name, CareerMapScene::CITY_IDS[city].name);
    ASSERT_NE(button->getParent(), nullptr);
    EXPECT_EQ(button->getParent()->name, parents[city]) << button->name;
  }
  // Each hill's cities are drawn over its shade.
  EXPECT_EQ(shade(0)->getNextSibling(), map->cityButtons[1]);

  std::vector<GameNode *> before(map->hills.begin(), map->hills.end());
  std::vector<int> childCounts = hillChildCounts();
  // A second build must leave the same nodes in place and hang nothing twice.
  map->buildHills();
  EXPECT_EQ(std::vector<GameNode *>(map->hills.begin(), map->hills.end()),
            before);
  EXPECT_EQ(hillChildCounts(), childCounts);
}

TEST_F(CareerHillsTest, EachGroupPutsTheHillsAndShadesInPlace) {
  struct Row {
    int32_t group;
    std::vector<int32_t> ys;
    std::vector<int32_t> alphas;
  };
  // 100 x 0.7 and 100 x 0.9 in single precision are just below 70 and 90.
  const std::vector<Row> rows = {
      {0, {400, 420, 380, 330}, {192, 255, 255, 255}},
      {1, {331, 337, 318, 280}, {0, 192, 223, 223}},
      {2, {311, 292, 248, 230}, {0, 0, 170, 170}},
      {3, {300, 260, 190, 130}, {0, 0, 0, 0}},
  };
  setHeights(HEIGHTS);
  map->buildHills();
  // Its described y of 20 counts from its hill once buildHills has hung it there, so in group 0 it
  // stands at 400 + 20.
  Button *town = map->cityButtons[1];
  for (const Row &row : rows) {
    SCOPED_TRACE(row.group);
    // The town has 100 to go. In group 1 its share is cut to 69, so it stands at 400 - 69 = 331;
    // in group 2 it is 89, giving 311. Other hills cover other shares, the small city's 83 of its
    // 160 in group 1.
    map->animateHills(row.group, false);
    EXPECT_EQ(hillYs(), row.ys);
    // The shades clear from front to back: the town's is gone in group 1, the small city's in
    // group 2, the last two in group 3.
    EXPECT_EQ(shadeAlphas(), row.alphas);
    EXPECT_EQ(map->reachedGroup, row.group);
    EXPECT_EQ(map->shownGroup, row.group);
    // The town moves with its hill.
    EXPECT_EQ(GameNode::absoluteY(town), row.ys[0] + 20);
    EXPECT_TRUE(sounds.plays().empty());
  }
}

TEST_F(CareerHillsTest, MissingHeightsReadZero) {
  map->buildHills();
  // Both ends of each way read 0, so a part of it is 0 as well. The hills were described at 500,
  // which proves that they were placed.
  map->animateHills(2, false);
  EXPECT_EQ(hillYs(), (std::vector<int32_t>{0, 0, 0, 0}));
}

// The back hill stands still, yet the cities are ringed when its move of
// three seconds is over.
TEST_F(CareerHillsTest, ARiseSoundsOnceAndRingsTheReachedCitiesOnce) {
  std::array<Heights, 4> heights = HEIGHTS;
  // Equal ends leave this hill no way to go, so the end of the rise must not hang on its moving.
  heights[3] = {330, 330};
  setHeights(heights);
  map->buildHills();
  map->animateHills(0, false);
  map->animateHills(1, true);
  // Fetched before the first frame, which gives the sound of the starting rise the time 0.
  notePlays();
  EXPECT_EQ(map->reachedGroup, 1);
  EXPECT_EQ(map->shownGroup, 1);
  // The spare frames leave room for the rings, which may come up to two frames after the rise.
  run(CareerHills::RISE_MS + 4 * FRAME_MS);

  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].sample, "sample1");
  EXPECT_EQ(played[0].at, 0);
  EXPECT_EQ(played[1].sample, "sample2");
  EXPECT_GE(played[1].at, CareerHills::RISE_MS);
  EXPECT_LE(played[1].at, CareerHills::RISE_MS + 2 * FRAME_MS);
  // The back hill stays at 330, where the usual heights would have taken it to 280.
  EXPECT_EQ(hillYs(), (std::vector<int32_t>{331, 337, 318, 330}));
  EXPECT_EQ(shadeAlphas(), (std::vector<int32_t>{0, 192, 223, 223}));
  for (size_t city = 0; city < map->cityButtons.size(); ++city) {
    // The buttons carry no marks in this test, so a child can only be a sparkle of a ring.
    bool ringed = map->cityButtons[city]->getFirstChild() != nullptr;
    EXPECT_EQ(ringed, CareerMapScene::CITY_IDS[city].group == 1)
        << CareerMapScene::CITY_IDS[city].name;
  }
  // The popup waits for the whole ring.
  EXPECT_EQ(map->popupDelay, RING_RADIUS * RING_MS_PER_SPARKLE);
  // Another full length without a sound shows that the end of the rise was handled once.
  run(CareerHills::RISE_MS);
  EXPECT_EQ(played.size(), 2u);
}

// A later rise or a jump (another player's map) replaces a rise that is
// still running: the hills end where the later call put them.
TEST_F(CareerHillsTest, ALaterCallReplacesARunningRise) {
  setHeights(HEIGHTS);
  map->buildHills();
  map->animateHills(0, false);

  map->animateHills(1, true);
  run(CareerHills::RISE_MS / 2);
  map->animateHills(3, true);
  // Twice the full length, so that the end of the first rise would have come too, with a second
  // ring sound, had it survived.
  run(2 * CareerHills::RISE_MS);
  EXPECT_EQ(hillYs(), (std::vector<int32_t>{300, 260, 190, 130}));
  EXPECT_EQ(shadeAlphas(), (std::vector<int32_t>{0, 0, 0, 0}));
  auto rings = std::count_if(played.begin(), played.end(), [](const Play &p) {
    return p.sample == "sample2";
  });
  EXPECT_EQ(rings, 1);
  EXPECT_NE(map->cityButtons[7]->getFirstChild(), nullptr);

  played.clear();
  map->animateHills(0, false);
  map->animateHills(2, true);
  run(CareerHills::RISE_MS / 2);
  // The jump is silent and also drops the end of the running rise, so only that rise's starting
  // sound remains.
  map->animateHills(0, false);
  run(2 * CareerHills::RISE_MS);
  EXPECT_EQ(hillYs(), (std::vector<int32_t>{400, 420, 380, 330}));
  EXPECT_EQ(shadeAlphas(), (std::vector<int32_t>{192, 255, 255, 255}));
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].sample, "sample1");
}

// A description without hills or overlay leaves the buttons where they
// stand, and a rise still ends with its rings.
TEST_F(CareerHillsTest, WithoutHillsTheCitiesStayAndAreStillRinged) {
  gui_test::Description bare(
      R"(<r><CareerMapScene id="SCENE_CAREER_MAP"><Vector id="scenecomponents">)"
      R"(<Button name="TOWN_1" x="30" y="20" width="60" height="160"/>)"
      R"(</Vector></CareerMapScene></r>)");
  RefPtr<CareerMapScene> empty(new CareerMapScene(bare.node()));
  empty->Scene::buildFromDescription();
  empty->buildHills();
  Button *town = empty->cityButtons[1];
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(town->getParent(), empty->getContainer());
  empty->animateHills(1, true);
  // No frame has run: without a hill to move, the rise ends inside the call and both sounds come
  // at once.
  EXPECT_EQ(sounds.plays(), (std::vector<std::string>{"sample1", "sample2"}));
  EXPECT_NE(town->getFirstChild(), nullptr);
  // The fixture's destructor releases the nodes of its own map, so this second map has to release
  // its nodes here.
  GameNode::releaseChildren(empty->getRoot());
}

} // namespace
