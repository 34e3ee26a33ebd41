// The VGA's picture: each line rendered from video memory as the beam
// reaches it, with the start address and panning latched at the retrace.
#include <cstring>
#include <vector>

#include "machine_fixture.h"
#include "vga_helpers.h"

namespace pc::test {
namespace {

class ScanoutTest : public MachineTest {
 protected:
  void SetUp() override {
    uint8_t dac[768];
    Regs r;
    r.ax = 0x1017;
    r.bx = 0;
    r.cx = 256;
    r.ptr = dac;
    Int(0x10, r);
    for (int i = 0; i < 256; ++i) {
      auto widen = [](uint8_t v) { return static_cast<uint32_t>((v << 2) | (v >> 4)); };
      rgb[i] = widen(dac[3 * i]) << 16 | widen(dac[3 * i + 1]) << 8 | widen(dac[3 * i + 2]);
    }
  }

  // Pixel p of the linear picture (plane p mod 4, offset p div 4) has colour
  // (p mod 251): every pixel of a row differs from its neighbours.
  void FillPattern() {
    auto& planes = machine.state().shared().planes;
    for (uint32_t o = 0; o < 65536; ++o) {
      for (uint32_t p = 0; p < 4; ++p) planes[p][o] = static_cast<uint8_t>((o * 4 + p) % 251);
    }
  }
  uint32_t PatternAt(uint32_t pixel) const { return rgb[(pixel & 0x3FFFF) % 251]; }

  // The picture of the frame that begins after the next retrace.
  const Frame& NextFrame() {
    WaitRetraceStart(machine);
    WaitRetraceStart(machine);
    return machine.vga().frame();
  }

  // Line compare 417 with the lower part unpanned and 162-byte rows.
  static void SetupSplitScreen() {
    WriteCrtc(0x07, static_cast<uint8_t>(ReadCrtc(0x07) | 0x10));
    WriteCrtc(0x09, static_cast<uint8_t>(ReadCrtc(0x09) & ~0x40));
    In(0x3DA);
    Out(0x3C0, 0x30);
    const uint8_t mode = In(0x3C1);
    Out(0x3C0, static_cast<uint8_t>(mode | 0x20));
    WriteCrtc(0x13, 81);
    WriteCrtc(0x18, 0xA1);
  }

  static void SetDisplayStart(uint32_t x) {
    WriteCrtc(0x0C, HighByte(static_cast<uint16_t>(x / 4)));
    WriteCrtc(0x0D, LowByte(static_cast<uint16_t>(x / 4)));
    WriteAttr(0x13, static_cast<uint8_t>((x % 4) * 2));
  }

  static int CountBlack(const Frame& f) {
    int n = 0;
    for (int i = 0; i < f.width * f.height; ++i) n += f.rgb[i] == 0;
    return n;
  }

