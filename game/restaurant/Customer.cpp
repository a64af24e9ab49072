/*
 * Runs a visitor as a state machine that takes one step per update, from the fade-in to the
 * fade-out. A counter customer orders, waits and pays in the queue. A group orders and eats on its
 * chairs, and then its head alone queues to pay. Waiting times and messages from other customers
 * change the mood, which decides the looks, the glow and the tip and at 0 drives the customer out.
 * A group's mood is its head's, so read it through getMood. The walker's placed flag is true on
 * the path graph and false on a chair or in a queue.
 */
#include "game/restaurant/Customer.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/core/Value.h"
#include "engine/core/Vector.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/AlphaPulseModifier.h"
#include "engine/graphics/CallbackModifier.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/ModifierFrame.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/ResourceLookup.h"
#include "engine/platform/SoundSystem.h"
#include "game/day/DayGoals.h"
#include "game/day/EffectSupport.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/LevelDescription.h"
#include "game/day/MoneyFloater.h"
#include "game/day/NumberUtilities.h"
#include "game/day/OneTimeHint.h"
#include "game/day/PlayEffect.h"
#include "game/day/ReputationMeter.h"
#include "game/day/RestaurantState.h"
#include "game/day/SkillTree.h"
#include "game/day/SpriteLabel.h"
#include "game/day/TreatHearts.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/CustomerManager.h"
#include "game/restaurant/CustomerOrder.h"
#include "game/restaurant/FoodBags.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/OrderList.h"
#include "game/restaurant/OrderQueues.h"
#include "game/restaurant/PathGraph.h"
#include "game/restaurant/PathNode.h"
#include "game/restaurant/PathNodeType.h"
#include "game/restaurant/Product.h"
#include "game/restaurant/Register.h"
#include "game/restaurant/SpeechBubble.h"
#include "game/restaurant/Table.h"
#include "game/restaurant/WorkerTaskManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

const TypeRecord Customer::typeRecord{&Person::typeRecord};

namespace {
const ClassRegistration registration(Customer::CLASS_NAME,
                                     createDescribed<Customer>,
                                     &Customer::typeRecord);

// The layer in front of the floor: bubbles and mood icons.
constexpr size_t OVERLAY_LAYER = 4;
constexpr float DISTANCE_PER_FRAME = 10.0f;
// The mood scale.
constexpr int32_t FURIOUS_MOOD = 0;
constexpr int32_t TOP_MOOD = 5;
// The table spot of a chair lies this far below it.
constexpr int32_t TABLE_SPOT_BELOW_CHAIR = 85;
// The glow's anchor sits this far above its image's bottom edge: the
// customer's feet.
constexpr float GLOW_FOOT_OFFSET = 39.0f;
constexpr int32_t OPAQUE = 255;
constexpr int32_t TRANSPARENT = 0;

constexpr const char *MOOD_ICON_IMAGE = "ICON_MOODCHANGES";
constexpr int32_t MOOD_ICON_FRAMES = 2;
constexpr const char *MOOD_OFFSET_X = "CUSTOMER_MOOD_EVENT_OFFSET_X";
constexpr const char *MOOD_OFFSET_Y = "CUSTOMER_MOOD_EVENT_OFFSET_Y";
constexpr const char *BUBBLE_X = "COUNTER_BUBBLE_POSITION_X";
constexpr const char *BUBBLE_Y = "COUNTER_BUBBLE_POSITION_Y";
constexpr const char *START_MOOD = "DEFAULT_START_MOOD";
constexpr const char *MOOD_DESCRIPTIONS = "mood_descriptions";
constexpr const char *JERK_TIME = "CUSTOMER_ACTS_LIKE_A_JERK_TIME";
constexpr const char *ANGRY_WAITING_TIME = "CUSTOMER_GET_ANGRY_WAITING_TIME";
constexpr const char *ENTER_SOUND = "SOUND_CUSTOMER_ENTERS";

struct Strip {
  const char *suffix;
  int32_t frames;
  int32_t framesPerSecond;
  bool rewindWhenStill;
};
// In animation-number order.
constexpr Strip STRIPS[] = {{"_NEUTRAL", 1, 25, false},
                            {"_HAPPY", 1, 25, false},
                            {"_ANGRY", 1, 25, false},
                            {"_BACK", 6, 25, false},
                            {"_FRONT", 6, 25, false},
                            {"_RIGHT", 8, 25, false},
                            {"_LEFT", 8, 25, false},
                            {"_BACK_ANGRY", 6, 25, false},
                            {"_FRONT_ANGRY", 6, 25, false},
                            {"_RIGHT_ANGRY", 8, 25, false},
                            {"_LEFT_ANGRY", 8, 25, false},
                            {"_EAT_LEFT", 2, 1, true},
                            {"_EAT_RIGHT", 2, 1, true},
                            {"_READ_LEFT", 1, 25, false},
                            {"_READ_RIGHT", 1, 25, false},
                            {"_ORDER_LEFT", 1, 25, false},
                            {"_ORDER_RIGHT", 1, 25, false},
                            {"_SIT_LEFT_ANGRY", 1, 25, false},
                            {"_SIT_RIGHT_ANGRY", 1, 25, false},
                            {"_SIT_LEFT_HAPPY", 1, 25, false},
                            {"_SIT_RIGHT_HAPPY", 1, 25, false},
                            {"_EAT_LEFT_ANGRY", 2, 25, false},
                            {"_EAT_RIGHT_ANGRY", 2, 25, false}};

// A tuning key whose text may be one of three words, each naming a level
// parameter.
struct WordKey {
  const char *key;
  const char *words[3];
  const char *parameters[3];
};
constexpr WordKey THINK_MIN{
    "thinking_time_min",
    {"SHORT", "NORMAL", "LONG"},
    {"THINK_TIME_SHORT_MIN", "THINK_TIME_NORMAL_MIN", "THINK_TIME_LONG_MIN"}};
constexpr WordKey THINK_MAX{
    "thinking_time_max",
    {"SHORT", "NORMAL", "LONG"},
    {"THINK_TIME_SHORT_MAX", "THINK_TIME_NORMAL_MAX", "THINK_TIME_LONG_MAX"}};
constexpr WordKey EAT_MIN{
    "eat_time_min",
    {"SHORT", "NORMAL", "LONG"},
    {"EAT_TIME_SHORT_MIN", "EAT_TIME_NORMAL_MIN", "EAT_TIME_LONG_MIN"}};
constexpr WordKey EAT_MAX{
    "eat_time_max",
    {"SHORT", "NORMAL", "LONG"},
    {"EAT_TIME_SHORT_MAX", "EAT_TIME_NORMAL_MAX", "EAT_TIME_LONG_MAX"}};
constexpr WordKey MAX_TIP{"max_tip",
                          {"BIG", "NORMAL", "SMALL"},
                          {"TIP_BIG", "TIP_NORMAL", "TIP_SMALL"}};
constexpr WordKey APPETITE_MIN{
    "appetite_min",
    {"BIG", "NORMAL", "SMALL"},
    {"ORDER_ITEMS_BIG_MIN", "ORDER_ITEMS_NORMAL_MIN", "ORDER_ITEMS_SMALL_MIN"}};
constexpr WordKey APPETITE_MAX{
    "appetite_max",
    {"BIG", "NORMAL", "SMALL"},
    {"ORDER_ITEMS_BIG_MAX", "ORDER_ITEMS_NORMAL_MAX", "ORDER_ITEMS_SMALL_MAX"}};
constexpr WordKey PATIENCE{"patience_multiplier",
                           {"IMPATIENT", "NORMAL", "PATIENT"},
                           {"PATIENCE_MULTIPLIER_IMPATIENT",
                            "PATIENCE_MULTIPLIER_NORMAL",
                            "PATIENCE_MULTIPLIER_PATIENT"}};

int32_t propertyInteger(const char *name) {
  Properties *properties = Properties::instance();
  return properties != nullptr ? properties->getInteger(name) : 0;
}

double levelParameter(const char *name) {
  const LevelDescription *level = LevelDescription::instance();
  // The level parameters' own default for a missing one.
  return level != nullptr ? level->getParameter(name) : 1.0;
}

// The named level parameter when the key's text is one of its words;
// otherwise nothing is found.
bool wordParameter(const Node &entry, const WordKey &key, double &value) {
  const std::string text = entry.findValue(key.key).toString();
  for (size_t i = 0; i < std::size(key.words); ++i) {
    if (text == key.words[i]) {
      value = levelParameter(key.parameters[i]);
      return true;
    }
  }
  return false;
}

// One of the key's words picks a level parameter, cut to a whole number; anything else is read as
// the number itself. So SHORT under thinking_time_min gives THINK_TIME_SHORT_MIN, while 2500 stays
// 2500.
int32_t readInteger(const Node &entry, const WordKey &key) {
  double value = 0.0;
  if (wordParameter(entry, key, value)) {
    return static_cast<int32_t>(value);
  }
  return entry.findValue(key.key).toInt();
}

void hangInFront(GameNode *layer, GameNode *node) {
  GameNode *first = layer->getFirstChild();
  // A node that is already in front stays there, since it cannot be inserted before itself.
  if (first == node) {
    return;
  }
  if (first != nullptr) {
    GameNode::insertBefore(node, first);
  } else {
    GameNode::appendChild(layer, node);
  }
}

// Null without a GameFlow, so callers check the result before they hang anything in it.
GameNode *gameLayer(size_t index) {
  GameFlow *flow = GameFlow::instance();
  return flow != nullptr ? flow->layers[index].get() : nullptr;
}
} // namespace

