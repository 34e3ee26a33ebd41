// The extended memory driver: found through INT 2Fh (AX = 4300h answers AL =
// 80h, AX = 4310h gives the entry point) and called at its entry point with
// the function number in AH.
//
// Functions: 00h version, 08h free memory, 09h allocate DX kilobytes (AX = 1
// and DX = the handle), 0Ah free, 0Bh move (the 16-byte structure: length
// u32, source handle u16, source offset u32, destination handle u16,
// destination offset u32; handle 0 means conventional memory with a
// segment:offset as the offset; the length must be even), 0Ch lock (DX:BX =
// the block's physical address), 0Dh unlock. Failures give AX = 0 and an
// error code in BL. Blocks lie in one arena of physical memory with a
// configurable start and capacity, placed first fit; a locked block stays
// where it is, and the DMA controller reads it at its physical address.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/regs.h"

namespace pc {

class Machine;

struct XmsConfig {
  bool present = true;
  uint32_t start = 0x110000;  // above the first 64 KB of extended memory
  uint32_t capacity = 0;      // bytes; 0: up to the end of memory
};

// A far routine such as the driver's entry point: INT 2Fh AX = 4310h returns
// a pointer to one in `ptr`.
using FarRoutine = std::function<void(Regs&)>;
inline void CallFar(void* routine, Regs& regs) { (*static_cast<FarRoutine*>(routine))(regs); }

class Xms {
 public:
  Xms(Machine& machine, const XmsConfig& config);
  // Hooks INT 2Fh, chaining to the vector it replaces.
  void Install();

  struct Block {
    uint16_t handle;
    uint32_t address;
    uint32_t bytes;
    int locks;
  };
  const std::vector<Block>& blocks() const { return blocks_; }
  uint32_t start() const { return start_; }
  uint32_t capacity() const { return capacity_; }

  void Call(Regs& regs);

 private:
  Block* Find(uint16_t handle);
  void Allocate(Regs& regs);
  void Free(Regs& regs);
  void Move(Regs& regs);
  void Lock(Regs& regs);
  void Unlock(Regs& regs);
  // The physical address of `length` bytes at `offset` of `handle`'s block
  // (segment:offset for handle 0); false when they do not fit.
  bool Locate(uint16_t handle, uint32_t offset, uint32_t length, uint32_t& address);
  uint32_t LargestGap() const;

  Machine& machine_;
  uint32_t start_, capacity_;
  std::vector<Block> blocks_;  // in address order
  uint16_t next_handle_ = 1;
  FarRoutine entry_;
};

}  // namespace pc
