/*
 * Emulates an extended memory driver. Install hooks INT 2Fh so that AX = 4300h reports the driver
 * and AX = 4310h hands back a pointer to entry_, a FarRoutine that forwards to Call, which
 * dispatches on AH. Blocks live in blocks_, kept in address order inside the arena from start_ to
 * start_ + capacity_. Allocate inserts first fit, Free erases, Lock and Unlock count pins, and
 * Move copies through Machine::Linear after Locate checks each side. Every failure goes through
 * Fail.
 */
#include "platform/xms.h"

#include <algorithm>
#include <cstring>

#include "platform/machine.h"

namespace pc {

namespace {
constexpr uint8_t kNotImplemented = 0x80;
constexpr uint8_t kNoMemory = 0xA0;
constexpr uint8_t kNoHandles = 0xA1;
constexpr uint8_t kBadHandle = 0xA2;
constexpr uint8_t kBadSourceHandle = 0xA3;
constexpr uint8_t kBadSourceOffset = 0xA4;
constexpr uint8_t kBadDestHandle = 0xA5;
constexpr uint8_t kBadDestOffset = 0xA6;
constexpr uint8_t kBadLength = 0xA7;
constexpr uint8_t kNotLocked = 0xAA;
constexpr uint8_t kLocked = 0xAB;
// With 32 blocks live, Allocate refuses the next request with kNoHandles before looking for room.
constexpr size_t kMaxHandles = 32;
// The DMA controller reaches only the first 16 MB.
constexpr uint32_t kDmaLimit = 16u << 20;

// Little-endian read of four bytes, for example 00 04 00 00 gives 1024; p[3] is widened before the
// shift by 24 so its top bit cannot land in a signed int.
uint32_t Dword(const uint8_t* p) {
  return static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// AX = 0 marks the failure and BL carries the code; no other register is touched.
void Fail(Regs& regs, uint8_t error) {
  regs.ax = 0;
  regs.set_bl(error);
}
}  // namespace

Xms::Xms(Machine& machine, const XmsConfig& config) : machine_(machine) {
  // Clamping start_ to top keeps room from underflowing. With 16 MB of memory and the default
  // start 0x110000, room is 0xEF0000 bytes, and a capacity of 0 takes all of it.
  const uint32_t top = std::min(kMemoryBytes, kDmaLimit);
  start_ = std::min(config.start, top);
  const uint32_t room = top - start_;
  capacity_ = config.capacity == 0 ? room : std::min(config.capacity, room);
  // 4310h returns the address of this member and the lambda captures this, so the Xms object must
  // outlive every holder of that pointer.
  entry_ = [this](Regs& r) { Call(r); };
}

void Xms::Install() {
  // The old vector is captured by value so that every other 2Fh request still reaches it.
  InterruptHandler previous = machine_.GetVector(0x2F);
  machine_.SetVector(0x2F, [this, previous](Regs& r) {
    if (r.ax == 0x4300) {
      r.set_al(0x80);
    } else if (r.ax == 0x4310) {
      r.ptr = &entry_;
    } else {
      machine_.CallAsInterrupt(previous, r);
    }
  });
}

// Handle 0 never matches, because Move and Locate treat 0 as conventional memory.
Xms::Block* Xms::Find(uint16_t handle) {
  for (Block& b : blocks_) {
    if (b.handle == handle && handle != 0) return &b;
  }
  return nullptr;
}

// Sums up the gap before each block and the tail after the last, which relies on address order.
// Example: start 0x110000, capacity 0x10000, one block at 0x114000 of 0x4000 bytes gives gaps
// 0x4000 and 0x8000, so the result is 0x8000.
uint32_t Xms::LargestGap() const {
  uint32_t at = start_, largest = 0;
  for (const Block& b : blocks_) {
    largest = std::max(largest, b.address - at);
    at = b.address + b.bytes;
  }
  return std::max(largest, start_ + capacity_ - at);
}

void Xms::Call(Regs& regs) {
  switch (regs.ah()) {
    case 0x00:  // version 3.00, driver 3.00, high memory area present
      regs.ax = 0x0300;
      regs.bx = 0x0300;
      regs.dx = 1;
      break;
    // The kilobyte counts truncate, so a 1.5 KB gap reports 1. The arena is at most 16 MB, so at
    // most 16384 KB, which fits in 16 bits.
    case 0x08: {
      uint32_t used = 0;
      for (const Block& b : blocks_) used += b.bytes;
      regs.ax = static_cast<uint16_t>(LargestGap() / 1024);
      regs.dx = static_cast<uint16_t>((capacity_ - used) / 1024);
      regs.set_bl(0);
      break;
    }
    case 0x09:
      Allocate(regs);
      break;
    case 0x0A:
      Free(regs);
      break;
    case 0x0B:
      Move(regs);
      break;
    case 0x0C:
      Lock(regs);
      break;
    case 0x0D:
      Unlock(regs);
      break;
    default:
      Fail(regs, kNotImplemented);
      break;
  }
}

void Xms::Allocate(Regs& regs) {
  if (blocks_.size() >= kMaxHandles) return Fail(regs, kNoHandles);
  // 65535 KB is 67,107,840 bytes, which still fits in 32 bits. A request for 0 KB breaks at slot 0
  // and inserts an empty block at start_.
  const uint32_t bytes = static_cast<uint32_t>(regs.dx) * 1024;
  uint32_t at = start_;
  size_t slot = 0;
  // First fit: stops before the first block whose preceding gap is large enough. If no gap fits,
  // at ends past the last block and the tail check below decides. Inserting at slot keeps blocks_
  // in address order.
  for (; slot < blocks_.size(); ++slot) {
    if (blocks_[slot].address - at >= bytes) break;
    at = blocks_[slot].address + blocks_[slot].bytes;
  }
  if (start_ + capacity_ - at < bytes) return Fail(regs, kNoMemory);
  while (next_handle_ == 0 || Find(next_handle_) != nullptr) ++next_handle_;
  // The scan above skips 0 and any live handle. After 65535 the counter wraps to 0, which the scan
  // skips again.
  const uint16_t handle = next_handle_++;
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(slot), {handle, at, bytes, 0});
  regs.ax = 1;
  regs.dx = handle;
}

void Xms::Free(Regs& regs) {
  Block* b = Find(regs.dx);
  if (b == nullptr) return Fail(regs, kBadHandle);
  if (b->locks > 0) return Fail(regs, kLocked);
  // Erasing by index shifts later blocks down; the freed range simply becomes part of a gap.
  blocks_.erase(blocks_.begin() + (b - blocks_.data()));
  regs.ax = 1;
}

// For handle 0 the high word is a segment. For example, B800h:0010h gives 0xB8010. The limit
// 0x110000 is the first megabyte plus the 64 KB above it. For a block, offset is checked first so
// bytes - offset cannot underflow.
bool Xms::Locate(uint16_t handle, uint32_t offset, uint32_t length, uint32_t& address) {
  if (handle == 0) {
    address = (offset >> 16) * 16 + (offset & 0xFFFF);
    return address + length <= 0x110000;
  }
  const Block* b = Find(handle);
  if (b == nullptr || offset > b->bytes || length > b->bytes - offset) return false;
  address = b->address + offset;
  return true;
}

void Xms::Move(Regs& regs) {
  const auto* m = static_cast<const uint8_t*>(regs.ptr);
  if (m == nullptr) return Fail(regs, kBadLength);
  const uint32_t length = Dword(m);
  const uint16_t source = static_cast<uint16_t>(m[4] | m[5] << 8);
  const uint16_t dest = static_cast<uint16_t>(m[10] | m[11] << 8);
  // Check order decides the reported error: odd length, then unknown handles, then out-of-range
  // offsets.
  if ((length & 1) != 0) return Fail(regs, kBadLength);
  if (source != 0 && Find(source) == nullptr) return Fail(regs, kBadSourceHandle);
  if (dest != 0 && Find(dest) == nullptr) return Fail(regs, kBadDestHandle);
  uint32_t from = 0, to = 0;
  if (!Locate(source, Dword(m + 6), length, from)) return Fail(regs, kBadSourceOffset);
  if (!Locate(dest, Dword(m + 12), length, to)) return Fail(regs, kBadDestOffset);
  // memmove, because the source and destination ranges may overlap.
  std::memmove(machine_.Linear(to), machine_.Linear(from), length);
  regs.ax = 1;
}

// Locks nest, and Free refuses while any lock remains. Example: address 0x110000 returns DX =
// 0011h and BX = 0000h.
void Xms::Lock(Regs& regs) {
  Block* b = Find(regs.dx);
  if (b == nullptr) return Fail(regs, kBadHandle);
  ++b->locks;
  regs.ax = 1;
  regs.dx = static_cast<uint16_t>(b->address >> 16);
  regs.bx = static_cast<uint16_t>(b->address);
}

void Xms::Unlock(Regs& regs) {
  Block* b = Find(regs.dx);
  if (b == nullptr) return Fail(regs, kBadHandle);
  if (b->locks == 0) return Fail(regs, kNotLocked);
  --b->locks;
  regs.ax = 1;
}

}  // namespace pc