// The order of the steps matters: the name comes before the pictures built from it, the type
// parameters before the patience, and the mood before updateMoodLook. Missing singletons are
// tolerated and leave zeros, empty lists or nodes without a layer.
Customer::Customer(Abstract *description) : Person(description) {
  const Node &entry = asNode(description);
  moodIconOffsetX = propertyInteger(MOOD_OFFSET_X);
  moodIconOffsetY = propertyInteger(MOOD_OFFSET_Y);
  followsDistance = true;
  distancePerFrame = DISTANCE_PER_FRAME;

  subscribe(MSG_HOT_WOMAN_ENTERS, onHotWomanEnters);
  subscribe(MSG_GHOST_ENTERS, onGhostEnters);
  subscribe(MSG_BUM_ENTERS, onBumEnters);
  subscribe(MSG_BUM_LEAVES, onBumLeaves);
  subscribe(MSG_FINISH_EATING, onFinishEating);
  subscribe(MSG_RUDE_CUSTOMER, onRudeCustomer);
  subscribe(MSG_GHOST_AT_COUNTER, onGhostAtCounter);

  name = entry.name;
  for (const Strip &strip : STRIPS) {
    addAnimation(
        findLoaded<Surface>(name + strip.suffix, GAME_PICTURES_SECTION),
        strip.frames, strip.framesPerSecond, strip.rewindWhenStill);
  }
  setAnimation(NEUTRAL, ENDLESS, false);

  bubble = new SpeechBubble(false);
  if (GameNode *layer = gameLayer(OVERLAY_LAYER)) {
    GameNode::appendChild(layer, bubble.get());
  }
  bubble->setPosition(propertyInteger(BUBBLE_X), propertyInteger(BUBBLE_Y));

  sitLeftAnchorX = entry.findValue("sit_left_anchor_x").toInt();
  sitLeftAnchorY = entry.findValue("sit_left_anchor_y").toInt();
  sitRightAnchorX = entry.findValue("sit_right_anchor_x").toInt();
  sitRightAnchorY = entry.findValue("sit_right_anchor_y").toInt();
  loadTypeParameters(description);

  std::vector<std::pair<std::string, int32_t>> wishes;
  const Kitchen *kitchen = Kitchen::instance();
  const Vector &preferred = entry.findVector("prefered_food");
  // Without a kitchen the loop does not run and the wish list stays empty.
  for (int32_t i = 0; i < preferred.count() && kitchen != nullptr; ++i) {
    const Node &item = asNode(preferred.at(i));
    const Appliance *appliance =
        kitchen->findApplianceByName(item.findValue("name").toString());
    // An entry may name an appliance this restaurant does not have; its products are then not
    // wished for.
    if (appliance == nullptr) {
      continue;
    }
    const int32_t weight = item.findValue("orderchance").toInt();
    // Each product gets the appliance's full weight. An appliance with three products and an order
    // chance of 10 adds three wishes of 10, so 30 in all.
    for (const RefPtr<Product> &product : appliance->products) {
      wishes.emplace_back(product->name, weight);
    }
  }
  wishList = std::move(wishes);

  isScary = entry.findValue("isScary").toBool();
  isHot = entry.findValue("isHot").toBool();
  isRude = entry.findValue("isRude").toBool();
  isBum = entry.findValue("isBum").toBool();
  noMoodChange = entry.findValue("noMoodChange").toBool();
  reactsToScary = entry.findValue("reactsToScary").toBool();
  reactsToHot = entry.findValue("reactsToHot").toBool();
  reactsToRude = entry.findValue("reactsToRude").toBool();
  reactsToBum = entry.findValue("reactsToBum").toBool();
  earSteamLeftX = entry.findValue("ear_steam_left_x").toInt();
  earSteamRightX = entry.findValue("ear_steam_right_x").toInt();
  earSteamBothY = entry.findValue("ear_steam_both_y").toInt();
  earSteamLeftSitLeftX = entry.findValue("ear_steam_left_sit_left_x").toInt();
  earSteamLeftSitRightX = entry.findValue("ear_steam_left_sit_right_x").toInt();
  earSteamRightSitLeftX = entry.findValue("ear_steam_right_sit_left_x").toInt();
  earSteamRightSitRightX =
      entry.findValue("ear_steam_right_sit_right_x").toInt();
  earSteamSitBothY = entry.findValue("ear_steam_sit_both_y").toInt();
  if (isRude) {
    Properties *properties = Properties::instance();
    RefPtr<Node> moods = properties != nullptr
                             ? properties->getNode(MOOD_DESCRIPTIONS)
                             : RefPtr<Node>();
    // Starting at the full time keeps a rude customer from being rude in its first update.
    jerkCountdown = moods ? moods->findValue(JERK_TIME).toInt() : 0;
  }

  // Needs the multiplier that loadTypeParameters has read.
  patienceCountdown = patience();
  mood = propertyInteger(START_MOOD);

  moodIcon = new Sprite(
      0, 0, findLoaded<Surface>(MOOD_ICON_IMAGE, GAME_PICTURES_SECTION));
  moodIcon->splitFrames(MOOD_ICON_FRAMES, false, true);
  moodIcon->setFrame(0);
  moodIcon->setVisible(false);
  if (GameNode *layer = gameLayer(OVERLAY_LAYER)) {
    hangInFront(layer, moodIcon.get());
  }

  // A scary customer begins with the ghost's tour, whose steps seek out a counter, a table and the
  // exit without queueing or sitting down.
  if (isScary) {
    state = CustomerState::GHOST;
  }

  RestaurantState *restaurant = RestaurantState::instance();
  walker.graph = restaurant != nullptr ? restaurant->pathGraph.get() : nullptr;
  // Without a graph or a start node the walker has no current node, which standsOn and the later
  // steps allow for.
  if (walker.graph != nullptr) {
    if (PathNode *start = walker.graph->randomNodeOfType(NODE_CUSTOMER_START)) {
      walker.arrive(start->number);
    }
  }

  if (isScary) {
    postMessage(MSG_GHOST_ENTERS, this);
  }
  if (isHot) {
    postMessage(MSG_HOT_WOMAN_ENTERS, this);
  }
  if (isBum) {
    postMessage(MSG_BUM_ENTERS, this);
  }
  playEffect(ENTER_SOUND);
  setVisible(false);

  // Starts without a picture; updateMoodLook chooses one by name and mood. The sprite is hung
  // under the customer separately, by attachGlowSprite.
  glow = new Sprite(0, 0, static_cast<Surface *>(nullptr));
  glow->setAlpha(TRANSPARENT);
  glowAlpha = 0;
  updateMoodLook();

  if (OrderList *orderList = OrderList::instance()) {
    orderList->addCustomer(this);
  }
}

Customer::~Customer() {
  order = nullptr;
  if (OrderList *orderList = OrderList::instance()) {
    std::vector<Customer *> &waiting = orderList->allInOnceCustomers;
    // The list holds plain pointers, so the customer has to take itself out or a dangling one
    // would stay behind.
    waiting.erase(std::remove(waiting.begin(), waiting.end(), this),
                  waiting.end());
  }
  if (bubble) {
    // The bubble hangs in the overlay layer, not under the customer, and would otherwise stay on
    // the screen.
    bubble->setRemoveRequested(true);
  }
}

void Customer::loadTypeParameters(Abstract *description) {
  const Node &entry = asNode(description);
  thinkTimeMin = readInteger(entry, THINK_MIN);
  thinkTimeMax = readInteger(entry, THINK_MAX);
  eatTimeMin = readInteger(entry, EAT_MIN);
  eatTimeMax = readInteger(entry, EAT_MAX);
  // A tip has no numeric form: any other text never tips.
  double tip = 0.0;
  maxTip = wordParameter(entry, MAX_TIP, tip)
               ? static_cast<float>(static_cast<int32_t>(tip))
               : 0.0f;
  appetiteMin = readInteger(entry, APPETITE_MIN);
  appetiteMax = readInteger(entry, APPETITE_MAX);
  double multiplier = 0.0;
  // Read as a fraction, unlike the other parameters: through readInteger a multiplier of 1.5 would
  // become 1.
  patienceMultiplier = wordParameter(entry, PATIENCE, multiplier)
                           ? static_cast<float>(multiplier)
                           : entry.findValue(PATIENCE.key).toFloat();
}

int32_t Customer::patience() const {
  const auto waiting = static_cast<int32_t>(levelParameter(ANGRY_WAITING_TIME));
  return static_cast<int32_t>(static_cast<float>(waiting) * patienceMultiplier);
}

float Customer::unplacedDistance() const {
  // Standing in a queue the queue moves the customer; seated, the eating
  // strip turns over one frame per update.
  if (state == CustomerState::Q_ORD_WLK) {
    return queueWalkDistance;
  }
  return state == CustomerState::SIT_EAT ? 1.0f : 0.0f;
}

// ---- the drawn side ----

void Customer::attachGlowSprite() {
  Surface *image = glow->getImage();
  const float width = image != nullptr ? image->getWidth() : 0.0f;
  const float height = image != nullptr ? image->getHeight() : 0.0f;
  GameNode::appendChild(this, glow.get());
  // Half the width is taken in whole pixels, so 81 gives 40. Without a picture both sizes count as
  // 0.
  glow->setAnchorPoint(static_cast<float>(static_cast<int32_t>(width) / 2),
                       height - GLOW_FOOT_OFFSET);
}

// Meant to be called in each frame in which the glow should rise. The alpha gains 1 per
// millisecond, so the glow is full after 255 ms, and the flag tells fadeHoverGlow to leave it
// alone once.
void Customer::raiseHoverGlow(int32_t elapsedMilliseconds) {
  glowAlpha = std::min(glowAlpha + elapsedMilliseconds, OPAQUE);
  glow->setAlpha(glowAlpha);
  hovered = true;
}

void Customer::fadeHoverGlow(int32_t elapsedMilliseconds) {
  // A raise since the last update only uses up the flag. The glow therefore begins to sink in the
  // first update that no raise came before.
  if (hovered) {
    hovered = false;
    return;
  }
  if (glowAlpha > 0) {
    glowAlpha = std::max(glowAlpha - elapsedMilliseconds, TRANSPARENT);
    glow->setAlpha(glowAlpha);
  }
}

void Customer::updateMoodIcon(int32_t elapsedMilliseconds) {
  if (moodIconCountdown <= 0) {
    return;
  }
  moodIconCountdown = std::max(moodIconCountdown - elapsedMilliseconds, 0);
  if (moodIconCountdown == 0) {
    moodIcon->setVisible(false);
  } else {
    // The milliseconds left serve as the alpha: the icon is opaque until 255 remain and then fades
    // out, for example to alpha 100 at 100 ms.
    moodIcon->setAlpha(std::min(moodIconCountdown, OPAQUE));
  }
}

namespace {
// The debug panel over each customer.
constexpr int32_t PANEL_ABOVE_X = 40;
constexpr int32_t PANEL_ABOVE_Y = 120;
constexpr int32_t PANEL_MIN_X = 5;
constexpr int32_t PANEL_MAX_X = 735;
constexpr int32_t PANEL_MIN_Y = 5;
constexpr int32_t PANEL_MAX_Y = 540;
constexpr int32_t PANEL_LINE_START = 30;
constexpr int32_t PANEL_WIDTH = 60;
constexpr int32_t PANEL_HEIGHT = 40;
constexpr int32_t PANEL_ALPHA = 192;
constexpr uint32_t INK = 0x000000;
constexpr uint32_t HEAD_PANEL = 0xFF9944;
constexpr uint32_t MEMBER_PANEL = 0xAAAAAA;
constexpr uint32_t COUNTER_PANEL = 0x2277FF;
constexpr const char *PANEL_FONT = "FONT_16";
constexpr const char *PANEL_FONT_SECTION = "preloading";
constexpr int32_t PATIENCE_TEXT_X = 8;
constexpr int32_t PATIENCE_TEXT_Y = 4;
constexpr int32_t STATE_TEXT_X = -18;
constexpr int32_t STATE_TEXT_Y = 17;
// Indexed by the numeric value of the state, so the list must follow the order of CustomerState
// and grow along with it.
constexpr const char *STATE_NAMES[] = {"GH_LF_TBL",  "GM_WFGH",
                                       "WLK_TBL",    "WFG_TBL",
                                       "SIT_ORD",    "SIT_EAT",
                                       "GHOST",      "GHOST",
                                       "LOOK_ORD_Q", "WLK_ORD_Q",
                                       "Q_ORD_STND", "Q_ORD_WLK",
                                       "WT_PAY",     "WLK_BK2_TBL_Q_FULL",
                                       "WLK_EXIT",   "ENTER",
                                       "FADE"};

// Turns each byte into one character, which suits the plain ASCII texts of the panel.
std::u16string widened(const std::string &text) {
  return std::u16string(text.begin(), text.end());
}
} // namespace

