// The BIOS clock, wait and multiplex services, its hardware-line defaults,
// and the ROM font's shapes.
#include "platform/bios.h"

#include <cstdint>

#include "machine_fixture.h"
#include "platform/machine_state.h"
#include "platform/pic.h"
#include "platform/rom_font.h"

namespace pc::test {
namespace {

using BiosTest = MachineTest;

uint32_t BdaTicks() {
  return PeekW(bda::kSegment, bda::kTimerCount) |
         static_cast<uint32_t>(PeekW(bda::kSegment, bda::kTimerCount + 2)) << 16;
}

TEST_F(BiosTest, TimerTickCountsOncePer65536PitTicks) {
  EXPECT_EQ(machine.pic().mask() & 0x03, 0);  // timer and keyboard lines open
  int user_ticks = 0;
  SetVector(0x1C, [&](Regs&) { ++user_ticks; });
  SharedState& shared = machine.state().shared();
  const uint32_t before = shared.bios_ticks;
  // The first tick of the standard mode-3 timer comes 65536 ticks after start.
  machine.IdleUntil(10 * 65536 + 100);
  EXPECT_EQ(shared.bios_ticks - before, 10u);
  EXPECT_EQ(BdaTicks(), shared.bios_ticks);
  EXPECT_EQ(user_ticks, 10);
  EXPECT_EQ(machine.pic().in_service(), 0);
}

TEST_F(BiosTest, ClockWrapsAtMidnight) {
  SharedState& shared = machine.state().shared();
  shared.bios_ticks = kBiosTicksPerDay - 1;
  shared.bios_midnight = 0;
  machine.IdleUntil(65536 + 100);
  EXPECT_EQ(shared.bios_ticks, 0u);
  EXPECT_EQ(shared.bios_midnight, 1);
  EXPECT_EQ(PeekB(bda::kSegment, bda::kMidnight), 1);
  EXPECT_EQ(BdaTicks(), 0u);
}

TEST_F(BiosTest, WaitServiceWaitsInVirtualTime) {
  struct Case {
    const char* name;
    uint32_t micros;
  };
  const Case cases[] = {
      {"one millisecond", 1000},
      {"a frame", 17130},
      {"over 16 bits (CX used)", 250000},
      {"zero", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Regs r;
    r.ax = 0x8600;
    r.cx = static_cast<uint16_t>(c.micros >> 16);
    r.dx = static_cast<uint16_t>(c.micros);
    r.carry = true;
    const Ticks start = Now();
    Int(0x15, r);
    const double expected = c.micros * (kPitHz / 1e6);
    EXPECT_NEAR(static_cast<double>(Now() - start), expected, 2.0);
    EXPECT_FALSE(r.carry);
  }
  // Interrupts are served while it waits: a second holds 18 or 19 timer ticks.
  const uint32_t before = machine.state().shared().bios_ticks;
  Cli();
  Regs r;
  r.ax = 0x8600;
  r.cx = 0x000F;
  r.dx = 0x4240;  // 1,000,000 microseconds
  Int(0x15, r);
  const uint32_t ticks = machine.state().shared().bios_ticks - before;
  EXPECT_GE(ticks, 18u);
  EXPECT_LE(ticks, 19u);
  EXPECT_FALSE(machine.interrupts_enabled());
}

TEST(BiosMultiplexTest, AnswersNoExtendedMemoryDriverOnAMachineWithoutOne) {
  MachineOptions options;
  options.xms.present = false;
  Machine machine(options);
  Regs r;
  r.ax = 0x4300;
  Int(0x2F, r);
  EXPECT_EQ(r.ax, 0x4300 & 0xFF00);
  r.ax = 0x1234;
  Int(0x2F, r);
  EXPECT_EQ(r.ax, 0x1234);
}

TEST_F(BiosTest, UnhookedLinesEndTheirInterrupt) {
  Out(0x21, 0x00);
  for (int line = 2; line <= 7; ++line) {
    SCOPED_TRACE(line);
    machine.pic().Raise(line);
    In(0x80);
    EXPECT_EQ(machine.pic().in_service(), 0);
    EXPECT_EQ(machine.pic().requests() & (1 << line), 0);
  }
}

// ---- the ROM font
const uint8_t* Glyph(int code) { return RomFont8x8() + 8 * code; }

// Rows of a glyph in which column `x` is set, as a bit mask (bit r = row r).
uint8_t ColumnMask(int code, int x) {
  uint8_t mask = 0;
  for (int r = 0; r < 8; ++r) {
    if (Glyph(code)[r] & (0x80 >> x)) mask |= static_cast<uint8_t>(1 << r);
  }
  return mask;
}

TEST(RomFontTest, FrameCharactersJoin) {
  const uint8_t* h = Glyph(0xC4);
  // The rows that ─ fills across the whole cell are the horizontal strokes.
  uint8_t line_rows = 0;
  for (int r = 0; r < 8; ++r) {
    if (h[r] == 0xFF)
      line_rows |= static_cast<uint8_t>(1 << r);
    else
      EXPECT_EQ(h[r], 0) << "row " << r;
  }
  ASSERT_NE(line_rows, 0);
  EXPECT_NE(line_rows & 0x18, 0);  // through the middle (row 3 or 4)
  const uint8_t v = Glyph(0xB3)[0];
  ASSERT_NE(v, 0);
  EXPECT_NE(v & 0x18, 0);  // through the middle (column 3 or 4)
  for (int r = 0; r < 8; ++r) EXPECT_EQ(Glyph(0xB3)[r], v);

  struct Case {
    const char* name;
    int code;
    bool left, right, up, down;  // arms reaching the cell's edges
  };
  const Case cases[] = {
      {"top left", 0xDA, false, true, false, true},
      {"top right", 0xBF, true, false, false, true},
      {"bottom left", 0xC0, false, true, true, false},
      {"bottom right", 0xD9, true, false, true, false},
      {"left tee", 0xC3, false, true, true, true},
      {"right tee", 0xB4, true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A horizontal arm continues ─ at the cell edge: same rows, edge column set.
    EXPECT_EQ(ColumnMask(c.code, 0), c.left ? line_rows : 0);
    EXPECT_EQ(ColumnMask(c.code, 7), c.right ? line_rows : 0);
    // A vertical arm continues │ at the top and bottom rows.
    EXPECT_EQ(Glyph(c.code)[0], c.up ? v : 0);
    EXPECT_EQ(Glyph(c.code)[7], c.down ? v : 0);
  }
  // The top line of a box leaves its first row clear.
  for (int code : {0xDA, 0xC4, 0xBF}) EXPECT_EQ(Glyph(code)[0], 0) << std::hex << code;
}

TEST(RomFontTest, LettersAreDrawnWithAClearRightColumn) {
  for (int code = 'A'; code <= 'Z'; ++code) {
    SCOPED_TRACE(static_cast<char>(code));
    int set = 0;
    for (int r = 0; r < 8; ++r) {
      set += Glyph(code)[r] != 0;
      EXPECT_EQ(Glyph(code)[r] & 0x01, 0);
    }
    EXPECT_GE(set, 5);
    EXPECT_EQ(Glyph(code)[7], 0);  // capitals stand on the descender row
  }
  for (int r = 0; r < 8; ++r) EXPECT_EQ(Glyph(' ')[r], 0);
  EXPECT_EQ(Glyph(0xDB)[3], 0xFF);
}

}  // namespace
}  // namespace pc::test
