// What the player hears, by level: the town theme rendered through the FM
// chip's emulation for the whole song stays clear of the chip's ceiling and
// keeps its level in the mix, and every effect sits above it.
#include <adplug/emuopl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/opl2.h"
#include "platform/soundblaster.h"
#include "tests/support/song_walk.h"

namespace qbt::test {
namespace {

constexpr int kRate = 44100;              // the headless host's WAV rate
constexpr double kTicksPerSecond = 58.4;  // the frame timer's music ticks

std::vector<uint8_t> ReadGameFile(const std::string& name) {
  std::ifstream in(std::string(QBT_GAME_DIR "/") + name, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

double Dbfs(double rms) { return 20 * std::log10(rms / 32768); }

struct Levels {
  int16_t lowest = 0, highest = 0;
  double rms = 0;  // in the chip's own units
};

// The song from its first row to the jump back (the intro and the whole
// loop), row by row at the player's speeds, as the chip's emulation plays it.
Levels RenderSong(const Song& song) {
  CEmuopl chip(kRate, true, false);
  chip.init();
  Levels levels;
  double sum = 0, seconds = 0;
  size_t done = 0;
  std::vector<short> buffer;
  int speed = 8;  // the player's speed at the start
  for (const Row& row : song.rows) {
    for (const auto& [reg, value] : row.writes) chip.write(reg, value);
    // The wait after a row is the speed set before it.
    seconds += speed / kTicksPerSecond;
    if (row.speed >= 0) speed = row.speed;
    const size_t until = static_cast<size_t>(seconds * kRate);
    buffer.assign(until - done, 0);
    chip.update(buffer.data(), static_cast<int>(buffer.size()));
    for (short s : buffer) {
      levels.lowest = std::min<int16_t>(levels.lowest, s);
      levels.highest = std::max<int16_t>(levels.highest, s);
      sum += double(s) * s;
    }
    done = until;
  }
  levels.rms = done > 0 ? std::sqrt(sum / double(done)) : 0;
  return levels;
}

TEST(SoundLevels, MusicStaysClearOfTheChipsCeilingAndEffectsSitAboveIt) {
  Song song;
  ASSERT_TRUE(Walk(ReadGameFile("work.ads"), song));
  const Levels music = RenderSong(song);
  ASSERT_GT(music.rms, 0);
  // Nothing reaches the emulation's limits, where its sum would clip: the
  // loudest drum hits keep a decibel in hand.
  const double margin = std::pow(10.0, -1.0 / 20);
  EXPECT_GT(music.lowest, pc::Opl2::kChipMin * margin);
  EXPECT_LT(music.highest, pc::Opl2::kChipMax * margin);
  // In the mix, after the card's output stage, the tune sits where a
  // player expects it, about -21.5 dBFS on average.
  const double gain = double(pc::Opl2::kOutputGainNumerator) / pc::Opl2::kOutputGainDenominator;
  const double musicDb = Dbfs(music.rms * gain);
  EXPECT_NEAR(musicDb, -21.5, 1.0);

  // Each effect, over its whole length, 2 to 9 dB above the music's average.
  for (const char* name : {"takebonus", "blopp", "pelkoko", "hupe", "blipblip", "spacer",
                           "federspo", "explosio", "tuut", "fallen2", "bluirp"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> f = ReadGameFile(std::string(name) + ".sbb");
    ASSERT_GT(f.size(), 4u);
    double sum = 0;
    for (size_t i = 4; i < f.size(); ++i) sum += (f[i] - 128.0) * (f[i] - 128.0);
    const double rms = std::sqrt(sum / double(f.size() - 4)) * pc::SoundBlaster::kOutputGain;
    const double above = Dbfs(rms) - musicDb;
    EXPECT_GE(above, 2.0);
    EXPECT_LE(above, 9.0);
  }
}

}  // namespace
}  // namespace qbt::test