void Customer::draw(Canvas *canvas) {
  AnimatedSprite::draw(canvas);
  const CustomerManager *manager = CustomerManager::instance();
  if (manager == nullptr || !manager->debugOverlay) {
    return;
  }
  const int32_t screenX = GameNode::absoluteX(this);
  const int32_t screenY = GameNode::absoluteY(this);
  // Clamped so that the panel stays in view: a customer at x 20 would put it at -20, and it is
  // drawn at 5 instead.
  const int32_t panelX =
      std::clamp(screenX - PANEL_ABOVE_X, PANEL_MIN_X, PANEL_MAX_X);
  const int32_t panelY =
      std::clamp(screenY - PANEL_ABOVE_Y, PANEL_MIN_Y, PANEL_MAX_Y);
  // Alpha, color, font and origin are saved here and put back at the end, because the nodes drawn
  // later share the canvas. The font is held by a counted reference while the panel's own font is
  // set.
  const int32_t savedAlpha = canvas->getAlpha();
  const Color savedColor = canvas->getColor();
  RefPtr<CanvasFont> savedFont(canvas->getFont());
  const int32_t savedOriginX = canvas->getOriginX();
  const int32_t savedOriginY = canvas->getOriginY();
  // The panel's position is in screen coordinates, so the origin of the node being drawn must not
  // be added.
  canvas->setOrigin(0, 0);
  canvas->setAlpha(PANEL_ALPHA);
  canvas->setColor(Color(INK));
  // Drawn before the panel is filled. The line starts 30 pixels inside the panel, and the fill
  // covers that part.
  canvas->drawLine(panelX + PANEL_LINE_START, panelY + PANEL_LINE_START,
                   screenX, screenY);
  uint32_t fill = COUNTER_PANEL;
  if (inGroup) {
    fill = isGroupHead() ? HEAD_PANEL : MEMBER_PANEL;
  }
  canvas->setColor(Color(fill));
  canvas->fillRect(panelX, panelY, PANEL_WIDTH, PANEL_HEIGHT);
  canvas->setColor(Color(INK));
  canvas->drawRect(panelX, panelY, PANEL_WIDTH, PANEL_HEIGHT);
  canvas->setFont(findLoaded<BitmapFont>(PANEL_FONT, PANEL_FONT_SECTION));
  // Whole seconds, rounded down: 12500 ms shows as 12.
  const auto seconds = static_cast<int32_t>(patienceCountdown * 0.001);
  canvas->drawText(widened("MC: " + std::to_string(seconds)),
                   panelX + PATIENCE_TEXT_X, panelY + PATIENCE_TEXT_Y);
  canvas->drawText(widened(STATE_NAMES[static_cast<size_t>(state)]),
                   panelX + STATE_TEXT_X, panelY + STATE_TEXT_Y);
  canvas->setFont(savedFont.get());
  canvas->setOrigin(savedOriginX, savedOriginY);
  canvas->setColor(savedColor);
  canvas->setAlpha(savedAlpha);
}

namespace {
// From this mood up a customer looks content rather than angry.
constexpr int32_t CONTENT_LOOK_MOOD = 3;
// A single pass, as a switch that is to take effect at once needs.
constexpr int32_t ONE_PASS = 1;
constexpr int32_t STANDING_STILL = 0;
constexpr const char *GLOW_SUFFIX = "_GLOW";
// The glow's picture by mood, from 0 (none) to 5.
constexpr const char *GLOW_MOOD_SUFFIXES[] = {nullptr,    "_ANGRY", "_ANGRY",
                                              "_NEUTRAL", "_HAPPY", "_HAPPY"};
// The serve highlight's pulse.
constexpr int32_t SERVE_PULSE_FROM = 255;
constexpr int32_t SERVE_PULSE_TO = 200;
constexpr uint32_t SERVE_PULSE_PHASE = 500;
constexpr int32_t ENDLESS_PULSE = 0;
constexpr const char *EAR_STEAM_LEFT = "EAR_STEAM_LEFT";
constexpr const char *EAR_STEAM_RIGHT = "EAR_STEAM_RIGHT";
constexpr int32_t EAR_STEAM_FRAMES = 4;
constexpr int32_t EAR_STEAM_FRAME_DELAY = 100;
constexpr const char *HEART = "BEATING_HEART";
constexpr int32_t HEART_FRAMES = 6;
constexpr int32_t HEART_FRAME_DELAY = 200;
constexpr int32_t HEART_STANDING_X = -3;
constexpr int32_t HEART_SEATED_X = -14;
constexpr int32_t HEART_Y = -84;
// The eating look changes now and then: when a draw below this bound hits
// the chosen number, and otherwise after EAT_LOOK_TIME.
constexpr uint32_t EAT_LOOK_DRAW_BOUND = 40;
constexpr uint32_t EAT_LOOK_DRAW_HIT = 6;
constexpr int32_t EAT_LOOK_TIME = 3000;

// A sprite of stacked frames, played endlessly, hung under the customer.
RefPtr<Sprite> hangAnimatedPicture(GameNode *customer, const char *picture,
                                   int32_t frames, int32_t frameDelay) {
  RefPtr<Sprite> sprite(
      new Sprite(0, 0, effectImage(picture, GAME_PICTURES_SECTION)));
  splitStackedFrames(sprite.get(), frames);
  auto *steps = new ModifierFrame;
  steps->delay = frameDelay;
  steps->loopCount = ModifierFrame::ENDLESS;
  GameNode::addModifier(sprite.get(), steps);
  GameNode::appendChild(customer, sprite.get());
  return sprite;
}

// The mood the looks go by: a start mood beyond the scale looks like its
// end.
int32_t shownMood(const Customer &customer) {
  return std::clamp(customer.getMood(), FURIOUS_MOOD, TOP_MOOD);
}

// The animation for a left chair, or its twin for a right one: each right
// animation follows its left one in the table.
int32_t sideAnimation(int32_t leftAnimation, bool sitsLeft) {
  return sitsLeft ? leftAnimation : leftAnimation + 1;
}
} // namespace

// Converts the customer's screen position into the icon's layer. At screen x 300, with the layer
// at 20 and an offset of 10, the icon's x is 290. It has to be repeated in each update because the
// icon is not a child of the customer.
void Customer::placeMoodIcon() {
  const GameNode *layer = moodIcon->getParent();
  const int32_t layerX = layer != nullptr ? GameNode::absoluteX(layer) : 0;
  const int32_t layerY = layer != nullptr ? GameNode::absoluteY(layer) : 0;
  // A seated customer's own position is its chair's: the icon goes by the
  // screen.
  moodIcon->setX(GameNode::absoluteX(this) - layerX + moodIconOffsetX);
  moodIcon->setY(GameNode::absoluteY(this) - layerY + moodIconOffsetY);
}

// Has to be called after each change of mood, since the glow keeps its picture until then. Mood 0
// has no picture.
void Customer::updateMoodLook() {
  const char *suffix = GLOW_MOOD_SUFFIXES[shownMood(*this)];
  glow->setImage(suffix == nullptr
                     ? nullptr
                     : findLoaded<Surface>(name + suffix + GLOW_SUFFIX,
                                           GAME_PICTURES_SECTION));
}

void Customer::refreshStandLook() {
  // A set mark is used up by skipping one refresh, so the animation shown now stays for one more
  // call.
  if (movedUpMark == 1) {
    movedUpMark = 0;
    return;
  }
  const int32_t current = shownMood(*this);
  // A furious customer keeps the look it has.
  if (current == FURIOUS_MOOD) {
    return;
  }
  // Steam belongs to mood 1 alone and the heart to mood 5 alone. The body looks angry at 1 and 2,
  // neutral at 3 and happy at 4 and 5.
  const bool steam = current == 1;
  const bool heartShown = current == TOP_MOOD;
  if (earSteamOn != steam) {
    setEarSteam(steam, false);
  }
  if (heartOn != heartShown) {
    setHeart(heartShown);
  }
  if (current < CONTENT_LOOK_MOOD) {
    setAnimation(ANGRY, ENDLESS, false);
  } else {
    setAnimation(current == CONTENT_LOOK_MOOD ? NEUTRAL : HAPPY, ENDLESS,
                 false);
  }
}

// Picks between three looks: the mood while waiting for an ordered meal, the menu before the order
// is placed, and eating in the remaining states. Steam and heart appear only in the first.
void Customer::refreshSitLook(int32_t elapsedMilliseconds, bool force) {
  // Without a chair the customer counts as sitting on the left kind.
  const bool sitsLeft =
      chair == nullptr || chair->facing != Chair::FACING_RIGHT;
  if (state == CustomerState::SIT_ORD && ordered) {
    setAnimation(NEUTRAL, ONE_PASS, false);
    const int32_t current = shownMood(*this);
    if (current == FURIOUS_MOOD) {
      return;
    }
    setEarSteam(current == 1, sitsLeft);
    setHeart(current == TOP_MOOD);
    // Moods 1 and 2 give the angry look, 3 the ordering one, and 4 and 5 the happy one. On a
    // right-hand chair sideAnimation then takes the next number.
    int32_t look = SIT_LEFT_HAPPY;
    if (current < CONTENT_LOOK_MOOD) {
      look = SIT_LEFT_ANGRY;
    } else if (current == CONTENT_LOOK_MOOD) {
      look = ORDER_LEFT;
    }
    setAnimation(sideAnimation(look, sitsLeft), ENDLESS, false);
    return;
  }
  setEarSteam(false, sitsLeft);
  setHeart(false);
  if (state == CustomerState::SIT_ORD) {
    setAnimation(NEUTRAL, ONE_PASS, false);
    setAnimation(sideAnimation(READ_LEFT, sitsLeft), ONE_PASS, false);
    return;
  }
  eatLookCountdown = std::max(eatLookCountdown - elapsedMilliseconds, 0);
  const int32_t shown = getCurrentAnimation();
  const bool eating = shown == EAT_LEFT || shown == EAT_RIGHT ||
                      shown == EAT_LEFT_ANGRY || shown == EAT_RIGHT_ANGRY;
  // An eating strip already on show is left alone until the 3000 ms are up and a draw then hits,
  // about one call in 40. The draw is not made before that, because the countdown is tested first.
  // A forced call, or a customer not yet shown eating, gets the look at once.
  if (!force &&
      !(eatLookCountdown == 0 &&
        randomDraw(EAT_LOOK_DRAW_BOUND) == EAT_LOOK_DRAW_HIT) &&
      eating) {
    return;
  }
  setAnimation(NEUTRAL, ONE_PASS, false);
  const int32_t look =
      getMood() >= CONTENT_LOOK_MOOD ? EAT_LEFT : EAT_LEFT_ANGRY;
  // While the customer waits for the group the same strip is shown without moving.
  setAnimation(sideAnimation(look, sitsLeft),
               state == CustomerState::WFG_TBL ? STANDING_STILL : ONE_PASS,
               false);
  eatLookCountdown = EAT_LOOK_TIME;
}

void Customer::setWalkAnimation() {
  if (!walker.walking) {
    setAnimation(NEUTRAL, STANDING_STILL, false);
    return;
  }
  // Steam and heart are switched off for the walk. The flags record it, so refreshStandLook can
  // switch them on again when the customer stands.
  if (earSteamOn) {
    setEarSteam(false, false);
  }
  if (heartOn) {
    setHeart(false);
  }
  // Both tables are indexed by the walker's facing, in the order back, left, right, front, and
  // must stay parallel.
  static constexpr int32_t CONTENT_WALKS[] = {BACK, LEFT, RIGHT, FRONT};
  static constexpr int32_t ANGRY_WALKS[] = {BACK_ANGRY, LEFT_ANGRY, RIGHT_ANGRY,
                                            FRONT_ANGRY};
  const int32_t facing = walker.facing();
  // For a facing outside the tables the present animation is kept.
  if (facing < 0 || facing >= static_cast<int32_t>(std::size(CONTENT_WALKS))) {
    return;
  }
  const auto index = static_cast<size_t>(facing);
  setAnimation(getMood() >= CONTENT_LOOK_MOOD ? CONTENT_WALKS[index]
                                              : ANGRY_WALKS[index],
               ENDLESS, false);
}

