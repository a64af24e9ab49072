#pragma once

#include <cstdint>

// Deflate cannot expand one byte of compressed data into more than about
// 1032 bytes, so a header that claims more data than its compressed bytes
// could hold is lying, and nothing is allocated for it.
constexpr uint64_t MAX_DEFLATE_EXPANSION = 1032;
