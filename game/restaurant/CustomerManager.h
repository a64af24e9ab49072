#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/GameNode.h"
#include "game/restaurant/ControllerListener.h"
#include "game/restaurant/CustomerGroup.h"
#include "game/restaurant/MoodEvent.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class Abstract;
class Chair;
class CleanerGuy;
class Customer;
class PathGraph;
class Person;
class Staff;
class Vector;
struct TypeRecord;

// The people of the restaurant: makes the customers, the groups and the
// staff from the people descriptions and keeps them until they are gone,
// finds the customer under the pointer, highlights it, and turns a click on
// it into a serve task or, while the player holds a treat, a treat. One
// instance while a game runs; its node sits in the logic layer.
class CustomerManager : public ControllerListener, public GameNode {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Makes the instance, the program-wide pointer holding one reference, and
  // hangs its node last into the game flow's logic layer.
  static void create();
  // Null while no game runs.
  static CustomerManager *instance();
  // Lets go of every person and drops the program-wide reference; the node
  // leaves its layer in the next removal walk.
  static void releaseInstance();

  CustomerManager();
  ~CustomerManager() override;

  // ---- the people ----

  // A customer of that people-description type on the restaurant floor,
  // listed here unless a group holds it; null when the entry names no
  // customer class.
  Customer *addCustomer(const std::string &typeName, bool groupMember);
  // Null, and nothing listed, when no member came of the names (none given,
  // none a customer, or no table to cut the group to).
  CustomerGroup *addGroup(const std::vector<std::string> &typeNames,
                          int32_t itemsMin, int32_t itemsMax);
  // Staff of that type on a random worker entry spot of the graph, hung on
  // the restaurant floor; null when the entry names no such class.
  Staff *addWorker(const std::string &typeName, PathGraph *graph);
  CleanerGuy *addCleaner(const std::string &typeName, PathGraph *graph);
  // Lists staff made elsewhere, as the creating forms do.
  void addWorker(Staff *worker);
  void addCleaner(CleanerGuy *newCleaner);

  // A customer's fade-out has ended: its serve tasks go, a member is handed
  // to its group, a single customer leaves the floor and the list.
  void removeCustomer(Customer *customer);
  // Forgets a staff member who has left; his own fade takes his node away.
  void removePerson(Person *person);
  // Lets go of every customer, group and staff member.
  void clear();

  // The first group member, over the groups in order, who sits on the
  // chair (is off the walk graph); null when none.
  Customer *customerOnChair(const Chair *chair) const;
  // The customer under the hub's pointer, or null.
  Customer *customerAtPointer() const;

  // ---- the moods ----

  // Rebuilds the mood event table from the "mood_events" list, in file
  // order; an item that is no node reads as an empty entry.
  void loadMoodEvents(const Vector &events);
  // The first event of that name; null when none has it.
  const MoodEvent *findMoodEvent(const std::string &name) const;

  // Cheats.
  void allWaitingForOrder();
  void toggleRocketBoots();

  // ---- the drawn side ----

  // Highlights the customer under the pointer when a click would reach it.
  void update(int32_t elapsedMilliseconds) override;

  // The counter customers; group members are in their groups.
  std::vector<RefPtr<Customer>> customers;
  std::vector<RefPtr<CustomerGroup>> groups;
  // The workers in creation order; the cleaner is not among them.
  std::vector<RefPtr<Staff>> staff;
  RefPtr<CleanerGuy> cleaner;
  // Duplicate names stay; lookups find the first.
  std::vector<MoodEvent> moodEvents;
  // The player holds a treat.
  bool treatMode = false;
  // Customers draw their state over them while it is set.
  bool debugOverlay = false;

private:
  static bool onClick(ControllerListener *listener, ControllerListener *sender,
                      std::string senderName);
  static bool onTreatTaken(ControllerListener *listener,
                           ControllerListener *sender, std::string senderName);
  static bool onTreatReleased(ControllerListener *listener,
                              ControllerListener *sender,
                              std::string senderName);

  // The object the people-description entry's class makes, when that class
  // is of the kind; else null, reported once per type name.
  RefPtr<RefCounted> createPerson(const std::string &typeName,
                                  const TypeRecord *kind);
  // On a random worker entry spot and on the restaurant floor.
  void placeStaff(Staff *member, PathGraph *graph);
  // The single customer under the point whose picture is not clear there.
  Customer *singleCustomerAt(int32_t px, int32_t py) const;
  bool isOpaqueAt(Customer *customer, int32_t px, int32_t py) const;
  void postTreatOutcome(int32_t id);

  // The type names whose entry names no class of the kind asked for.
  std::set<std::string> unmadeTypes;
};
