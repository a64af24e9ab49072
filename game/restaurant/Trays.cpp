/*
 * Keeps the trays as a list of items whose index is their place, counted from the left. A product
 * passes through in three steps: reserve adds a waiting item with a blinking icon, placeProduct
 * sends a copy of the icon flying to it, and the landing callback calls productReady, which makes
 * it ready. serveItem then starts a fade, and a second callback erases the item and closes the
 * gap. The icon layer and the pulse's sprite list hold the same icons as the items, so code that
 * adds or drops an item must keep all three in step.
 */
#include "game/restaurant/Trays.h"

#include "engine/core/Properties.h"
#include "engine/graphics/AlphaFadeModifier.h"
#include "engine/graphics/CallbackModifier.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/ChannelBits.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Modifier.h"
#include "engine/graphics/Opacity.h"
#include "engine/graphics/Path.h"
#include "engine/graphics/PathModifier.h"
#include "engine/graphics/ResizeModifier.h"
#include "engine/gui/Button.h"
#include "game/day/DayGoals.h"
#include "game/day/EffectSupport.h"
#include "game/day/GameFlow.h"
#include "game/day/GameSections.h"
#include "game/day/MoneyFloater.h"
#include "game/day/NumberUtilities.h"
#include "game/day/OneTimeHint.h"
#include "game/day/PlayEffect.h"
#include "game/day/RestaurantState.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/Kitchen.h"
#include "game/restaurant/OrderList.h"

#include <algorithm>

const TypeRecord Trays::typeRecord{&Sprite::typeRecord};

namespace {

// Both static callbacks reach the instance through this pointer, since their context is null, and
// test it first.
RefPtr<Trays> trays;

constexpr const char *TRAY_LEFT = "TRAY_LEFT";
constexpr const char *TRAY_CENTER = "TRAY_CENTER";
constexpr const char *TRAY_RIGHT = "TRAY_RIGHT";
// Picture names are built around the product: for TEA the icon is ICON_TEA and its arrival glow
// ICON_TEA_GLOW.
constexpr const char *ICON_PREFIX = "ICON_";
constexpr const char *GLOW_SUFFIX = "_GLOW";
constexpr const char *SOUND_TRAY_THROW = "SOUND_TRAY_THROW";
constexpr const char *SOUND_TRAY_READY = "SOUND_TRAY_READY";
constexpr const char *STANDARD_TRAY_SIZE = "STANDARD_TRAY_SIZE";
constexpr const char *PRODUCTS_IN_A_ROW_BONUS = "PRODUCTS_IN_A_ROW_BONUS";

// Enlarged trays explain themselves once.
constexpr int32_t HINT_ENLARGED_TRAYS = 103;

// More places than this would not fit the screen; a tuning file asking for
// more gets this many rather than a picture too large to make.
constexpr int32_t MAX_PLACES = 40;

constexpr int32_t ICON_Y = -6;

// The game flow's layer over everything else, where the products fly.
constexpr size_t FLIGHT_LAYER = 6;

// Waiting icons blink softly and for ever.
constexpr int32_t WAITING_LOW_ALPHA = 50;
constexpr int32_t WAITING_HIGH_ALPHA = 148;
constexpr uint32_t WAITING_RISE_MS = 600;
constexpr uint32_t WAITING_FALL_MS = 600;
constexpr int32_t ENDLESS_CYCLES = 0;

// The throw: an arc cresting above the higher end.
constexpr int32_t THROW_CREST_HEIGHT = 150;
constexpr int32_t THROW_SAMPLES_PER_SEGMENT = 10;
constexpr int32_t THROW_MS = 500;

// The arrival glow flashes three times and goes.
constexpr uint32_t GLOW_RISE_MS = 100;
constexpr uint32_t GLOW_HOLD_MS = 100;
constexpr uint32_t GLOW_FALL_MS = 100;
constexpr int32_t GLOW_FLASHES = 3;

constexpr int32_t FLOATER_Y = -50;
constexpr int32_t FLOATER_STYLE = 1;
constexpr int32_t FLOATER_STEP_MS = 200;

// A served item grows and fades.
constexpr int32_t LEAVING_GROWTH = 10;
constexpr int32_t LEAVING_MS = 500;

// A missing piece counts as 0 wide, so the sums for the picture and the places still work out.
int32_t widthOf(const char *piece) {
  Surface *image = effectImage(piece, GAME_PICTURES_SECTION);
  return image != nullptr ? image->getWidth() : 0;
}

// Draws a piece whole and takes its alpha with it.
void drawPiece(Canvas &canvas, const char *piece, int32_t x) {
  if (Surface *image = effectImage(piece, GAME_PICTURES_SECTION)) {
    canvas.drawImage(image, x, 0);
    canvas.copyChannel(image, ALPHA_CHANNEL, x, 0);
  }
}

} // namespace

