#include "platform/pic.h"

#include "platform/machine.h"

namespace pc {

Pic::Pic(Machine& machine) { machine.MapPorts(0x20, 0x21, this); }

void Pic::Raise(int line) { irr_ |= static_cast<uint8_t>(1u << (line & 7)); }

int Pic::Pending() const {
  uint8_t ready = irr_ & static_cast<uint8_t>(~imr_);
  if (ready == 0) return -1;
  for (int line = 0; line < 8; ++line) {
    uint8_t bit = static_cast<uint8_t>(1u << line);
    if (isr_ & bit) return -1;  // a line of equal or higher priority is in service
    if (ready & bit) return line;
  }
  return -1;
}

int Pic::Acknowledge() {
  int line = Pending();
  if (line >= 0) {
    uint8_t bit = static_cast<uint8_t>(1u << line);
    irr_ &= static_cast<uint8_t>(~bit);
    isr_ |= bit;
  }
  return line;
}

uint8_t Pic::In(uint16_t port) {
  if ((port & 1) == 1) return imr_;
  return read_isr_ ? isr_ : irr_;
}

void Pic::Out(uint16_t port, uint8_t value) {
  if ((port & 1) == 1) {
    if (init_step_ == 2) {  // ICW2: the vector base
      vector_base_ = value & 0xF8;
      init_step_ = 3;
      return;
    }
    if (init_step_ == 3) {  // ICW3: cascade wiring; nothing to do for one chip
      init_step_ = expect_icw4_ ? 4 : 0;
      return;
    }
    if (init_step_ == 4) {  // ICW4: 8086 mode, normal end of interrupt
      init_step_ = 0;
      return;
    }
    imr_ = value;  // OCW1
    return;
  }
  if (value & 0x10) {  // ICW1: starts initialisation
    irr_ = 0;
    isr_ = 0;
    imr_ = 0;
    expect_icw4_ = (value & 0x01) != 0;
    init_step_ = 2;
    return;
  }
  if ((value & 0x18) == 0x00) {  // OCW2
    uint8_t command = value & 0xE0;
    if (command == 0x20) {  // non-specific end of interrupt: highest in service
      for (int line = 0; line < 8; ++line) {
        uint8_t bit = static_cast<uint8_t>(1u << line);
        if (isr_ & bit) {
          isr_ &= static_cast<uint8_t>(~bit);
          break;
        }
      }
    } else if (command == 0x60) {  // specific end of interrupt
      isr_ &= static_cast<uint8_t>(~(1u << (value & 7)));
    }
    return;
  }
  if ((value & 0x18) == 0x08) {  // OCW3: which register port 20h reads
    if ((value & 0x02) != 0) read_isr_ = (value & 0x01) != 0;
  }
}

}  // namespace pc
