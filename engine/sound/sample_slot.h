// One loaded effect sample: what the Sound Blaster driver plays.
#pragma once

#include <cstdint>

struct SampleSlotRecord {
  uint16_t length;   // bytes to play
  uint16_t rate;     // Hz
  uint32_t address;  // physical address of the locked XMS block
  uint16_t handle;   // XMS handle; 0: not loaded
  int16_t priority;
};
