// The keyboard controller: set-1 scan bytes on port 60h, one IRQ1 per byte.
// (Skeleton: filled in by the keyboard work.)
#pragma once

#include <cstdint>

#include "platform/io_device.h"

namespace pc {

class Machine;

class Keyboard : public IoDevice {
 public:
  explicit Keyboard(Machine& machine);
  ~Keyboard() override;
  // The host presses or releases keys: bytes as the keyboard sends them.
  void Push(uint8_t scan_byte);
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

 private:
  Machine& machine_;
};

}  // namespace pc
