/*
 * Models stick A as two timed one-shots. A write to 201h stamps each axis's end tick from its
 * current position. A read compares the machine's clock with those ticks and adds the active-low
 * button bits.
 */
#include "platform/gameport.h"

#include <algorithm>
#include <cmath>

#include "platform/machine.h"

namespace pc {

GamePort::GamePort(Machine& machine) : machine_(machine) {
  machine.MapPorts(0x201, 0x201, this);
  // These callbacks do nothing. An armed timer only puts the end of a one-shot on the event queue.
  for (auto& t : end_timer_) t = std::make_unique<Timer>(machine.events(), [](Ticks) {});
}

GamePort::~GamePort() = default;

void GamePort::SetMode(GamePortMode mode) {
  mode_ = mode;
  for (int axis = 0; axis < 2; ++axis) {
    ends_[axis] = 0;
    end_timer_[axis]->Disarm();
  }
}

void GamePort::SetAxis(int axis, double position) {
  if (axis < 0 || axis > 1) return;
  position_[axis] = std::isnan(position) ? 0.0 : std::clamp(position, -1.0, 1.0);
}

void GamePort::SetButton(int button, bool down) {
  if (button < 0 || button > 1) return;
  button_down_[button] = down;
}

Ticks GamePort::AxisTicks(double position) {
  const double p = std::isnan(position) ? 0.0 : std::clamp(position, -1.0, 1.0);
  // Example: position 0.5 gives 760 + 350 = 1110 ticks, -1 gives 60 and +1 gives 1460. lround
  // rounds to the nearest tick.
  return static_cast<Ticks>(std::lround(kCentreTicks + kSwingTicks * p));
}

uint8_t GamePort::In(uint16_t) {
  if (mode_ == GamePortMode::kNone) return 0xFF;
  if (mode_ == GamePortMode::kEmpty) return 0xFF;
  // Stick B is missing: its axes never end and its buttons read up.
  uint8_t value = 0xCC;
  const Ticks now = machine_.now();
  for (int axis = 0; axis < 2; ++axis) {
    // The bit stays set while the one-shot still runs. A read at exactly ends_ already shows the
    // one-shot as ended.
    if (now < ends_[axis]) value |= static_cast<uint8_t>(1u << axis);
  }
  for (int button = 0; button < 2; ++button) {
    if (!button_down_[button]) value |= static_cast<uint8_t>(0x10u << button);
  }
  return value;
}

void GamePort::Out(uint16_t, uint8_t) {
  if (mode_ != GamePortMode::kStick) return;
  const Ticks now = machine_.now();
  for (int axis = 0; axis < 2; ++axis) {
    // Every write restarts both axes from now, using the positions set so far. The value written
    // is ignored.
    ends_[axis] = now + AxisTicks(position_[axis]);
    end_timer_[axis]->ArmAt(ends_[axis]);
  }
}

}  // namespace pc
