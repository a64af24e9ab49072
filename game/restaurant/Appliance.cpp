/*
 * Builds an appliance from its description node and turns clicks on its product buttons into work
 * for the staff. The constructor reads the plain fields, then enters the products offered today in
 * the catalogue and gives them buttons under productGroup. A button carries its product as
 * callback context and the product's name as its node name, by which later calls find it. On a
 * click, onButtonClick climbs from the button to the appliance and hands both appliance and
 * product to the WorkerTaskManager. LevelDescription and ProductCatalogue must exist before
 * construction, or the appliance ends up without products.
 */
#include "game/restaurant/Appliance.h"

#include "engine/core/Node.h"
#include "engine/core/Properties.h"
#include "engine/core/Value.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Surface.h"
#include "engine/gui/ResourceLookup.h"
#include "game/day/GameSections.h"
#include "game/day/LevelDescription.h"
#include "game/day/PlayEffect.h"
#include "game/restaurant/ApplianceButton.h"
#include "game/restaurant/GameController.h"
#include "game/restaurant/MessageId.h"
#include "game/restaurant/ProductCatalogue.h"
#include "game/restaurant/WorkerTaskManager.h"

#include <cmath>
#include <cstdio>
#include <limits>

const TypeRecord Appliance::typeRecord{&RestaurantObject::typeRecord};

