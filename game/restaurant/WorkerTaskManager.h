#pragma once

#include "engine/graphics/GameNode.h"
#include "game/restaurant/ControllerListener.h"

#include <cstdint>
#include <string>
#include <vector>

class AlwaysReadyAppliance;
class Appliance;
class AutoAppliance;
class CleanTableTask;
class Customer;
class Product;
class Register;
class ServeTask;
class Staff;
class Table;
class WorkerTask;

// Turns the player's clicks into work for the staff: keeps the tasks in a
// first-in, first-out queue, hands them to idle staff every frame, ticks
// the running ones and drops finished ones, keeping the trays free of
// products nobody ordered. One instance per game; its node runs in the
// first game layer, so it pauses with the game.
class WorkerTaskManager : public ControllerListener, public GameNode {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  // Makes the instance, holding one reference for it, and hangs its node
  // last into the game flow's first layer when there is one.
  static void create();
  // Null while no game runs.
  static WorkerTaskManager *instance();
  static void releaseInstance();

  WorkerTaskManager();
  ~WorkerTaskManager() override;

  // Drops every task; the staff are not touched.
  void clear();
  void update(int32_t elapsedMilliseconds) override;

  void useAppliance(Appliance *appliance, Product *product);
  void queueBake(AutoAppliance *oven);
  bool queueFillJars(AutoAppliance *oven, const std::string &firstJarName,
                     const std::string &secondJarName,
                     const std::string &productName);
  bool queueStir(AlwaysReadyAppliance *stove);
  bool queueCleanStoveMess(AlwaysReadyAppliance *stove);
  bool queueCleanTable(Table *table);
  bool queueServe(Customer *customer);
  bool queueRegister(Register *cashRegister);

  bool sendIdleStaffToRegister();
  void cancelServeTasks(Customer *customer);
  void serveFromTrays(Customer *customer);
  void discardSurplusProducts();
  void cancelStoveTasks();
  bool isStoveTaskQueued() const;
  bool isCleanStoveMessTaskQueued() const;
  bool isStirSoupTaskQueued() const;
  bool isTableCleaningQueued(const WorkerTask *task) const;
  std::vector<ServeTask *> serveTasks() const;
  std::vector<CleanTableTask *> cleanTasksForTable() const;

  // Staff leave at the end of the day only once this is false.
  bool hasTasks() const { return !queued.empty() || !running.empty(); }
  const std::vector<WorkerTask *> &getQueued() const { return queued; }
  const std::vector<WorkerTask *> &getRunning() const { return running; }

private:
  static bool onResetTasks(ControllerListener *listener,
                           ControllerListener *sender, std::string name);

  void assignTasks();
  void assignTasksWithCleaner();
  // Moves the queued task at the index to the staff member.
  void assign(size_t queuedIndex, Staff *staffMember);
  void enqueue(WorkerTask *task);
  // Whether a task of exactly that class is in the list.
  static bool holdsKind(const std::vector<WorkerTask *> &tasks,
                        const TypeRecord *record);
  static void releaseAll(std::vector<WorkerTask *> &tasks);
  void removeSurplusTrayItem(const std::string &product);

  std::vector<WorkerTask *> queued;
  std::vector<WorkerTask *> running;
};
