#include "engine/core/random.h"

#include "platform/dos.h"

uint32_t RandSeed = 0;

void Randomize() {
  const pc::DosTime t = pc::DosGetTime();
  RandSeed = (uint32_t{t.hour} << 24) | (uint32_t{t.minute} << 16) | (uint32_t{t.second} << 8) |
             t.hundredths;
}

uint16_t Random(uint16_t range) {
  RandSeed = RandSeed * 134775813u + 1u;
  return static_cast<uint16_t>((uint64_t{RandSeed} * range) >> 32);
}
