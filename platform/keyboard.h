// The keyboard controller: set-1 scan bytes on port 60h, one IRQ1 per byte.
//
// The host pushes the bytes the keyboard sends (a make code, the make code
// with bit 7 set for the break, E0h before the grey keys). They queue inside
// the controller, which presents one byte at a time in its output buffer:
// status port 64h bit 0 is set while the byte is unread, and IRQ1 rises as
// the byte arrives. Reading port 60h empties the buffer but keeps the byte on
// the port, so a second read (a hooked handler followed by the BIOS handler
// it chains to) sees the same byte. The next queued byte arrives about a
// millisecond after the read, as the serial link delivers it.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/event_queue.h"
#include "platform/io_device.h"

namespace pc {

class Machine;

class Keyboard : public IoDevice {
 public:
  // Ticks between reading one byte and the arrival of the next (1 ms).
  static constexpr Ticks kByteGapTicks = 1193;

  explicit Keyboard(Machine& machine);
  ~Keyboard() override;
  // The host presses or releases keys: bytes as the keyboard sends them.
  void Push(uint8_t scan_byte);
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

  // Bytes still inside the controller, the one in the output buffer included.
  size_t pending() const { return queue_.size() + (full_ ? 1 : 0); }

 private:
  void Deliver();

  Machine& machine_;
  std::deque<uint8_t> queue_;
  uint8_t output_ = 0;  // the byte on port 60h
  bool full_ = false;   // status bit 0: the byte has not been read yet
  Timer next_byte_;
};

}  // namespace pc
