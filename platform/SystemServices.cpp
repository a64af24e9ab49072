/*
 * Answers questions about the machine and changes the process priority through Linux and POSIX
 * calls. Each query stands alone and keeps no state, and a failed call turns into a fallback value
 * or false. The two priority functions form a pair: the value returned by raising is what
 * restoring expects.
 */
#include "platform/SystemServices.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace {

// Lower nice values mean higher priority, so a raise is a negative number.
constexpr int HIGH_PRIORITY_NICE = -10;

uint32_t processorTypeOf(const char *machine) {
  if (std::strcmp(machine, "x86_64") == 0) {
    return PROCESSOR_AMD_X8664;
  }
  // Accepts names of the form i?86: "i386" gives the 386 type, while "i486" and "i686" both give
  // the Pentium type.
  if (machine[0] == 'i' && std::strcmp(machine + 2, "86") == 0) {
    return machine[1] == '3' ? PROCESSOR_INTEL_386 : PROCESSOR_INTEL_PENTIUM;
  }
  return PROCESSOR_UNKNOWN;
}

} // namespace

void GetSystemInfo(SYSTEM_INFO *information) {
  utsname names{};
  information->dwProcessorType =
      uname(&names) == 0 ? processorTypeOf(names.machine) : PROCESSOR_UNKNOWN;
  long processors = sysconf(_SC_NPROCESSORS_ONLN);
  information->dwNumberOfProcessors =
      processors > 0 ? static_cast<uint32_t>(processors) : 1;
}

bool GetComputerNameA(std::string &name) {
  char buffer[HOST_NAME_MAX + 1] = {};
  // One byte is held back so that the zeroed buffer stays terminated even if a long name is cut.
  if (gethostname(buffer, sizeof buffer - 1) != 0) {
    return false;
  }
  name = buffer;
  return true;
}

bool getOperatingSystemVersion(OperatingSystemVersion &version) {
  utsname names{};
  if (uname(&names) != 0) {
    return false;
  }
  version.name = std::string(names.sysname) + " " + names.release;
  version.build = 0;
  return true;
}

uint64_t totalPhysicalMemory() {
  struct sysinfo information {};
  if (sysinfo(&information) != 0) {
    return 0;
  }
  // totalram counts units of mem_unit bytes; widening it first keeps the product in 64 bits.
  return static_cast<uint64_t>(information.totalram) * information.mem_unit;
}

uint32_t readTimeStampCounter() {
#if defined(__x86_64__) || defined(__i386__)
  // Only the low 32 bits are kept, so the reading wraps around and is of use for differences over
  // short spans.
  return static_cast<uint32_t>(__rdtsc());
#else
  // Without a cycle counter, nanoseconds give a 1000 MHz reading.
  auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(sinceStart).count());
#endif
}

int raiseProcessPriority() {
  // getpriority can return -1 as a real nice value, so only errno, cleared beforehand, tells an
  // error apart.
  errno = 0;
  int previous = getpriority(PRIO_PROCESS, 0);
  if (errno != 0) {
    previous = 0;
  }
  // Only a privileged process may raise it; otherwise it stays as it was.
  setpriority(PRIO_PROCESS, 0, HIGH_PRIORITY_NICE);
  return previous;
}

void restoreProcessPriority(int previous) {
  setpriority(PRIO_PROCESS, 0, previous);
}