void Customer::setEarSteam(bool on, bool sitsLeft) {
  earSteamOn = on;
  if (!on) {
    // Both puffs are made together at first use, so testing the left one answers for both.
    if (earSteamLeft) {
      earSteamLeft->setVisible(false);
      earSteamRight->setVisible(false);
    }
    return;
  }
  if (!earSteamLeft) {
    earSteamLeft = hangAnimatedPicture(this, EAR_STEAM_LEFT, EAR_STEAM_FRAMES,
                                       EAR_STEAM_FRAME_DELAY);
    earSteamRight = hangAnimatedPicture(this, EAR_STEAM_RIGHT, EAR_STEAM_FRAMES,
                                        EAR_STEAM_FRAME_DELAY);
  }
  if (isSeatedGroupMember()) {
    // In these field names the first side is that of the chair and the second that of the puff: on
    // a right-hand chair the left puff takes earSteamRightSitLeftX.
    earSteamLeft->setX(sitsLeft ? earSteamLeftSitLeftX : earSteamRightSitLeftX);
    earSteamRight->setX(sitsLeft ? earSteamLeftSitRightX
                                 : earSteamRightSitRightX);
    earSteamLeft->setY(earSteamSitBothY);
    earSteamRight->setY(earSteamSitBothY);
  } else {
    earSteamLeft->setX(earSteamLeftX);
    earSteamRight->setX(earSteamRightX);
    earSteamLeft->setY(earSteamBothY);
    earSteamRight->setY(earSteamBothY);
  }
  earSteamLeft->setVisible(true);
  earSteamRight->setVisible(true);
}

void Customer::setHeart(bool on) {
  heartOn = on;
  if (!on) {
    if (heart) {
      heart->setVisible(false);
    }
    return;
  }
  if (!heart) {
    heart = hangAnimatedPicture(this, HEART, HEART_FRAMES, HEART_FRAME_DELAY);
    heart->setX(isSeatedGroupMember() ? HEART_SEATED_X : HEART_STANDING_X);
    heart->setY(HEART_Y);
  }
  heart->setVisible(true);
}

void Customer::setServeHighlight(bool on) {
  updateMoodLook();
  serveHighlight = on;
  // The old pulse is removed first in either case. Otherwise a second call with true would stack
  // two pulses, and after a call with false the pulse would bring the glow back.
  GameNode::clearModifiers(glow.get());
  if (!on) {
    glow->setAlpha(TRANSPARENT);
    return;
  }
  glow->setAlpha(OPAQUE);
  GameNode::addModifier(
      glow.get(), new AlphaPulseModifier(SERVE_PULSE_FROM, SERVE_PULSE_TO,
                                         SERVE_PULSE_PHASE, SERVE_PULSE_PHASE,
                                         0, 0, ENDLESS_PULSE));
}

// ---- moods ----

int32_t Customer::getMood() const {
  const Customer *head = group != nullptr ? group->head() : nullptr;
  return head != nullptr ? head->mood : mood;
}

namespace {
constexpr const char *MOOD_ICON_TIME = "TIME_TO_DISPLAY_MOOD_ICON";
constexpr int32_t MOOD_ICON_LAST_FRAME = 1;
constexpr const char *RUDE_DISTANCE = "CUSTOMER_RUDE_DISTANCE";
constexpr const char *ANGRY_EXIT_SOUND = "SOUND_CUSTOMER_OUT_ANGRY";
constexpr int32_t HINT_CUSTOMER_LEFT_ANGRY = 100;
constexpr const char *RUDE_EVENT = "EVENT_RUDE_CUSTOMER";
constexpr const char *GHOSTLY_EVENT = "EVENT_GHOSTLY_ENCOUNTER";
constexpr const char *HOT_WOMAN_EVENT = "EVENT_HOT_WOMAN";
constexpr const char *GHOST_ENTERS_EVENT = "EVENT_GHOST_ENTERS";
constexpr const char *BUM_ENTERS_EVENT = "EVENT_BUM_ENTERS";
constexpr const char *BUM_LEAVES_EVENT = "EVENT_BUM_LEAVES";

int32_t moodDescription(const char *key) {
  Properties *properties = Properties::instance();
  RefPtr<Node> moods = properties != nullptr
                           ? properties->getNode(MOOD_DESCRIPTIONS)
                           : RefPtr<Node>();
  return moods ? moods->findValue(key).toInt() : 0;
}

// The sender as a customer, or null when it is gone or no customer.
const Customer *senderCustomer(ControllerListener *sender) {
  return sender != nullptr &&
                 isKindOf(sender->getTypeRecord(), &Customer::typeRecord)
             ? static_cast<const Customer *>(sender)
             : nullptr;
}
} // namespace

void Customer::changeMood(const std::string &event) {
  // A furious customer is past changing, and one on its way out (paid, or
  // already angry) keeps the mood it leaves with.
  if (getMood() == FURIOUS_MOOD || state == CustomerState::WLK_EXIT ||
      state == CustomerState::FADE) {
    return;
  }
  const CustomerManager *manager = CustomerManager::instance();
  const MoodEvent *found =
      manager != nullptr ? manager->findMoodEvent(event) : nullptr;
  if (noMoodChange || found == nullptr) {
    return;
  }
  moodIconCountdown = propertyInteger(MOOD_ICON_TIME);
  // The icon is shown for each event found, even one that then leaves the mood unchanged. A
  // display time of 0 turns the icons off.
  if (moodIconCountdown > 0) {
    // A frame number outside the icon's two frames falls back to the first.
    const int32_t frame =
        found->frameNumber >= 0 && found->frameNumber <= MOOD_ICON_LAST_FRAME
            ? found->frameNumber
            : 0;
    moodIcon->setFrame(frame);
    moodIcon->setAlpha(std::min(moodIconCountdown, OPAQUE));
    placeMoodIcon();
    moodIcon->setVisible(true);
  }
  // An event that promotes or demotes to a fixed mood changes nothing beyond the icon. Otherwise
  // its value is added within 0 to 5: mood 2 with a change of -3 gives 0, and mood 4 with 2 gives
  // 5.
  if (!found->hasPromoteTo && !found->hasDemoteTo) {
    // Widened: an entry's change may be any integer.
    mood = static_cast<int32_t>(std::clamp(
        static_cast<int64_t>(getMood()) + found->value,
        static_cast<int64_t>(FURIOUS_MOOD), static_cast<int64_t>(TOP_MOOD)));
    updateMoodLook();
    // pay sets the paying flag around its own events, so a slow payment that costs the last bit of
    // mood cannot send the customer off angry halfway through paying.
    if (mood == FURIOUS_MOOD && !paying) {
      OrderQueues *queues = OrderQueues::instance();
      RestaurantState *restaurant = RestaurantState::instance();
      if (queues != nullptr && restaurant != nullptr && restaurant->foodBags &&
          queues->isAtFront(this)) {
        const int32_t bag = queues->foodBagIndex(this);
        // A negative index means that there is no bag to fade.
        if (bag >= 0) {
          restaurant->foodBags->fadeOut(bag);
        }
      }
      leaveAngry();
    }
  }
  // The members' looks depend on the shared mood, so they are all refreshed, and not only this
  // customer's.
  if (group != nullptr) {
    group->refreshLooks();
  }
}

void Customer::leaveAngry() {
  // The group leaves as one, so the head acts for it. Without this check each member would count
  // as another lost customer.
  if (inGroup && !isGroupHead()) {
    return;
  }
  // The state it gave up in; the group's leave already set it walking out.
  const CustomerState gaveUpIn = state;
  if (group != nullptr) {
    group->leave(false);
  }
  playEffect(ANGRY_EXIT_SOUND);
  GameFlow *flow = GameFlow::instance();
  if (flow != nullptr && flow->mode == GameMode::Scenario &&
      flow->reputationMeter) {
    flow->reputationMeter->addAngryCustomer();
  }
  if (ordered) {
    ordered = false;
    served = false;
    if (order) {
      // Emptied before this reference is dropped, so that anyone else holding the same order finds
      // nothing left to deliver.
      order->products.clear();
      order = nullptr;
    }
    if (WorkerTaskManager *tasks = WorkerTaskManager::instance()) {
      // Comes after the order is gone, since its products count as surplus only then.
      tasks->discardSurplusProducts();
    }
  }
  OrderQueues *queues = OrderQueues::instance();
  if (gaveUpIn == CustomerState::Q_ORD_STND && queues != nullptr &&
      queues->placeIndex(this) == 0) {
    // The order has been dropped above and ordered is false by now, so this call merely ends the
    // thinking.
    closeOrder();
  } else if (gaveUpIn == CustomerState::SIT_EAT && chair != nullptr) {
    chair->occupied = false;
  }
  if (RestaurantState *restaurant = RestaurantState::instance()) {
    DayCounters &counters = restaurant->counters;
    counters.moneyEarned = std::max(counters.moneyEarned, 0);
    restaurant->showScore();
    if (DayGoals *goals = DayGoals::instance()) {
      goals->checkMoney(counters.moneyEarned);
    }
    ++counters.customersLeft;
  }
  // A customer alone in a queue is off the path graph, and the walk to the exit has to start from
  // a node. Groups are left to their own leave and to stepWalkExit.
  if (group == nullptr && !walker.placed) {
    walker.placeAtNearest(getX(), getY());
  }
  bubble->show(SpeechBubble::HIDDEN);
  // Set even though a group's leave has already done so, because a customer without a group
  // depends on it.
  state = CustomerState::WLK_EXIT;
  if (flow != nullptr && !GameFlow::isTutorialFirstDay() &&
      isOneTimeHintDue(HINT_CUSTOMER_LEFT_ANGRY)) {
    flow->showBlockingHint(HINT_CUSTOMER_LEFT_ANGRY);
  }
}

// Repeats the rude message each time the countdown runs out. Time beyond zero is not carried over,
// and a configured time of 0 posts the message in every update.
void Customer::actLikeAJerk(int32_t elapsedMilliseconds) {
  jerkCountdown -= elapsedMilliseconds;
  if (jerkCountdown > 0) {
    return;
  }
  jerkCountdown = moodDescription(JERK_TIME);
  postMessage(MSG_RUDE_CUSTOMER, this);
}

// This and the following handlers share a pattern: heeding filters out customers already removed,
// the flag from the description decides whether this one cares, and false lets the other handlers
// run.
bool Customer::onHotWomanEnters(ControllerListener *listener,
                                ControllerListener *, std::string) {
  Customer *customer = heeding(listener);
  if (customer != nullptr && customer->reactsToHot) {
    customer->changeMood(HOT_WOMAN_EVENT);
  }
  return false;
}

bool Customer::onGhostEnters(ControllerListener *listener, ControllerListener *,
                             std::string) {
  Customer *customer = heeding(listener);
  if (customer != nullptr && customer->reactsToScary) {
    customer->changeMood(GHOST_ENTERS_EVENT);
  }
  return false;
}

bool Customer::onBumEnters(ControllerListener *listener, ControllerListener *,
                           std::string) {
  Customer *customer = heeding(listener);
  if (customer != nullptr && customer->reactsToBum) {
    customer->changeMood(BUM_ENTERS_EVENT);
  }
  return false;
}

bool Customer::onBumLeaves(ControllerListener *listener, ControllerListener *,
                           std::string) {
  Customer *customer = heeding(listener);
  if (customer != nullptr && customer->reactsToBum) {
    customer->changeMood(BUM_LEAVES_EVENT);
  }
  return false;
}

