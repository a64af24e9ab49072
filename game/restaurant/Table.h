#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "engine/graphics/Sprite.h"
#include "game/restaurant/Chair.h"
#include "game/restaurant/ExclamationMark.h"
#include "game/restaurant/RestaurantObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Canvas;
class Customer;

// A table where a group sits, orders, eats and leaves its plates. It owns
// its chairs, shows the plates and the dressing, marks waiting plates and
// glows while it needs the worker, and turns a click into serving,
// clearing or a treat.
class Table : public RestaurantObject {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  static constexpr const char *NAME = "TABLE";
  static constexpr size_t MAX_CHAIRS = 6;

  // The type names the description and the picture, e.g.
  // "FOUR_PERSON_TABLE"; mats adds the dressing and the flowers.
  Table(const std::string &type, bool mats);
  ~Table() override;

  std::string getName() const override { return NAME; }
  bool onClick() override;

  // Builds the chairs from the "Chairs" list of the type's description.
  void loadChairs();

  bool isFree() const;
  bool hasTrash() const;
  bool hasWaitingCustomer() const;
  // The group head seated here who has ordered, by chair order; or null.
  Customer *orderingGroupHead() const;
  // The head of the group of the first customer seated here; or null.
  Customer *groupHead() const;
  std::vector<Customer *> seatedCustomers() const;

  // Takes the plates away: every seat clean again, the mark hidden.
  virtual void clearPlates();
  void scareSeatedCustomers();
  // Decides whether the table should glow.
  virtual void refreshGlow();

  void update(int32_t elapsedMilliseconds) override;
  void draw(Canvas *canvas) override;

  int32_t getChairCount() const { return chairCount; }
  bool hasMats() const { return mats; }
  Chair *getChair(int32_t index) const {
    return index >= 0 && index < chairCount ? chairs[index].get() : nullptr;
  }
  Sprite *getGlowSprite() const { return glowSprite.get(); }
  GameNode *getBubbleAnchor() const { return bubbleAnchor.get(); }
  const std::string &getType() const { return type; }
  bool isHovered() const { return hovered; }
  bool isGlowWanted() const { return glowWanted; }
  bool isInTreatMode() const { return treatMode; }

  ExclamationMark exclamation;

private:
  static bool onTreatTaken(ControllerListener *listener,
                           ControllerListener *sender, std::string name);
  static bool onTreatReleased(ControllerListener *listener,
                              ControllerListener *sender, std::string name);

  bool isTwoPerson() const { return chairCount == 2; }
  bool pointerIsOver();

  bool hovered = false;
  bool mats;
  bool treatMode = false;
  RefPtr<Sprite> glowSprite;
  std::array<RefPtr<Chair>, MAX_CHAIRS> chairs;
  int32_t chairCount = 0;
  int32_t refreshTimer = 0;
  bool glowWanted = false;
  RefPtr<GameNode> bubbleAnchor;
  std::string type;
};
