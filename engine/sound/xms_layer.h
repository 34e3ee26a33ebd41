// The small layer over the extended memory driver that holds the samples.
#pragma once

#include <cstdint>

// 1 when a driver was found at initialisation.
extern uint8_t XmsPresent;
// The driver's entry point (a pc::FarRoutine), null without a driver.
extern void* XmsEntry;

// The extended memory move structure, as the driver reads it.
struct XmsMoveBlock {
  uint32_t length;
  uint16_t sourceHandle;
  uint32_t sourceOffset;  // segment:offset for handle 0
  uint16_t destHandle;
  uint32_t destOffset;
};

void InitXmsUnit();
void XmsDetect();
// handle := 0 when XMS is absent or the allocation fails; failed := handle = 0.
void XmsAlloc(uint16_t bytes, uint16_t& handle, uint16_t& failed);
void XmsFree(uint16_t handle);
// True when the driver locked the block and gave its physical address.
bool XmsLock(uint16_t handle, uint32_t& address);
void XmsUnlock(uint16_t handle);
// True when the driver moved the bytes.
bool XmsMove(const XmsMoveBlock& move);
