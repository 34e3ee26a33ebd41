// Register access and beam waits shared by the VGA tests.
#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/vga.h"

namespace pc::test {

inline void WriteCrtc(uint8_t index, uint8_t value) {
  Out(0x3D4, index);
  Out(0x3D5, value);
}
inline uint8_t ReadCrtc(uint8_t index) {
  Out(0x3D4, index);
  return In(0x3D5);
}
inline void WriteSeq(uint8_t index, uint8_t value) {
  Out(0x3C4, index);
  Out(0x3C5, value);
}
inline void WriteGc(uint8_t index, uint8_t value) {
  Out(0x3CE, index);
  Out(0x3CF, value);
}
// An attribute register, with the palette address source left on.
inline void WriteAttr(uint8_t index, uint8_t value) {
  In(0x3DA);
  Out(0x3C0, static_cast<uint8_t>(index | 0x20));
  Out(0x3C0, value);
}
inline uint8_t ReadAttr(uint8_t index) {
  In(0x3DA);
  Out(0x3C0, static_cast<uint8_t>(index | 0x20));
  return In(0x3C1);
}
inline void SetMode(uint8_t al) {
  Regs r;
  r.ax = al;
  Int(0x10, r);
}

// Idles (interrupts off, so that nothing but the devices moves the clock)
// until the next vertical retrace begins; returns its tick.
inline Ticks WaitRetraceStart(Machine& m) {
  m.Cli();
  while (m.vga().in_retrace()) m.Idle();
  while (!m.vga().in_retrace()) m.Idle();
  return m.now();
}

}  // namespace pc::test
