// The keyboard controller and the BIOS keyboard handler behind it.
#include "platform/keyboard.h"

#include <vector>

#include "machine_fixture.h"
#include "platform/bios.h"
#include "platform/pic.h"

namespace pc::test {
namespace {

// Adds two helpers to the machine fixture: Type feeds raw scan bytes through the keyboard
// controller, and Buffered reads back what the BIOS handler stored. Tests check key words with
// scan code in the high byte and character in the low byte, so 0x1E61 is scan 0x1E with 'a'.
class KeyboardTest : public MachineTest {
 protected:
  // Pushes the bytes and runs the machine until the controller is empty.
  void Type(const std::vector<uint8_t>& bytes) {
    // Pushes every byte first, then idles until the controller has none left, so the handler has
    // seen all of them before the buffer is inspected.
    for (uint8_t b : bytes) machine.keyboard().Push(b);
    while (machine.keyboard().pending() > 0) Idle();
  }
  // The keys waiting in the BIOS buffer, oldest first, left in place.
  std::vector<uint16_t> Buffered() {
    // Walks the BIOS ring from head to tail without moving head, so callers can check the buffer
    // and still read it through the service afterwards.
    std::vector<uint16_t> keys;
    uint16_t head = PeekW(bda::kSegment, bda::kBufferHead);
    const uint16_t tail = PeekW(bda::kSegment, bda::kBufferTail);
    // Head equal to tail means an empty buffer, so an empty vector comes back.
    while (head != tail) {
      keys.push_back(PeekW(bda::kSegment, head));
      // Each entry is a two-byte word, and head and tail are offsets inside the data-area segment.
      head = static_cast<uint16_t>(head + 2);
      // Wraps back to the start offset, e.g. a head at end minus 2 advances to end and continues
      // at start.
      if (head >= PeekW(bda::kSegment, bda::kBufferEnd))
        head = PeekW(bda::kSegment, bda::kBufferStart);
    }
    return keys;
  }
};

// Each case begins from a freshly installed BIOS, so shift, Caps Lock and Num Lock state from one
// case cannot leak into the next.
TEST_F(KeyboardTest, ScanBytesBecomeBiosKeys) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<uint16_t> keys;
  };
  const Case cases[] = {
      {"plain letters", {0x1E, 0x9E, 0x30, 0xB0}, {0x1E61, 0x3062}},
      {"Shift+letter", {0x2A, 0x1E, 0x9E, 0xAA, 0x1E, 0x9E}, {0x1E41, 0x1E61}},
      {"right Shift+digit", {0x36, 0x02, 0x82, 0xB6}, {0x0221}},
      {"Caps Lock: letters upper, Shift lowers them, digits stay",
       {0x3A, 0xBA, 0x1E, 0x9E, 0x2A, 0x1E, 0x9E, 0xAA, 0x02, 0x82},
       {0x1E41, 0x1E61, 0x0231}},
      {"Caps Lock twice is off again", {0x3A, 0xBA, 0x3A, 0xBA, 0x1E, 0x9E}, {0x1E61}},
      {"grey cursor keys", {0xE0, 0x48, 0xE0, 0xC8, 0xE0, 0x4B, 0xE0, 0xCB}, {0x4800, 0x4B00}},
      {"grey key among fake shifts leaves Shift off",
       {0xE0, 0x2A, 0xE0, 0x4D, 0xE0, 0xCD, 0xE0, 0xAA, 0x1E, 0x9E},
       {0x4D00, 0x1E61}},
      {"keypad arrows without Num Lock",
       {0x48, 0xC8, 0x50, 0xD0, 0x4B, 0xCB},
       {0x4800, 0x5000, 0x4B00}},
      {"keypad with Num Lock gives digits", {0x45, 0xC5, 0x48, 0xC8}, {0x4838}},
      {"function keys",
       {0x3B, 0xBB, 0x44, 0xC4, 0x57, 0xD7, 0x58, 0xD8},
       {0x3B00, 0x4400, 0x8500, 0x8600}},
      {"Esc, Enter, Backspace, Tab, space",
       {0x01, 0x81, 0x1C, 0x9C, 0x0E, 0x8E, 0x0F, 0x8F, 0x39, 0xB9},
       {0x011B, 0x1C0D, 0x0E08, 0x0F09, 0x3920}},
      {"Ctrl+letter", {0x1D, 0x2E, 0xAE, 0x9D}, {0x2E03}},
      {"right Ctrl+letter", {0xE0, 0x1D, 0x1F, 0x9F, 0xE0, 0x9D, 0x1F, 0x9F}, {0x1F13, 0x1F73}},
      {"Alt+letter", {0x38, 0x19, 0x99, 0xB8}, {0x1900}},
      {"breaks and shifts alone store nothing", {0x9E, 0x2A, 0xAA, 0x1D, 0x9D}, {}},
      {"Pause stores nothing and leaves Num Lock",
       {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5, 0x48, 0xC8},
       {0x4800}},
  };
  // SCOPED_TRACE tags any failure with the case name, since all cases share one test body.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    machine.bios().Install();  // empty buffer, no shifts
    Type(c.bytes);
    EXPECT_EQ(Buffered(), c.keys);
  }
}

