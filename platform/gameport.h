// The game port at 201h: a write fires the four axis one-shots.
// (Skeleton: filled in by the game-port work.)
#pragma once

#include <cstdint>

#include "platform/io_device.h"

namespace pc {

class Machine;

class GamePort : public IoDevice {
 public:
  explicit GamePort(Machine& machine);
  ~GamePort() override;
  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

 private:
  Machine& machine_;
};

}  // namespace pc
