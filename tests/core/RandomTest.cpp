/*
 * Tests the random generator against known numbers and against its own raw draws. A generator can
 * be copied and its seed is its whole state, so a test copies it before a call, replays the raw
 * draws on the copy and compares results or seeds. This pins down how many draws each method uses
 * as well as its value.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Counts the draws a generator made by replaying the same seed.
int drawsBetween(const Random &before, const Random &after) {
  Random replay = before;
  for (int draws = 0; draws < 100; ++draws) {
    // Comparing before drawing makes an unused generator count as 0 draws. If 100 draws do not
    // reach the later seed, the result is -1.
    if (replay.seed == after.seed) {
      return draws;
    }
    replay.next(32);
  }
  return -1;
}

TEST(Random, SeedZeroGivesTheKnownSequence) {
  Random random(0, 0);
  // The starting seed is XORed with the multiplier, so seed 0 leaves the multiplier itself. The
  // numbers that follow are those java.util.Random gives for seed 0.
  EXPECT_EQ(random.seed, 0x5DEECE66DULL);
  EXPECT_EQ(random.nextInt(), -1155484576);
  EXPECT_EQ(random.nextInt(), -723955400);
}

TEST(Random, SameSeedSameSequenceAndSetSeedRestarts) {
  Random a(12345, 678);
  Random b(12345, 678);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(a.nextInt(1000), b.nextInt(1000));
    EXPECT_EQ(a.nextLong(), b.nextLong());
    EXPECT_EQ(a.nextDouble(), b.nextDouble());
    EXPECT_EQ(a.nextFloat(), b.nextFloat());
    EXPECT_EQ(a.nextBoolean(), b.nextBoolean());
  }
  Random fresh(12345, 678);
  int32_t first = fresh.nextInt();
  // Generator a has made many draws by now, so matching the first value of a fresh one shows that
  // nothing of its old state remains.
  a.setSeed(12345, 678);
  EXPECT_EQ(a.nextInt(), first);
}

TEST(Random, BoundedDraws) {
  Random random(42, 0);
  for (int i = 0; i < 200; ++i) {
    Random before = random;
    EXPECT_EQ(random.nextInt(1), 0);
    // A bound of 1 still uses up a draw although the result can only be 0. Skipping it would shift
    // all later numbers.
    EXPECT_EQ(drawsBetween(before, random), 1);

    // A power of two takes the top bits of one 31-bit draw.
    before = random;
    Random expected = random;
    // Shifting 31 bits right by 28 leaves the top 3, a value from 0 to 7.
    int32_t top = expected.next(31) >> 28;
    EXPECT_EQ(random.nextInt(8), top);
    EXPECT_EQ(drawsBetween(before, random), 1);

    int32_t ten = random.nextInt(10);
    EXPECT_GE(ten, 0);
    EXPECT_LT(ten, 10);
  }
  Random zero(7, 0);
  EXPECT_EQ(zero.nextInt(0), 0);
}

TEST(Random, RejectsTheIncompleteMultipleAtTheTop) {
  // With a bound just above 2^30 half of the 31-bit draws fall in the
  // incomplete multiple and must be drawn again; the result stays in range
  // and no draw overflows.
  const int32_t bound = (1 << 30) + 1;
  Random random(99, 0);
  int redrawn = 0;
  for (int i = 0; i < 200; ++i) {
    Random before = random;
    int32_t value = random.nextInt(bound);
    EXPECT_GE(value, 0);
    EXPECT_LT(value, bound);
    if (drawsBetween(before, random) > 1) {
      ++redrawn;
    }
  }
  EXPECT_GT(redrawn, 0);
  Random maximal(5, 0);
  // With the largest bound only a draw of 2147483647 itself falls outside the complete multiple.
  int32_t value = maximal.nextInt(0x7FFFFFFF);
  EXPECT_GE(value, 0);
}

TEST(Random, BytesTakeFourPerDrawLowestFirst) {
  Random random(3, 0);
  Random expected = random;
  auto first = static_cast<uint32_t>(expected.next(32));
  auto second = static_cast<uint32_t>(expected.next(32));
  std::array<uint8_t, 5> bytes{};
  random.nextBytes(bytes.data(), bytes.size());
  EXPECT_EQ(bytes[0], first & 0xFF);
  EXPECT_EQ(bytes[3], first >> 24);
  EXPECT_EQ(bytes[4], second & 0xFF);
  // The fifth byte costs a whole second draw, whose other three bytes are dropped, so both
  // generators end on the same seed.
  EXPECT_EQ(random.seed, expected.seed);
}

TEST(Random, FloatsAndDoublesAreBuiltFromTheDocumentedDraws) {
  Random random(11, 0);
  Random expected = random;
  float f = random.nextFloat();
  EXPECT_EQ(f, static_cast<float>(expected.next(24)) / 16777216.0f);
  // The high part must be drawn first. 26 and 27 bits join into 53, and scaling by 2^-53 puts the
  // result in the range from 0 up to but not including 1.
  int64_t high = expected.next(26);
  int64_t low = expected.next(27);
  EXPECT_EQ(random.nextDouble(), std::ldexp(static_cast<double>((high << 27) + low), -53));
  int64_t longHigh = expected.next(32);
  int64_t longLow = expected.next(32);
  // The low half is signed, so a negative one borrows from the high half: 1 and -1 give 2^32 - 1.
  // Unsigned arithmetic keeps the sum free of signed overflow.
  EXPECT_EQ(random.nextLong(),
            static_cast<int64_t>(static_cast<uint64_t>(longHigh) * (1ULL << 32) +
                                 static_cast<uint64_t>(longLow)));
}

} // namespace
