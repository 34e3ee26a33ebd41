/*
 * Calls the extended memory (XMS) driver through its far entry point. XmsDetect finds the driver
 * through the multiplex interrupt and stores that entry point, and the other routines load
 * registers, call the driver and read its result. Every routine that calls the driver checks
 * XmsPresent first: without a driver, allocation reports failure, lock and move return false, and
 * free and unlock do nothing.
 */
#include "engine/sound/xms_layer.h"

#include "platform/pc.h"
#include "platform/xms.h"

uint8_t XmsPresent = 0;
void* XmsEntry = nullptr;

namespace {

// Calls the driver with function `function` in AH; AX = 1 is success.
bool XmsCall(uint8_t function, pc::Regs& r) {
  r.set_ah(function);
  pc::CallFar(XmsEntry, r);
  return r.ax == 1;
}

void PutDword(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

void InitXmsUnit() { XmsDetect(); }

void XmsDetect() {
  XmsPresent = 0;
  XmsEntry = nullptr;
  pc::Regs r;
  r.ax = 0x4300;
  pc::Int(0x2F, r);
  // AL = 80h from function 4300h means a driver is installed, and function 4310h then returns its
  // entry point.
  if (r.al() != 0x80) return;
  r = pc::Regs{};
  r.ax = 0x4310;
  pc::Int(0x2F, r);
  if (r.ptr == nullptr) return;
  XmsEntry = r.ptr;
  XmsPresent = 1;
}

void XmsAlloc(uint16_t bytes, uint16_t& handle, uint16_t& failed) {
  handle = 0;
  if (XmsPresent != 0) {
    pc::Regs r;
    // In 32 bits, so that 65535 bytes ask for 64 KB.
    r.dx = static_cast<uint16_t>((uint32_t{bytes} + 1023) / 1024);
    // 1025 bytes thus ask for 2 KB; on success DX holds the new handle.
    if (XmsCall(0x09, r)) handle = r.dx;
  }
  failed = handle == 0 ? 1 : 0;
}

void XmsFree(uint16_t handle) {
  if (XmsPresent == 0 || handle == 0) return;
  pc::Regs r;
  r.dx = handle;
  XmsCall(0x0A, r);
}

bool XmsLock(uint16_t handle, uint32_t& address) {
  if (XmsPresent == 0 || handle == 0) return false;
  pc::Regs r;
  r.dx = handle;
  if (!XmsCall(0x0C, r)) return false;
  // The driver returns the 32-bit physical address in DX:BX.
  address = static_cast<uint32_t>(r.dx) << 16 | r.bx;
  return true;
}

void XmsUnlock(uint16_t handle) {
  if (XmsPresent == 0 || handle == 0) return;
  pc::Regs r;
  r.dx = handle;
  XmsCall(0x0D, r);
}

bool XmsMove(const XmsMoveBlock& move) {
  if (XmsPresent == 0) return false;
  // The driver's 16-byte layout: length, source handle and offset, destination handle and offset,
  // all little-endian.
  uint8_t block[16];
  PutDword(block, move.length);
  block[4] = static_cast<uint8_t>(move.sourceHandle);
  block[5] = static_cast<uint8_t>(move.sourceHandle >> 8);
  PutDword(block + 6, move.sourceOffset);
  block[10] = static_cast<uint8_t>(move.destHandle);
  block[11] = static_cast<uint8_t>(move.destHandle >> 8);
  PutDword(block + 12, move.destOffset);
  pc::Regs r;
  r.ptr = block;
  return XmsCall(0x0B, r);
}
