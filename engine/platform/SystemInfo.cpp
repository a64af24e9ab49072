/*
 * Gathers facts about the machine into a `SystemInfo`. Most are single queries, but the processor
 * speed is measured by spinning on the clock while the cycle counter runs, so
 * `collectSystemInfo()` normally blocks for at least a second, and for about five when the results
 * never settle.
 */
#include "engine/platform/SystemInfo.h"

#include "platform/SystemServices.h"
#include "platform/Window.h"

namespace {

constexpr int MAX_MEASUREMENTS = 10;
constexpr uint32_t START_STEP_MS = 2;
constexpr uint32_t WINDOW_MS = 501;
constexpr uint32_t CYCLES_PER_MHZ_WINDOW = 500000;
constexpr const char *UNKNOWN_OS_NAME = "Unknown";

uint32_t waitUntil(FrameClock &clock, uint32_t start, uint32_t span) {
  uint32_t now = clock.now();
  // Unsigned subtraction keeps the span right when the clock wraps: from 0xFFFFFFFF to 1 is 2.
  while (now - start < span) {
    now = clock.now();
  }
  return now;
}

} // namespace

uint32_t measureCpuSpeed(FrameClock &clock, uint32_t (*readCounter)()) {
  // Raised so that other processes disturb the timing less; restored below.
  int priority = raiseProcessPriority();
  uint32_t result = 0;
  for (int measurement = 0; measurement < MAX_MEASUREMENTS; ++measurement) {
    uint32_t windowStart = waitUntil(clock, clock.now(), START_STEP_MS);
    uint32_t firstCount = readCounter();
    waitUntil(clock, windowStart, WINDOW_MS);
    uint32_t previous = result;
    // 1,250,000,000 cycles in the window give 2500 MHz.
    result = (readCounter() - firstCount) / CYCLES_PER_MHZ_WINDOW;
    if (result == previous) {
      break;
    }
  }
  restoreProcessPriority(priority);
  return result;
}

uint32_t getDirectXVersion() { return 0; }

SystemInfo collectSystemInfo() {
  SystemInfo info;
  SYSTEM_INFO processor;
  GetSystemInfo(&processor);
  info.cpuType = processor.dwProcessorType;
  info.numberOfCpus = processor.dwNumberOfProcessors;
  info.cpuSpeed = measureCpuSpeed(FrameClock::system(), readTimeStampCounter);
  OperatingSystemVersion version;
  if (getOperatingSystemVersion(version)) {
    info.osName = version.name;
    info.winBuild = version.build;
  } else {
    // The build number stays 0 here.
    info.osName = UNKNOWN_OS_NAME;
  }
  GetComputerNameA(info.compName);
  info.directXVersion = getDirectXVersion();
  info.bitDepth = GetDeviceCaps(BITSPIXEL);
  info.screenWidth = GetSystemMetrics(SM_CXSCREEN);
  info.screenHeight = GetSystemMetrics(SM_CYSCREEN);
  return info;
}