// Sixteen distinct letters are typed into an empty buffer, but only fifteen fit, so the last one
// is lost.
TEST_F(KeyboardTest, FullBufferDropsTheSixteenthKey) {
  // a, s, d, f, g, h, j, k, l, q, w, e, r, t, y, u
  const uint8_t makes[16] = {0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
                             0x26, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16};
  // Each letter is typed as a make then its break (make OR 0x80), so each key press stores exactly
  // one key.
  for (uint8_t m : makes) Type({m, static_cast<uint8_t>(m | 0x80)});
  const std::vector<uint16_t> keys = Buffered();
  ASSERT_EQ(keys.size(), 15u);
  EXPECT_EQ(keys.front(), 0x1E61);
  EXPECT_EQ(keys.back(), 0x1579);  // y; u was dropped
  // Reading one makes room again, and the ring wraps.
  Regs r;
  // AH=0 takes the oldest key out of the buffer into AX, which frees one slot.
  r.ax = 0x0000;
  Int(0x16, r);
  EXPECT_EQ(r.ax, 0x1E61);
  // Typing 'u' now fits, and because head has moved, the tail has to wrap around the end of the
  // ring.
  Type({0x16, 0x96});
  EXPECT_EQ(Buffered().size(), 15u);
  EXPECT_EQ(Buffered().back(), 0x1675);
}

// AH=1 peeks: the zero flag is set when the buffer is empty, and a key, if there is one, is left
// in place.
TEST_F(KeyboardTest, ReadWaitsForAKeyAndPeekLeavesIt) {
  Regs peek;
  peek.ax = 0x0100;
  Int(0x16, peek);
  EXPECT_TRUE(peek.zero);

  const Ticks start = Now();
  const Ticks arrival = start + 100000;
  // The timer pushes a make and break for 'a' at the arrival tick, so the blocking read must let
  // virtual time run in order to see it.
  Timer typist(machine.events(), [&](Ticks) {
    machine.keyboard().Push(0x1E);
    machine.keyboard().Push(0x9E);
  });
  typist.ArmAt(arrival);
  Regs read;
  read.ax = 0x0000;
  Cli();  // the service turns interrupts on while it waits
  Int(0x16, read);
  EXPECT_EQ(read.ax, 0x1E61);
  EXPECT_GE(Now(), arrival);
  EXPECT_FALSE(machine.interrupts_enabled());  // the caller's flag comes back

  Sti();
  Type({0x30, 0xB0});
  // Peeking twice returns the same key both times, showing that a peek does not consume it.
  for (int i = 0; i < 2; ++i) {
    peek.ax = 0x0100;
    Int(0x16, peek);
    EXPECT_FALSE(peek.zero);
    EXPECT_EQ(peek.ax, 0x3062);
  }
  read.ax = 0x1000;  // the enhanced read is the same service
  Int(0x16, read);
  EXPECT_EQ(read.ax, 0x3062);
  // After the read, head equals tail again, so the buffer is empty.
  EXPECT_EQ(PeekW(bda::kSegment, bda::kBufferHead), PeekW(bda::kSegment, bda::kBufferTail));
}

TEST_F(KeyboardTest, ShiftFlagsService) {
  // Left Shift is made and never broken, and Caps Lock is pressed once, so both flags stay set.
  Type({0x2A, 0x3A, 0xBA});
  Regs r;
  r.ax = 0x0200;
  Int(0x16, r);
  EXPECT_EQ(r.al(), bda::kLeftShift | bda::kCapsLock);
}

