// The VGA: four 64 KB planes, sequencer, graphics controller, CRTC,
// attribute controller and DAC, with a scan-out that renders each displayed
// line from video memory when the beam reaches it.
// (Skeleton: filled in by the VGA work.)
#pragma once

#include <cstdint>

#include "platform/io_device.h"
#include "platform/machine_state.h"
#include "platform/regs.h"

namespace pc {

class Machine;

class Vga : public IoDevice {
 public:
  Vga(Machine& machine, SharedState& state);
  ~Vga() override;

  // Registers, DAC and memory of a machine-state file made afresh: mode 13h
  // unchained, write mode 0, 480-line timing, memory 0, default palette.
  void SetStartState();

  // The video BIOS (INT 10h).
  void Int10(Regs& regs);

  uint8_t Read(uint16_t offset);
  void Write(uint16_t offset, uint8_t value);

  uint8_t In(uint16_t port) override;
  void Out(uint16_t port, uint8_t value) override;

 private:
  Machine& machine_;
  SharedState& state_;
};

}  // namespace pc
