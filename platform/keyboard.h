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
//
// The keyboard's typematic lives here too, so that every host's held keys
// repeat alike and in virtual time: the last key made sends its make code
// again after half a second and then 10.9 times a second (the keyboard's
// defaults after reset), until it is broken or another key is made. A key
// held while a program loads therefore still reaches the keyboard handler
// that the program installs later.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/event_queue.h"
#include "platform/io_device.h"

namespace pc {

class Machine;

class Keyboard : public IoDevice {
 public:
  // Ticks between reading one byte and the arrival of the next (1 ms).
  static constexpr Ticks kByteGapTicks = 1193;
  // Typematic delay (500 ms) and period (1/10.9 s).
  static constexpr Ticks kRepeatDelayTicks = 596591;
  static constexpr Ticks kRepeatPeriodTicks = 109466;
  // Repeats wait while this many bytes are still unread, as the keyboard's
  // own small buffer would overflow.
  static constexpr size_t kRepeatBacklog = 16;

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
  void Enqueue(uint8_t scan_byte);
  void FollowKeys(uint8_t scan_byte);
  void Repeat(Ticks when);

  Machine& machine_;
  std::deque<uint8_t> queue_;
  uint8_t output_ = 0;  // the byte on port 60h
  bool full_ = false;   // status bit 0: the byte has not been read yet
  Timer next_byte_;

  // The typematic: the key that repeats (its make bytes) and its timer.
  std::vector<uint8_t> repeating_;
  uint8_t prefix_ = 0;      // E0h before a grey key's code
  int sequence_bytes_ = 0;  // bytes left of an E1h sequence (Pause), never repeated
  Timer repeat_;
};

}  // namespace pc
