/*
 * Tests frame pacing with a clock moved by hand, so sleeps and elapsed times come out exact. Each
 * test advances the clock, calls tick, and compares what the tasks logged, what the clock slept or
 * what the overlay was shown. The clock, log and overlay are declared before the timer and so
 * outlive it, which matters because destroying the timer still stops its tasks. A separate table
 * at the end covers rounding.
 */
#include "engine/core/FastRound.h"
#include "engine/core/FrameTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A clock that only moves when told to; sleeping advances it.
class ManualClock : public FrameClock {
public:
  uint32_t now() override { return time; }
  void sleep(uint32_t milliseconds) override {
    sleeps.push_back(milliseconds);
    time += milliseconds;
  }
  // Tests add to this directly to let time pass; unlike sleep, that leaves no entry in the list of
  // sleeps.
  uint32_t time = 1000;
  std::vector<uint32_t> sleeps;
};

// Appends its name and elapsed time to a shared log.
class LoggingTask : public Task {
public:
  LoggingTask(std::vector<std::string> &log, std::string name)
      : log(log), name(std::move(name)) {}
  void start() override { log.push_back(name + " start"); }
  void update(uint32_t elapsed) override {
    log.push_back(name + " " + std::to_string(elapsed));
    // The callback runs after the task's own entry is logged, so whatever it causes appears later
    // in the log.
    if (onUpdate) {
      onUpdate();
    }
  }
  void stop() override { log.push_back(name + " stop"); }
  // Refers to the test's log, which must outlive the task because stop still writes to it.
  std::vector<std::string> &log;
  std::string name;
  std::function<void()> onUpdate;
};

class Overlay : public FrameRateOverlay {
public:
  bool showFps() const override { return shown; }
  void addTextLine(const std::string &line) override { lines.push_back(line); }
  bool shown = false;
  std::vector<std::string> lines;
};

TEST(FrameTimer, PacesAndClampsFrames) {
  struct Case {
    uint32_t sinceLastTick;
    uint32_t expectedSleep; // 0: no sleep
    uint32_t expectedElapsed;
  };
  // At 60 frames a second the shortest frame is 1000 / 60, cut to 16 ms. After 5 ms the timer
  // sleeps the other 11, while after 250 ms it does not sleep and reports the limit of 100.
  const Case cases[] = {{5, 11, 16}, {16, 0, 16}, {40, 0, 40}, {250, 0, 100}};
  for (const Case &c : cases) {
    ManualClock clock;
    std::vector<std::string> log;
    FrameTimer timer(clock);
    timer.setFrameRate(60);
    timer.addTask(new LoggingTask(log, "a"));
    clock.time += c.sinceLastTick;
    timer.tick();
    // Comparing the whole list also catches a sleep of zero or a wait split in two.
    EXPECT_EQ(clock.sleeps,
              c.expectedSleep ? std::vector<uint32_t>{c.expectedSleep}
                              : std::vector<uint32_t>{});
    EXPECT_EQ(log.back(), "a " + std::to_string(c.expectedElapsed));
    // Time beyond the clamp is dropped, not carried into the next frame.
    clock.time += 20;
    // In the 250 ms case the 150 ms above the limit must be gone: the task sees 20, not 100 again.
    timer.tick();
    EXPECT_EQ(log.back(), "a 20");
  }
}

TEST(FrameTimer, RunsTasksInOrderStartingEachOnce) {
  ManualClock clock;
  std::vector<std::string> log;
  FrameTimer timer(clock);
  timer.setFrameRate(60);
  auto *first = new LoggingTask(log, "first");
  auto *second = new LoggingTask(log, "second");
  timer.addTask(first);
  timer.addTask(second);
  // Adding a task twice is allowed: it is updated twice in each frame but started only once.
  timer.addTask(first);
  // A task added during a frame runs in that frame.
  bool added = false;
  second->onUpdate = [&] {
    // Without the flag a further task would be added every time the second one is updated.
    if (!added) {
      added = true;
      timer.addTask(new LoggingTask(log, "late"));
    }
  };
  clock.time += 16;
  timer.tick();
  clock.time += 16;
  timer.tick();
  // The first seven entries are the first frame, with the late task at the end of the list. The
  // last four are the second frame, where nothing starts again.
  std::vector<std::string> expected = {
      "first start", "first 16", "second start", "second 16",
      "first 16",    "late start", "late 16",    "first 16",
      "second 16",   "first 16",  "late 16"};
  EXPECT_EQ(log, expected);
}

TEST(FrameTimer, RemovingATaskMidFrameStopsItAndKeepsTheWalkSound) {
  ManualClock clock;
  std::vector<std::string> log;
  FrameTimer timer(clock);
  auto *remover = new LoggingTask(log, "remover");
  auto *victim = new LoggingTask(log, "victim");
  timer.addTask(remover);
  timer.addTask(victim);
  // The removal happens while the timer is walking its tasks, and the victim is next in line. It
  // is stopped although it was never started, and it gets no update.
  remover->onUpdate = [&] { timer.removeTask(victim); };
  clock.time += 20;
  timer.tick();
  std::vector<std::string> expected = {"remover start", "remover 20",
                                       "victim stop"};
  // The timer is still alive here, so the remover's own stop is not in the log yet.
  EXPECT_EQ(log, expected);
}