void Trays::create() { trays = new Trays(); }

Trays *Trays::instance() { return trays.get(); }

void Trays::releaseInstance() { trays.reset(); }

// Size starts at 0, so reserve refuses every product until setSize has been called; until then the
// picture is one pixel.
Trays::Trays()
    : Sprite(0, 0, nullptr), picture(new MemorySurface32(1, 1)),
      iconLayer(new Sprite(0, 0, nullptr)),
      waitingPulse(new AlphaPulseModifier(WAITING_LOW_ALPHA, WAITING_HIGH_ALPHA,
                                          WAITING_RISE_MS, WAITING_FALL_MS, 0,
                                          0, ENDLESS_CYCLES)) {
  setImage(picture.get());
  setAnchorKind(ANCHOR_LEFT);
  GameNode::appendChild(this, iconLayer.get());
  GameNode::addModifier(iconLayer.get(), waitingPulse.get());
}

// The count is held between 0 and MAX_PLACES: 55 gives 40 places and -3 gives none.
void Trays::setSize(int32_t n) {
  size = std::clamp(n, 0, MAX_PLACES);
  // Detaching hands over the tree's reference; the items still hold theirs.
  while (GameNode *icon = iconLayer->getFirstChild()) {
    GameNode::detach(icon);
    icon->release();
  }
  // Items and pulse list both hold references to the icons, so both are emptied; otherwise the
  // pulse would keep icons that no longer have a place.
  items.clear();
  waitingPulse->sprites.clear();
  buildPicture();
}

// Lays the left piece, one centre piece a place and the right piece side by side. With widths 20,
// 50 and 20 and three places the picture is 190 wide: centres start at 20, 70 and 120, the right
// piece at 170. The height is taken from the left piece alone.
void Trays::buildPicture() {
  leftWidth = widthOf(TRAY_LEFT);
  centreWidth = widthOf(TRAY_CENTER);
  rightWidth = widthOf(TRAY_RIGHT);
  Surface *left = effectImage(TRAY_LEFT, GAME_PICTURES_SECTION);
  int32_t height = left != nullptr ? left->getHeight() : 0;
  int32_t width = leftWidth + size * centreWidth + rightWidth;
  // Without its pieces the picture stays a single clear pixel.
  picture = new MemorySurface32(std::max(width, 1), std::max(height, 1));
  {
    RefPtr<Canvas> canvas(picture->createCanvas());
    drawPiece(*canvas, TRAY_LEFT, 0);
    for (int32_t i = 0; i < size; ++i) {
      drawPiece(*canvas, TRAY_CENTER, leftWidth + i * centreWidth);
    }
    drawPiece(*canvas, TRAY_RIGHT, leftWidth + size * centreWidth);
  }
  // The surface is a new object after each build, so the sprite must be given it again along with
  // its size.
  setImage(picture.get());
  setWidth(picture->getWidth());
  setHeight(picture->getHeight());
}

bool Trays::reserve(const std::string &product) {
  // The streak ends with the request itself, even if the trays then prove full.
  if (OrderList *orders = OrderList::instance()) {
    orders->allInOnceStreak = 0;
  }
  // Leaving items count too, so a served product blocks its place until its fade is over.
  if (itemCount() >= size) {
    return false;
  }
  RefPtr<Sprite> icon(new Sprite(
      0, ICON_Y, effectImage(ICON_PREFIX + product, GAME_PICTURES_SECTION)));
  icon->setAnchorKind(ANCHOR_CENTER);
  waitingPulse->sprites.push_back(icon);
  GameNode::appendChild(iconLayer.get(), icon.get());
  items.push_back({product, true, false, icon});
  // The icon was made at x 0; this moves it to its place.
  layoutItems();
  return true;
}

bool Trays::placeProduct(const std::string &product) {
  Properties *properties = Properties::instance();
  int32_t standardSize =
      properties != nullptr ? properties->getInteger(STANDARD_TRAY_SIZE) : 0;
  GameFlow *flow = GameFlow::instance();
  // The flow is tested before the hint is asked about, so without a flow to show it the question
  // is never put.
  if (size > standardSize && flow != nullptr &&
      isOneTimeHintDue(HINT_ENLARGED_TRAYS)) {
    flow->showBlockingHint(HINT_ENLARGED_TRAYS);
  }
  // The item stays waiting during the flight. The index only aims the throw; productReady searches
  // by name again, because places may shift meanwhile.
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].waiting && items[i].product == product) {
      throwProduct(product, static_cast<int32_t>(i));
      return true;
    }
  }
  return false;
}