// Replaces the BIOS handler on vector 9 with one that samples status port 0x64 around each read of
// data port 0x60. Bit 0 reads 1 before the first read and 0 after it, yet a second data read still
// returns the same byte.
TEST_F(KeyboardTest, OneInterruptPerByteAndRepeatedReadsAgree) {
  struct Seen {
    uint8_t first, second, status_before, status_after;
    Ticks when;
  };
  std::vector<Seen> seen;
  SetVector(0x09, [&](Regs&) {
    Seen s{};
    s.status_before = In(0x64);
    s.when = Now();
    s.first = In(0x60);
    s.status_after = In(0x64);
    s.second = In(0x60);
    seen.push_back(s);
    Out(0x20, 0x20);
  });
  Type({0xE0, 0x48, 0xE0, 0xC8});
  ASSERT_EQ(seen.size(), 4u);
  const uint8_t expected[4] = {0xE0, 0x48, 0xE0, 0xC8};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].first, expected[i]);
    EXPECT_EQ(seen[i].second, expected[i]);
    EXPECT_EQ(seen[i].status_before & 1, 1);
    EXPECT_EQ(seen[i].status_after & 1, 0);
    if (i > 0) {
      EXPECT_GE(seen[i].when - seen[i - 1].when, Keyboard::kByteGapTicks);
    }
  }
  // Idles ten more byte gaps to confirm that no further interrupt arrives once the four bytes are
  // used up.
  machine.IdleUntil(Now() + 10 * Keyboard::kByteGapTicks);
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(KeyboardTest, HookThatChainsStillFillsTheBuffer) {
  std::vector<uint8_t> hooked;
  // Saves the current vector 9 handler so the hook can chain to it.
  const InterruptHandler saved = GetVector(0x09);
  SetVector(0x09, [&](Regs& r) {
    hooked.push_back(In(0x60));
    // The BIOS handler reads port 0x60 again after the hook has read it, and gets the same byte,
    // so the buffer still fills. It also sends the end of interrupt.
    CallAsInterrupt(saved, r);
  });
  Type({0x1E, 0x9E, 0xE0, 0x4D, 0xE0, 0xCD});
  EXPECT_EQ(hooked, (std::vector<uint8_t>{0x1E, 0x9E, 0xE0, 0x4D, 0xE0, 0xCD}));
  EXPECT_EQ(Buffered(), (std::vector<uint16_t>{0x1E61, 0x4D00}));
  EXPECT_EQ(machine.pic().in_service(), 0);  // the BIOS ended each interrupt
}

// A held key repeats as the keyboard's typematic does, in virtual time: the
// first repeat after 500 ms, then 10.9 a second (at 0.500, 0.592, 0.683,
// 0.775, 0.867 and 0.959 s of a one-second hold), and none after the break.
TEST_F(KeyboardTest, HeldKeysRepeat) {
  // Builds a vector of n copies of one key word.
  auto times = [](size_t n, uint16_t key) { return std::vector<uint16_t>(n, key); };
  struct Case {
    const char* name;
    std::vector<uint8_t> hold;     // at 0 s
    double release_at;             // seconds
    std::vector<uint8_t> release;  // then 0.5 s more
    std::vector<uint16_t> keys;
  };
  // Keys for the case where 'a' is made before 'b': 'a' is stored once, then 'b' once plus its six
  // repeats.
  std::vector<uint16_t> a_then_b = times(7, 0x3062);
  a_then_b.insert(a_then_b.begin(), 0x1E61);
  const Case cases[] = {
      {"held 0.45 s: no repeat yet", {0x1E}, 0.45, {0x9E}, times(1, 0x1E61)},
      {"held 1 s: six repeats", {0x1E}, 1.0, {0x9E}, times(7, 0x1E61)},
      {"a grey key repeats with its prefix", {0xE0, 0x4D}, 1.0, {0xE0, 0xCD}, times(7, 0x4D00)},
      {"Shift held under a letter: the letter repeats",
       {0x2A, 0x1E},
       1.0,
       {0x9E, 0xAA},
       times(7, 0x1E41)},
      {"the last key made repeats, the one before stops",
       {0x1E, 0x30},
       1.0,
       {0xB0, 0x9E},
       a_then_b},
      {"breaking another key keeps the repeat",
       {0x30, 0x1E, 0xB0},
       1.0,
       {0x9E},
       [] {
         // 'b' is stored once, then 'a' once plus six repeats, even though 'b' was broken while
         // 'a' was still held.
         std::vector<uint16_t> k{0x3062};
         for (int i = 0; i < 7; ++i) k.push_back(0x1E61);
         return k;
       }()},
      {"pressed and released: once", {0x1E, 0x9E}, 1.0, {}, times(1, 0x1E61)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts at the current virtual time, because earlier cases have already moved the
    // clock forward.
    const Ticks start = machine.now();
    for (uint8_t b : c.hold) machine.keyboard().Push(b);
    // Seconds become ticks through kPitHz, so 0.45 s is 0.45 × kPitHz ticks, which is before the
    // first repeat at 0.5 s.
    machine.IdleUntil(start + static_cast<Ticks>(c.release_at * kPitHz));
    for (uint8_t b : c.release) machine.keyboard().Push(b);
    // Half a second more after the release bytes, with no new keys expected, shows that repeating
    // stops at the break.
    machine.IdleUntil(machine.now() + kPitHz / 2);
    EXPECT_EQ(Buffered(), c.keys);
    // Empty the buffer for the next case.
    PokeW(bda::kSegment, bda::kBufferHead, PeekW(bda::kSegment, bda::kBufferTail));
  }
}

}  // namespace
}  // namespace pc::test
