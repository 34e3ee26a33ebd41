// The game port at 201h: a write fires the four axis one-shots.
// (Skeleton: filled in by the game-port work.)
#pragma once

#include <cstdint>

#include "platform/io_device.h"

namespace pc {

class Machine;

// What is plugged into the game port: nothing (no card: the port reads FFh),
// an empty card (the one-shots never fire), or a stick.
enum class GamePortMode { kNone, kEmpty, kStick };

class GamePort : public IoDevice {
 public:
  explicit GamePort(Machine& machine);
  ~GamePort() override;
  void SetMode(GamePortMode mode);
  // axis 0 = X, 1 = Y; position -1 (left, up) .. +1 (right, down).
  void SetAxis(int axis, double position);
  // button 0 or 1.
  void SetButton(int button, bool down);
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

 private:
  Machine& machine_;
};

}  // namespace pc
