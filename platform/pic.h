// The interrupt controller (one 8259A at ports 20h/21h, vectors 08h..0Fh).
//
// Request lines are edge-triggered: a rising edge sets the request bit, which
// stays latched while the line is masked. The processor takes the highest
// priority request (line 0 first) that is unmasked and not blocked by a line
// in service of equal or higher priority; taking it moves the bit from the
// request register to the in-service register, and the handler's end of
// interrupt command (20h to port 20h) clears the highest in-service bit.
#pragma once

#include <cstdint>

#include "platform/io_device.h"

namespace pc {

class Machine;

class Pic : public IoDevice {
 public:
  explicit Pic(Machine& machine);

  // A rising edge on request line `line` (0..7).
  void Raise(int line);

  // Whether any unmasked line requests (a quick test before Pending).
  bool Requested() const { return (irr_ & static_cast<uint8_t>(~imr_)) != 0; }
  // The line the processor would take now, or -1.
  int Pending() const;
  // Takes the pending line into service and returns it (or -1).
  int Acknowledge();
  uint8_t vector_base() const { return vector_base_; }

  uint8_t mask() const { return imr_; }
  uint8_t requests() const { return irr_; }
  uint8_t in_service() const { return isr_; }

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

 private:
  uint8_t irr_ = 0;
  uint8_t isr_ = 0;
  // As the BIOS leaves it: the timer, keyboard and cascade lines open.
  uint8_t imr_ = 0xB8;
  uint8_t vector_base_ = 0x08;
  bool read_isr_ = false;
  int init_step_ = 0;  // ICW2..ICW4 expected after an ICW1
  bool expect_icw4_ = false;
};

}  // namespace pc
