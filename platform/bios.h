// The BIOS: the timer tick (INT 8), the keyboard handler (INT 9) and its
// buffer in the BIOS data area, the keyboard services (INT 16h), the wait
// service (INT 15h AH=86h), the multiplex answer for the extended-memory
// driver (INT 2Fh) and the end of interrupt for the other hardware lines.
// The video services (INT 10h) belong to the VGA.
//
// The BIOS data area lives in machine memory at segment 0040h, where
// programs read it directly (a key-available test compares the buffer's head
// and tail words). The time-of-day counter is kept in the machine-state file
// so that the clock runs on from one program to the next; 0040:006C mirrors
// it.
#pragma once

#include <cstdint>

#include "platform/regs.h"

namespace pc {

class Machine;

namespace bda {
inline constexpr uint16_t kSegment = 0x0040;
inline constexpr uint16_t kShiftFlags = 0x0017;      // byte: shifts, toggles
inline constexpr uint16_t kShiftFlags2 = 0x0018;     // byte: left Ctrl/Alt, lock keys held
inline constexpr uint16_t kBufferHead = 0x001A;      // word: offset of the next key to read
inline constexpr uint16_t kBufferTail = 0x001C;      // word: offset of the next free entry
inline constexpr uint16_t kBufferFirst = 0x001E;     // 16 words ..003Dh
inline constexpr uint16_t kTimerCount = 0x006C;      // dword: ticks since midnight
inline constexpr uint16_t kMidnight = 0x0070;        // byte: the counter passed midnight
inline constexpr uint16_t kBufferStart = 0x0080;     // word: 001Eh
inline constexpr uint16_t kBufferEnd = 0x0082;       // word: 003Eh
inline constexpr uint16_t kKeyboardStatus = 0x0096;  // byte: E1h/E0h seen, right Ctrl/Alt

// Shift flag bits (0040:0017).
inline constexpr uint8_t kRightShift = 0x01, kLeftShift = 0x02, kCtrl = 0x04, kAlt = 0x08,
                         kScrollLock = 0x10, kNumLock = 0x20, kCapsLock = 0x40, kInsert = 0x80;
}  // namespace bda

// BIOS ticks in a day: the counter wraps to 0 here and sets the midnight flag.
inline constexpr uint32_t kBiosTicksPerDay = 1573040;

class Bios {
 public:
  explicit Bios(Machine& machine);
  ~Bios();
  // Points the BIOS vectors at the BIOS routines, fills the data area and
  // opens the timer and keyboard lines of the interrupt controller.
  void Install();

  void Int08(Regs& regs);
  void Int09(Regs& regs);
  void Int15(Regs& regs);
  void Int16(Regs& regs);
  void Int2F(Regs& regs);
  // The vector of an interrupt line nobody hooks: end of interrupt.
  void UnusedIrq(Regs& regs);

 private:
  // The (scan << 8 | character) word of a make code, or 0 when the key
  // combination gives no key.
  uint16_t Translate(uint8_t scan, bool grey);
  // Returns false when the buffer is full and the key was dropped.
  bool StoreKey(uint16_t key);
  void LockKey(uint8_t toggle_bit, uint8_t held_bit, bool make);
  void EndOfInterrupt();

  uint8_t Peek(uint16_t off);
  void Poke(uint16_t off, uint8_t v);
  uint16_t PeekWord(uint16_t off);
  void PokeWord(uint16_t off, uint16_t v);

  Machine& machine_;
};

}  // namespace pc
