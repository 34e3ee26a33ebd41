/*
 * Emulates the keyboard controller. Push tracks which key is held, then queues the byte. Deliver
 * moves one queued byte into the output buffer and raises IRQ1. Reading port 60h empties the
 * buffer and arms a timer that delivers the next byte after kByteGapTicks. The repeat timer queues
 * the held key's make bytes again.
 */
#include "platform/keyboard.h"

#include "platform/machine.h"
#include "platform/pic.h"

namespace pc {

namespace {
constexpr uint8_t kStatusOutputFull = 0x01;
// System flag (self-test passed) and keyboard not inhibited.
constexpr uint8_t kStatusIdle = 0x14;
}  // namespace

Keyboard::Keyboard(Machine& machine)
    : machine_(machine),
      next_byte_(machine.events(), [this](Ticks) { Deliver(); }),
      repeat_(machine.events(), [this](Ticks when) { Repeat(when); }) {
  machine.MapPorts(0x60, 0x60, this);
  machine.MapPorts(0x64, 0x64, this);
}

Keyboard::~Keyboard() = default;

void Keyboard::Push(uint8_t scan_byte) {
  FollowKeys(scan_byte);
  Enqueue(scan_byte);
}

void Keyboard::Enqueue(uint8_t scan_byte) {
  queue_.push_back(scan_byte);
  // A byte goes out at once only when the buffer is empty and no gap timer waits; otherwise the
  // read of port 60h schedules it.
  if (!full_ && !next_byte_.armed()) Deliver();
}

// Reads the bytes as the keyboard sends them to know the last key made.
void Keyboard::FollowKeys(uint8_t scan_byte) {
  if (sequence_bytes_ > 0) {
    --sequence_bytes_;
    return;
  }
  // The two bytes after E1h are skipped, so Pause never becomes the repeating key.
  if (scan_byte == 0xE1) {
    sequence_bytes_ = 2;
    return;
  }
  if (scan_byte == 0xE0) {
    prefix_ = scan_byte;
    return;
  }
  std::vector<uint8_t> key;
  if (prefix_ != 0) key.push_back(prefix_);
  key.push_back(static_cast<uint8_t>(scan_byte & 0x7F));
  prefix_ = 0;
  // A make replaces the repeating key and restarts the delay. A break stops repeating only for
  // that key: with A held then B made, releasing A leaves B repeating.
  if ((scan_byte & 0x80) == 0) {
    repeating_ = key;
    repeat_.ArmAt(machine_.now() + kRepeatDelayTicks);
  } else if (key == repeating_) {
    repeating_.clear();
    repeat_.Disarm();
  }
}

void Keyboard::Repeat(Ticks when) {
  // With 16 or more bytes queued, this repeat is dropped but the timer still rearms.
  if (queue_.size() < kRepeatBacklog) {
    for (uint8_t b : repeating_) Enqueue(b);
  }
  repeat_.ArmAt(when + kRepeatPeriodTicks);
}

void Keyboard::Deliver() {
  if (full_ || queue_.empty()) return;
  output_ = queue_.front();
  queue_.pop_front();
  full_ = true;
  machine_.pic().Raise(1);
}

uint8_t Keyboard::In(uint16_t port) {
  if (port == 0x64) return static_cast<uint8_t>(kStatusIdle | (full_ ? kStatusOutputFull : 0));
  // Only the first read after a delivery schedules the next byte; later reads return the same
  // byte.
  if (full_) {
    full_ = false;
    if (!queue_.empty()) next_byte_.ArmAt(machine_.now() + kByteGapTicks);
  }
  return output_;
}

// Controller and keyboard commands (LEDs, typematic rate, ...) have no effect here.
void Keyboard::Out(uint16_t, uint8_t) {}

}  // namespace pc
