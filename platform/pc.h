// What a program of the game uses of the machine: short names for port and
// video-memory access, the interrupt flag, interrupt vectors and the idle
// call of busy-wait loops. Each call goes to the current machine.
#pragma once

#include <cstdint>

#include "platform/int16.h"
#include "platform/machine.h"
#include "platform/regs.h"

namespace pc {

inline uint8_t In(uint16_t port) { return M().In(port); }
inline void Out(uint16_t port, uint8_t value) { M().Out(port, value); }
inline void OutW(uint16_t port, uint16_t value) { M().OutW(port, value); }
inline uint8_t VideoRead(uint16_t offset) { return M().VideoRead(offset); }
inline void VideoWrite(uint16_t offset, uint8_t value) { M().VideoWrite(offset, value); }

inline void Cli() { M().Cli(); }
inline void Sti() { M().Sti(); }
// PUSHF/CLI ... POPF: the saved flag comes back as it was.
inline bool SaveInterruptFlag() { return M().interrupts_enabled(); }
inline void RestoreInterruptFlag(bool enabled) {
  if (enabled)
    M().Sti();
  else
    M().Cli();
}
inline void Idle() { M().Idle(); }
// Lets time run on to `until`, taking the interrupts that come due on the way.
inline void IdleUntil(Ticks until) { M().IdleUntil(until); }
inline Ticks Now() { return M().now(); }

inline void Int(uint8_t n, Regs& regs) { M().Int(n, regs); }
inline const InterruptHandler& GetVector(uint8_t n) { return M().GetVector(n); }
inline void SetVector(uint8_t n, InterruptHandler handler) { M().SetVector(n, std::move(handler)); }
inline void CallAsInterrupt(const InterruptHandler& handler, Regs& regs) {
  M().CallAsInterrupt(handler, regs);
}

inline uint8_t PeekB(uint16_t seg, uint16_t off) { return M().PeekB(seg, off); }
inline uint16_t PeekW(uint16_t seg, uint16_t off) { return M().PeekW(seg, off); }
inline void PokeB(uint16_t seg, uint16_t off, uint8_t v) { M().PokeB(seg, off, v); }
inline void PokeW(uint16_t seg, uint16_t off, uint16_t v) { M().PokeW(seg, off, v); }

}  // namespace pc