namespace {
constexpr const char *DESCRIPTIONS_NODE = "people_descriptions";
constexpr const char *MAX_MULTIPLIER = "WORKER_USE_APPLIANCE_MULTIPLIER_MAX";
constexpr const char *CLICK_SOUND = "SOUND_MOUSECLICK";
// The click sound is loaded with the start-up screen, not with the game.
constexpr const char *CLICK_SOUND_SECTION = "preloading";

// The multiplier is kept as a float, so 0.7 makes 1000 ms into 699.
float maxMultiplier() {
  Properties *properties = Properties::instance();
  RefPtr<Node> descriptions = properties != nullptr
                                  ? properties->findNode(DESCRIPTIONS_NODE)
                                  : RefPtr<Node>();
  const Node &node = descriptions ? *descriptions : DUMMY_NODE;
  double number = 0.0;
  // A value that does not start with a number counts as 0, which makes workDuration 0 too. Text
  // after the number is ignored, so "1.5x" reads as 1.5.
  if (std::sscanf(node.findValue(MAX_MULTIPLIER).toString().c_str(), "%lf",
                  &number) != 1) {
    number = 0.0;
  }
  return static_cast<float>(number);
}

// Bad tuning text ("inf", "nan", a huge factor) gives a time in range.
int32_t truncateToMilliseconds(double time) {
  // NaN fails both range comparisons below, so without this test it would reach the cast, which is
  // undefined for a value int32_t cannot hold.
  if (std::isnan(time)) {
    return 0;
  }
  if (time >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (time <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(time);
}

bool offeredToday(const std::string &productName) {
  LevelDescription *level = LevelDescription::instance();
  return level != nullptr && level->isProductAtStart(productName);
}
} // namespace

Appliance::Appliance(Abstract *description) : productGroup(new GameNode) {
  Node &node = asNode(description);
  name = node.name;
  graphic = node.findValue("graphic").toString();
  soundPrefix = node.findValue("sound_prefix").toString();
  productionTime = node.findValue("production_time").toInt();
  newAnimCentreX = node.findValue("new_anim_centre_x").toInt();
  newAnimCentreY = node.findValue("new_anim_centre_y").toInt();
  newAnimRadius = node.findValue("new_anim_radius").toInt();
  displayName = node.findValue("displayName").text;
  // The group has to hang directly under the appliance, because onButtonClick goes up exactly two
  // parents from the button.
  GameNode::appendChild(this, productGroup);

  const Vector &entries = node.findVector("products");
  ProductCatalogue *catalogue = ProductCatalogue::instance();
  for (const RefPtr<Abstract> &item : entries.children) {
    Node &entry = asNode(item.get());
    if (catalogue == nullptr ||
        !offeredToday(entry.findValue("name").toString())) {
      continue;
    }
    Product *product = catalogue->addProduct(&entry);
    product->appliance = this;
    loadProductSprites(product, entry.findValue("prodx").toInt(),
                       entry.findValue("prody").toInt());
  }
  subscribe(MSG_RESET_TASKS, onResetTasks);
}

Appliance::~Appliance() {
  // The catalogue outlives the appliance; its products must not point here.
  for (const RefPtr<Product> &product : products) {
    // A product that has since been given to another appliance keeps that newer pointer.
    if (product->appliance == this) {
      product->appliance = nullptr;
    }
  }
}

bool Appliance::onResetTasks(ControllerListener *, ControllerListener *,
                             std::string) {
  return false;
}

void Appliance::playClickSound() {
  playEffect(CLICK_SOUND, CLICK_SOUND_SECTION);
}

int32_t Appliance::workDuration(const Appliance *appliance) {
  // Only the int32_t range is enforced. A multiplier of 1.5 and 2000 ms give 3000, and a negative
  // production time gives a negative duration.
  return truncateToMilliseconds(static_cast<double>(maxMultiplier()) *
                                appliance->productionTime);
}

// Products ---------------------------------------------------------------

void Appliance::loadProductSprites(Product *product, int32_t x, int32_t y) {
  // This reference keeps the product alive for the button, whose callback context is only a plain
  // pointer to it.
  products.emplace_back(product);
  auto *button = new ApplianceButton(
      x, y, findLoaded<Surface>(product->name, GAME_PICTURES_SECTION), product,
      onButtonClick);
  // findProductButton and setButtonImage match on this node name, so it must stay equal to the
  // product's name.
  button->name = product->name;
  if (GameController *hub = GameController::instance()) {
    hub->getChain().addListener(button, false);
  }
  GameNode::appendChild(productGroup, button);
  // The label hangs under the button, not under the group, so the loops over the group's children
  // do not meet it.
  if (product->stock != Product::NOT_COUNTED && product->counterLabel) {
    GameNode::appendChild(button, product->counterLabel.get());
  }
}

Product *Appliance::findProduct(const std::string &productName) const {
  for (const RefPtr<Product> &product : products) {
    if (product->name == productName) {
      return product.get();
    }
  }
  return nullptr;
}

bool Appliance::hasProduct(const std::string &productName) const {
  return findProduct(productName) != nullptr;
}

std::string Appliance::firstProductName() const {
  return products.empty() ? std::string() : products.front()->name;
}

std::vector<std::string> Appliance::productNames() const {
  std::vector<std::string> names;
  names.reserve(products.size());
  for (const RefPtr<Product> &product : products) {
    names.push_back(product->name);
  }
  return names;
}

// Buttons ----------------------------------------------------------------

Button *Appliance::findProductButton(const std::string &productName) const {
  for (GameNode *child = productGroup->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    if (child->name == productName) {
      // The search ends at the first child of that name, even if that child turns out not to be a
      // button.
      return asKindOf<Button>(child);
    }
  }
  return nullptr;
}

void Appliance::setButtonsEnabled(bool on) {
  for (GameNode *child = productGroup->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    if (Button *button = asKindOf<Button>(child)) {
      button->setEnabled(on);
    }
  }
}

void Appliance::setButtonImage(const std::string &productName, Surface *image) {
  for (GameNode *child = productGroup->getFirstChild(); child != nullptr;
       child = child->getNextSibling()) {
    // Unlike findProductButton, the loop goes on after a match, so buttons that share a product
    // name all change.
    Button *button = asKindOf<Button>(child);
    if (button != nullptr && child->name == productName) {
      button->setImage(image);
    }
  }
}

void Appliance::onButtonClick(void *context, RefCounted *source) {
  auto *product = static_cast<Product *>(context);
  GameNode *button = asKindOf<GameNode>(source);
  GameNode *group = button != nullptr ? button->getParent() : nullptr;
  // A button that is no longer in a group, or whose group has left its appliance, yields null here
  // and the click is dropped without a sound.
  Appliance *appliance = group != nullptr && group->getParent() != nullptr
                             ? asKindOf<Appliance>(group->getParent())
                             : nullptr;
  if (appliance == nullptr || product == nullptr) {
    return;
  }
  if (WorkerTaskManager *manager = WorkerTaskManager::instance()) {
    manager->useAppliance(appliance, product);
  }
  // The click is heard even when there is no task manager to take the order.
  appliance->playClickSound();
}