  uint32_t rgb[256] = {};
};

TEST_F(ScanoutTest, SplitScreenShowsPannedPlayfieldAboveUnpannedPanel) {
  struct Case {
    const char* name;
    uint32_t display_start;  // in pixels of the 648-pixel rows
  };
  const Case cases[] = {
      {"no panning", 21384},
      {"panning 2 (one pixel)", 21384 + 13},
      {"panning 4 (two pixels)", 21384 + 322},
      {"panning 6 (three pixels)", 21384 + 3},
  };
  FillPattern();
  SetupSplitScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetDisplayStart(c.display_start);
    const Frame& f = NextFrame();
    ASSERT_EQ(f.width, 320);
    ASSERT_EQ(f.height, 480);
    EXPECT_EQ(f.line_repeat, 2);
    int wrong = 0;
    for (int line = 0; line < 480; ++line) {
      for (int x = 0; x < 320; ++x) {
        const uint32_t pixel =
            line <= 417 ? c.display_start + (line / 2) * 648 + x : ((line - 418) / 2) * 648 + x;
        if (f.rgb[line * 320 + x] != PatternAt(pixel) && ++wrong <= 3) {
          ADD_FAILURE() << "line " << line << " x " << x;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(ScanoutTest, StartAddressTakesEffectAtTheRetrace) {
  FillPattern();
  WaitRetraceStart(machine);
  // Written just after the retrace began: this frame still shows offset 0.
  SetDisplayStart(80 * 4 * 10);
  WaitRetraceStart(machine);
  EXPECT_EQ(machine.vga().frame().rgb[0], PatternAt(0));
  WaitRetraceStart(machine);
  EXPECT_EQ(machine.vga().frame().rgb[0], PatternAt(80 * 4 * 10));
}

TEST_F(ScanoutTest, ScreenOffAndPaletteSourceOffShowBlack) {
  struct Case {
    const char* name;
    void (*blank)();
    void (*unblank)();
  };
  const Case cases[] = {
      {"screen off", [] { WriteSeq(1, 0x21); }, [] { WriteSeq(1, 0x01); }},
      {"palette address source clear",
       [] {
         In(0x3DA);
         Out(0x3C0, 0x13);
       },
       [] {
         In(0x3DA);
         Out(0x3C0, 0x33);
       }},
  };
  FillPattern();
  const int total = 320 * 480;
  ASSERT_LT(CountBlack(NextFrame()), total / 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.blank();
    EXPECT_EQ(CountBlack(NextFrame()), total);
    EXPECT_EQ(machine.vga().lines_per_frame(), 539);  // timing unchanged
    c.unblank();
    EXPECT_LT(CountBlack(NextFrame()), total / 2);
  }
}

TEST_F(ScanoutTest, WriteMidFrameShowsOnlyBelowTheBeam) {
  WaitRetraceStart(machine);
  while (machine.vga().scan_line() != 200) machine.Idle();
  WriteSeq(2, 0x0F);
  for (uint16_t x = 0; x < 80; ++x) {
    VideoWrite(static_cast<uint16_t>(50 * 80 + x), 40);   // row 50: lines 100, 101
    VideoWrite(static_cast<uint16_t>(150 * 80 + x), 40);  // row 150: lines 300, 301
  }
  WaitRetraceStart(machine);
  const Frame& torn = machine.vga().frame();
  EXPECT_EQ(torn.rgb[100 * 320 + 5], rgb[0]);
  EXPECT_EQ(torn.rgb[300 * 320 + 5], rgb[40]);
  EXPECT_EQ(torn.rgb[301 * 320 + 319], rgb[40]);
  WaitRetraceStart(machine);
  EXPECT_EQ(machine.vga().frame().rgb[101 * 320 + 5], rgb[40]);
}

// Rows are scanned twice; what changes between the two scans of a row
// shows on the second scan only.
TEST_F(ScanoutTest, ChangeBetweenTheTwoScansOfARowShowsOnTheSecond) {
  struct Case {
    const char* name;
    void (*change)();
    bool second_changes;
  };
  const Case cases[] = {
      {"a write into the row", [] { VideoWrite(100 * 80, 40); }, true},
      {"a write into another row", [] { VideoWrite(101 * 80, 40); }, false},
      {"the row's colour in the DAC",
       [] {
         Out(0x3C8, (100 * 320) % 251);
         Out(0x3C9, 63);
         Out(0x3C9, 0);
         Out(0x3C9, 0);
       },
       true},
      {"the pel mask", [] { Out(0x3C6, 0x0F); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Out(0x3C6, 0xFF);
    SetMode(0x13);  // the default palette again
    machine.vga().SetStartState();
    FillPattern();
    WriteSeq(2, 0x01);
    NextFrame();
    // Line 200 is the first scan of row 100 (pixel 32000 of the picture).
    while (machine.vga().scan_line() != 200) machine.Idle();
    c.change();
    WaitRetraceStart(machine);
    const Frame& f = machine.vga().frame();
    EXPECT_EQ(f.rgb[200 * 320], PatternAt(100 * 320));
    EXPECT_EQ(f.rgb[201 * 320] != PatternAt(100 * 320), c.second_changes);
  }
}

TEST_F(ScanoutTest, ModeThirteenShowsEachChainedRowTwice) {
  SetMode(0x13);
  for (int x = 0; x < 320; ++x) {
    VideoWrite(static_cast<uint16_t>(199 * 320 + x), static_cast<uint8_t>(x));
    VideoWrite(static_cast<uint16_t>(x), static_cast<uint8_t>(255 - x));
  }
  const Frame& f = NextFrame();
  ASSERT_EQ(f.width, 320);
  ASSERT_EQ(f.height, 400);
  EXPECT_EQ(f.line_repeat, 2);
  for (int x = 0; x < 320; ++x) {
    SCOPED_TRACE(x);
    EXPECT_EQ(f.rgb[0 * 320 + x], rgb[(255 - x) & 0xFF]);
    EXPECT_EQ(f.rgb[1 * 320 + x], rgb[(255 - x) & 0xFF]);
    EXPECT_EQ(f.rgb[398 * 320 + x], rgb[x & 0xFF]);
    EXPECT_EQ(f.rgb[399 * 320 + x], rgb[x & 0xFF]);
  }
}

TEST_F(ScanoutTest, TextModeGivesABlackPicture) {
  SetMode(0x03);
  FillPattern();
  const Frame& f = NextFrame();
  EXPECT_EQ(f.width, 320);
  EXPECT_EQ(f.height, 400);
  EXPECT_EQ(CountBlack(f), 320 * 400);
}

}  // namespace
}  // namespace pc::test
