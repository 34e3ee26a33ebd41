// The game port at 201h: a write fires the four axis one-shots.
//
// Read bits: 0 and 1 are the X and Y axis one-shots of stick A, 2 and 3 those
// of stick B; 4 and 5 are the buttons of stick A, 6 and 7 those of stick B,
// active low (0 while held). An axis bit reads 1 from the write that fires
// its one-shot until the one-shot ends, and 0 after.
//
// Axis model: the one-shot of an axis at position p (-1 left or up, 0
// centre, +1 right or down) runs 760 + 700 p PIT ticks: 60 ticks held left
// or up, 760 centred, 1460 held right or down. Sampled 220 and 1300 ticks
// after the write, a stick held left or up has ended at the first sample, one
// held right or down still runs at the second, and a centred one has ended
// between the two. A write while the one-shots run starts them afresh; a
// new stick position counts from the next write.
//
// Modes: kNone has no game port at all (the bus reads FFh). kEmpty is a
// port with nothing plugged in: the missing sticks' axis bits never end and
// their buttons read up, so it reads FFh too, whatever was written. kStick has
// stick A plugged in and stick B missing (bits 2, 3, 6 and 7 read 1).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/event_queue.h"
#include "platform/io_device.h"

namespace pc {

class Machine;

enum class GamePortMode { kNone, kEmpty, kStick };

class GamePort : public IoDevice {
 public:
  static constexpr int kCentreTicks = 760;
  static constexpr int kSwingTicks = 700;

  explicit GamePort(Machine& machine);
  ~GamePort() override;

  void SetMode(GamePortMode mode);
  GamePortMode mode() const { return mode_; }
  // axis 0 = X, 1 = Y; position -1 (left, up) .. +1 (right, down). Takes
  // effect at the next write to the port.
  void SetAxis(int axis, double position);
  // button 0 or 1 of stick A.
  void SetButton(int button, bool down);

  // The one-shot length of an axis at `position`, in PIT ticks.
  static Ticks AxisTicks(double position);

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

 private:
  Machine& machine_;
  GamePortMode mode_ = GamePortMode::kEmpty;
  double position_[2] = {0.0, 0.0};
  bool button_down_[2] = {false, false};
  Ticks ends_[2] = {0, 0};  // tick at which each axis one-shot ends
  // Wake a busy-wait loop (Idle) at the end of each one-shot.
  std::unique_ptr<Timer> end_timer_[2];
};

}  // namespace pc
