#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <list>

// Runs its tasks in the order they were added, once per frame.
class TaskScheduler : public RefCounted {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  ~TaskScheduler() override;

  // A task added twice runs twice per frame; one added during a frame runs in
  // that same frame.
  void addTask(Task *task);
  // Stops the task and drops every entry that holds it.
  void removeTask(Task *task);
  void runFrame(uint32_t elapsedMilliseconds);
  const std::list<RefPtr<Task>> &getTasks() const { return tasks; }

private:
  // Entries removed while a frame runs are emptied at once and erased after
  // the frame, so the walk never steps off a dropped entry.
  std::list<RefPtr<Task>> tasks;
  bool running = false;
};
