// The video layer: register values, the frame timer's rhythm, the split
// screen as the display shows it, plane access and the hand-over read.
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
#include "engine/main/hand_over.h"
#include "engine/main/level_main.h"
#include "engine_fixture.h"
#include "platform/pit.h"

namespace engine_test {
namespace {

class VideoTest : public EngineTest {
 protected:
  void SetUp() override {
    machine = std::make_unique<pc::Machine>(Options());
    InitGameState();
    InitVideoTimerUnit();
  }
  // Mode 13h as the BIOS sets it, then the level's mode.
  void SetLevelMode() {
    InitUnchainedMode();
    SetVerticalTiming();
    SetupSplitScreen();
  }
};

TEST_F(VideoTest, RegistersAfterTimingAndSplitScreen) {
  SetLevelMode();
  struct Case {
    const char* name;
    uint8_t index, mask, value;
  };
  const Case crtc[] = {
      {"horizontal blank start", 0x02, 0xFF, 0x4F},
      {"horizontal blank end and skew", 0x03, 0x7F, 0x00},
      {"horizontal retrace end bit 7: blank end bit 5", 0x05, 0x80, 0x80},
      {"vertical total", 0x06, 0xFF, 0x19},
      {"overflow bits 0..7 but 4: 0,1,1,1,-,1,0,0", 0x07, 0xEF, 0x2E},
      {"overflow bit 4: line compare bit 8", 0x07, 0x10, 0x10},
      {"maximum scan line bit 5: blank start bit 9", 0x09, 0x20, 0x00},
      {"maximum scan line bit 6: line compare bit 9", 0x09, 0x40, 0x00},
      {"vertical retrace start", 0x10, 0xFF, 0xF1},
      {"registers 0..7 writable", 0x11, 0x80, 0x00},
      {"vertical display end", 0x12, 0xFF, 0xDF},
      {"offset: 162-byte rows", 0x13, 0xFF, 81},
      {"underline: doubleword mode off", 0x14, 0x40, 0x00},
      {"vertical blank start", 0x15, 0xFF, 0xE1},
      {"vertical blank end", 0x16, 0xFF, 0x19},
      {"mode control: byte mode", 0x17, 0x40, 0x40},
      {"line compare", 0x18, 0xFF, 0xA1},
  };
  for (const Case& c : crtc) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadCrtc(c.index) & c.mask, c.value);
  }
  EXPECT_EQ(ReadSeq(4) & 0x0C, 0x04);  // chain-4 off, odd/even off
  EXPECT_EQ(ReadGc(5) & 0x10, 0);
  EXPECT_EQ(ReadGc(6) & 0x02, 0);
  EXPECT_EQ(machine->state().shared().vga.attr[0x10] & 0x20, 0x20);  // panel not panned
}

TEST_F(VideoTest, FrameFlagOncePerRetrace) {
  SetLevelMode();
  MeasureRefresh("nul");
  InstallFrameTimer();
  WaitFrame();
  const uint64_t first = machine->retrace_count();
  const pc::Ticks start = pc::Now();
  for (int i = 0; i < 20; ++i) {
    WaitFrame();
    // Read right after the retrace, the stopwatch is near 0.
    EXPECT_LT(ReadFrameStopwatch(), 200);
  }
  EXPECT_EQ(machine->retrace_count() - first, 20u);
  // 20 display frames of 539 lines at 31.47 kHz.
  EXPECT_NEAR(double(pc::Now() - start) / 20, 20440, 60);
  // A pass longer than a frame misses retraces; the flag does not count them.
  machine->IdleUntil(pc::Now() + 3 * 20440);
  EXPECT_EQ(FrameFlag, 1);
  WaitFrame();
  EXPECT_EQ(FrameFlag, 0);
  RemoveFrameTimer();
}

TEST_F(VideoTest, EmptyGamePortCountsAsNoJoystick) {
  SetLevelMode();
  MeasureRefresh("nul");
  InstallFrameTimer();
  DecideJoystickPresent();
  EXPECT_GE(JoystickSamples, 1);
  EXPECT_EQ(GameState.JoyRight, 1);
  EXPECT_EQ(GameState.JoyDown, 1);
  EXPECT_EQ(GameState.JoyLeft, 0);
  EXPECT_EQ(GameState.JoyUp, 0);
  EXPECT_EQ(MainState.JoystickPresent, 0);
  RemoveFrameTimer();
}

TEST_F(VideoTest, PixelsAndPlanes) {
  SetLevelMode();
  PutPixel(5, 3, 0x42);
  EXPECT_EQ(Plane(1, 3 * kRowBytes + 1), 0x42);
  EXPECT_EQ(GetPixel(5, 3), 0x42);
  EXPECT_EQ(GetPixel(4, 3), 0);
  PutPlaneBytes(60000, 1, 2, 3, 4, 0);
  for (uint8_t p = 0; p < 4; ++p) EXPECT_EQ(GetPlaneByte(60000, p), p + 1);
  PutPlaneByte(60001, 2, 9);
  EXPECT_EQ(Plane(2, 60001), 9);
  EXPECT_EQ(Plane(1, 60001), 0);
}