bool Customer::onRudeCustomer(ControllerListener *listener,
                              ControllerListener *sender, std::string) {
  Customer *customer = heeding(listener);
  // Null when the rude customer was destroyed before the message was handled, as forgetSender
  // clears it from the inbox.
  const Customer *rude = senderCustomer(sender);
  if (customer == nullptr || rude == nullptr || !customer->reactsToRude) {
    return false;
  }
  const double dx = static_cast<double>(rude->getX()) - customer->getX();
  const double dy = static_cast<double>(rude->getY()) - customer->getY();
  const auto distance = static_cast<int64_t>(std::sqrt(dx * dx + dy * dy));
  // The distance is cut to whole pixels and has to be below the limit: 30 across and 40 down make
  // 50, which a limit of 50 leaves out.
  if (distance < moodDescription(RUDE_DISTANCE)) {
    customer->changeMood(RUDE_EVENT);
  }
  return false;
}

bool Customer::onGhostAtCounter(ControllerListener *listener,
                                ControllerListener *sender, std::string) {
  Customer *customer = heeding(listener);
  const Customer *ghost = senderCustomer(sender);
  if (customer == nullptr || ghost == nullptr || !customer->reactsToScary ||
      ghost->walker.currentNode == nullptr) {
    return false;
  }
  const PathNode &spot = *ghost->walker.currentNode;
  // Only a customer at exactly the coordinates of the ghost's node is frightened, not one further
  // back in the queue.
  if (customer->getX() == spot.x && customer->getY() == spot.y) {
    customer->changeMood(GHOSTLY_EVENT);
  }
  return false;
}

// ---- ordering, eating, paying ----

namespace {
// The layers a standing customer and the money floaters hang in.
constexpr size_t FLOOR_LAYER = 3;
constexpr size_t EFFECTS_LAYER = 5;
constexpr int32_t FLOATER_STYLE = 1;
// The tip floater stands this far below the payment's.
constexpr int32_t TIP_FLOATER_BELOW = 27;
// Bonus floaters: below a standing customer's anchor, or over its table.
constexpr int32_t BONUS_FLOATER_BELOW = 15;
constexpr int32_t BONUS_FLOATER_ABOVE_TABLE = 60;
constexpr int32_t TREAT_HEARTS_ABOVE_TABLE = 120;
constexpr int32_t TREAT_MOOD_LEVEL_2 = 4;
constexpr int32_t TUTORIAL_ORDER_PLACED = 6;

constexpr const char *ORDER_SOUND = "SOUND_CUSTOMER_ORDERS";
constexpr const char *WANTS_TO_PAY_SOUND = "SOUND_CUSTOMER_WANTS_TO_PAY";
constexpr const char *TREAT_SOUND = "SOUND_GIVE_TREAT";
constexpr const char *QUICK_ORDER_TIME = "QUICK_ORDER_TIME";
constexpr const char *SLOW_ORDER_TIME = "SLOW_ORDER_TIME";
constexpr const char *QUICK_PAY_TIME = "QUICK_PAY_TIME";
constexpr const char *SLOW_PAY_TIME = "SLOW_PAY_TIME";
constexpr const char *QUICK_ORDER_EVENT = "EVENT_QUICK_ORDER_DELIVERY";
constexpr const char *SLOW_ORDER_EVENT = "EVENT_SLOW_ORDER_DELIVERY";
constexpr const char *QUICK_PAY_EVENT = "EVENT_QUICK_PAY";
constexpr const char *SLOW_PAY_EVENT = "EVENT_SLOW_PAY";
constexpr const char *PRICES_SKILL = "PRICES";
constexpr const char *TREAT_SKILL = "TREAT";
constexpr const char *PRICE_EXTRAS[] = {"PRICE_LEVEL_EXTRA_1",
                                        "PRICE_LEVEL_EXTRA_2"};

// The tip classes, in the order a max tip is compared with them.
constexpr const char *TIP_CLASSES[] = {"TIP_SMALL", "TIP_NORMAL", "TIP_BIG"};
constexpr int32_t NO_TIP_CLASS = -1;
constexpr int32_t TIP_CLASS_SMALL = 0;

// The share of the max tip a customer gives, by mood and tip class, and
// the coins the register spins for it.
struct TipRow {
  float factors[3];
  int32_t coinSpins;
  // A small tip spins no coin.
  bool smallSpinsNone;
};
constexpr TipRow TIP_ROWS[] = {
    {{0.0f, 0.0f, 0.0f}, 0, false},  {{0.0f, 0.0f, 0.0f}, 0, false},
    {{0.0f, 0.0f, 0.0f}, 0, false},  {{0.0f, 0.1f, 0.25f}, 1, true},
    {{0.1f, 0.5f, 0.75f}, 2, false}, {{0.5f, 1.0f, 1.5f}, 3, false}};

// The draw of the global generator modulo n, 0 when n is 0 or less.
int32_t drawBelow(int32_t n) {
  return n > 0 ? static_cast<int32_t>(randomDraw(static_cast<uint32_t>(n))) : 0;
}

int32_t skillLevel(const char *name) {
  const SkillTree *skills = SkillTree::instance();
  return skills != nullptr ? skills->getSkillLevel(name) : 0;
}

// The last tip class the max tip equals, or NO_TIP_CLASS.
int32_t tipClassOf(float maxTip) {
  int32_t found = NO_TIP_CLASS;
  for (int32_t i = 0; i < static_cast<int32_t>(std::size(TIP_CLASSES)); ++i) {
    const auto value = static_cast<int32_t>(
        levelParameter(TIP_CLASSES[static_cast<size_t>(i)]));
    // The exact comparison of floats works because loadTypeParameters cut the max tip to a whole
    // number in the same way.
    if (maxTip == static_cast<float>(value)) {
      found = i;
    }
  }
  return found;
}

void showFloater(const std::u16string &text, int32_t x, int32_t y) {
  GameNode *layer = gameLayer(EFFECTS_LAYER);
  RefPtr<SpriteLabel> floater = showMoneyFloater(text, x, y, FLOATER_STYLE, 0);
  // Without the effects layer the floater is hung nowhere, and the counted reference lets it go on
  // return.
  if (layer != nullptr && floater) {
    GameNode::appendChild(layer, floater.get());
  }
}

// The day's money after a change that never takes it below 0.
void changeMoney(int32_t amount) {
  RestaurantState *restaurant = RestaurantState::instance();
  if (restaurant == nullptr) {
    return;
  }
  int32_t &money = restaurant->counters.moneyEarned;
  money = std::max(money + amount, 0);
  restaurant->showScore();
  if (DayGoals *goals = DayGoals::instance()) {
    goals->checkMoney(money);
  }
}

void countServed() {
  RestaurantState *restaurant = RestaurantState::instance();
  if (restaurant == nullptr) {
    return;
  }
  const int32_t served = ++restaurant->counters.customersServed;
  if (DayGoals *goals = DayGoals::instance()) {
    goals->checkCustomers(served);
  }
}

void showBubbleAtCounter(Customer &customer, int32_t mode) {
  customer.bubble->show(mode);
  customer.bubble->setPosition(customer.getX() + propertyInteger(BUBBLE_X),
                               customer.getY() + propertyInteger(BUBBLE_Y));
}

FoodBags *counterBags() {
  RestaurantState *restaurant = RestaurantState::instance();
  return restaurant != nullptr ? restaurant->foodBags.get() : nullptr;
}
} // namespace

// Only the customer in front is served; those behind it just lose patience. A group head has eaten
// already and goes straight to paying, while a counter customer still has to order here.
void Customer::stepQueueStand(int32_t elapsedMilliseconds) {
  const OrderQueues *queues = OrderQueues::instance();
  if (queues != nullptr && queues->placeIndex(this) == 0) {
    if (inGroup) {
      showBubbleAtCounter(*this, SpeechBubble::PAYMENT);
      state = CustomerState::WT_PAY;
      playEffect(WANTS_TO_PAY_SOUND);
      patienceCountdown = patience();
    } else {
      // The delivery time that decides between a quick and a slow order starts with the order, not
      // with the queueing.
      if (order && ordered) {
        orderWait += elapsedMilliseconds;
      }
      stepOrderAtCounter(elapsedMilliseconds);
    }
  }
  runPatience(elapsedMilliseconds);
  refreshStandLook();
}

// Goes through three phases over many updates: it starts the thinking, counts it down and places
// the order, and then waits until the order's list of products is empty, which marks the delivery
// as complete.
void Customer::stepOrderAtCounter(int32_t elapsedMilliseconds) {
  if (!ordered && !thinking) {
    // Half the thinking time of a table guest. With limits of 4000 and 8000 and a draw of 1000 the
    // customer thinks for 2500 ms. Equal limits always give the minimum.
    thinkCountdown =
        (thinkTimeMin + drawBelow(thinkTimeMax - thinkTimeMin)) / 2;
    thinking = true;
    showBubbleAtCounter(*this, SpeechBubble::THINKING);
    if (OrderQueues *queues = OrderQueues::instance()) {
      queues->placeQueueOf(this);
    }
  } else if (!ordered) {
    thinkCountdown -= elapsedMilliseconds;
    if (thinkCountdown <= 0) {
      thinking = false;
      placeOrder();
    }
  } else if (order && order->products.empty()) {
    // Must come before closeOrder, because receiveOrder still reads the order's price and
    // closeOrder drops the order.
    receiveOrder();
    closeOrder();
  }
}

void Customer::stepThinkAtTable(int32_t elapsedMilliseconds) {
  if (!ordered && !thinking) {
    if (group == nullptr) {
      return;
    }
    // The group thinks for one shared time. The head draws it in one update, and each member, the
    // head included, copies it when its own step next runs, so the members decide at nearly the
    // same moment.
    if (group->thinkTime != CustomerGroup::NO_THINK_TIME) {
      thinkCountdown = group->thinkTime;
      thinking = true;
    } else if (isGroupHead()) {
      group->thinkTime = thinkTimeMin + drawBelow(thinkTimeMax - thinkTimeMin);
    }
  } else if (thinking) {
    thinkCountdown -= elapsedMilliseconds;
    if (thinkCountdown <= 0) {
      thinking = false;
      placeOrder();
      if (GameFlow *flow = GameFlow::instance()) {
        flow->showTutorialHint(TUTORIAL_ORDER_PLACED);
      }
    }
  } else if (ordered && order && order->products.empty()) {
    state = CustomerState::WFG_TBL;
    // Written to every member so that they finish together. Each served member draws again and
    // overwrites the others' value, so the last one served decides.
    const int32_t eatTime = eatTimeMin + drawBelow(eatTimeMax - eatTimeMin);
    if (group != nullptr) {
      for (const RefPtr<Customer> &member : group->members) {
        member->eatCountdown = eatTime;
      }
    } else {
      eatCountdown = eatTime;
    }
    // Closed before the group is told to eat, so the price is noted and the order counts as served
    // by then.
    closeOrder();
    if (group != nullptr) {
      group->startEating();
    }
  }
}

void Customer::placeOrder() {
  if (inGroup && group != nullptr) {
    // A group member does not draw an order of its own; it gets its order from the group. Only the
    // head makes the sound, so it is heard once.
    order = group->getOrder(this);
    if (isGroupHead()) {
      playEffect(ORDER_SOUND);
    }
    ordered = true;
    return;
  }
  order = new CustomerOrder(wishList, appetiteMin, appetiteMax);
  playEffect(ORDER_SOUND);
  ordered = true;
  bubble->layoutOrder(order->products);
  showBubbleAtCounter(*this, SpeechBubble::ORDER);
}