// A product whose appliance or button is not found starts from its place,
// so that it still arrives.
void Trays::throwProduct(const std::string &product, int32_t place) {
  // The flyer hangs from the game flow's layer and not from the trays, so the trays' own x is
  // added to the place's centre. With the trays at 100, a left piece of 20 and centres of 50,
  // place 2 gives 100 + 20 + 100 + 25 = 245.
  int32_t x1 = getX() + leftWidth + place * centreWidth + centreWidth / 2;
  int32_t y1 = getY();
  int32_t x0 = x1;
  int32_t y0 = y1;
  Kitchen *kitchen = Kitchen::instance();
  Appliance *appliance =
      kitchen != nullptr ? kitchen->findApplianceAccepting(product) : nullptr;
  if (Button *button = appliance != nullptr
                           ? appliance->findProductButton(product)
                           : nullptr) {
    x0 = GameNode::absoluteX(button) + button->getWidth() / 2;
    y0 = GameNode::absoluteY(button) + button->getHeight() / 2;
  }
  GameFlow *flow = GameFlow::instance();
  // With no flow there is no layer to fly on, so the product counts as landed at once.
  if (flow == nullptr) {
    productReady(product);
    return;
  }
  RefPtr<Sprite> flyer(new Sprite(
      x0, y0, effectImage(ICON_PREFIX + product, GAME_PICTURES_SECTION)));
  flyer->setAnchorKind(ANCHOR_CENTER);
  // The landing callback receives only the node, so the name carries the product to it.
  flyer->name = product;
  GameNode::appendChild(flow->layers[FLIGHT_LAYER].get(), flyer.get());
  RefPtr<Path> path(new Path);
  // Start, crest and end. From (300, 400) to (100, 500) the crest is at x 200 and y 400 - 150 =
  // 250.
  path->addPoint(x0, y0);
  path->addPoint(x0 + (x1 - x0) / 2, std::min(y0, y1) - THROW_CREST_HEIGHT);
  path->addPoint(x1, y1);
  path->smooth(*path, 0, 2, THROW_SAMPLES_PER_SEGMENT, true);
  // The flight is chained as blocking so that the landing callback waits for its end.
  chainModifier(flyer.get(), new PathModifier(path.get(), 0, THROW_MS, false),
                Modifier::BLOCKING);
  chainModifier(flyer.get(), new CallbackModifier(nullptr, onProductLanded),
                Modifier::REMOVE_TARGET_WHEN_FINISHED);
  playEffect(SOUND_TRAY_THROW);
}

// The trays are looked up again: they may have gone while it flew.
void Trays::onProductLanded(void *context, GameNode *flyer) {
  (void)context;
  if (trays) {
    trays->productReady(flyer->name);
  }
}

// The sound comes before the search, so it is heard even when the item is no longer there.
void Trays::productReady(const std::string &product) {
  playEffect(SOUND_TRAY_READY);
  auto found = std::find_if(items.begin(), items.end(), [&](const TrayItem &i) {
    return i.waiting && i.product == product;
  });
  // The waiting item may have been removed while its product was in the air.
  if (found == items.end()) {
    return;
  }
  found->waiting = false;
  Sprite *icon = found->icon.get();
  // The icon leaves the pulse before its alpha is set, or the next blink would overwrite the full
  // alpha.
  stopPulsing(icon);
  icon->setAlpha(OPAQUE_ALPHA);
  RefPtr<Sprite> glow(new Sprite(
      0, 0,
      effectImage(ICON_PREFIX + product + GLOW_SUFFIX, GAME_PICTURES_SECTION)));
  glow->setAnchorKind(ANCHOR_CENTER);
  // As a child of the icon the glow moves along when the items close up. Three flashes of 100 +
  // 100 + 100 ms last 900 ms.
  GameNode::appendChild(icon, glow.get());
  chainModifier(glow.get(),
                new AlphaPulseModifier(0, OPAQUE_ALPHA, GLOW_RISE_MS,
                                       GLOW_FALL_MS, GLOW_HOLD_MS, 0,
                                       GLOW_FLASHES),
                Modifier::REMOVE_TARGET_WHEN_FINISHED);
  // The first arrival of a name earns nothing, the second one bonus, the third two. Another
  // product in between sets the count back to 0.
  if (lastProduct == product) {
    productsInARowBonus(static_cast<int32_t>(found - items.begin()));
  } else {
    inARow = 0;
  }
  lastProduct = product;
}

