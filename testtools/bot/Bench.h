#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

// The frame and route figures of the staged game, on one core: the work
// time of each frame of the last big-city day as the competent player
// plays it (the days before won by the cheat word), and the slowest route
// search without the cache over every level's node pairs. Prints one
// "name: value" line per figure; 0 when every figure was measured.
int runBench(const std::filesystem::path &dataFolder, uint32_t seed,
             std::FILE *out);
