#pragma once

#include <cstdint>
#include <string>

// What the operating system tells about the machine, for the usage data.

// Processor type codes as the usage data has always recorded them.
constexpr uint32_t PROCESSOR_INTEL_386 = 386;
constexpr uint32_t PROCESSOR_INTEL_PENTIUM = 586;
constexpr uint32_t PROCESSOR_AMD_X8664 = 8664;
constexpr uint32_t PROCESSOR_UNKNOWN = 0;

struct SYSTEM_INFO {
  uint32_t dwProcessorType = PROCESSOR_UNKNOWN;
  uint32_t dwNumberOfProcessors = 0;
};

void GetSystemInfo(SYSTEM_INFO *information);

// The host name; false when it cannot be read.
bool GetComputerNameA(std::string &name);

struct OperatingSystemVersion {
  std::string name;
  uint32_t build = 0;
};
// The kernel's name and release; false when they cannot be read.
bool getOperatingSystemVersion(OperatingSystemVersion &version);

// Total physical memory in bytes, 0 when unknown.
uint64_t totalPhysicalMemory();

// The low 32 bits of the processor's cycle counter.
uint32_t readTimeStampCounter();

// Raises the process's scheduling priority as far as it is allowed to, and
// gives back what it was for restoreProcessPriority.
int raiseProcessPriority();
void restoreProcessPriority(int previous);
