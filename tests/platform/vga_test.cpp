// The VGA: the CPU's access to the planes, the registers, the timing that
// follows from them, input status 1 and the video BIOS.
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "platform/rom_font.h"
#include "vga_helpers.h"

namespace pc::test {
namespace {

using VgaTest = MachineTest;

// ---- video memory

TEST_F(VgaTest, WriteModeZeroStoresTheByteInTheMaskedPlanes) {
  struct Case {
    const char* name;
    uint8_t mask;
    uint8_t expected[4];
  };
  const Case cases[] = {
      {"all planes", 0x0F, {0xAB, 0xAB, 0xAB, 0xAB}},
      {"plane 0", 0x01, {0xAB, 0, 0, 0}},
      {"plane 3", 0x08, {0, 0, 0, 0xAB}},
      {"planes 1 and 2", 0x06, {0, 0xAB, 0xAB, 0}},
      {"none", 0x00, {0, 0, 0, 0}},
  };
  auto& planes = machine.state().shared().planes;
  for (const Case& c : cases) {
    // Each case starts from a zero byte at 0x1234 in every plane, so a plane the mask leaves out
    // must still read 0 and cannot pass on a store from an earlier case.
    SCOPED_TRACE(c.name);
    for (auto& plane : planes) plane[0x1234] = 0;
    // Sequencer register 2 is the map mask: bit p lets a CPU write reach plane p, so 0x06 reaches
    // planes 1 and 2 only.
    WriteSeq(2, c.mask);
    VideoWrite(0x1234, 0xAB);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(planes[p][0x1234], c.expected[p]) << "plane " << p;
  }
}

TEST_F(VgaTest, ReadLoadsLatchesAndWriteModeOneStoresThem) {
  auto& planes = machine.state().shared().planes;
  // Writing with one mask bit at a time puts 0x10 + p into plane p at offset 10, a different byte
  // in each plane.
  for (uint8_t p = 0; p < 4; ++p) {
    WriteSeq(2, static_cast<uint8_t>(1 << p));
    VideoWrite(10, static_cast<uint8_t>(0x10 + p));
  }
  // Read map select picks the plane a read returns.
  for (uint8_t p = 0; p < 4; ++p) {
    WriteGc(4, p);
    EXPECT_EQ(VideoRead(10), 0x10 + p);
  }
  // The low two bits of graphics register 5 select write mode 1, in which a write stores the
  // latches and ignores the CPU byte.
  WriteGc(5, 0x41);
  WriteSeq(2, 0x0F);
  // The read loads all four latches from offset 10, that is 0x10, 0x11, 0x12 and 0x13; the byte it
  // returns is not used.
  VideoRead(10);
  // Mask 0x05 lets only planes 0 and 2 take their latches, so planes 1 and 3 at offset 20 keep
  // their zero.
  WriteSeq(2, 0x05);
  VideoWrite(20, 0xEE);  // the CPU byte does not matter
  EXPECT_EQ(planes[0][20], 0x10);
  EXPECT_EQ(planes[1][20], 0);
  EXPECT_EQ(planes[2][20], 0x12);
  EXPECT_EQ(planes[3][20], 0);
  // A later read reloads them.
  planes[1][30] = 0x77;
  VideoRead(30);
  // Write mode 1 is still set, so plane 1 gets the latch that the read at 30 loaded, 0x77, and not
  // the earlier 0x11.
  WriteSeq(2, 0x02);
  VideoWrite(40, 0);
  EXPECT_EQ(planes[1][40], 0x77);
}

TEST_F(VgaTest, ChainFourSpreadsConsecutiveBytesOverThePlanes) {
  SetMode(0x13);
  auto& planes = machine.state().shared().planes;
  for (int x = 0; x < 8; ++x)
    VideoWrite(static_cast<uint16_t>(7 * 320 + x), static_cast<uint8_t>(x + 1));
  for (int x = 0; x < 8; ++x) {
    SCOPED_TRACE(x);
    // In chain four the low two address bits pick the plane and are cleared in the plane offset: x
    // = 5 gives address 2245, plane 1, offset 2244.
    EXPECT_EQ(planes[x & 3][(7 * 320 + x) & ~3], x + 1);
    EXPECT_EQ(VideoRead(static_cast<uint16_t>(7 * 320 + x)), x + 1);
  }
  // The map mask still gates the plane that the address selects.
  WriteSeq(2, 0x0E);
  // Address 2240 selects plane 0, which mask 0x0E leaves out, so the byte keeps the 1 written for
  // x = 0.
  VideoWrite(7 * 320, 0x55);
  EXPECT_EQ(planes[0][7 * 320], 1);
}

#ifndef NDEBUG
// Only the default data path is built; other settings are reported once each.
TEST_F(VgaTest, UnsupportedGraphicsSettingsWarnOnce) {
  ::testing::internal::CaptureStderr();
  WriteGc(8, 0x0F);  // a bit mask other than FFh
  VideoWrite(0, 1);
  VideoWrite(1, 1);
  WriteGc(8, 0xFF);
  WriteGc(3, 0x08);  // AND function
  VideoWrite(2, 1);
  WriteGc(5, 0x48);  // read mode 1
  VideoRead(0);
  VideoRead(1);
  const std::string out = ::testing::internal::GetCapturedStderr();
  // Each warning is one line of stderr, so counting newlines counts warnings; the repeated write
  // and repeated read must not add lines.
  int lines = 0;
  for (char ch : out) lines += ch == '\n';
  EXPECT_EQ(lines, 2) << out;
}
#endif

// ---- registers

TEST_F(VgaTest, CrtcWriteProtectKeepsRegistersZeroToSevenButLineCompareBit) {
  // Bit 7 of CRTC register 11h turns on the write protection of registers 0 to 7.
  WriteCrtc(0x11, static_cast<uint8_t>(ReadCrtc(0x11) | 0x80));
  const uint8_t total = ReadCrtc(0x06);
  const uint8_t overflow = ReadCrtc(0x07);
  WriteCrtc(0x06, static_cast<uint8_t>(total + 1));
  // Writing every bit flipped shows which bits get through: only bit 4, the line compare bit 8,
  // changes, hence overflow ^ 0x10.
  WriteCrtc(0x07, static_cast<uint8_t>(~overflow));
  // Register 13h lies outside 0 to 7 and is written despite the protection.
  WriteCrtc(0x13, 81);
  EXPECT_EQ(ReadCrtc(0x06), total);
  EXPECT_EQ(ReadCrtc(0x07), overflow ^ 0x10);
  EXPECT_EQ(ReadCrtc(0x13), 81);
  WriteCrtc(0x11, static_cast<uint8_t>(ReadCrtc(0x11) & 0x7F));
  WriteCrtc(0x06, static_cast<uint8_t>(total + 1));
  EXPECT_EQ(ReadCrtc(0x06), total + 1);
}

TEST_F(VgaTest, AttributeFlipFlopIsResetByInputStatusRead) {
  In(0x3DA);
  // Index 0x33 is register 13h with bit 5 set; an index written without bit 5 would turn the
  // palette address source off.
  Out(0x3C0, 0x33);
  Out(0x3C0, 0x04);  // data: panning 4
  Out(0x3C0, 0x33);  // index again
  // Port 3C0h reads back the current index, bit 5 included.
  EXPECT_EQ(In(0x3C0), 0x33);
  Out(0x3C0, 0x06);
  EXPECT_EQ(In(0x3C1), 0x06);
  // Had this half write not been reset, 0x30 at the next line would be data for register 10h and
  // 0x61 an index.
  Out(0x3C0, 0x30);  // an index write left half done ...
  In(0x3DA);         // ... is forgotten: the next write is an index again
  Out(0x3C0, 0x30);
  Out(0x3C0, 0x61);
  EXPECT_EQ(ReadAttr(0x10), 0x61);
  // Register 13h still holds 6, so the 0x30 written after the reset went in as an index, not as
  // data.
  EXPECT_EQ(ReadAttr(0x13), 0x06);
}

TEST_F(VgaTest, DacPortsStepThroughComponentsAndEntries) {
  // Six component writes from entry 254 fill entries 254 and 255, three components each, and the
  // write index then wraps to 0.
  Out(0x3C8, 254);
  const uint8_t values[] = {1, 2, 3, 4, 5, 0xFF};
  for (uint8_t v : values) Out(0x3C9, v);
  EXPECT_EQ(In(0x3C8), 0);  // wrapped past 255
  EXPECT_EQ(In(0x3C7), 0);  // write state
  Out(0x3C7, 254);
  EXPECT_EQ(In(0x3C7), 3);  // read state
  // Components hold six bits, so the 0xFF written comes back as 0x3F.
  const uint8_t expected[] = {1, 2, 3, 4, 5, 0x3F};
  for (uint8_t v : expected) EXPECT_EQ(In(0x3C9), v);
  Out(0x3C6, 0x1F);
  EXPECT_EQ(In(0x3C6), 0x1F);
  Out(0x3C2, 0x67);
  EXPECT_EQ(In(0x3CC), 0x67);
}

// ---- timing

struct TimingCase {
  const char* name;
  void (*setup)();
  // Lines in a frame, lines shown, lines in retrace, and frame length in PIT ticks.
  int lines;
  int displayed;
  int retrace;
  double ticks;
};

void StartState() {}
void Mode13() { SetMode(0x13); }
void Mode03() { SetMode(0x03); }
void NineDots() { WriteSeq(1, 0x00); }
void Clock28() { Out(0x3C2, static_cast<uint8_t>(In(0x3CC) | 0x04)); }
// With the protection on, the write of 0 to the vertical total is dropped and the frame keeps 539
// lines; the next write turns it off and sets the retrace end low bits to 0.
void ProtectedTotal() {
  WriteCrtc(0x11, static_cast<uint8_t>(ReadCrtc(0x11) | 0x80));
  WriteCrtc(0x06, 0x00);  // ignored
  WriteCrtc(0x11, 0x00);  // protection off, retrace ends at low bits 0: 497..511
}

const TimingCase kTimingCases[] = {
    {"480-line start state", StartState, 539, 480, 13, 20436.9445},
    {"mode 13h", Mode13, 449, 400, 2, 17024.4677},
    {"mode 03h", Mode03, 449, 400, 2, 17024.3926},
    {"9-dot characters", NineDots, 539, 480, 13, 22991.5626},
    {"28 MHz clock", Clock28, 539, 480, 13, 18166.0927},
    {"write-protected total, retrace end 0", ProtectedTotal, 539, 480, 15, 20436.9445},
};

TEST_F(VgaTest, TimingFollowsTheRegisters) {
  Vga& vga = machine.vga();
  for (const TimingCase& c : kTimingCases) {
    SCOPED_TRACE(c.name);
    SetMode(0x13);
    // Each case starts from the start state, not from what the previous case's setup left.
    machine.vga().SetStartState();
    c.setup();
    WaitRetraceStart(machine);  // the new timing runs from here on
    EXPECT_EQ(vga.lines_per_frame(), c.lines);
    EXPECT_EQ(vga.displayed_lines(), c.displayed);
    EXPECT_EQ(vga.retrace_lines(), c.retrace);
    EXPECT_NEAR(vga.timing().FrameTicks(), c.ticks, 0.001);
    // Twenty frames take twenty frame lengths to the tick: no rounding adds up.
    const Ticks first = WaitRetraceStart(machine);
    Ticks last = first;
    for (int i = 0; i < 20; ++i) last = WaitRetraceStart(machine);
    const double exact = 20 * c.ticks;
    // Twenty frames of 20436.9445 ticks are 408738.89, so the bounds accept 408738 or 408739
    // ticks: any rounding error carried across frames would push the total outside them.
    EXPECT_GE(static_cast<double>(last - first), std::floor(exact) - 0.5);
    EXPECT_LE(static_cast<double>(last - first), std::ceil(exact) + 0.5);
  }
}

TEST_F(VgaTest, BlankLinesFollowTheRegisters) {
  VgaTiming t = Vga::DecodeTiming(machine.state().shared().vga);
  EXPECT_EQ(t.blank_start, 482);
  EXPECT_EQ(t.blank_end, 537);
  EXPECT_EQ(t.retrace_start, 497);
  // The end is one past the last retrace line: 510 − 497 gives the 13 retrace lines, 497 to 509,
  // that the status test sees.
  EXPECT_EQ(t.retrace_end, 510);
}

TEST_F(VgaTest, StartStateHasTheUnchained480LineRegisters) {
  struct Case {
    uint8_t index;
    uint8_t mask;
    uint8_t value;
  };
  // Each mask keeps only the bits checked; for example only bit 7 of 05h and only bit 6 of 14h and
  // 17h.
  const Case crtc[] = {{0x06, 0xFF, 0x19}, {0x10, 0xFF, 0xF1}, {0x12, 0xFF, 0xDF},
                       {0x15, 0xFF, 0xE1}, {0x16, 0xFF, 0x19}, {0x02, 0xFF, 0x4F},
                       {0x03, 0x7F, 0x00}, {0x07, 0xEF, 0x2E}, {0x09, 0x20, 0x00},
                       {0x05, 0x80, 0x80}, {0x11, 0x80, 0x00}, {0x14, 0x40, 0x00},
                       {0x17, 0x40, 0x40}, {0x13, 0xFF, 0x28}};
  for (const Case& c : crtc) {
    SCOPED_TRACE(c.index);
    EXPECT_EQ(ReadCrtc(c.index) & c.mask, c.value);
  }
  Out(0x3C4, 4);
  // Sequencer memory mode 06h has the chain four bit, 08h, clear: the planes are not chained.
  EXPECT_EQ(In(0x3C5), 0x06);
  Out(0x3C4, 2);
  EXPECT_EQ(In(0x3C5), 0x0F);
  Out(0x3CE, 5);
  EXPECT_EQ(In(0x3CF) & 0x13, 0);
  Out(0x3CE, 6);
  EXPECT_EQ(In(0x3CF) & 0x02, 0);
}

// ---- input status 1

TEST_F(VgaTest, InputStatusShowsRetraceLinesAndDisplayEnds) {
  for (bool screen_off : {false, true}) {
    SCOPED_TRACE(screen_off ? "screen off" : "screen on");
    // Bit 5 of sequencer register 1 turns the screen off; status bits 0 and 3 must still report
    // the same lines either way.
    WriteSeq(1, screen_off ? 0x21 : 0x01);
    WaitRetraceStart(machine);
    // The second wait starts the scan at a retrace start; was_retrace starts true so that this
    // retrace does not count as the next frame's.
    WaitRetraceStart(machine);
    std::set<int> retrace_lines;
    std::set<int> display_lines;  // lines on which bit 0 was seen clear
    int rises = 0;
    bool was_outside = true;
    bool was_retrace = true;
    for (;;) {
      const uint8_t status = In(0x3DA);
      const int line = machine.vga().scan_line();
      const bool retrace = status & 0x08;
      const bool outside = status & 0x01;
      if (retrace && !was_retrace && !retrace_lines.empty()) break;  // the next frame
      if (retrace) retrace_lines.insert(line);
      if (!outside) display_lines.insert(line);
      // Bit 0 rises once at the end of each shown line, so 480 rises match 480 shown lines.
      if (outside && !was_outside) ++rises;
      was_outside = outside;
      was_retrace = retrace;
      machine.Idle();
    }
    ASSERT_EQ(retrace_lines.size(), 13u);
    EXPECT_EQ(*retrace_lines.begin(), 497);
    EXPECT_EQ(*retrace_lines.rbegin(), 509);
    ASSERT_EQ(display_lines.size(), 480u);
    EXPECT_EQ(*display_lines.rbegin(), 479);
    EXPECT_EQ(rises, 480);
  }
}

// A retrace moved while the frame runs begins where the new register puts
// it: the host's retrace follows the beam, not the line planned before.
TEST_F(VgaTest, RetraceMovedMidFrameBeginsAtTheNewLine) {
  struct Case {
    const char* name;
    uint8_t retrace_low;  // register 10h; bit 8 (in 07h) stays set
    int retrace_line;
    int lines_later;  // line starts from line 300 to the retrace
  };
  const Case cases[] = {
      {"to the next line", 0x2D, 301, 1},
      {"to a line the beam has passed", 0x10, 272, 539 - 300 + 272},
      {"back to where it was", 0xF1, 497, 197},
  };
  // One line of 800 dots at 25.175 MHz, in PIT ticks.
  const double line_ticks = 800.0 * kPitHz / 25175000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaitRetraceStart(machine);
    while (machine.vga().scan_line() != 300) machine.Idle();
    const Ticks line300 = machine.now();
    const uint64_t retraces = machine.retrace_count();
    WriteCrtc(0x10, c.retrace_low);
    const Ticks retrace = WaitRetraceStart(machine);
    EXPECT_EQ(machine.vga().scan_line(), c.retrace_line);
    // Exactly one retrace is counted, so none also begins at the line planned before the write.
    EXPECT_EQ(machine.retrace_count(), retraces + 1);
    EXPECT_NEAR(static_cast<double>(retrace - line300), c.lines_later * line_ticks, 1.0);
  }
}

// ---- video BIOS

TEST_F(VgaTest, ModeSetLoadsTheDefaultPaletteAndClearsMemory) {
  struct Case {
    int entry;
    uint8_t rgb[3];
  };
  const Case cases[] = {
      {0, {0, 0, 0}},     {1, {0, 0, 42}},    {6, {42, 21, 0}},   {15, {63, 63, 63}},
      {16, {0, 0, 0}},    {23, {24, 24, 24}}, {31, {63, 63, 63}}, {32, {0, 0, 63}},
      {34, {31, 0, 63}},  {36, {63, 0, 63}},  {40, {63, 0, 0}},   {44, {63, 63, 0}},
      {48, {0, 63, 0}},   {52, {0, 63, 63}},  {55, {0, 16, 63}},  {56, {31, 31, 63}},
      {80, {45, 45, 63}}, {104, {0, 0, 28}},  {176, {0, 0, 16}},  {247, {11, 12, 16}},
      {248, {0, 0, 0}},
  };
  machine.state().shared().planes[2][0xFFFF] = 9;
  // Bit 7 of the mode number keeps video memory; the plain mode set that follows clears it.
  SetMode(0x93);  // bit 7: keep memory
  EXPECT_EQ(machine.state().shared().planes[2][0xFFFF], 9);
  SetMode(0x13);
  EXPECT_EQ(machine.state().shared().planes[2][0xFFFF], 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    Regs r;
    // Function 1015h reads DAC entry BX into DH (red), CH (green) and CL (blue).
    r.ax = 0x1015;
    r.bx = static_cast<uint16_t>(c.entry);
    Int(0x10, r);
    EXPECT_EQ(r.dh(), c.rgb[0]);
    EXPECT_EQ(r.ch(), c.rgb[1]);
    EXPECT_EQ(r.cl(), c.rgb[2]);
  }
  Regs r;
  r.ax = 0x0F00;
  Int(0x10, r);
  EXPECT_EQ(r.al(), 0x13);
  // Function 0Fh returns the mode in AL and the text columns in AH: 40 for 13h, 80 for 03h.
  EXPECT_EQ(r.ah(), 40);
  SetMode(0x03);
  r.ax = 0x0F00;
  Int(0x10, r);
  EXPECT_EQ(r.al(), 0x03);
  EXPECT_EQ(r.ah(), 80);
}

TEST_F(VgaTest, DacServicesSetAndReadEntries) {
  Regs r;
  r.ax = 0x1010;
  r.bx = 200;
  // Function 1010h sets entry BX from DH, CH and CL: red 5, green 6, blue 7.
  r.dx = 0x0500;
  r.cx = 0x0607;
  Int(0x10, r);
  const uint8_t block[6] = {10, 11, 12, 13, 14, 15};
  // Function 1012h sets CX entries from BX on, three bytes each, read from r.ptr.
  r.ax = 0x1012;
  r.bx = 201;
  r.cx = 2;
  r.ptr = const_cast<uint8_t*>(block);
  Int(0x10, r);
  uint8_t read[9] = {};
  r.ax = 0x1017;
  r.bx = 200;
  r.cx = 3;
  r.ptr = read;
  Int(0x10, r);
  // Entry 200 from the single set, then entries 201 and 202 from the block.
  const uint8_t expected[9] = {5, 6, 7, 10, 11, 12, 13, 14, 15};
  EXPECT_EQ(std::memcmp(read, expected, 9), 0);
}

TEST_F(VgaTest, FontServiceReturnsTheRomFont) {
  Regs r;
  r.ax = 0x1130;
  // Function 1130h with BH = 3 returns the 8x8 font in r.ptr and its bytes per character in CX.
  r.bx = 0x0300;
  Int(0x10, r);
  EXPECT_EQ(r.ptr, RomFont8x8());
  EXPECT_EQ(r.cx, 8);
}

}  // namespace
}  // namespace pc::test