void Customer::closeOrder() {
  thinking = false;
  // With no open order the amount and the flags stay as they are, so a second call cannot wipe out
  // a price already noted.
  if (!order || !ordered) {
    return;
  }
  ordered = false;
  served = true;
  amountToPay = order->totalPrice;
  order = nullptr;
}

// Turns a fully delivered counter order into waiting for payment. The wait so far is compared with
// two limits, and a time between them changes no mood.
void Customer::receiveOrder() {
  OrderQueues *queues = OrderQueues::instance();
  FoodBags *bags = counterBags();
  if (queues != nullptr && bags != nullptr && queues->contains(this)) {
    bags->fadeIn(queues->foodBagIndex(this));
  }
  state = CustomerState::WT_PAY;
  playEffect(WANTS_TO_PAY_SOUND);
  patienceCountdown = patience();
  showBubbleAtCounter(*this, SpeechBubble::PAYMENT);
  if (orderWait < moodDescription(QUICK_ORDER_TIME)) {
    changeMood(QUICK_ORDER_EVENT);
  }
  if (orderWait > moodDescription(SLOW_ORDER_TIME)) {
    changeMood(SLOW_ORDER_EVENT);
  }
  // A bum does not pay. The price is taken from the day's money, the visit still counts as served,
  // and it leaves the queue at once.
  if (!isBum) {
    return;
  }
  // The order can be gone already: if the slow-delivery event took the last mood away, leaveAngry
  // has dropped it.
  changeMoney(order ? -order->totalPrice : 0);
  bubble->show(SpeechBubble::HIDDEN);
  state = CustomerState::WLK_EXIT;
  countServed();
  if (queues != nullptr) {
    queues->removeCustomer(this);
  }
  // The queue had taken the customer off the path graph, and the walk to the exit needs a node to
  // start from.
  walker.placeAtNearest(getX(), getY());
}

// Books one payment for the number of guests given: 12 each for 3 guests with an extra of 2 adds
// 38 to the queue's pending amount, and the floater reads 12x3+2. The quick or slow payment event
// comes first, so the tip already follows the new mood.
void Customer::pay(int32_t payer) {
  OrderQueues *queues = OrderQueues::instance();
  FoodBags *bags = counterBags();
  if (queues != nullptr && bags != nullptr && queues->contains(this)) {
    bags->fadeOut(queues->foodBagIndex(this));
  }
  walker.placeAtNearest(getX(), getY());
  paying = true;
  if (payWait < moodDescription(QUICK_PAY_TIME)) {
    changeMood(QUICK_PAY_EVENT);
  }
  if (payWait > moodDescription(SLOW_PAY_TIME)) {
    changeMood(SLOW_PAY_EVENT);
  }
  paying = false;

  const TipRow &row = TIP_ROWS[std::clamp(getMood(), FURIOUS_MOOD, TOP_MOOD)];
  const int32_t tipClass = tipClassOf(maxTip);
  // A max tip of 20 that matches the normal class gives 0.5 of it, so 10, at mood 4, nothing at
  // mood 2 and the full 20 at mood 5.
  const float tip = tipClass == NO_TIP_CLASS
                        ? 0.0f
                        : maxTip * row.factors[static_cast<size_t>(tipClass)];
  // In the row for mood 3 a small tipper, or one of no known class, sets no coin spinning.
  const bool spins = row.coinSpins > 0 &&
                     !(row.smallSpinsNone && (tipClass == TIP_CLASS_SMALL ||
                                              tipClass == NO_TIP_CLASS));
  const Kitchen *kitchen = Kitchen::instance();
  if (Register *cashRegister =
          spins && kitchen != nullptr ? kitchen->findRegister() : nullptr) {
    cashRegister->spinCoin(row.coinSpins);
  }

  const int32_t priceLevel = skillLevel(PRICES_SKILL);
  // Price level 1 uses the first extra and level 2 the second; other levels add nothing. The extra
  // is charged once per payment, not once per guest.
  const int32_t extra =
      priceLevel >= 1 &&
              priceLevel <= static_cast<int32_t>(std::size(PRICE_EXTRAS))
          ? propertyInteger(PRICE_EXTRAS[static_cast<size_t>(priceLevel - 1)])
          : 0;
  // Tips from negative tip parameters would take money away.
  const int32_t bookedTip = std::max(static_cast<int32_t>(tip), 0);
  if (queues != nullptr) {
    // Only collected here; this function does not change the day's money itself.
    queues->pendingAmount += amountToPay * payer + extra;
    queues->pendingTips += bookedTip;
  }

  std::u16string text = intToWideDecimal(amountToPay);
  if (payer > 1) {
    text += u"x" + intToWideDecimal(payer);
  }
  if (extra > 0) {
    text += u"+" + intToWideDecimal(extra);
  }
  const int32_t floaterY = getY() - getHeight();
  showFloater(text, getX(), floaterY);
  if (tip > 0.0f) {
    showFloater(u"+" + intToWideDecimal(bookedTip), getX(),
                floaterY + TIP_FLOATER_BELOW);
  }

  countServed();
  if (inGroup && group != nullptr) {
    // Takes the whole group along, since the head has paid for all of its members.
    group->leave(false);
  }
  bubble->show(SpeechBubble::HIDDEN);
  state = CustomerState::WLK_EXIT;
}

void Customer::refreshOrderBubble() {
  // A group shows its order in a bubble of its own, so the customer's own bubble is left alone.
  if (inGroup && group != nullptr) {
    if (group->bubble && group->order) {
      group->bubble->layoutOrder(group->order->products);
      group->bubble->rebuild();
    }
    return;
  }
  if (order) {
    bubble->layoutOrder(order->products);
    bubble->rebuild();
  }
}

bool Customer::giveTreat() {
  // Someone on the path graph is walking and gets no treat; false tells the caller that none was
  // given.
  if (walker.placed) {
    return false;
  }
  playEffect(TREAT_SOUND);
  const int32_t level = skillLevel(TREAT_SKILL);
  const int32_t shown = getMood();
  // At level 1 the mood rises by one. At level 2 it goes to 4, or from 4 to 5, so a mood of 1
  // jumps to 4. Moods 0 and 5 stay, but the hearts still appear and the treat counts as given.
  if (shown != FURIOUS_MOOD && shown != TOP_MOOD) {
    if (level == 1) {
      ++mood;
    } else if (level == 2) {
      mood = mood == TREAT_MOOD_LEVEL_2 ? TOP_MOOD : TREAT_MOOD_LEVEL_2;
    }
  }
  const OrderQueues *queues = OrderQueues::instance();
  const Table *seatedAt = table();
  // A seated customer's coordinates are relative to its chair, so the hearts go by the table. In a
  // queue the customer's own position is the right one, even though it still has a chair.
  if ((queues != nullptr && queues->contains(this)) || seatedAt == nullptr) {
    showTreatHeartsSmall(getX(),
                         getY() - static_cast<int32_t>(getAnchorOffsetY()));
  } else {
    showTreatHeartsSmall(seatedAt->getX(),
                         seatedAt->getY() - TREAT_HEARTS_ABOVE_TABLE);
  }
  updateMoodLook();
  if (inGroup && group != nullptr) {
    group->refreshLooks();
  }
  return true;
}

void Customer::awardBonus(int32_t amount) {
  const OrderQueues *queues = OrderQueues::instance();
  const Table *seatedAt = table();
  const std::u16string text = u"+" + intToWideDecimal(amount);
  // Chooses the place as giveTreat does, and also uses the customer's own position while it walks.
  if ((queues != nullptr && queues->contains(this)) || walker.placed ||
      seatedAt == nullptr) {
    showFloater(text, getX(),
                getY() + BONUS_FLOATER_BELOW -
                    static_cast<int32_t>(getAnchorOffsetY()));
  } else {
    showFloater(text, seatedAt->getX() + seatedAt->getWidth() / 2,
                seatedAt->getY() - BONUS_FLOATER_ABOVE_TABLE -
                    seatedAt->getHeight() / 2);
  }
  changeMoney(amount);
}

// Frees the chair and brings the customer back from the chair's coordinates to the floor and the
// path graph. The chair pointer is kept, so the way back to the table can still be found.
void Customer::standUpFromTable() {
  if (chair != nullptr) {
    chair->occupied = false;
  }
  refreshStandLook();
  setEarSteam(false, false);
  // Already on the path graph, so there is no position to convert.
  if (walker.placed) {
    return;
  }
  int32_t x = getX();
  int32_t y = getY();
  if (chair != nullptr) {
    const Table *seatedAt = table();
    // The chair's position is relative to its table. A table at 200, 300 with a chair at -40, 10
    // puts the customer at 160, 395, the place where the table spot is looked for.
    x = (seatedAt != nullptr ? seatedAt->getX() : 0) + chair->getX();
    y = (seatedAt != nullptr ? seatedAt->getY() : 0) + chair->getY() +
        TABLE_SPOT_BELOW_CHAIR;
  }
  // Attaching moves the chair's reference to the layer.
  GameNode *layer = gameLayer(FLOOR_LAYER);
  if (layer != nullptr && layer->getFirstChild() != this) {
    hangInFront(layer, this);
    // The customer is to stay in the tree after changing parents, so a removal mark must not
    // remain; sitDown does the same.
    setRemoveRequested(false);
  }
  setX(x);
  setY(y);
  walker.placeAtNearestOfType(x, y, NODE_TABLE_SPOT);
}

bool Customer::isGroupHead() const {
  return group != nullptr && group->head() == this;
}

// Being off the path graph is not enough, because a queueing head is off it too; the queue has to
// be ruled out as well.
bool Customer::isSeatedGroupMember() const {
  const OrderQueues *queues = OrderQueues::instance();
  return inGroup && !walker.placed &&
         (queues == nullptr || !queues->contains(this));
}

// ---- the visit ----

namespace {
constexpr int32_t ENTER_FADE_MILLISECONDS = 150;
constexpr int32_t EXIT_FADE_MILLISECONDS = 150;
// Past this wait at a queue's back node a customer gives up on joining.
constexpr int32_t QUEUE_JOIN_PATIENCE = 200;
// Excluded node types of the customer's walks.
constexpr int32_t QUEUE_WALK_TYPES = 12355;
constexpr int32_t QUEUE_WALK_TYPES_FROM_OUT = 12288;
constexpr int32_t TABLE_WALK_TYPES = 45131;
constexpr int32_t EXIT_WALK_TYPES = 45059;
constexpr int32_t GHOST_WALK_TYPES = 12289;
// The moods at and above which a customer moves up looking content.
constexpr int32_t CONTENT_MOOD = 3;
constexpr const char *WAITING_EVENT = "EVENT_WAITING_FOR_ORDER";
constexpr const char *GHOST_DECISION_TIME = "GHOST_WALK_DECISION_TIME";
constexpr int32_t GHOST_DECISION_SPREAD = 1000;
constexpr const char *FINISHED_SOUND = "SOUND_CUSTOMER_FINISHED_EATING";
constexpr const char *FINISHED_SOUND_ALT = "SOUND_CUSTOMER_FINISHED_EATING_ALT";
constexpr uint32_t FINISHED_SOUND_CHANCE = 100;
constexpr uint32_t FINISHED_SOUND_ABOVE = 50;
constexpr int32_t HINT_ALL_TABLES_DIRTY = 113;
constexpr int32_t MARK_DURATION_MILLISECONDS = 1000;

// Hands the same modifier back so that it can be marked within the addModifier call.
Modifier *blocking(Modifier *modifier) {
  modifier->flags |= Modifier::BLOCKING;
  return modifier;
}
} // namespace