TEST_F(VideoTest, ReadHandOverBlockAddsScoreAndMoney) {
  const uint8_t score[4] = {0x70, 0x11, 0x01, 0x00};
  for (int p = 0; p < 4; ++p) Plane(p, kHandOverScore) = score[p];
  Plane(0, kHandOverMoney) = 0x40;
  Plane(1, kHandOverMoney) = 0x9C;
  Plane(2, kHandOverMoney) = 0xFF;  // not read
  Plane(3, kHandOverResult) = 0xA5;
  GameState.Score = 5;
  ReadHandOverBlock();
  EXPECT_EQ(GameState.Score, 70005);
  EXPECT_EQ(GameState.Money, 40000);
  EXPECT_EQ(KeptByte, 0xA5);
}

TEST_F(VideoTest, FadesRunOneStepPerRetrace) {
  SetLevelMode();
  ScreenOff();
  const uint64_t before = machine->retrace_count();
  FadeIn();
  EXPECT_EQ(machine->retrace_count() - before, 64u);
  EXPECT_EQ(ReadSeq(1) & 0x20, 0);
  const uint8_t white = machine->state().shared().vga.dac[15][0];
  EXPECT_GT(white, 0);
  FadeOut();
  EXPECT_EQ(machine->state().shared().vga.dac[15][0], 0);
  EXPECT_EQ(ReadSeq(1) & 0x20, 0x20);
  FadeIn();  // takes black as its target
  EXPECT_EQ(machine->state().shared().vga.dac[15][0], 0);
}

// Colour of pixel x of video row y in the test pattern; the row can be told
// from the colour at any known x (7 is odd, so 7y mod 256 is one-to-one).
uint8_t Pattern(int x, int y) { return static_cast<uint8_t>(x + 7 * y); }
int RowOf(uint8_t colour, int x) { return ((colour - x) * 183) & 255; }

TEST_F(VideoTest, SplitScreenShowsPlayfieldFromDisplayStartAndPanelUnpanned) {
  SetLevelMode();
  for (int y = 0; y < 254; ++y) {
    for (int x = 0; x < 648; ++x)
      PutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), Pattern(x, y));
  }
  // DAC entry i: red i mod 64, green i div 64, so the colour gives the index back.
  pc::Out(kDacWriteIndexPort, 0);
  for (int i = 0; i < 256; ++i) {
    pc::Out(kDacDataPort, static_cast<uint8_t>(i & 63));
    pc::Out(kDacDataPort, static_cast<uint8_t>(i >> 6));
    pc::Out(kDacDataPort, 0);
  }
  const int ringOffset = 5;
  SetDisplayStart(static_cast<uint16_t>(DisplayStartBase + ringOffset));
  host.wantFrames = true;
  WaitRetraceEnd();
  WaitRetraceStart();
  WaitRetraceEnd();
  WaitRetraceStart();
  ASSERT_EQ(host.width, 320);
  const int lines = host.height * (host.height <= 240 ? host.lineRepeat : 1);
  ASSERT_EQ(lines, 480);
  auto index = [&](int x, int scan) {
    const int row = host.height == 480 ? scan : scan / host.lineRepeat;
    const uint32_t rgb = host.rgb[size_t(row) * host.width + x];
    return static_cast<uint8_t>((((rgb >> 16) & 0xFF) >> 2) | ((((rgb >> 8) & 0xFF) >> 2) << 6));
  };
  // Playfield: scan lines 0..417 show rows 33..241 from pixel 5 on.
  for (int scan : {0, 1, 100, 417}) {
    SCOPED_TRACE(scan);
    EXPECT_EQ(RowOf(index(0, scan), ringOffset), 33 + scan / 2);
    for (int x = 0; x < 320; x += 17)
      EXPECT_EQ(index(x, scan), Pattern(x + ringOffset, 33 + scan / 2));
  }
  // Panel: below line 417 the rows from offset 0, not panned.
  int previous = -1;
  for (int scan = 418; scan < 480; ++scan) {
    SCOPED_TRACE(scan);
    const int row = RowOf(index(0, scan), 0);
    EXPECT_LT(row, 32);
    EXPECT_GE(row, previous);
    previous = row;
    for (int x = 0; x < 320; x += 17) EXPECT_EQ(index(x, scan), Pattern(x, row));
  }
  EXPECT_EQ(RowOf(index(0, 418), 0), 0);
}

}  // namespace
}  // namespace engine_test
