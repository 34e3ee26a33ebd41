// The sound devices: the DMA controller, the Sound Blaster's DSP, the
// extended memory driver and the FM chip, and how their sound is mixed.
#include <cmath>
#include <cstring>
#include <vector>

#include "machine_fixture.h"
#include "platform/dma.h"
#include "platform/host/host.h"
#include "platform/opl2.h"
#include "platform/pic.h"
#include "platform/reconstruction_filter.h"
#include "platform/soundblaster.h"
#include "platform/xms.h"
#include "tests/support/capture_audio.h"

namespace pc::test {
namespace {

using qbt::test::CaptureHost;

using SoundDevicesTest = MachineTest;

// Channel 1 reads `count` bytes from `page`:`address` in `mode`.
void ProgramChannel1(uint8_t page, uint16_t address, uint16_t count, uint8_t mode) {
  Out(0x0A, 0x05);
  Out(0x0C, 0);
  Out(0x0B, mode);
  Out(0x83, page);
  Out(0x02, LowByte(address));
  Out(0x02, HighByte(address));
  Out(0x03, LowByte(static_cast<uint16_t>(count - 1)));
  Out(0x03, HighByte(static_cast<uint16_t>(count - 1)));
  Out(0x0A, 0x01);
}

TEST_F(SoundDevicesTest, DmaWrapsInsideItsPageAndStopsAtTerminalCount) {
  for (uint32_t a : {0x1FFFEu, 0x1FFFFu, 0x10000u, 0x10001u, 0x20000u}) {
    *machine.Linear(a) = static_cast<uint8_t>((a & 0xFF) ^ 0x5A);
  }
  ProgramChannel1(1, 0xFFFE, 4, 0x49);
  std::vector<uint8_t> got;
  bool terminal = false;
  uint8_t b = 0;
  while (machine.dma().ReadByte(1, b, terminal)) {
    got.push_back(b);
    if (terminal) break;
  }
  // The address wrapped to 0000h of page 1, not into page 2.
  EXPECT_EQ(got, (std::vector<uint8_t>{0xFE ^ 0x5A, 0xFF ^ 0x5A, 0x00 ^ 0x5A, 0x01 ^ 0x5A}));
  EXPECT_TRUE(terminal);
  EXPECT_FALSE(machine.dma().ReadByte(1, b, terminal));  // single cycle: masked now
  EXPECT_EQ(In(0x08) & 0x02, 0x02);                      // terminal count seen ...
  EXPECT_EQ(In(0x08) & 0x02, 0x00);                      // ... and cleared by the read
}

TEST_F(SoundDevicesTest, DmaAutoInitialiseReloadsAndFlipFlopOrdersBytes) {
  ProgramChannel1(0, 0x1234, 2, 0x59);
  uint8_t b = 0;
  bool terminal = false;
  ASSERT_TRUE(machine.dma().ReadByte(1, b, terminal));
  ASSERT_TRUE(machine.dma().ReadByte(1, b, terminal));
  EXPECT_TRUE(terminal);
  EXPECT_FALSE(machine.dma().channel(1).masked);
  EXPECT_EQ(machine.dma().channel(1).address, 0x1234);
  Out(0x0C, 0);
  EXPECT_EQ(In(0x02), 0x34);  // low byte first
  EXPECT_EQ(In(0x02), 0x12);
}

// Resets the DSP at `base` and returns what it answers (or FFh for nothing).
uint8_t ResetDsp(uint16_t base) {
  Out(static_cast<uint16_t>(base + 6), 1);
  Out(static_cast<uint16_t>(base + 6), 0);
  if ((In(static_cast<uint16_t>(base + 0x0E)) & 0x80) == 0) return 0;
  return In(static_cast<uint16_t>(base + 0x0A));
}

void DspWrite(uint8_t value) {
  while (In(0x22C) & 0x80) Idle();
  Out(0x22C, value);
}

TEST_F(SoundDevicesTest, DspAnswersItsResetOnlyAtItsBase) {
  EXPECT_EQ(ResetDsp(0x220), 0xAA);
  EXPECT_EQ(ResetDsp(0x240), 0xFF);  // open bus
  DspWrite(0xE1);
  EXPECT_EQ(In(0x22A), 0x02);
  EXPECT_EQ(In(0x22A), 0x01);
}

TEST_F(SoundDevicesTest, SingleCycleOutputPlaysItsBytesThenHoldsItsInterrupt) {
  for (int i = 0; i < 100; ++i) *machine.Linear(0x30000 + i) = static_cast<uint8_t>(i);
  std::vector<Ticks> taken;
  SetVector(0x0F, [&](Regs&) {
    taken.push_back(Now());
    Out(0x20, 0x20);
  });
  Out(0x21, static_cast<uint8_t>(machine.pic().mask() & ~0x80));
  SoundBlaster& sb = *machine.sound_blaster();
  sb.set_log(true);
  ResetDsp(0x220);
  ProgramChannel1(3, 0x0000, 100, 0x49);
  DspWrite(0x40);
  DspWrite(0x9C);  // 100 microseconds a byte
  DspWrite(0x14);
  DspWrite(99);
  DspWrite(0);
  const Ticks started = Now();
  while (taken.empty() && Now() < started + kPitHz) Idle();
  ASSERT_EQ(taken.size(), 1u);
  // 100 bytes at 10,000 a second: 10 ms.
  EXPECT_NEAR(static_cast<double>(taken[0] - started), kPitHz / 100.0, 20.0);
  ASSERT_EQ(sb.played().size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(sb.played()[i], i);
  // Held until base + 0Eh is read: a second block's end makes no new edge.
  auto play_one_byte = [&] {
    ProgramChannel1(3, 0x0000, 1, 0x49);
    for (uint8_t b : {0x14, 0x00, 0x00}) DspWrite(b);
    machine.IdleUntil(Now() + kPitHz / 100);
  };
  play_one_byte();
  EXPECT_EQ(taken.size(), 1u);
  In(0x22E);
  play_one_byte();
  EXPECT_EQ(taken.size(), 2u);
}

TEST_F(SoundDevicesTest, HaltStopsTheTransferWithoutAnInterrupt) {
  int taken = 0;
  SetVector(0x0F, [&](Regs&) {
    ++taken;
    Out(0x20, 0x20);
  });
  Out(0x21, static_cast<uint8_t>(machine.pic().mask() & ~0x80));
  ResetDsp(0x220);
  ProgramChannel1(3, 0x0000, 1000, 0x49);
  DspWrite(0x14);
  DspWrite(0xE7);
  DspWrite(0x03);
  DspWrite(0xD0);
  EXPECT_FALSE(machine.sound_blaster()->playing());
  machine.IdleUntil(Now() + kPitHz);
  EXPECT_EQ(taken, 0);
}

// Calls the extended memory driver found through INT 2Fh.
class Xms {
 public:
  Xms() {
    Regs r;
    r.ax = 0x4300;
    Int(0x2F, r);
    EXPECT_EQ(r.al(), 0x80);
    r.ax = 0x4310;
    Int(0x2F, r);
    entry_ = r.ptr;
    EXPECT_NE(entry_, nullptr);
  }
  Regs Call(uint8_t function, uint16_t dx, void* ptr = nullptr) {
    Regs r;
    r.set_ah(function);
    r.dx = dx;
    r.ptr = ptr;
    CallFar(entry_, r);
    return r;
  }

 private:
  void* entry_ = nullptr;
};

uint32_t LockedAddress(Xms& xms, uint16_t handle) {
  const Regs r = xms.Call(0x0C, handle);
  EXPECT_EQ(r.ax, 1);
  return static_cast<uint32_t>(r.dx) << 16 | r.bx;
}

TEST_F(SoundDevicesTest, XmsPlacesBlocksFirstFitAndKeepsLockedOnes) {
  Xms xms;
  const uint32_t start = machine.xms()->start();
  const uint16_t a = xms.Call(0x09, 4).dx;
  const uint16_t b = xms.Call(0x09, 8).dx;
  const uint16_t c = xms.Call(0x09, 1).dx;
  EXPECT_EQ(LockedAddress(xms, a), start);
  EXPECT_EQ(LockedAddress(xms, b), start + 4 * 1024);
  EXPECT_EQ(LockedAddress(xms, c), start + 12 * 1024);
  EXPECT_EQ(xms.Call(0x0A, b).bl(), 0xAB);  // locked: not freed
  EXPECT_EQ(xms.Call(0x0D, b).ax, 1);
  EXPECT_EQ(xms.Call(0x0D, b).bl(), 0xAA);  // not locked any more
  EXPECT_EQ(xms.Call(0x0A, b).ax, 1);
  // The hole of 8 KB takes a block of 6 KB; one of 9 KB goes behind c.
  const uint16_t d = xms.Call(0x09, 6).dx;
  const uint16_t e = xms.Call(0x09, 9).dx;
  EXPECT_EQ(LockedAddress(xms, d), start + 4 * 1024);
  EXPECT_EQ(LockedAddress(xms, e), start + 13 * 1024);
  EXPECT_EQ(xms.Call(0x0C, 999).bl(), 0xA2);
}

TEST(XmsCapacityTest, AllocationBeyondTheCapacityFails) {
  MachineOptions options;
  options.xms.capacity = 100 * 1024;
  Machine machine(options);
  Xms xms;
  EXPECT_EQ(xms.Call(0x09, 64).ax, 1);
  const Regs r = xms.Call(0x09, 64);
  EXPECT_EQ(r.ax, 0);
  EXPECT_EQ(r.bl(), 0xA0);
  EXPECT_EQ(xms.Call(0x08, 0).ax, 36);  // largest free block in KB
}

void MoveBlock(uint8_t* m, uint32_t length, uint16_t sh, uint32_t so, uint16_t dh, uint32_t dof) {
  std::memcpy(m, &length, 4);
  std::memcpy(m + 4, &sh, 2);
  std::memcpy(m + 6, &so, 4);
  std::memcpy(m + 10, &dh, 2);
  std::memcpy(m + 12, &dof, 4);
}

TEST_F(SoundDevicesTest, XmsMovesEvenLengthsBetweenConventionalMemoryAndBlocks) {
  Xms xms;
  const uint16_t h = xms.Call(0x09, 1).dx;
  for (int i = 0; i < 6; ++i) PokeB(0x2000, static_cast<uint16_t>(0x10 + i), uint8_t(0xA0 + i));
  uint8_t m[16];
  MoveBlock(m, 6, 0, 0x20000010, h, 2);
  EXPECT_EQ(xms.Call(0x0B, 0, m).ax, 1);
  const uint32_t at = LockedAddress(xms, h);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(*machine.Linear(at + 2 + i), 0xA0 + i);
  struct Case {
    const char* name;
    uint32_t length, offset;
    uint8_t error;
  };
  const Case cases[] = {
      {"odd length", 5, 0, 0xA7},
      {"past the block's end", 2, 1023, 0xA6},
      {"longer than the block", 1026, 0, 0xA6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoveBlock(m, c.length, 0, 0x20000000, h, c.offset);
    const Regs r = xms.Call(0x0B, 0, m);
    EXPECT_EQ(r.ax, 0);
    EXPECT_EQ(r.bl(), c.error);
  }
}

void OplWrite(uint8_t reg, uint8_t value) {
  Out(0x388, reg);
  for (int i = 0; i < 6; ++i) In(0x388);
  Out(0x389, value);
  for (int i = 0; i < 35; ++i) In(0x388);
}

TEST(SoundMixTest, FmNoteSoundsFromTheTimeItIsKeyedOn) {
  CaptureHost host;
  MachineOptions options;
  options.host = &host;
  Machine machine(options);
  // A held sine tone on channel 0, keyed on after 100 ms.
  OplWrite(0x20, 0x21);
  OplWrite(0x23, 0x21);
  OplWrite(0x40, 0x3F);
  OplWrite(0x43, 0x00);
  OplWrite(0x60, 0xF0);
  OplWrite(0x63, 0xF0);
  OplWrite(0x80, 0x0F);
  OplWrite(0x83, 0x0F);
  OplWrite(0xA0, 0x41);
  machine.IdleUntil(kPitHz / 10);
  OplWrite(0xB0, 0x32);
  machine.IdleUntil(kPitHz / 5);
  machine.audio().AdvanceTo(machine.now());
  ASSERT_GE(host.out.samples.size(), 2u * 4400);
  EXPECT_LT(host.out.Rms(0, 0.1), 50.0);        // first 100 ms: silence
  EXPECT_GT(host.out.Rms(0.105, 0.2), 1000.0);  // then the note
  // The chip's timer 1 shows in the status once it has run out.
  OplWrite(0x02, 0xFF);
  OplWrite(0x04, 0x01);
  machine.IdleUntil(machine.now() + 200);
  EXPECT_EQ(In(0x388) & 0xC0, 0xC0);
  OplWrite(0x04, 0x80);
  EXPECT_EQ(In(0x388) & 0xE0, 0x00);
}

TEST(SoundMixTest, DspBytesSoundOnlyWithTheSpeakerOn) {
  CaptureHost host;
  MachineOptions options;
  options.host = &host;
  Machine machine(options);
  for (int i = 0; i < 4000; ++i) *machine.Linear(0x40000 + i) = (i / 10) % 2 ? 0xF0 : 0x10;
  ResetDsp(0x220);
  auto play = [&] {
    ProgramChannel1(4, 0, 4000, 0x49);
    DspWrite(0x40);
    DspWrite(0xD3);
    DspWrite(0x14);
    DspWrite(0x9F);
    DspWrite(0x0F);
    machine.IdleUntil(machine.now() + kPitHz / 5);
    machine.audio().AdvanceTo(machine.now());
  };
  play();  // the speaker is off after a reset
  const double quiet = machine.now() / double(kPitHz);
  DspWrite(0xD1);
  play();
  EXPECT_LT(host.out.Rms(0, quiet), 1.0);
  EXPECT_GT(host.out.Rms(quiet, quiet + 0.15), 3000.0);
}

constexpr double kPi = 3.14159265358979323846;

// The card's output filter, by frequency: flat in the band the card's rate
// carries, at least 40 dB down from half that rate on.
TEST(ReconstructionFilterTest, PassesTheBandAndStopsAboveHalfTheRate) {
  struct Case {
    const char* name;
    double dac_rate;
    int output_rate;
    double hz, lowest_db, highest_db;
  };
  const Case cases[] = {
      {"11111 Hz: 500 Hz passes", 11111, 44100, 500, -0.1, 0.1},
      {"11111 Hz: 3 kHz passes", 11111, 44100, 3000, -0.2, 0.1},
      {"11111 Hz: 4 kHz passes", 11111, 44100, 4000, -1.0, 0.1},
      {"11111 Hz: half the rate", 11111, 44100, 5556, -200, -40},
      {"11111 Hz: 7 kHz", 11111, 44100, 7000, -200, -40},
      {"11111 Hz: first image of 1 kHz", 11111, 44100, 10111, -200, -40},
      {"11111 Hz: 16 kHz", 11111, 44100, 16000, -200, -40},
      {"11111 Hz: 21 kHz", 11111, 44100, 21000, -200, -40},
      {"11111 Hz at 22050: 3 kHz passes", 11111, 22050, 3000, -0.2, 0.1},
      {"11111 Hz at 22050: 6 kHz", 11111, 22050, 6000, -200, -40},
      {"22222 Hz: 8 kHz passes", 22222, 44100, 8000, -0.2, 0.1},
      {"22222 Hz: half the rate", 22222, 44100, 11112, -200, -40},
      {"22222 Hz: 15 kHz", 22222, 44100, 15000, -200, -40},
      {"3906 Hz: 1.5 kHz passes", 3906, 44100, 1500, -1.0, 0.1},
      {"3906 Hz: half the rate", 3906, 44100, 1954, -200, -40},
      {"45454 Hz above the output's band: 12 kHz passes", 45454, 44100, 12000, -0.2, 0.1},
      {"45454 Hz above the output's band: 20 kHz", 45454, 44100, 20000, -200, -40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReconstructionFilter filter;
    filter.Design(c.dac_rate, c.output_rate);
    // A second of the tone; the level is taken over the last half, after the
    // filter has settled.
    const int n = c.output_rate;
    double in = 0, out = 0;
    for (int i = 0; i < n; ++i) {
      const double x = std::sin(2 * kPi * c.hz * i / c.output_rate);
      const double y = filter.Run(x);
      if (i < n / 2) continue;
      in += x * x;
      out += y * y;
    }
    const double db = 10 * std::log10(out / in);
    EXPECT_GE(db, c.lowest_db);
    EXPECT_LE(db, c.highest_db);
  }
}

// Power of the tone at `hz` in `samples` (left channel of interleaved
// stereo), over `count` frames from `first`, through a Hann window.
double TonePower(const std::vector<int16_t>& samples, size_t first, size_t count, double hz,
                 int rate) {
  double re = 0, im = 0;
  for (size_t i = 0; i < count; ++i) {
    const double w = 0.5 - 0.5 * std::cos(2 * kPi * double(i) / double(count));
    const double v = w * samples[2 * (first + i)];
    re += v * std::cos(2 * kPi * hz * double(i) / rate);
    im += v * std::sin(2 * kPi * hz * double(i) / rate);
  }
  return re * re + im * im;
}

// A 1 kHz tone played at 11111 Hz: the DAC's steps would also sound at
// 11111 Hz +- 1 kHz and their multiples; the output filter leaves the tone
// and takes the images away.
TEST(SoundMixTest, CardOutputKeepsTheToneAndDropsItsImages) {
  CaptureHost host;
  MachineOptions options;
  options.host = &host;
  Machine machine(options);
  constexpr int kBytes = 8000;
  for (int i = 0; i < kBytes; ++i) {
    *machine.Linear(0x40000 + static_cast<uint32_t>(i)) =
        static_cast<uint8_t>(std::lround(128 + 100 * std::sin(2 * kPi * 1000 * i / 11111.0)));
  }
  ResetDsp(0x220);
  DspWrite(0xD1);
  ProgramChannel1(4, 0, kBytes, 0x49);
  DspWrite(0x40);
  DspWrite(166);  // 90 microseconds a byte: 11111 Hz
  DspWrite(0x14);
  DspWrite(LowByte(kBytes - 1));
  DspWrite(HighByte(kBytes - 1));
  const Ticks started = machine.now();
  machine.IdleUntil(started + kPitHz / 2);
  machine.audio().AdvanceTo(machine.now());
  constexpr int kRate = qbt::test::CaptureOut::kRate;
  const size_t first = static_cast<size_t>(double(started) / kPitHz * kRate) + kRate / 10;
  const size_t count = kRate / 4;
  ASSERT_GE(host.out.samples.size(), 2 * (first + count));
  const double tone = TonePower(host.out.samples, first, count, 1000, kRate);
  // The tone at its level: 100 steps of the card's gain, less the DAC's
  // own droop.
  const double amplitude = 4 * std::sqrt(tone) / double(count);
  EXPECT_NEAR(amplitude, 100.0 * SoundBlaster::kOutputGain, 0.05 * 100 * SoundBlaster::kOutputGain);
  struct Image {
    const char* name;
    double hz;
  };
  const Image images[] = {{"11111 - 1000 Hz", 10111}, {"11111 + 1000 Hz, folded", 22050 - 12111.0}};
  for (const Image& image : images) {
    SCOPED_TRACE(image.name);
    const double db =
        10 * std::log10(TonePower(host.out.samples, first, count, image.hz, kRate) / tone);
    EXPECT_LT(db, -40.0);
  }
}

}  // namespace
}  // namespace pc::test