// Takes one state step per call, and a state set by a step is acted on in the next update. Glow,
// mood icon and rude behavior run in each state.
void Customer::update(int32_t elapsedMilliseconds) {
  if (removed) {
    return;
  }
  Person::update(elapsedMilliseconds);
  fadeHoverGlow(elapsedMilliseconds);
  placeMoodIcon();
  updateMoodIcon(elapsedMilliseconds);
  if (isRude) {
    actLikeAJerk(elapsedMilliseconds);
  }
  switch (state) {
  case CustomerState::ENTER:
    stepEnter(elapsedMilliseconds);
    break;
  case CustomerState::GH_LF_TBL:
    stepLookForTable();
    break;
  case CustomerState::GM_WFGH:
    break;
  case CustomerState::WLK_TBL:
    stepWalkToTable();
    break;
  case CustomerState::WFG_TBL:
    stepWaitForGroup(elapsedMilliseconds);
    break;
  case CustomerState::SIT_ORD:
    stepSitOrder(elapsedMilliseconds);
    break;
  case CustomerState::SIT_EAT:
    stepSitEat(elapsedMilliseconds);
    break;
  case CustomerState::GHOST:
    stepGhost(elapsedMilliseconds);
    // A ghost that has faded to nothing is also removed while it is in this state.
    stepFade();
    break;
  case CustomerState::GHOST_WALK:
    stepGhostWalk();
    break;
  case CustomerState::LOOK_ORD_Q:
    stepLookOrderQueue();
    break;
  case CustomerState::WLK_ORD_Q:
    stepWalkOrderQueue(elapsedMilliseconds);
    break;
  case CustomerState::Q_ORD_STND:
    stepQueueStand(elapsedMilliseconds);
    break;
  case CustomerState::Q_ORD_WLK:
    stepQueueWalk();
    break;
  case CustomerState::WT_PAY:
    stepWaitPay(elapsedMilliseconds);
    break;
  case CustomerState::WLK_BK2_TBL_Q_FULL:
    stepWalkBackToTable();
    break;
  case CustomerState::WLK_EXIT:
    stepWalkExit(elapsedMilliseconds);
    break;
  case CustomerState::FADE:
    stepFade();
    break;
  }
}

void Customer::stepEnter(int32_t elapsedMilliseconds) {
  if (enterDelay != 0) {
    // Stops at exactly 0, so the customer enters one update later, and -1 remains free to mean
    // that it has entered.
    enterDelay = std::max(enterDelay - elapsedMilliseconds, 0);
    return;
  }
  enter();
}

void Customer::enter() {
  // Below 0 means that the customer has entered, and goToTable tests for this. It is set before
  // the goToTable call further down, which would otherwise postpone itself again.
  enterDelay = -1;
  setVisible(true);
  setAlpha(TRANSPARENT);
  GameNode::addModifier(
      this, blocking(new AlphaFadeModifier(TRANSPARENT, OPAQUE,
                                           ENTER_FADE_MILLISECONDS)));
  if (!inGroup || group == nullptr) {
    state = CustomerState::LOOK_ORD_Q;
  } else if (isGroupHead()) {
    state = CustomerState::GH_LF_TBL;
  } else {
    state = CustomerState::GM_WFGH;
    // Members wait for their head and no longer react to events themselves, so the group's mood
    // changes through the head alone.
    noMoodChange = true;
    if (tableWalkRequested) {
      goToTable();
    }
  }
}

void Customer::stepLookForTable() {
  if (group == nullptr) {
    state = CustomerState::WLK_EXIT;
    return;
  }
  const Kitchen *kitchen = Kitchen::instance();
  Table *found =
      kitchen != nullptr
          ? kitchen->findTableForGroup(
                static_cast<int32_t>(group->members.size()), !tableRetried)
          : nullptr;
  // Without any table of its size the group would stand for ever; it
  // leaves as after a second search.
  if (found == nullptr) {
    group->leave(false);
    return;
  }
  group->seatAtTable(found);
}

Table *Customer::table() const {
  return chair != nullptr ? chair->table : nullptr;
}

bool Customer::standsOn(int32_t type) const {
  return walker.currentNode != nullptr && walker.currentNode->type == type;
}

int32_t Customer::tableSpotNumber() const {
  const Table *target = table();
  if (target == nullptr || walker.graph == nullptr) {
    return 0;
  }
  return walker.graph->nearestNodeOfType(
      target->getX() + chair->getX(),
      target->getY() + chair->getY() + TABLE_SPOT_BELOW_CHAIR, NODE_TABLE_SPOT);
}

void Customer::goToTable() {
  // A member still waiting outside only notes the request, and enter carries it out. Otherwise it
  // would set off before it is visible.
  if (enterDelay >= 0) {
    tableWalkRequested = true;
    return;
  }
  walker.goTo(tableSpotNumber(), TABLE_WALK_TYPES, true, getX(), getY());
  state = CustomerState::WLK_TBL;
}

void Customer::goBackToTable() {
  walker.goTo(tableSpotNumber(),
              standsOn(NODE_CUSTOMER_OUT) ? QUEUE_WALK_TYPES_FROM_OUT
                                          : QUEUE_WALK_TYPES,
              true, getX(), getY());
  state = CustomerState::WLK_BK2_TBL_Q_FULL;
}

void Customer::leaveWithGroupAtOnce() {
  if (group != nullptr) {
    group->leave(true);
  } else {
    state = CustomerState::WLK_EXIT;
  }
}

// On arrival the head tests the table for the group. Trash on it makes the group leave, and a
// table taken meanwhile sends the head searching once more; when that happens a second time, the
// group leaves too.
void Customer::stepWalkToTable() {
  if (walker.walking) {
    setWalkAnimation();
    return;
  }
  Table *target = table();
  // A walk that ends away from a table spot (no spot, or no route) would
  // leave the whole group waiting for ever.
  if (!standsOn(NODE_TABLE_SPOT) || target == nullptr || group == nullptr) {
    leaveWithGroupAtOnce();
    return;
  }
  if (isGroupHead()) {
    if (target->hasTrash()) {
      group->leave(true);
    } else if (isTableFreeForGroup()) {
      sitDown(true);
    } else if (tableRetried) {
      group->leave(true);
    } else {
      tableRetried = true;
      // The members are called back before the new search, because they may already be on their
      // way to the old table.
      group->recallMembers();
      state = CustomerState::GH_LF_TBL;
    }
    return;
  }
  // A member sits down only after its head, and only on a free chair. Otherwise it goes back to
  // waiting, and stepWaitForGroup of those already seated sends for it again.
  if (isGroupHeadAtTable() && !chair->occupied && !target->hasTrash()) {
    sitDown(true);
  } else {
    refreshStandLook();
    state = CustomerState::GM_WFGH;
  }
}

bool Customer::isGroupHeadAtTable() const {
  const Table *target = table();
  if (target == nullptr || group == nullptr) {
    return false;
  }
  const std::vector<Customer *> seated = target->seatedCustomers();
  return std::find(seated.begin(), seated.end(), group->head()) != seated.end();
}

bool Customer::isTableFreeForGroup() const {
  const Table *target = table();
  if (target == nullptr) {
    return false;
  }
  // A table that is not free still passes if everyone sitting at it belongs to this group.
  if (target->isFree()) {
    return true;
  }
  for (const Customer *seated : target->seatedCustomers()) {
    if (seated->group != group) {
      return false;
    }
  }
  return true;
}

void Customer::sitDown(bool toWait) {
  if (chair == nullptr) {
    return;
  }
  chair->occupied = true;
  refreshSitLook(0, false);
  eatLookCountdown = 0;
  // The move passes the floor's reference to the chair.
  GameNode::appendChild(chair, this);
  setRemoveRequested(false);
  // From here on the position is relative to the chair and the path graph no longer applies, which
  // isSeatedGroupMember relies on.
  walker.placed = false;
  int32_t sx = 0;
  int32_t sy = 0;
  chair->sitPoint(sx, sy);
  if (chair->facing == Chair::FACING_LEFT) {
    // The customer's own anchor for this side plus the chair's sit point: -10 and 25 give 15.
    setX(sitLeftAnchorX + sx);
    setY(sitLeftAnchorY + sy);
  } else if (chair->facing == Chair::FACING_RIGHT) {
    setX(sitRightAnchorX + sx);
    setY(sitRightAnchorY + sy);
  }
  // On the way back from a full queue this is false. The caller then sets the state itself, and
  // the group is not told a second time that a member has sat down.
  if (toWait) {
    state = CustomerState::WFG_TBL;
    if (group != nullptr) {
      group->memberSeated();
    }
  }
}

void Customer::stepWaitForGroup(int32_t elapsedMilliseconds) {
  refreshSitLook(elapsedMilliseconds, false);
  if (group == nullptr) {
    return;
  }
  // Asked for again in every update, so members whose first attempt failed get another.
  group->sendMembersToTable();
  // A group of one has nobody to wait for and can order at once. Larger groups are not moved on
  // here.
  if (isGroupHead() && group->members.size() == 1) {
    state = CustomerState::SIT_ORD;
  }
}

void Customer::runPatience(int32_t elapsedMilliseconds) {
  patienceCountdown -= elapsedMilliseconds;
  if (patienceCountdown <= 0) {
    // Restarted in full, so the waiting event comes back after each period: with a patience of
    // 30000 ms the mood suffers every 30 seconds.
    patienceCountdown = patience();
    changeMood(WAITING_EVENT);
  }
}

void Customer::stepSitOrder(int32_t elapsedMilliseconds) {
  refreshSitLook(elapsedMilliseconds, false);
  // Patience and delivery time run only once the order is placed; reading the menu costs no mood.
  if (order && ordered) {
    orderWait += elapsedMilliseconds;
    runPatience(elapsedMilliseconds);
  }
  stepThinkAtTable(elapsedMilliseconds);
}

void Customer::stepSitEat(int32_t elapsedMilliseconds) {
  eatCountdown -= elapsedMilliseconds;
  refreshSitLook(elapsedMilliseconds, false);
  if (eatCountdown > 0) {
    return;
  }
  const OrderQueues *queues = OrderQueues::instance();
  if (queues == nullptr || queues->queueCount == 0) {
    // Nowhere to pay: the group goes without paying.
    if (isGroupHead()) {
      group->leave(false);
    }
    return;
  }
  // With the queues full the customer stays seated and asks again in the next update.
  if (queues->hasFreePlace()) {
    finishEating();
  }
}

