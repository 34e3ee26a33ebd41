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
    : machine_(machine), next_byte_(machine.events(), [this](Ticks) { Deliver(); }) {
  machine.MapPorts(0x60, 0x60, this);
  machine.MapPorts(0x64, 0x64, this);
}

Keyboard::~Keyboard() = default;

void Keyboard::Push(uint8_t scan_byte) {
  queue_.push_back(scan_byte);
  if (!full_ && !next_byte_.armed()) Deliver();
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
  if (full_) {
    full_ = false;
    if (!queue_.empty()) next_byte_.ArmAt(machine_.now() + kByteGapTicks);
  }
  return output_;
}

// Controller and keyboard commands (LEDs, typematic rate, ...) have no effect here.
void Keyboard::Out(uint16_t, uint8_t) {}

}  // namespace pc