TEST(FrameTimer, DestructionStopsEveryTask) {
  ManualClock clock;
  std::vector<std::string> log;
  {
    // The inner scope destroys the timer before the log is compared. No tick has run, so the tasks
    // are stopped in the order added without having been started.
    FrameTimer timer(clock);
    timer.addTask(new LoggingTask(log, "a"));
    timer.addTask(new LoggingTask(log, "b"));
  }
  std::vector<std::string> expected = {"a stop", "b stop"};
  EXPECT_EQ(log, expected);
}

TEST(FrameTimer, ZeroFrameRateKeepsThePreviousRate) {
  ManualClock clock;
  FrameTimer timer(clock);
  timer.setFrameRate(60);
  timer.setFrameRate(0);
  EXPECT_EQ(timer.frameRate, 60);
  EXPECT_EQ(timer.minFrameTime, 16u);
}

TEST(FrameTimer, MinimumFrameTimeRestartsTheCountersFromNow) {
  ManualClock clock;
  Overlay overlay;
  overlay.shown = true;
  std::vector<std::string> log;
  FrameTimer timer(clock);
  timer.setOverlay(&overlay);
  timer.setFrameRate(60);
  // 70 frames of 20 ms make 1400 ms, enough for a rate to be measured while the overlay is shown.
  for (int frame = 0; frame < 70; ++frame) {
    clock.time += 20;
    timer.tick();
  }
  ASSERT_GT(timer.fps, 0);
  // These 7 ms move the clock past the last tick, so the checks below can tell a restart from the
  // current time apart from one that keeps the old tick time.
  clock.time += 7;
  timer.setMinimumFrameTime(200);
  EXPECT_EQ(timer.minFrameTime, 200u);
  EXPECT_EQ(timer.frameCount, 0u);
  EXPECT_EQ(timer.fpsFrames, 0u);
  EXPECT_EQ(timer.fps, 0);
  EXPECT_EQ(timer.now, clock.time);
  EXPECT_EQ(timer.lastTick, clock.time);
  EXPECT_EQ(timer.fpsTime, clock.time);

  // The long frame is waited out from the moment it was set; what the
  // tasks see stays clamped.
  timer.addTask(new LoggingTask(log, "a"));
  clock.sleeps.clear();
  clock.time += 30;
  timer.tick();
  // 30 of the 200 ms have passed, leaving 170 to sleep. The full frame lasts 200, but the task is
  // told 100.
  EXPECT_EQ(clock.sleeps, std::vector<uint32_t>{170});
  EXPECT_EQ(log.back(), "a 100");
  // Back to the short frame: no more waiting after 16 ms.
  timer.setMinimumFrameTime(16);
  clock.sleeps.clear();
  clock.time += 16;
  timer.tick();
  EXPECT_TRUE(clock.sleeps.empty());
  EXPECT_EQ(log.back(), "a 16");
}

TEST(FrameTimer, MeasuresTheFrameRateOnceShown) {
  ManualClock clock;
  Overlay overlay;
  FrameTimer timer(clock);
  timer.setOverlay(&overlay);
  timer.setFrameRate(50);
  // Ticks are counted while the overlay is hidden, but no line is written and the rate stays 0.
  for (int frame = 0; frame < 60; ++frame) {
    clock.time += 20;
    timer.tick();
  }
  EXPECT_TRUE(overlay.lines.empty());
  EXPECT_EQ(timer.fps, 0);
  overlay.shown = true;
  clock.time += 20;
  timer.tick();
  // The first shown line carries the rate before any measurement; the same
  // tick measures over all 61 ticks since the rate was set.
  ASSERT_EQ(overlay.lines.size(), 1u);
  EXPECT_EQ(overlay.lines[0], "FPS: 0");
  // 61 ticks in 61 * 20 = 1220 ms give 50 frames a second.
  EXPECT_EQ(timer.fps, 50);
  overlay.shown = false;
  for (int frame = 0; frame < 50; ++frame) {
    clock.time += 20;
    timer.tick();
  }
  EXPECT_EQ(overlay.lines.size(), 1u);
  EXPECT_EQ(timer.fps, 50);
}

TEST(FastRound, RoundsHalvesToEven) {
  struct Case {
    float value;
    int32_t expected;
  };
  // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The last value is the
  // lowest float above the bottom of the int32_t range.
  const Case cases[] = {{2.5f, 2},   {3.5f, 4},     {-2.5f, -2}, {2.4999f, 2},
                        {-0.5f, 0},  {1.5f, 2},     {0.5f, 0},   {-1.5f, -2},
                        {0.0f, 0},   {-3.7f, -4},   {1e9f, 1000000000},
                        {-2147483520.0f, -2147483520}};
  for (const Case &c : cases) {
    EXPECT_EQ(fastRound(c.value), c.expected) << c.value;
  }
}

} // namespace