void Customer::finishEating() {
  Random *random = Random::instance();
  // The cast keeps the remainder from being negative. It ranges from 0 to 99, and 51 to 99 choose
  // the first sound; without a generator the other one is played.
  const bool first =
      random != nullptr &&
      static_cast<uint32_t>(random->nextInt()) % FINISHED_SOUND_CHANCE >
          FINISHED_SOUND_ABOVE;
  playEffect(first ? FINISHED_SOUND : FINISHED_SOUND_ALT);
  if (isGroupHead()) {
    // The group shares one eating sound, which its head stops. Clearing the channel keeps it from
    // being stopped again.
    if (group->eatingChannel != CustomerGroup::NO_CHANNEL) {
      SoundSystem::library().stopSound(group->eatingChannel);
      group->eatingChannel = CustomerGroup::NO_CHANNEL;
    }
    standUpFromTable();
    state = CustomerState::LOOK_ORD_Q;
  } else {
    state = CustomerState::WFG_TBL;
  }
  if (chair != nullptr) {
    // The chair pointer outlives standing up, so the head's plate is emptied as well.
    chair->plateState = Chair::EMPTY_PLATE;
  }
  const Kitchen *kitchen = Kitchen::instance();
  GameFlow *flow = GameFlow::instance();
  if (kitchen != nullptr && flow != nullptr &&
      kitchen->allTablesHaveWaitingChairs() &&
      !GameFlow::isTutorialFirstDay() &&
      isOneTimeHintDue(HINT_ALL_TABLES_DIRTY)) {
    flow->showBlockingHint(HINT_ALL_TABLES_DIRTY);
  }
  if (Table *target = table()) {
    // Several members finish at one table, and the mark is not started afresh while it is already
    // shown.
    if (target->exclamation.getState() != ExclamationMark::SHOWN) {
      target->exclamation.setState(ExclamationMark::SHOWN,
                                   MARK_DURATION_MILLISECONDS);
    }
  }
}

Customer *Customer::heeding(ControllerListener *listener) {
  // The cast holds because Customer's constructor subscribes the handlers that call this, so the
  // listener is a customer. Null means that it was removed and should ignore the message.
  auto *customer = static_cast<Customer *>(listener);
  return customer->removed ? nullptr : customer;
}

bool Customer::onFinishEating(ControllerListener *listener,
                              ControllerListener *, std::string) {
  Customer *customer = heeding(listener);
  // Only somebody on a chair can finish a meal.
  if (customer != nullptr && customer->chair != nullptr &&
      customer->isSeatedGroupMember()) {
    customer->finishEating();
  }
  return false;
}

void Customer::walkToQueueBack() {
  OrderQueues *queues = OrderQueues::instance();
  OrderQueues::OrderQueue *queue =
      queues != nullptr ? queues->chooseQueue() : nullptr;
  if (queue == nullptr || queue->empty()) {
    // No counter at all: a counter customer walks out at once, a group
    // head leaves with its group without paying.
    if (isGroupHead()) {
      group->leave(false);
    } else {
      bubble->show(SpeechBubble::HIDDEN);
      state = CustomerState::WLK_EXIT;
    }
    return;
  }
  // The walk goes to the last place of the chosen queue. Reaching it does not yet mean joining;
  // stepWalkOrderQueue asks for that.
  walker.goTo(queue->back().node->number,
              standsOn(NODE_CUSTOMER_OUT) ? QUEUE_WALK_TYPES_FROM_OUT
                                          : QUEUE_WALK_TYPES,
              true, getX(), getY());
  state = CustomerState::WLK_ORD_Q;
}

void Customer::stepLookOrderQueue() { walkToQueueBack(); }

void Customer::stepWalkOrderQueue(int32_t elapsedMilliseconds) {
  if (walker.walking) {
    queueJoinWait = 0;
    setWalkAnimation();
    return;
  }
  // At the queue's back the customer asks to join in each update and gives up after 200 ms. With
  // updates of 16 ms the wait reaches 208 after 13 requests, and the 14th call gives up. A group
  // member goes back to the table, a counter customer leaves.
  if (queueJoinWait > QUEUE_JOIN_PATIENCE) {
    if (inGroup && group != nullptr) {
      goBackToTable();
    } else {
      bubble->show(SpeechBubble::HIDDEN);
      state = CustomerState::WLK_EXIT;
    }
    return;
  }
  queueJoinWait += elapsedMilliseconds;
  postMessage(MSG_JOIN_QUEUE, this);
}

void Customer::startQueueing() {
  // Off the path graph from here on, since the queue moves those standing in it. Whoever takes the
  // customer out has to place it on a node again.
  walker.placed = false;
  state = CustomerState::Q_ORD_STND;
  patienceCountdown = patience();
  queueStepProgress = 0.0f;
}

void Customer::stepQueueWalk() {
  if (getMood() >= CONTENT_MOOD) {
    setAnimation(FRONT, ENDLESS, false);
    return;
  }
  setAnimation(FRONT_ANGRY, ENDLESS, false);
  if (earSteamOn) {
    setEarSteam(false, false);
  }
}

void Customer::stepWaitPay(int32_t elapsedMilliseconds) {
  refreshStandLook();
  payWait += elapsedMilliseconds;
  runPatience(elapsedMilliseconds);
}

void Customer::stepWalkBackToTable() {
  if (walker.walking) {
    setWalkAnimation();
    return;
  }
  if (!standsOn(NODE_TABLE_SPOT)) {
    leaveWithGroupAtOnce();
    return;
  }
  // The customer only returns to its seat, so the group is not told. If the meal had run out, the
  // countdown is still at 0 or below, and the next step asks for a free queue place again.
  sitDown(false);
  state = CustomerState::SIT_EAT;
}

// The tests run in a fixed order: a walk under way, arrival at the exit, a pending wait, a failed
// walk, and only then the start. This way the customer leaves its chair or queue before a route is
// sought, and the start is not repeated after a failed walk.
void Customer::stepWalkExit(int32_t elapsedMilliseconds) {
  OrderQueues *queues = OrderQueues::instance();
  if (walker.walking) {
    if (queues != nullptr && queues->contains(this)) {
      queues->removeCustomer(this);
    }
    setWalkAnimation();
    return;
  }
  if (walker.placed && standsOn(NODE_CUSTOMER_EXIT)) {
    if (isBum) {
      postMessage(MSG_BUM_LEAVES, this);
    }
    GameNode::addModifier(
        this, blocking(new AlphaFadeModifier(OPAQUE, TRANSPARENT,
                                             EXIT_FADE_MILLISECONDS)));
    // Ends this step for good: without the change of state the next update would add another fade.
    state = CustomerState::FADE;
    if (WorkerTaskManager *tasks = WorkerTaskManager::instance()) {
      tasks->discardSurplusProducts();
    }
    return;
  }
  if (exitWaitPending) {
    exitWait -= elapsedMilliseconds;
    if (exitWait <= 0) {
      exitWaitPending = false;
      bubble->show(SpeechBubble::HIDDEN);
    }
    return;
  }
  // An exit walk that ended elsewhere found no route to any exit.
  if (exitWalkStarted) {
    fadeOutHere();
    return;
  }
  // Not on the path graph means on a chair or in a queue; either has to be given up before the
  // walk.
  if (!walker.placed) {
    if (isSeatedGroupMember()) {
      standUpFromTable();
    } else if (queues != nullptr && queues->contains(this)) {
      queues->removeCustomer(this);
    }
  }
  startExitWalk();
}

void Customer::startExitWalk() {
  PathNode *exit = walker.graph != nullptr
                       ? walker.graph->randomNodeOfType(NODE_CUSTOMER_EXIT)
                       : nullptr;
  if (exit == nullptr) {
    fadeOutHere();
    return;
  }
  // A customer standing on an entrance node may use that type of node, or it could not get away
  // from it. Everyone else has to keep off them.
  const int32_t excluded = standsOn(NODE_CUSTOMER_IN)
                               ? EXIT_WALK_TYPES
                               : EXIT_WALK_TYPES | NODE_CUSTOMER_IN;
  walker.goTo(exit->number, excluded, true, getX(), getY());
  // Follows the walker, so when no walk began the next update draws an exit again instead of
  // taking the walk for failed.
  exitWalkStarted = walker.walking;
}

void Customer::fadeOutHere() {
  GameNode::addModifier(
      this, blocking(new AlphaFadeModifier(getAlpha(), TRANSPARENT,
                                           EXIT_FADE_MILLISECONDS)));
  if (isScary) {
    // Added behind the fade, so that the ghost is removed when the fade is over.
    GameNode::addModifier(this, new CallbackModifier(this, onGhostFaded));
  }
  state = CustomerState::FADE;
}

void Customer::stepFade() {
  if (getAlpha() > 0) {
    return;
  }
  // The head stays until its whole group has faded, since the members still go by it.
  if (isGroupHead() && !group->allFadedOut()) {
    return;
  }
  removeFromManager();
}

void Customer::removeFromManager() {
  // stepFade and the ghost's callback can both get here for the same customer; the second call
  // does nothing.
  if (removed) {
    return;
  }
  if (CustomerManager *manager = CustomerManager::instance()) {
    manager->removeCustomer(this);
  }
}

void Customer::onGhostFaded(void *context, GameNode *) {
  // Holds the customer for the length of the call, because the manager may drop the last other
  // reference to it.
  RefPtr<Customer> ghost(static_cast<Customer *>(context));
  ghost->removeFromManager();
}

// Chooses the next stop of the tour: first a counter, then a table and last the exit. Between
// stops the ghost stands still until its wait is over.
void Customer::stepGhost(int32_t elapsedMilliseconds) {
  if (ghostWait > 0) {
    refreshStandLook();
    ghostWait -= elapsedMilliseconds;
    return;
  }
  // A stop the graph lacks counts as visited.
  PathGraph *graph = walker.graph;
  PathNode *stop = nullptr;
  if (!ghostVisitedCounter) {
    stop = graph != nullptr ? graph->randomNodeOfType(NODE_ORDER_QUEUE_FRONT)
                            : nullptr;
    ghostVisitedCounter = stop == nullptr;
  }
  if (stop == nullptr && !ghostVisitedTable) {
    stop =
        graph != nullptr ? graph->randomNodeOfType(NODE_TABLE_SPOT) : nullptr;
    ghostVisitedTable = stop == nullptr;
  }
  if (stop == nullptr) {
    stop = graph != nullptr ? graph->randomNodeOfType(NODE_CUSTOMER_EXIT)
                            : nullptr;
    if (stop == nullptr) {
      fadeOutHere();
      return;
    }
    // Set before the walk, so that stepGhostWalk lets the ghost fade where it is if it does not
    // reach the exit.
    exitWalkStarted = true;
  }
  walker.goTo(stop->number, GHOST_WALK_TYPES, false, getX(), getY());
  state = CustomerState::GHOST_WALK;
}

void Customer::stepGhostWalk() {
  if (walker.walking) {
    setWalkAnimation();
    return;
  }
  if (standsOn(NODE_CUSTOMER_EXIT)) {
    fadeOutHere();
    return;
  }
  // The walk to the exit found no route there.
  if (exitWalkStarted) {
    fadeOutHere();
    return;
  }
  // Read before the flags change. The counter comes first on the tour, so as long as it is
  // unvisited it was the goal of this walk.
  const bool towardsCounter = !ghostVisitedCounter;
  if (standsOn(NODE_ORDER_QUEUE_FRONT)) {
    ghostVisitedCounter = true;
    postMessage(MSG_GHOST_AT_COUNTER, this);
  } else if (standsOn(NODE_TABLE_SPOT)) {
    ghostVisitedTable = true;
    const Kitchen *kitchen = Kitchen::instance();
    if (Table *nearest = kitchen != nullptr
                             ? kitchen->findNearestTable(getX(), getY())
                             : nullptr) {
      // Only the guests at the table nearest to the ghost are frightened.
      nearest->scareSeatedCustomers();
    }
  }
  // A stop the ghost found no route to counts as visited, so the tour ends.
  if (towardsCounter) {
    ghostVisitedCounter = true;
  } else {
    ghostVisitedTable = true;
  }
  // The configured time plus 0 to 999 ms; the next stop is chosen after that.
  ghostWait = propertyInteger(GHOST_DECISION_TIME) +
              std::rand() % GHOST_DECISION_SPREAD;
  state = CustomerState::GHOST;
}
