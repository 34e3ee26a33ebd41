// The sound drivers on an in-process machine: effect priorities, sample
// loading into XMS, the Sound Blaster driver's blocks and detection, and the
// FM music player's byte code.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_state.h"
#include "engine/input/player_input.h"
#include "engine/sound/fm_music.h"
#include "engine/sound/sb_driver.h"
#include "engine/sound/sound_effects.h"
#include "engine_fixture.h"
#include "platform/dma.h"
#include "platform/opl2.h"
#include "platform/pic.h"
#include "platform/soundblaster.h"
#include "platform/xms.h"
#include "tests/support/capture_audio.h"

namespace engine_test {
namespace {

// A sample file: the header (play length, rate) and `data`.
std::vector<uint8_t> SampleFile(uint16_t length, uint16_t rate, const std::vector<uint8_t>& data) {
  // The four header bytes go low byte first, play length then rate, so length 1023 and rate 11025
  // begin FF 03 11 2B. The play length need not match the size of the data that follows.
  std::vector<uint8_t> f = {pc::LowByte(length), pc::HighByte(length), pc::LowByte(rate),
                            pc::HighByte(rate)};
  f.insert(f.end(), data.begin(), data.end());
  return f;
}

std::vector<uint8_t> Noise(size_t n, uint8_t seed) {
  std::vector<uint8_t> d(n);
  // Byte i is i * 7 + seed + i / 256, kept to 8 bits. The i / 256 term makes each 256-byte stretch
  // differ from the one before, so data copied to the wrong offset does not compare equal.
  for (size_t i = 0; i < n; ++i) d[i] = static_cast<uint8_t>(i * 7 + seed + (i >> 8));
  return d;
}

// Indexed by effect number; index 0 has no file.
const char* const kEffectFiles[12] = {
    nullptr,      "takebonus.sbb", "blopp.sbb",    "pelkoko.sbb", "hupe.sbb",    "blipblip.sbb",
    "spacer.sbb", "federspo.sbb",  "explosio.sbb", "tuut.sbb",    "fallen2.sbb", "bluirp.sbb"};

class SoundTest : public EngineTest {
 protected:
  // Builds a new machine with the fixture's host and brings up game state, the XMS unit and the
  // sound unit. It then turns on the FM chip's write log and, when a card is fitted, the card's
  // log, which DspStarts and the music tests read.
  void Start(pc::MachineOptions options) {
    options.host = &host;
    machine = std::make_unique<pc::Machine>(options);
    InitGameState();
    InitXmsUnit();
    InitSoundUnit();
    machine->opl2().set_log(true);
    // sound_blaster() is null when the options leave the card out.
    if (machine->sound_blaster() != nullptr) machine->sound_blaster()->set_log(true);
  }
  void Start() { Start(pc::MachineOptions{}); }

  // Runs virtual time on with interrupts served.
  void Wait(pc::Ticks ticks) {
    pc::Sti();
    machine->IdleUntil(machine->now() + ticks);
  }
  // Counts each 0xD0 among the bytes written to the card that has at least two more bytes after
  // it. The bound i + 2 < size keeps the last two written bytes from being counted.
  int DspStarts() const {
    const auto& w = machine->sound_blaster()->written();
    int starts = 0;
    for (size_t i = 0; i + 2 < w.size(); ++i) starts += w[i] == 0xD0 ? 1 : 0;
    return starts;
  }

