// The DMA controller (one 8237A at ports 00h..0Fh, page registers 81h..87h)
// with its four 8-bit channels.
//
// A channel holds a base and a current address and count; the program writes
// each as two bytes through the byte flip-flop (low byte first). A device
// asks for one byte at a time: the controller reads it from physical memory
// at page << 16 | address, moves the address (wrapping inside its 64 KB page,
// as the chip does: the page register does not count) and counts down; when
// the count passes 0 the channel reaches its terminal count, sets its bit in
// the status register and masks itself, or reloads its base values when the
// mode asks for auto-initialisation.
#pragma once

#include <array>
#include <cstdint>

#include "platform/io_device.h"

namespace pc {

class Machine;

class Dma : public IoDevice {
 public:
  explicit Dma(Machine& machine);

  struct Channel {
    uint16_t base_address = 0, address = 0;
    uint16_t base_count = 0, count = 0;  // bytes to move, less one
    uint8_t page = 0;
    uint8_t mode = 0;
    bool masked = true;
  };

  // One byte for the device on `channel`. False when the channel is masked
  // (the device waits). `terminal` tells whether this byte was the last.
  bool ReadByte(int channel, uint8_t& byte, bool& terminal);

  const Channel& channel(int n) const { return channels_[n & 3]; }
  bool flip_flop() const { return high_byte_next_; }

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

 private:
  void WriteWord(uint16_t& base, uint16_t& current, uint8_t value);

  Machine& machine_;
  std::array<Channel, 4> channels_{};
  bool high_byte_next_ = false;
  uint8_t status_ = 0;  // bits 0..3 terminal count reached; cleared by reading
};

}  // namespace pc
