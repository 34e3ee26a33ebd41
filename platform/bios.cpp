/*
 * Emulates the BIOS services the programs use: the timer tick, a keyboard handler that turns scan
 * codes into key words in the data area's ring buffer, keyboard reads through INT 16h, the INT 15h
 * wait and one INT 2Fh answer. Install seeds the data area from the shared tick count and empty
 * buffer bounds, then hooks the vectors and unmasks the timer and keyboard lines. Int09 keeps
 * modifier and prefix state across calls in three data-area bytes that Translate reads back;
 * StoreKey and Int16 share the buffer's head and tail words.
 */
#include "platform/bios.h"

#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/pic.h"

namespace pc {

namespace {

// Characters of the US layout by make code 00h..39h, unshifted and shifted.
// A 0 is a key without a character (the shift keys, Ctrl, Alt).
constexpr char kNormal[] =
    "\x00\x1b"
    "1234567890-="
    "\x08\x09"
    "qwertyuiop[]"
    "\x0d\x00"
    "asdfghjkl;'`"
    "\x00\\"
    "zxcvbnm,./"
    "\x00*\x00 ";
constexpr char kShifted[] =
    "\x00\x1b"
    "!@#$%^&*()_+"
    "\x08\x00"
    "QWERTYUIOP{}"
    "\x0d\x00"
    "ASDFGHJKL:\"~"
    "\x00|"
    "ZXCVBNM<>?"
    "\x00*\x00 ";
// Translate returns 0 for any make code from here up that is neither a function key nor a keypad
// key.
constexpr uint8_t kTableSize = 0x3A;
static_assert(sizeof(kNormal) == kTableSize + 1 && sizeof(kShifted) == kTableSize + 1);

// The keypad, 47h..53h, with Num Lock on.
constexpr char kKeypad[] = "789-456+1230.";
// Translate indexes kKeypad by scan - kKeypadFirst, so 0x4B gives '4'.
constexpr uint8_t kKeypadFirst = 0x47, kKeypadLast = 0x53;

// 0040:0018 bits.
constexpr uint8_t kLeftCtrlHeld = 0x01, kLeftAltHeld = 0x02, kScrollHeld = 0x10, kNumHeld = 0x20,
                  kCapsHeld = 0x40;
// 0040:0096 bits.
constexpr uint8_t kE1Seen = 0x01, kE0Seen = 0x02, kRightCtrlHeld = 0x04, kRightAltHeld = 0x08,
                  kEnhancedKeyboard = 0x10;

// Scan code in the high byte, character in the low: Key(0x1C, 0x0D) is 0x1C0D.
constexpr uint16_t Key(uint8_t scan, uint8_t ch) { return static_cast<uint16_t>(scan << 8 | ch); }

}  // namespace

Bios::Bios(Machine& machine) : machine_(machine) {}
Bios::~Bios() = default;

// Byte and word access to the BIOS data area segment through the machine's memory.
uint8_t Bios::Peek(uint16_t off) { return machine_.PeekB(bda::kSegment, off); }
void Bios::Poke(uint16_t off, uint8_t v) { machine_.PokeB(bda::kSegment, off, v); }
uint16_t Bios::PeekWord(uint16_t off) { return machine_.PeekW(bda::kSegment, off); }
void Bios::PokeWord(uint16_t off, uint16_t v) { machine_.PokeW(bda::kSegment, off, v); }

void Bios::Install() {
  // An empty ring of 16 words; StoreKey keeps one slot free, so it holds at most 15 keys.
  PokeWord(bda::kBufferStart, bda::kBufferFirst);
  PokeWord(bda::kBufferEnd, bda::kBufferFirst + 32);
  PokeWord(bda::kBufferHead, bda::kBufferFirst);
  PokeWord(bda::kBufferTail, bda::kBufferFirst);
  Poke(bda::kShiftFlags, 0);
  Poke(bda::kShiftFlags2, 0);
  Poke(bda::kKeyboardStatus, kEnhancedKeyboard);
  // The data area starts from the shared tick count and midnight flag, which Int08 then keeps in
  // step.
  const SharedState& shared = machine_.state().shared();
  PokeWord(bda::kTimerCount, static_cast<uint16_t>(shared.bios_ticks));
  PokeWord(bda::kTimerCount + 2, static_cast<uint16_t>(shared.bios_ticks >> 16));
  Poke(bda::kMidnight, shared.bios_midnight);

  // The handlers capture this, so the Bios must outlive its vectors.
  machine_.SetVector(0x08, [this](Regs& r) { Int08(r); });
  machine_.SetVector(0x09, [this](Regs& r) { Int09(r); });
  for (uint8_t v = 0x0A; v <= 0x0F; ++v) machine_.SetVector(v, [this](Regs& r) { UnusedIrq(r); });
  machine_.SetVector(0x15, [this](Regs& r) { Int15(r); });
  machine_.SetVector(0x16, [this](Regs& r) { Int16(r); });
  machine_.SetVector(0x1C, [](Regs&) {});
  machine_.SetVector(0x2F, [this](Regs& r) { Int2F(r); });

  // The timer and keyboard lines open, as the BIOS hands the machine over.
  Pic& pic = machine_.pic();
  // Clearing mask bits 0 and 1 enables IRQ 0 and IRQ 1 and keeps the rest of the mask.
  pic.Out(0x21, static_cast<uint8_t>(pic.mask() & ~0x03));
}

// Each hardware handler here sends this non-specific end of interrupt as its last step.
void Bios::EndOfInterrupt() { machine_.Out(0x20, 0x20); }

void Bios::UnusedIrq(Regs&) { EndOfInterrupt(); }

void Bios::Int08(Regs&) {
  SharedState& shared = machine_.state().shared();
  uint32_t ticks = shared.bios_ticks + 1;
  // At kBiosTicksPerDay the count wraps to 0 and the midnight flag is raised in both places.
  if (ticks >= kBiosTicksPerDay) {
    ticks = 0;
    shared.bios_midnight = 1;
    Poke(bda::kMidnight, 1);
  }
  shared.bios_ticks = ticks;
  PokeWord(bda::kTimerCount, static_cast<uint16_t>(ticks));
  PokeWord(bda::kTimerCount + 2, static_cast<uint16_t>(ticks >> 16));
  // The user hook runs through INT 1Ch with its own registers, before the end of interrupt.
  Regs user;
  machine_.Int(0x1C, user);
  EndOfInterrupt();
}

// Toggles the lock flag only on the first make while tracking the held bit; make, make, break
// toggles once.
void Bios::LockKey(uint8_t toggle_bit, uint8_t held_bit, bool make) {
  uint8_t flags = Peek(bda::kShiftFlags);
  uint8_t held = Peek(bda::kShiftFlags2);
  if (make) {
    // A held lock key repeats its make code; only the first press toggles.
    if ((held & held_bit) == 0) flags ^= toggle_bit;
    held |= held_bit;
  } else {
    held &= static_cast<uint8_t>(~held_bit);
  }
  Poke(bda::kShiftFlags, flags);
  Poke(bda::kShiftFlags2, held);
}

void Bios::Int09(Regs&) {
  const uint8_t code = machine_.In(0x60);
  uint8_t status = Peek(bda::kKeyboardStatus);
  // E0 and E1 only set a prefix bit for the next byte and store no key.
  if (code == 0xE0 || code == 0xE1) {
    Poke(bda::kKeyboardStatus, static_cast<uint8_t>(status | (code == 0xE0 ? kE0Seen : kE1Seen)));
    EndOfInterrupt();
    return;
  }
  const bool grey = (status & kE0Seen) != 0;
  const bool make = (code & 0x80) == 0;
  const uint8_t scan = code & 0x7F;
  if ((status & kE1Seen) != 0) {
    // Pause sends E1 1D 45 E1 9D C5: the two bytes after each E1 are no keys.
    if (scan != 0x1D) status &= static_cast<uint8_t>(~kE1Seen);
    // E1 stays set through 1D and clears on the next byte, so E1 1D 45 consumes two bytes.
    Poke(bda::kKeyboardStatus, static_cast<uint8_t>(status & ~kE0Seen));
    EndOfInterrupt();
    return;
  }
  // The E0 prefix applies to this byte only.
  status &= static_cast<uint8_t>(~kE0Seen);
  uint8_t flags = Peek(bda::kShiftFlags);
  uint8_t held = Peek(bda::kShiftFlags2);
  auto set = [make](uint8_t& byte, uint8_t bit) {
    byte = static_cast<uint8_t>(make ? byte | bit : byte & ~bit);
  };
  switch (scan) {
    case 0x2A:
    case 0x36:
      // E0 2A / E0 36 are the shifts the keyboard fakes around grey keys.
      if (!grey) set(flags, scan == 0x2A ? bda::kLeftShift : bda::kRightShift);
      break;
    case 0x1D:
      if (grey)
        set(status, kRightCtrlHeld);
      else
        set(held, kLeftCtrlHeld);
      // Ctrl counts as down while either side is held: left in kShiftFlags2, right in the status
      // byte.
      flags = static_cast<uint8_t>(
          (flags & ~bda::kCtrl) |
          (((held & kLeftCtrlHeld) | (status & kRightCtrlHeld)) ? bda::kCtrl : 0));
      break;
    case 0x38:
      if (grey)
        set(status, kRightAltHeld);
      else
        set(held, kLeftAltHeld);
      flags = static_cast<uint8_t>(
          (flags & ~bda::kAlt) |
          (((held & kLeftAltHeld) | (status & kRightAltHeld)) ? bda::kAlt : 0));
      break;
    default:
      break;
  }
  // Written before the second switch, since LockKey and Translate read these bytes back from
  // memory.
  Poke(bda::kShiftFlags, flags);
  Poke(bda::kShiftFlags2, held);
  Poke(bda::kKeyboardStatus, status);
  // Modifiers store nothing, lock keys only toggle, other make codes become key words and break
  // codes are dropped.
  switch (scan) {
    case 0x2A:
    case 0x36:
    case 0x1D:
    case 0x38:
      break;
    case 0x3A:
      LockKey(bda::kCapsLock, kCapsHeld, make);
      break;
    case 0x45:
      LockKey(bda::kNumLock, kNumHeld, make);
      break;
    case 0x46:
      // E0 46 is Ctrl+Break, which nothing here acts on.
      if (!grey) LockKey(bda::kScrollLock, kScrollHeld, make);
      break;
    default:
      if (make) {
        const uint16_t key = Translate(scan, grey);
        if (key != 0) StoreKey(key);
      }
      break;
  }
  EndOfInterrupt();
}

// Maps a make code and the stored modifiers to a key word, or 0 when the combination gives none;
// Alt wins over Ctrl, and Ctrl over Shift.
uint16_t Bios::Translate(uint8_t scan, bool grey) {
  const uint8_t flags = Peek(bda::kShiftFlags);
  const bool shift = (flags & (bda::kLeftShift | bda::kRightShift)) != 0;
  const bool ctrl = (flags & bda::kCtrl) != 0;
  const bool alt = (flags & bda::kAlt) != 0;
  if (scan >= 0x3B && scan <= 0x44) {  // F1..F10
    // Shift+F3 gives high byte 0x54 + 2 = 0x56.
    const uint8_t base = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
    return Key(static_cast<uint8_t>(base + scan - 0x3B), 0);
  }
  if (scan == 0x57 || scan == 0x58) {  // F11, F12
    const uint8_t base = alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85;
    return Key(static_cast<uint8_t>(base + scan - 0x57), 0);
  }
  const bool keypad = scan >= kKeypadFirst && scan <= kKeypadLast;
  if (grey) {
    // The keypad's Enter and slash are keys with characters; the grey
    // cursor block gives character 0 with the scan code of its keypad twin.
    if (scan == 0x1C) return Key(0x1C, ctrl ? 0x0A : 0x0D);
    if (scan == 0x35) return alt || ctrl ? 0 : Key(0x35, '/');
    // Excludes 0x4A, 0x4C and 0x4E; any grey key with Alt or Ctrl yields 0.
    if (keypad && scan != 0x4A && scan != 0x4C && scan != 0x4E && !alt && !ctrl)
      return Key(scan, 0);
    return 0;
  }
  if (keypad) {
    const char ch = kKeypad[scan - kKeypadFirst];
    if (alt || ctrl) return 0;
    // Keypad minus and plus give their character regardless of Num Lock and Shift.
    if (scan == 0x4A || scan == 0x4E) return Key(scan, static_cast<uint8_t>(ch));
    // Shift inverts Num Lock: digits when exactly one is on, otherwise character 0 with the scan
    // code.
    const bool digits = ((flags & bda::kNumLock) != 0) != shift;
    return Key(scan, digits ? static_cast<uint8_t>(ch) : 0);
  }
  if (scan >= kTableSize) return 0;
  const char plain = kNormal[scan];
  // The unshifted table tells letters apart, so Caps Lock applies to letters only.
  const bool letter = plain >= 'a' && plain <= 'z';
  if (alt) {
    if (letter) return Key(scan, 0);
    // The top row adds 0x76 to the scan code: scan 0x02 gives 0x78.
    if (scan >= 0x02 && scan <= 0x0D) return Key(static_cast<uint8_t>(scan + 0x76), 0);
    return 0;
  }
  if (ctrl) {
    // 'a' (0x61) minus 0x60 gives 1.
    if (letter) return Key(scan, static_cast<uint8_t>(plain - 0x60));
    switch (scan) {
      case 0x01:
        return Key(0x01, 0x1B);
      case 0x0E:
        return Key(0x0E, 0x7F);
      case 0x1C:
        return Key(0x1C, 0x0A);
      case 0x39:
        return Key(0x39, 0x20);
      default:
        return 0;
    }
  }
  // Caps Lock with Shift gives a lower-case letter.
  const bool upper = letter ? shift != ((flags & bda::kCapsLock) != 0) : shift;
  const char ch = upper ? kShifted[scan] : plain;
  if (ch == 0 && scan != 0x0F) return 0;  // Shift+Tab is a key without a character
  return Key(scan, static_cast<uint8_t>(ch));
}

// Appends at the tail, wrapping to kBufferStart at kBufferEnd; a full buffer drops the key and
// returns false.
bool Bios::StoreKey(uint16_t key) {
  const uint16_t tail = PeekWord(bda::kBufferTail);
  uint16_t next = static_cast<uint16_t>(tail + 2);
  if (next >= PeekWord(bda::kBufferEnd)) next = PeekWord(bda::kBufferStart);
  if (next == PeekWord(bda::kBufferHead)) return false;  // full: one slot always stays free
  // The tail holds an offset in the data-area segment, so it addresses the slot directly.
  PokeWord(tail, key);
  PokeWord(bda::kBufferTail, next);
  return true;
}

// Functions 00/10 wait and remove, 01/11 peek, 02/12 return the shift flags; others leave regs
// unchanged.
void Bios::Int16(Regs& regs) {
  switch (regs.ah()) {
    case 0x00:
    case 0x10: {
      // Waits with interrupts on, so the keyboard handler can fill the buffer.
      while (PeekWord(bda::kBufferHead) == PeekWord(bda::kBufferTail)) {
        machine_.Sti();
        machine_.Idle();
      }
      // Removes at head with the same wrap as StoreKey.
      const uint16_t head = PeekWord(bda::kBufferHead);
      regs.ax = PeekWord(head);
      uint16_t next = static_cast<uint16_t>(head + 2);
      if (next >= PeekWord(bda::kBufferEnd)) next = PeekWord(bda::kBufferStart);
      PokeWord(bda::kBufferHead, next);
      break;
    }
    case 0x01:
    case 0x11: {
      const uint16_t head = PeekWord(bda::kBufferHead);
      // Zero set means empty; otherwise AX shows the key, which stays in the buffer.
      regs.zero = head == PeekWord(bda::kBufferTail);
      if (!regs.zero) regs.ax = PeekWord(head);
      break;
    }
    case 0x02:
    case 0x12:
      regs.set_al(Peek(bda::kShiftFlags));
      break;
    default:
      break;
  }
}

void Bios::Int15(Regs& regs) {
  // Only the 86h wait is served; anything else sets carry and AH to 86h.
  if (regs.ah() != 0x86) {
    regs.carry = true;
    regs.set_ah(0x86);  // function not supported
    return;
  }
  // CX:DX microseconds become PIT ticks rounded up, so one microsecond waits at least a tick.
  const uint64_t micros = static_cast<uint64_t>(regs.cx) << 16 | regs.dx;
  const Ticks ticks = (micros * kPitHz + 999999) / 1000000;
  // Interrupts stay on so the timer and keyboard keep running during the wait.
  machine_.Sti();
  machine_.IdleUntil(machine_.now() + ticks);
  regs.carry = false;
}

void Bios::Int2F(Regs& regs) {
  // Every other INT 2Fh call returns with its registers unchanged.
  if (regs.ax == 0x4300) regs.set_al(0x00);  // no extended memory driver
}

}  // namespace pc