  ScratchDirectory dir;
};

// The expected values agree with 256 - 1000000 / rate in integer arithmetic: 8000 Hz gives 256 -
// 125 = 131, and 3907 Hz gives 256 - 255 = 1. At 3906 Hz the quotient is 256, giving 0, and rate 0
// gives 0 as well.
TEST_F(SoundTest, TimeConstantsForRates) {
  struct Case {
    const char* name;
    uint16_t rate;
    uint8_t expected;
  };
  const Case cases[] = {
      {"22222 Hz", 22222, 0xD3}, {"11025 Hz", 11025, 166}, {"8000 Hz", 8000, 131},
      {"3907 Hz", 3907, 1},      {"3906 Hz", 3906, 0},     {"0 Hz", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TimeConstantFor(c.rate), c.expected);
  }
}

// ProgramDmaBlock takes the next block from SbAddress and SbRemaining, stops it at the end of the
// 64 KB page, programs channel 1 and returns its length. From 0x1FFF0, 100 bytes split into 16 up
// to 0x1FFFF and 84 from 0x20000.
TEST_F(SoundTest, DmaBlocksNeverCrossAPage) {
  Start();
  struct Block {
    uint32_t address;
    uint16_t length;
    bool operator==(const Block&) const = default;
  };
  struct Case {
    const char* name;
    uint16_t length;
    uint32_t address;
    std::vector<Block> blocks;
  };
  const Case cases[] = {
      {"one byte", 1, 0x20000, {{0x20000, 1}}},
      {"inside a page", 4000, 0x2A000, {{0x2A000, 4000}}},
      {"up to the page's last byte", 16, 0x2FFF0, {{0x2FFF0, 16}}},
      {"100 bytes at xxxxFFF0h", 100, 0x1FFF0, {{0x1FFF0, 16}, {0x20000, 84}}},
      {"65535 at 0002h", 65535, 0x30002, {{0x30002, 65534}, {0x40000, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The driver's position is set directly; no sample is playing.
    SbDriver.SbRemaining = c.length;
    SbDriver.SbAddress = c.address;
    std::vector<Block> blocks;
    // At most four blocks per case, so the loop ends even if SbRemaining never reaches zero.
    while (SbDriver.SbRemaining > 0 && blocks.size() < 4) {
      const uint16_t length = ProgramDmaBlock();
      const pc::Dma::Channel& ch = machine->dma().channel(1);
      // The channel keeps page and offset apart, and its count is the block length minus one.
      blocks.push_back(
          {uint32_t{ch.page} << 16 | ch.base_address, static_cast<uint16_t>(ch.base_count + 1)});
      EXPECT_EQ(length, blocks.back().length);
      EXPECT_EQ(ch.mode, 0x59);
    }
    EXPECT_EQ(blocks, c.blocks);
  }
}

// Effects 1..11 stand ready in memory as they would after loading: effect n
// has priority `priorities[n]` and plays `lengths[n]` bytes at 22222 Hz.
void ReadySlots(const std::vector<int16_t>& priorities, const std::vector<uint16_t>& lengths) {
  // Slot n gets handle n, so every slot counts as filled. Its address is 0x100000 + n * 0x10000 -
  // 0x10, 16 bytes below a 64 KB boundary, so any sample longer than 16 bytes crosses a page. Both
  // vectors need an entry at index kEffectCount.
  for (int n = 1; n <= kEffectCount; ++n) {
    SampleSlotRecord& s = Sound.SampleSlot[n];
    s = SampleSlotRecord{lengths[n], 22222, 0x100000u + n * 0x10000u - 0x10u,
                         static_cast<uint16_t>(n), priorities[n]};
  }
  Sound.EffectsOn = 1;
  Sound.MusicOn = 1;
  SbInit();
  SetSampleEndCallback(OnSampleFinished);
}

// Priority of each effect number; index 0 is unused. Effects 1 and 2 share 100, effect 3 is
// highest at 200 and effect 5 lowest at 50.
const std::vector<int16_t> kPriorities = {0, 100, 100, 200, 75, 50, 75, 150, 150, 150, 190, 195};

// A new effect starts only if its priority is strictly above the playing one's; once that one
// ends, any effect may start. DspStarts counts each start, so a refused or repeated effect adds
// none.
TEST_F(SoundTest, PrioritiesDecideWhatPlays) {
  // Each step plays an effect, or with 0 lets the playing one end.
  struct Case {
    const char* name;
    std::vector<int16_t> steps;
    int16_t current;
    int starts;
    std::vector<int> emptySlots = {};
    uint8_t effectsOn = 1;
  };
  const Case cases[] = {
      {"one effect plays", {1}, 1, 1},
      {"equal priority is refused", {1, 2}, 1, 1},
      {"the playing effect does not restart", {1, 1}, 1, 1},
      {"higher priority cuts", {1, 7}, 7, 2},
      {"lower priority is refused", {3, 5}, 3, 1},
      {"after the end even the lowest plays", {3, 0, 5}, 5, 2},
      {"an effect ends by itself", {1, 0}, 0, 1},
      {"an empty slot never plays", {4}, 0, 0, {4}},
      {"numbers outside 1..11", {12}, 0, 0},
      {"effects off", {1}, 0, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    // 2000 bytes at 22222 Hz last about 90 ms, well inside the fifth of a second that a 0 step
    // waits.
    ReadySlots(kPriorities, std::vector<uint16_t>(12, 2000));
    // Handle 0 marks a slot as empty.
    for (int n : c.emptySlots) Sound.SampleSlot[n].handle = 0;
    Sound.EffectsOn = c.effectsOn;
    PlaySound(0);
    for (int16_t step : c.steps) {
      if (step == 0)
        Wait(pc::kPitHz / 5);
      else
        PlaySound(step);
      Wait(100);
    }
    EXPECT_EQ(Sound.CurrentEffect, c.current);
    EXPECT_EQ(DspStarts(), c.starts);
    machine.reset();
  }
}

// Effect 7's 100 bytes start 16 bytes below a page boundary. The played stream must run on from
// the first page into the next with no gap or repeat, and the end callback must fire exactly once.
TEST_F(SoundTest, PlayedBytesAreTheSampleAcrossThePageAndTheEndComesOnce) {
  Start();
  ReadySlots(kPriorities, std::vector<uint16_t>(12, 100));
  const uint32_t at = Sound.SampleSlot[7].address;  // xxxxFFF0h
  for (uint32_t i = 0; i < 100; ++i) *machine->Linear(at + i) = static_cast<uint8_t>(i * 3 + 1);
  // Static so the capture-less lambda can reach it; reset here because a static keeps its value
  // between runs.
  static int ends;
  ends = 0;
  SetSampleEndCallback([] { ++ends; });
  const size_t before = machine->sound_blaster()->played().size();  // the probe's byte
  PlaySound(7);
  // A tenth of a second is far longer than 100 bytes at 22222 Hz, about 4.5 ms.
  Wait(pc::kPitHz / 10);
  EXPECT_EQ(ends, 1);
  const std::vector<uint8_t> played(
      machine->sound_blaster()->played().begin() + static_cast<std::ptrdiff_t>(before),
      machine->sound_blaster()->played().end());
  ASSERT_EQ(played.size(), 100u);
  for (uint32_t i = 0; i < 100; ++i) EXPECT_EQ(played[i], static_cast<uint8_t>(i * 3 + 1));
}

// Effect 7 starts with 20000 bytes, about 0.9 s at 22222 Hz, while effect 1's completion is still
// pending. When that request is served, it must not end effect 7, whose own end comes within the
// following second.
TEST_F(SoundTest, AStaleEndOfACutSampleDoesNotEndTheNewOne) {
  Start();
  ReadySlots(kPriorities, std::vector<uint16_t>(12, 20));
  Sound.SampleSlot[7].length = 20000;
  PlaySound(1);
  // Effect 1 ends while interrupts are off: its end is latched, not taken.
  pc::Cli();
  machine->IdleUntil(machine->now() + pc::kPitHz / 100);
  EXPECT_NE(machine->pic().requests() & 0x80, 0);
  PlaySound(7);
  Wait(pc::kPitHz / 100);
  EXPECT_EQ(Sound.CurrentEffect, 7);
  EXPECT_TRUE(machine->sound_blaster()->playing());
  Wait(pc::kPitHz);
  EXPECT_EQ(Sound.CurrentEffect, 0);  // and its own end still counts
}

// SbInit must find the card at each of six bases and four interrupt lines and record both. It must
// also unmask only that line in the PIC and turn the speaker on.
TEST_F(SoundTest, DetectionFindsTheCardAtEveryBaseAndLine) {
  for (uint16_t base : {0x220, 0x230, 0x240, 0x250, 0x260, 0x210}) {
    for (uint8_t line : {2, 3, 5, 7}) {
      SCOPED_TRACE(testing::Message() << std::hex << base << " line " << int(line));
      pc::MachineOptions o;
      o.sound_blaster = {true, base, line};
      Start(o);
      const uint8_t maskBefore = machine->pic().mask();
      SbInit();
      EXPECT_EQ(SbDriver.SbPresent, 1);
      EXPECT_EQ(SbDriver.DspBasePort, base);
      EXPECT_EQ(SbDriver.SbIrq, line);
      // Only the card's line changes in the mask; every other bit keeps its state.
      EXPECT_EQ(machine->pic().mask(), maskBefore & ~(1 << line));
      EXPECT_TRUE(machine->sound_blaster()->speaker_on());
      machine.reset();
    }
  }
}

// A music image: order list, then the patterns.
std::vector<uint8_t> MusicFile(const std::vector<std::vector<uint8_t>>& patterns) {
  // The order list holds one two-byte offset per pattern, low byte first. Each offset is f's size
  // when that pattern is appended, so two patterns of 5 and 8 bytes get offsets 4 and 9.
  std::vector<uint8_t> f(patterns.size() * 2);
  for (size_t k = 0; k < patterns.size(); ++k) {
    f[2 * k] = pc::LowByte(static_cast<uint16_t>(f.size()));
    f[2 * k + 1] = pc::HighByte(static_cast<uint16_t>(f.size()));
    f.insert(f.end(), patterns[k].begin(), patterns[k].end());
  }
  return f;
}

// (tick, register, value) of every FM write from `from` on in the log.
using TickWrite = std::tuple<int, int, int>;

// Ticks calls AdlibMusicTick once per tick and tags each FM write that tick added to the log with
// the tick number, counting from 1. Play first resets the player with AdlibInit and StartMusic.
class MusicTest : public SoundTest {
 protected:
  // Starts `image` and runs `ticks` ticks; the writes each made.
  std::vector<TickWrite> Play(const std::vector<uint8_t>& image, int ticks) {
    AdlibInit();
    StartMusic(image.data(), static_cast<uint16_t>(image.size()));
    return Ticks(ticks);
  }
  std::vector<TickWrite> Ticks(int ticks) {
    std::vector<TickWrite> writes;
    for (int t = 1; t <= ticks; ++t) {
      // The log only grows, so this tick's writes are those past its earlier size.
      const size_t before = machine->opl2().log().size();
      AdlibMusicTick();
      const auto& log = machine->opl2().log();
      for (size_t i = before; i < log.size(); ++i) writes.emplace_back(t, log[i].reg, log[i].value);
    }
    return writes;
  }
};

// Rows come 9 ticks after StartMusic and then every 8 at the starting speed. FFh FEh ends the row
// and moves on, so the rest of that pattern (01 B0 99) is never written. 0xFF in MusicStopped
// means the player stopped; 0 means it still runs, as in the loop with no row end, which writes
// nothing yet never stops.
TEST_F(MusicTest, ByteCodeRowsBecomeRegisterWritesOnTime) {
  Start();
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> patterns;
    int ticks;
    std::vector<TickWrite> writes;
    uint8_t stopped;
  };
  const Case cases[] = {
      {"first row 9 ticks after the start, then every 8",
       {{0x01, 0xA0, 0x11, 0xFF, 0x00, 0x01, 0xA0, 0x22, 0xFF, 0x00, 0x01, 0xA0, 0x33, 0xFF, 0x00}},
       25,
       {{9, 0xA0, 0x11}, {17, 0xA0, 0x22}, {25, 0xA0, 0x33}},
       0},
      {"FFh FEh moves to the next order entry",
       {{0x01, 0x40, 0x10, 0x43, 0x00, 0xFF, 0xFE, 0x01, 0xB0, 0x99, 0xFF, 0x00},
        {0x01, 0xB0, 0x31, 0xFF, 0x00}},
       17,
       {{9, 0x40, 0x10}, {9, 0x43, 0x00}, {17, 0xB0, 0x31}},
       0},
      {"a speed change applies after the current wait",
       {{0x05, 0x04, 0x00, 0x01, 0xA0, 0x01, 0xFF, 0x00, 0x01, 0xA0, 0x02, 0xFF, 0x00}},
       21,
       {{17, 0xA0, 0x01}, {21, 0xA0, 0x02}},
       0},
      {"06h jumps to an order entry at once",
       {{0x06, 0x02, 0x01, 0xA0, 0x55, 0xFF, 0x00}, {0x02}, {0x01, 0xA0, 0x66, 0xFF, 0x00}},
       9,
       {{9, 0xA0, 0x66}},
       0},
      {"03h marks and 04h loops back",
       {{0x03, 0x01, 0xA0, 0x01, 0xFF, 0x00, 0x04}},
       33,
       {{17, 0xA0, 0x01}, {25, 0xA0, 0x01}, {33, 0xA0, 0x01}},
       0},
      {"an unknown byte stops", {{0x07, 0x01, 0xA0, 0x01, 0xFF, 0x00}}, 25, {}, 0xFF},
      {"02h stops", {{0x02, 0x01, 0xA0, 0x01, 0xFF, 0x00}}, 25, {}, 0xFF},
      {"04h before any 03h stops", {{0x04, 0x01, 0xA0, 0x01, 0xFF, 0x00}}, 25, {}, 0xFF},
      {"a loop without a row end is cut each tick", {{0x03, 0x04}}, 25, {}, 0},
      {"running off the image's end stops", {{0x01, 0xA0}}, 25, {}, 0xFF},
      {"the next order entry outside the image stops",
       {{0x01, 0xA0, 0x01, 0xFF, 0xFE, 0x01, 0xA0, 0x02, 0xFF, 0x00}},
       25,
       {{9, 0xA0, 0x01}},
       0xFF},
      {"an order entry pointing outside stops", {{0x06, 0x40}}, 25, {}, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Play(MusicFile(c.patterns), c.ticks), c.writes);
    EXPECT_EQ(FmMusic.MusicStopped, c.stopped);
  }
}

// A null image of length 0 and a one-byte image, too short for a two-byte order entry, both leave
// the player stopped and silent for 40 ticks.
TEST_F(MusicTest, MissingOrEmptyImageLeavesTheMusicStopped) {
  Start();
  const std::vector<uint8_t> one = {0x04};
  for (const auto& image : {std::vector<uint8_t>{}, one}) {
    AdlibInit();
    StartMusic(image.empty() ? nullptr : image.data(), static_cast<uint16_t>(image.size()));
    EXPECT_EQ(FmMusic.MusicStopped, 0xFF);
    EXPECT_TRUE(Ticks(40).empty());
  }
}

// The writes of the chip's reset: timers, rhythm, keys off, operators silent.
std::vector<std::pair<int, int>> ResetWrites() {
  // The order is part of what is checked, since the test compares the whole vector.
  std::vector<std::pair<int, int>> w = {{0x01, 0x20}, {0x04, 0x80}, {0x08, 0x00}, {0xBD, 0x20}};
  for (int r = 0xB0; r <= 0xB8; ++r) w.emplace_back(r, 0x00);
  for (int r = 0x40; r <= 0x55; ++r) w.emplace_back(r, 0x3F);
  return w;
}

// Entry 0 writes one row and moves to entry 1, which sets speed 3 and writes another, so 20 ticks
// give two writes. Toggling off stops the player and resets the chip with exactly ResetWrites().
// Toggling on restarts at entry 0 with the speed back at 8, not 3.
TEST_F(MusicTest, MusicKeyResetsTheChipAndRestartsAtTheFirstEntry) {
  Start();
  const std::vector<uint8_t> image =
      MusicFile({{0x01, 0xA0, 0x01, 0xFF, 0xFE}, {0x05, 0x03, 0x01, 0xA0, 0x02, 0xFF, 0x00, 0x00}});
  // ToggleMusic takes no image argument; the flag and the image globals are set here before it
  // runs.
  GameState.AdlibFlag = 1;
  MusicImage = image.data();
  MusicImageLength = static_cast<uint16_t>(image.size());
  AdlibInit();
  StartMusic(MusicImage, MusicImageLength);
  EXPECT_EQ(Ticks(20).size(), 2u);  // entry 0, then entry 1, which sets speed 3
  const size_t before = machine->opl2().log().size();
  ToggleMusic();
  EXPECT_EQ(GameState.MusicEnabled, 0);
  EXPECT_EQ(FmMusic.MusicStopped, 0xFF);
  std::vector<std::pair<int, int>> reset;
  for (size_t i = before; i < machine->opl2().log().size(); ++i)
    reset.emplace_back(machine->opl2().log()[i].reg, machine->opl2().log()[i].value);
  EXPECT_EQ(reset, ResetWrites());
  EXPECT_TRUE(Ticks(10).empty());
  ToggleMusic();
  EXPECT_EQ(GameState.MusicEnabled, 1);
  EXPECT_EQ(FmMusic.MusicSpeed, 8);
  // Entry 0 again at the running counter's next 0, then every 8 ticks.
  const std::vector<TickWrite> again = Ticks(12);
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(std::get<1>(again[0]), 0xA0);
  EXPECT_EQ(std::get<2>(again[0]), 0x01);
}

class LoadingTest : public SoundTest {
 protected:
  // Writes each non-empty file under its effect's name; an empty entry means no file at all. The
  // vector needs an entry at index kEffectCount.
  void WriteEffects(const std::vector<std::vector<uint8_t>>& files) {
    for (int n = 1; n <= kEffectCount; ++n) {
      if (!files[n].empty()) WriteFile(kEffectFiles[n], files[n]);
    }
  }
};

// Each block is the data size rounded up to whole kilobytes (1025 bytes take 2 KB, 10001 take 10
// KB) and is locked once. The play length is the header's or the data's, whichever is shorter:
// 5000 in the header over 300 bytes of data gives 300.
TEST_F(LoadingTest, SamplesGoToLockedBlocksInLoadOrder) {
  Start();
  struct Effect {
    uint16_t dataBytes;
    uint16_t headerLength;
    uint32_t blockKb;
    uint16_t playLength;
  };
  // Indexed by effect number.
  const Effect effects[12] = {{},
                              {1023, 1023, 1, 1023},
                              {1024, 1024, 1, 1024},
                              {1025, 1025, 2, 1025},
                              {65535, 65535, 64, 65535},
                              {10001, 10001, 10, 10001},
                              {300, 5000, 1, 300},  // header longer than the data
                              {1, 1, 1, 1},
                              {0, 0, 0, 0},  // header only
                              {2, 2, 1, 2},
                              {4000, 4000, 4, 4000},
                              {777, 777, 1, 777}};
  std::vector<std::vector<uint8_t>> files(12);
  for (int n = 1; n <= kEffectCount; ++n) {
    // Every file has rate 11025 and seeds its noise with its effect number, so each sample's bytes
    // differ from the others'.
    files[n] = SampleFile(effects[n].headerLength, 11025, Noise(effects[n].dataBytes, uint8_t(n)));
  }
  WriteEffects(files);
  InitSound(1, 1);
  const int loadOrder[kEffectCount] = {1, 2, 11, 3, 10, 5, 4, 6, 7, 8, 9};
  uint32_t expectedAddress = machine->xms()->start();
  for (int n : loadOrder) {
    SCOPED_TRACE(testing::Message() << "effect " << n);
    const SampleSlotRecord& s = Sound.SampleSlot[n];
    // Even the header-only effect 8 gets a handle; with 0 KB it takes no room, so its address is
    // not checked.
    ASSERT_NE(s.handle, 0);
    // Blocks one after another, in load order (an empty one takes no room).
    if (effects[n].blockKb > 0) {
      EXPECT_EQ(s.address, expectedAddress);
    }
    const auto block =
        std::find_if(machine->xms()->blocks().begin(), machine->xms()->blocks().end(),
                     [&](const pc::Xms::Block& b) { return b.handle == s.handle; });
    ASSERT_NE(block, machine->xms()->blocks().end());
    EXPECT_EQ(block->bytes, effects[n].blockKb * 1024);
    EXPECT_EQ(block->locks, 1);
    EXPECT_EQ(s.length, effects[n].playLength);
    EXPECT_EQ(s.rate, 11025);
    // Past the four header bytes, the file's data must sit in the block unchanged.
    const std::vector<uint8_t> data(files[n].begin() + 4, files[n].end());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), machine->Linear(s.address)));
    expectedAddress += effects[n].blockKb * 1024;
  }
}

// Only effects 1 and 9 have usable files. Missing files and effect 5's two-byte file, shorter than
// its four-byte header, leave empty slots that never play. ShutdownSound must free every XMS
// block, restore the PIC mask and the earlier handler on vector 0x0F, and leave the card silent.
TEST_F(LoadingTest, MissingFilesLeaveEmptySlotsAndShutdownPutsEverythingBack) {
  Start();
  std::vector<std::vector<uint8_t>> files(12);
  files[1] = SampleFile(100, 8000, Noise(100, 1));
  files[9] = SampleFile(100, 8000, Noise(100, 9));
  files[5] = {0x10, 0x00};  // too short for its header
  WriteEffects(files);
  int oldHandlerCalls = 0;
  // Installed before InitSound, so the test can check afterwards that ShutdownSound puts it back.
  pc::SetVector(0x0F, [&](pc::Regs&) { ++oldHandlerCalls; });
  const uint8_t maskBefore = machine->pic().mask();
  InitSound(1, 1);
  for (int n = 1; n <= kEffectCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Sound.SampleSlot[n].handle != 0, n == 1 || n == 9);
  }
  PlaySound(5);
  EXPECT_EQ(Sound.CurrentEffect, 0);
  PlaySound(9);
  EXPECT_EQ(Sound.CurrentEffect, 9);
  ShutdownSound();
  EXPECT_TRUE(machine->xms()->blocks().empty());
  EXPECT_EQ(machine->pic().mask(), maskBefore);
  pc::Regs r;
  pc::Int(0x0F, r);
  EXPECT_EQ(oldHandlerCalls, 1);
  EXPECT_FALSE(machine->sound_blaster()->speaker_on());
  EXPECT_FALSE(machine->sound_blaster()->playing());
}

// Without an XMS driver or without a card no effect becomes current, yet the FM music still writes
// to the chip.
TEST_F(LoadingTest, WithoutXmsOrCardNoEffectPlaysAndTheMusicStillDoes) {
  struct Case {
    const char* name;
    bool xms, card;
  };
  const Case cases[] = {{"no XMS driver", false, true}, {"no card", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::MachineOptions o;
    o.xms.present = c.xms;
    o.sound_blaster.present = c.card;
    Start(o);
    std::vector<std::vector<uint8_t>> files(12);
    for (int n = 1; n <= kEffectCount; ++n) files[n] = SampleFile(50, 8000, Noise(50, 0));
    WriteEffects(files);
    // A one-row song whose 06h 00h jumps back to entry 0, so it keeps playing for the 20 ticks.
    WriteFile("work.ads", MusicFile({{0x01, 0xA0, 0x01, 0xFF, 0x00, 0x06, 0x00}}));
    InitSound(1, 1);
    for (int n = 1; n <= kEffectCount; ++n) {
      PlaySound(static_cast<int16_t>(n));
      EXPECT_EQ(Sound.CurrentEffect, 0);
    }
    const size_t before = machine->opl2().log().size();
    for (int t = 0; t < 20; ++t) AdlibMusicTick();
    EXPECT_GT(machine->opl2().log().size(), before);
    ShutdownSound();
    machine.reset();
  }
}

// Effects that find no room in extended memory are named in one stderr line, in load order; 8 KB
// holds four 2 KB blocks, for effects 1, 2, 11 and 3. Effect 4, hupe.sbb, claims 3000 bytes in its
// header but holds 2000, and is loaded with what it has.
TEST_F(LoadingTest, EffectsLeftOutOrCutShortAreNamedInOneLine) {
  struct Case {
    const char* name;
    uint32_t xmsBytes;    // 0: all there is
    uint16_t hupeLength;  // the play length in hupe.sbb's header
    const char* says;
    int loaded;
  };
  // Every sample has 2000 bytes of data: a 2 KB block each.
  const Case cases[] = {
      {"room for all", 0, 2000, "", 11},
      {"1 KB: room for none", 1024, 2000,
       "not enough extended memory for takebonus.sbb, blopp.sbb, bluirp.sbb, pelkoko.sbb, "
       "fallen2.sbb, blipblip.sbb, hupe.sbb, spacer.sbb, federspo.sbb, explosio.sbb, tuut.sbb: "
       "these effects stay silent\n",
       0},
      {"8 KB: room for the first four loaded", 8192, 2000,
       "not enough extended memory for fallen2.sbb, blipblip.sbb, hupe.sbb, spacer.sbb, "
       "federspo.sbb, explosio.sbb, tuut.sbb: these effects stay silent\n",
       4},
      {"a sample shorter than its header says", 0, 3000,
       "hupe.sbb: the sample ends early: 2000 of its 3000 bytes\n", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pc::MachineOptions o;
    o.xms.capacity = c.xmsBytes;
    Start(o);
    std::vector<std::vector<uint8_t>> files(12);
    for (int n = 1; n <= kEffectCount; ++n)
      files[n] = SampleFile(n == 4 ? c.hupeLength : 2000, 8000, Noise(2000, uint8_t(n)));
    WriteEffects(files);
    // In the "room for all" case stderr must stay empty, so this music file loads without a
    // message.
    WriteFile("work.ads", MusicFile({{0x00, 0x06, 0x00}}));
    ::testing::internal::CaptureStderr();
    InitSound(1, 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.says);
    int loaded = 0;
    for (int n = 1; n <= kEffectCount; ++n) loaded += Sound.SampleSlot[n].handle != 0 ? 1 : 0;
    EXPECT_EQ(loaded, c.loaded);
    // Even when hupe.sbb gets no block, its slot's length is the 2000 bytes the file holds.
    EXPECT_EQ(Sound.SampleSlot[4].length, 2000);  // what there is to play
    ShutdownSound();
    machine.reset();
  }
}

// A music file that is empty or that the player cannot play through is
// named in one line; the level runs on with what there is.
TEST_F(LoadingTest, DamagedOrEmptyMusicIsNamedInOneLine) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::string says;
  };
  const std::string damaged = "work.ads: damaged music: ";
  // Byte offsets count from the file's start, order list included. In MusicFile({{0x06, 0x40}})
  // the 06h sits at byte 2, and order entry 40h, that is 64, would be at byte 64 * 2 = 128.
  const Case cases[] = {
      {"a song that loops", MusicFile({{0x01, 0xA0, 0x01, 0xFF, 0x00, 0x06, 0x00}}), ""},
      {"a song that marks and loops back", MusicFile({{0x03, 0x00, 0x00, 0x04}}), ""},
      {"a song that ends", MusicFile({{0x00}, {0x02}}), ""},
      {"a song that moves on by FFh FEh",
       MusicFile({{0x01, 0xA0, 0x01, 0xFF, 0xFE}, {0x06, 0x00}}), ""},
      {"an empty file", {}, "work.ads: the music file is empty; the level plays without it\n"},
      {"no whole order entry", {0x02}, damaged + "an order entry past the end of the file at byte 0"},
      {"a row cut short", MusicFile({{0x01, 0xA0}}), damaged + "the file ends inside a row at byte 4"},
      {"an unknown command", MusicFile({{0x00, 0x07}}), damaged + "an unknown command at byte 3"},
      {"an order entry pointing outside", MusicFile({{0x06, 0x40}}),
       damaged + "an order entry past the end of the file at byte 128"},
      {"a pattern outside", {0x40, 0x00}, damaged + "an order entry that points past the end of the file at byte 0"},
      {"a loop back without a mark", MusicFile({{0x00, 0x04}}),
       damaged + "a loop back before any loop mark at byte 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    WriteFile("work.ads", c.file);
    ::testing::internal::CaptureStderr();
    InitSound(1, 0);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, c.says.empty() || c.says.back() == '\n' ? c.says
                                                            : c.says + "; the music stops there\n");
    EXPECT_EQ(MusicImageLength, c.file.size());
    ShutdownSound();
    machine.reset();
  }
}

// A 2000-byte buzz at 8000 Hz lasts 0.25 s. The output must be quiet before PlaySound, loud from
// 0.01 s to 0.24 s after it, and quiet again from 0.26 s, which leaves 10 ms of slack at each
// edge.
TEST_F(LoadingTest, AnEffectSoundsWhereItWasPlayed) {
  qbt::test::CaptureHost audio;
  pc::MachineOptions o;
  o.host = &audio;
  // Builds its own machine instead of calling Start, because Start would point the host at the
  // fixture's host rather than the capture.
  machine = std::make_unique<pc::Machine>(o);
  InitGameState();
  InitXmsUnit();
  InitSoundUnit();
  // A 2000-byte buzz at 8000 Hz: a quarter of a second.
  std::vector<uint8_t> buzz(2000);
  // Switches between 0xE0 and 0x20 every 8 samples: a 500 Hz square wave at 8000 Hz.
  for (size_t i = 0; i < buzz.size(); ++i) buzz[i] = (i / 8) % 2 ? 0xE0 : 0x20;
  WriteFile("tuut.sbb", SampleFile(2000, 8000, buzz));
  InitSound(1, 1);  // no music file: the FM chip stays silent
  const double start = double(machine->now()) / pc::kPitHz;
  Wait(pc::kPitHz / 2);
  PlaySound(9);
  const double played = double(machine->now()) / pc::kPitHz;
  Wait(pc::kPitHz);
  // Brings the captured output up to the current virtual time before it is measured.
  machine->audio().AdvanceTo(machine->now());
  EXPECT_LT(audio.out.Rms(start, played), 1.0);
  EXPECT_GT(audio.out.Rms(played + 0.01, played + 0.24), 5000.0);
  EXPECT_LT(audio.out.Rms(played + 0.26, played + 0.9), 1.0);
  EXPECT_EQ(Sound.CurrentEffect, 0);
}

}  // namespace
}  // namespace engine_test
