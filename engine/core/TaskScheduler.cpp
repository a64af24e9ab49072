/*
 * Walks a list of counted task entries once per frame and starts a task before its first update.
 * While the running flag is set, removeTask() only empties entries, and the outermost runFrame()
 * erases them after its walk. Appending leaves list iterators valid, so a task may add others from
 * within its update.
 */
#include "engine/core/TaskScheduler.h"

const TypeRecord TaskScheduler::typeRecord{&RefCounted::typeRecord};

TaskScheduler::~TaskScheduler() {
  while (!tasks.empty()) {
    RefPtr<Task> first = tasks.front();
    if (first) {
      removeTask(first.get());
    } else {
      tasks.pop_front();
    }
  }
}

void TaskScheduler::addTask(Task *task) { tasks.emplace_back(task); }

void TaskScheduler::removeTask(Task *task) {
  // The entries may hold the last references; this one keeps the task alive through stop() and the
  // comparisons below.
  RefPtr<Task> keep(task);
  task->stop();
  for (auto entry = tasks.begin(); entry != tasks.end();) {
    if (entry->get() != task) {
      ++entry;
    } else if (running) {
      entry->reset();
      ++entry;
    } else {
      entry = tasks.erase(entry);
    }
  }
}

void TaskScheduler::runFrame(uint32_t elapsedMilliseconds) {
  // A nested call must leave the flag set, because the outer walk still stands on an entry.
  bool outermost = !running;
  running = true;
  for (auto entry = tasks.begin(); entry != tasks.end(); ++entry) {
    // Held for the step: a task that loses its other holders while it runs
    // lives until its update returns.
    RefPtr<Task> task = *entry;
    if (!task) {
      continue;
    }
    if (!task->started) {
      task->start();
      task->started = true;
    }
    task->update(elapsedMilliseconds);
  }
  if (outermost) {
    running = false;
    tasks.remove_if([](const RefPtr<Task> &task) { return !task; });
  }
}
