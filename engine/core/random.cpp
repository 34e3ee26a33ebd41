/*
 * A linear congruential generator seeded from the time of day.
 */
#include "engine/core/random.h"

#include "engine/core/file_io.h"

uint32_t RandSeed = 0;

void Randomize() {
  uint8_t hour, minute, second, hundredths;
  ReadTimeOfDay(hour, minute, second, hundredths);
  RandSeed =
      (uint32_t{hour} << 24) | (uint32_t{minute} << 16) | (uint32_t{second} << 8) | hundredths;
}

uint16_t Random(uint16_t range) {
  RandSeed = RandSeed * 134775813u + 1u;
  // Takes the top 32 bits of seed times range: seed 2^31 with range 6 gives 3.
  return static_cast<uint16_t>((uint64_t{RandSeed} * range) >> 32);
}
