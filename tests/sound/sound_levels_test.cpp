// What the player hears, by level: the town theme rendered through the FM
// chip's emulation for the whole song stays clear of the chip's ceiling and
// keeps its level in the mix, every effect sits above it, and the loudest
// effect on the music's loudest moment still fits in the mix.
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
#include "platform/reconstruction_filter.h"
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

// The loudest level an effect reaches in the mix: its bytes held by the DAC
// at the card's rate, averaged over each output frame and sent through the
// card's output filter, as the card renders them. The filter rings round a
// sharp step, so this can lie above the bytes' own peak.
double CardPeak(const std::vector<uint8_t>& f) {
  const double dacRate = 1000000.0 / (1000000 / (f[2] | f[3] << 8));
  pc::ReconstructionFilter filter;
  filter.Design(dacRate, kRate);
  const size_t bytes = f.size() - 4;
  // 50 ms past the end, for the ringing of the last step to die away.
  const size_t frames = static_cast<size_t>((double(bytes) / dacRate + 0.05) * kRate);
  double peak = 0;
  for (size_t j = 0; j < frames; ++j) {
    const double from = double(j) / kRate, to = double(j + 1) / kRate;
    double area = 0;
    for (size_t k = static_cast<size_t>(from * dacRate); k < bytes && k / dacRate < to; ++k) {
      const double held = std::min(to, (k + 1) / dacRate) - std::max(from, k / dacRate);
      area += (f[4 + k] - 128.0) * held;
    }
    const double level = area * kRate * pc::SoundBlaster::kOutputGain;
    peak = std::max(peak, std::abs(filter.Run(level)));
  }
  return peak;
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
  // player expects it, about -22.3 dBFS on average.
  const double gain = double(pc::Opl2::kOutputGainNumerator) / pc::Opl2::kOutputGainDenominator;
  const double musicDb = Dbfs(music.rms * gain);
  EXPECT_NEAR(musicDb, -22.3, 1.0);
  const double musicPeak = std::max(-music.lowest, int{music.highest}) * gain;

  // Each effect, over its whole length, 4 to 9 dB above the music's average:
  // enough for a low thud to come through the bass and the chords.
  double loudest = 0;
  for (const char* name : {"takebonus", "blopp", "pelkoko", "hupe", "blipblip", "spacer",
                           "federspo", "explosio", "tuut", "fallen2", "bluirp"}) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> f = ReadGameFile(std::string(name) + ".sbb");
    ASSERT_GT(f.size(), 4u);
    double sum = 0;
    for (size_t i = 4; i < f.size(); ++i) sum += (f[i] - 128.0) * (f[i] - 128.0);
    const double rms = std::sqrt(sum / double(f.size() - 4)) * pc::SoundBlaster::kOutputGain;
    const double above = Dbfs(rms) - musicDb;
    EXPECT_GE(above, 4.0);
    EXPECT_LE(above, 9.0);
    loudest = std::max(loudest, CardPeak(f));
  }
  // The mix adds the card's effect to the music and clips at full scale.
  // In play the music's peaks land a few per cent apart from this render's,
  // as its voices line up with the frames; half a decibel keeps them clear.
  EXPECT_LT(loudest + musicPeak, 32768 * std::pow(10.0, -0.5 / 20))
      << "loudest effect " << loudest << ", music " << musicPeak;
}

}  // namespace
}  // namespace qbt::test