void Trays::productsInARowBonus(int32_t place) {
  ++inARow;
  Properties *properties = Properties::instance();
  int32_t bonus =
      inARow * (properties != nullptr
                    ? properties->getInteger(PRODUCTS_IN_A_ROW_BONUS)
                    : 0);
  // The floater becomes a child of the trays, so placeCentre needs no offset. Its last argument
  // grows along the run: 0, 200, 400.
  RefPtr<SpriteLabel> floater = showMoneyFloater(
      u"+" + intToWideDecimal(bonus), placeCentre(place), FLOATER_Y,
      FLOATER_STYLE, (inARow - 1) * FLOATER_STEP_MS);
  if (floater) {
    GameNode::appendChild(this, floater.get());
  }
  RestaurantState *state = RestaurantState::instance();
  if (state == nullptr) {
    return;
  }
  int32_t &money = state->counters.moneyEarned;
  // The floor of 0 matters only if the tuned bonus is negative. The total is changed first, since
  // the score and the goals are brought up to date from it.
  money = std::max(money + bonus, 0);
  state->showScore();
  if (DayGoals *goals = DayGoals::instance()) {
    goals->checkMoney(money);
  }
}

// Only a ready item can be served. Finding one also ends the run, so the next arrival earns no
// bonus; finding none leaves the run as it is.
void Trays::serveItem(const std::string &product) {
  auto found = std::find_if(items.begin(), items.end(), [&](const TrayItem &i) {
    return !i.waiting && !i.leaving && i.product == product;
  });
  if (found == items.end()) {
    return;
  }
  startLeaving(*found);
  lastProduct.clear();
  inARow = 0;
}

void Trays::startLeaving(TrayItem &item) {
  Sprite *icon = item.icon.get();
  for (GameNode *child = icon->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    // The glow is only asked to go, not detached here, so the walk along the siblings can
    // continue.
    child->setRemoveRequested(true);
  }
  int32_t w = icon->getWidth();
  int32_t h = icon->getHeight();
  // The growth is chained without blocking, so the fade runs beside it; the fade blocks, so
  // onItemGone waits for it.
  chainModifier(icon, new ResizeModifier(w, h, w + LEAVING_GROWTH,
                                         h + LEAVING_GROWTH, LEAVING_MS));
  chainModifier(icon, new AlphaFadeModifier(OPAQUE_ALPHA, 0, LEAVING_MS),
                Modifier::BLOCKING);
  chainModifier(icon, new CallbackModifier(nullptr, onItemGone));
  // From here serveItem, countItems and removeOneReady pass the item over, so it cannot be served
  // twice.
  item.leaving = true;
}

void Trays::onItemGone(void *context, GameNode *icon) {
  (void)context;
  if (!trays) {
    return;
  }
  // The item is found by its icon, as its index may have changed during the fade. After a setSize
  // no item matches and nothing happens.
  std::vector<TrayItem> &list = trays->items;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].icon.get() == icon) {
      trays->removeItem(i);
      trays->layoutItems();
      return;
    }
  }
}

// With one waiting, one ready and one leaving item of a product the answer is 2 with waiting ones
// and 1 without.
int32_t Trays::countItems(const std::string &product, bool countWaiting) const {
  return static_cast<int32_t>(
      std::count_if(items.begin(), items.end(), [&](const TrayItem &i) {
        return i.product == product && !i.leaving &&
               (countWaiting || !i.waiting);
      }));
}

void Trays::removeWaiting(const std::string &product) {
  // Runs from the back so that erasing an item does not shift those still to be checked. The test
  // comes before the decrement takes effect, so the unsigned index stops after 0.
  for (size_t i = items.size(); i-- > 0;) {
    if (items[i].waiting && items[i].product == product) {
      removeItem(i);
    }
  }
  layoutItems();
}

void Trays::removeOneWaiting(const std::string &product) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].waiting && items[i].product == product) {
      removeItem(i);
      break;
    }
  }
  layoutItems();
}

// Unlike serveItem this leaves lastProduct and inARow alone, so a run goes on.
void Trays::removeOneReady(const std::string &product) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].waiting && !items[i].leaving && items[i].product == product) {
      removeItem(i);
      layoutItems();
      return;
    }
  }
}

void Trays::removeItem(size_t index) {
  // This reference keeps the icon alive while the list and the pulse give up theirs. The index
  // must be valid, and callers lay the items out afterwards.
  RefPtr<Sprite> icon = items[index].icon;
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
  stopPulsing(icon.get());
  icon->setRemoveRequested(true);
}

// An icon that is not in the list, such as a ready one, changes nothing.
void Trays::stopPulsing(Sprite *icon) {
  std::erase_if(waitingPulse->sprites,
                [icon](const RefPtr<Sprite> &s) { return s.get() == icon; });
}

// Needed after every insertion or removal, as a place is nothing but the item's index.
void Trays::layoutItems() {
  for (size_t i = 0; i < items.size(); ++i) {
    items[i].icon->setX(placeCentre(static_cast<int32_t>(i)));
  }
}

int32_t Trays::placeCentre(int32_t place) const {
  return leftWidth + place * centreWidth + centreWidth / 2;
}
