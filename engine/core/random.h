// The program's pseudo-random generator, seeded from the time of day at start.
#pragma once

#include <cstdint>

extern uint32_t RandSeed;

// Seeds the generator from the DOS time of day.
void Randomize();
// A uniform draw from 0..range-1 (0 when range is 0).
uint16_t Random(uint16_t range);
