#pragma once

#include "engine/core/RefPtr.h"
#include "game/restaurant/Appliance.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/Register.h"
#include "game/restaurant/RestaurantObject.h"
#include "game/restaurant/Table.h"

#include <cstdint>
#include <string>
#include <vector>

class Decoration;

// The restaurant's placed objects during a game: one instance while a game
// runs. It holds one reference on every appliance, table, register and
// decoration, hangs them in the floor layer, routes clicks to them and
// switches them between their normal and inactive look.
class Kitchen : public ControllerListener {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // The floor layer of the game flow, where every placed object hangs.
  static constexpr size_t FLOOR_LAYER = 3;
  static constexpr const char *REGISTER_NODE_NAME = "OBJECT_REGISTER";

  static void create();
  // Null while no game runs.
  static Kitchen *instance();
  static void releaseInstance();

  Kitchen();
  ~Kitchen() override;

  // Drops every held object; the floor area and the treat mode stay.
  void clear();

  // Null, with one log line, when the description names no appliance class.
  Appliance *createAppliance(const std::string &name);
  Table *createTable(const std::string &type, bool mats);
  Decoration *createDecoration(const std::string &name);
  Register *createRegister();

  // The first appliance that makes the product, or null.
  Appliance *findApplianceAccepting(const std::string &product) const;
  // The first appliance of that name, or null.
  Appliance *findApplianceByName(const std::string &name) const;
  Register *findRegister() const;
  std::vector<Table *> tablesWithWaitingChairs() const;
  // True without tables; a table without chairs makes it false.
  bool allTablesHaveWaitingChairs() const;
  // The first of the nearest tables closer than NO_TABLE_DISTANCE, or null.
  Table *findNearestTable(int32_t x, int32_t y) const;
  // An exact free clean fit first, then a larger free clean one, then a
  // free dirty one, then (allowTaken) any big enough.
  Table *findTableForGroup(int32_t size, bool allowTaken) const;

  // The normal (on) or inactive (off) look of the placed objects.
  void setGlow(bool on);
  // The look last applied, by setGlow or the treat mode.
  bool isGlowing() const { return glowing; }
  void setAllChairsWaiting();

  bool inTreatMode() const { return treatMode; }
  bool inArea(int32_t px, int32_t py) const;

  // Every object, in the order it was made.
  std::vector<RefPtr<Appliance>> appliances;
  std::vector<RefPtr<Table>> tables;
  // The register and the decorations.
  std::vector<RefPtr<RestaurantObject>> others;

private:
  static constexpr int32_t NO_TABLE_DISTANCE = 99999;

  static bool onClick(ControllerListener *listener, ControllerListener *sender,
                      std::string senderName);
  static bool onTreatTaken(ControllerListener *listener,
                           ControllerListener *sender, std::string senderName);
  static bool onTreatReleased(ControllerListener *listener,
                              ControllerListener *sender,
                              std::string senderName);

  void routeClick(int32_t px, int32_t py);
  void postTreatMissed();
  // Hangs the new object's node in front of the floor layer's children.
  static void hangOnFloor(GameNode *node);

  int32_t areaX = 0;
  int32_t areaY = 0;
  int32_t areaWidth = 0;
  int32_t areaHeight = 0;
  bool treatMode = false;
  bool glowing = false;
};
