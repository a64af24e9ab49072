#pragma once

#include "engine/core/FrameClock.h"

#include <cstdint>
#include <string>

// A description of the player's machine for the usage data.
struct SystemInfo {
  std::string compName;
  std::string osName;
  uint32_t winBuild = 0;
  uint32_t cpuType = 0;
  uint32_t cpuSpeed = 0;
  uint32_t numberOfCpus = 0;
  uint32_t directXVersion = 0;
  int32_t bitDepth = 0;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
};

SystemInfo collectSystemInfo();

// Megahertz from the cycle counter over half-second windows, repeated until
// two consecutive windows agree (ten at most); the last result counts.
uint32_t measureCpuSpeed(FrameClock &clock, uint32_t (*readCounter)());

// Major x 256 + minor of the installed DirectX: this platform has none.
uint32_t getDirectXVersion();
