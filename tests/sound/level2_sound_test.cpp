// LEVEL2 end to end with sound: a headless run writes what the FM chip and
// the Sound Blaster played to a WAV file. The music and samples are made
// here, so the test does not depend on the game's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace qbt::test {
namespace {

const std::string kGame = QBT_GAME_DIR;

// A short tune: an organ-like voice on channel 0 that plays two notes in
// turn, for ever.
std::string TestMusic() {
  const std::vector<uint8_t> pattern = {0x01, 0x20, 0x21, 0x23, 0x21, 0x40, 0x10, 0x43, 0x00,
                                        0x60, 0xF4, 0x63, 0xF4, 0x80, 0x24, 0x83, 0x24, 0xC0,
                                        0x01, 0xA0, 0x41, 0xB0, 0x32, 0xFF, 0x00,  // note on
                                        0x01, 0xB0, 0x12, 0xFF, 0x00,              // off
                                        0x01, 0xA0, 0x98, 0xB0, 0x31, 0xFF, 0x00,  // another
                                        0x01, 0xB0, 0x11, 0xFF, 0x00,              // off
                                        0x06, 0x00, 0x00};                         // again
  std::string f = {2, 0};
  f.append(pattern.begin(), pattern.end());
  return f;
}

struct Wav {
  int channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;
  // Root mean square of the left channel between two times in seconds.
  double Rms(double from, double to) const {
    const size_t a = static_cast<size_t>(from * rate), b = static_cast<size_t>(to * rate);
    double sum = 0;
    size_t n = 0;
    for (size_t i = a; i < b && 2 * i < samples.size(); ++i, ++n)
      sum += double(samples[2 * i]) * samples[2 * i];
    return n > 0 ? std::sqrt(sum / double(n)) : 0;
  }
  double seconds() const { return rate > 0 ? double(samples.size()) / 2 / rate : 0; }
};

uint32_t U32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
         static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

Wav ReadWav(const std::string& path) {
  const std::string s = ReadFile(path);
  Wav w;
  if (s.size() < 44 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 8, "WAVEfmt ") != 0) return w;
  w.channels = static_cast<uint8_t>(s[22]);
  w.rate = static_cast<int>(U32(s, 24));
  w.bits = static_cast<uint8_t>(s[34]);
  const uint32_t data = U32(s, 40);
  if (s.compare(36, 4, "data") != 0 || 44 + size_t{data} != s.size()) return Wav{};
  w.samples.resize(data / 2);
  for (size_t i = 0; i < w.samples.size(); ++i) {
    w.samples[i] = static_cast<int16_t>(static_cast<uint8_t>(s[44 + 2 * i]) |
                                        static_cast<uint8_t>(s[45 + 2 * i]) << 8);
  }
  return w;
}

// An effect of four samples at 8000 Hz: a click.
const std::string kClick("\x04\x00\x40\x1F\x80\xFF\x00\x80", 8);

// An effect of a tenth of a second of loud square wave at 8000 Hz.
std::string Buzz() {
  std::string f("\x20\x03\x40\x1F", 4);  // 800 samples
  for (int i = 0; i < 800; ++i) f += static_cast<char>((i / 8) % 2 != 0 ? 0xE0 : 0x20);
  return f;
}

// Runs LEVEL2 with `word` in a scratch game directory with the test's music
// and effects; the WAV file it wrote.
Wav RunLevel2(const std::string& word, const std::string& script,
              std::map<std::string, std::string> env, const std::string& effect = kClick) {
  ScratchDirectory dir;
  for (const char* f : {"level2.dat", "back6.lbm", "a.bbm", "panel.bbm"}) {
    std::filesystem::create_symlink(kGame + "/" + f, dir / f);
  }
  WriteFile(dir / "work.ads", TestMusic());
  // The same effect in every slot.
  for (const char* f :
       {"takebonus.sbb", "blopp.sbb", "pelkoko.sbb", "hupe.sbb", "blipblip.sbb", "spacer.sbb",
        "federspo.sbb", "explosio.sbb", "tuut.sbb", "fallen2.sbb", "bluirp.sbb"}) {
    WriteFile(dir / f, effect);
  }
  WriteFile(dir / "script.txt", script);
  env["QBT_STATE"] = dir / "machine.vpc";
  env["QBT_SCRIPT"] = dir / "script.txt";
  env["QBT_WAV"] = dir / "%p.wav";
  const ProgramRun run = RunGameProgram(kGame + "/level2", {word}, dir.path(), env);
  EXPECT_EQ(run.exit_code, 0) << run.output;
  return ReadWav(dir / "level2.wav");
}

TEST(Level2Sound, HeadlessRunWritesItsMusicToTheWavFile) {
  struct Case {
    const char* name;
    std::string word;
    std::map<std::string, std::string> env;
  };
  const Case cases[] = {
      {"adlib", "adlib", {}},
      {"soundblaster", "soundblaster", {{"QBT_SOUNDBLASTER", "240,5"}}},
      {"soundblaster without a card", "soundblaster", {{"QBT_SOUNDBLASTER", "none"}}},
      {"soundblaster without XMS", "soundblaster", {{"QBT_XMS", "none"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Wav wav = RunLevel2(c.word, "300 press Esc\n", c.env);
    ASSERT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.bits, 16);
    EXPECT_GT(wav.seconds(), 4.0);
    // The music plays from start-up on.
    EXPECT_GT(wav.Rms(1.0, wav.seconds() - 0.5), 300.0);
  }
}

TEST(Level2Sound, MusicKeyStopsAndRestartsTheMusic) {
  // FM music only: with the card the street's actors play their effects
  // while the music is off.
  const Wav wav = RunLevel2("adlib", "200 press m\n400 press m\n600 press Esc\n", {});
  ASSERT_GT(wav.seconds(), 9.0);
  // Somewhere in the middle a whole second of silence; music before and after.
  double silentAt = -1;
  for (double t = 2.0; t + 1.0 < wav.seconds() - 2.0 && silentAt < 0; t += 0.1) {
    if (wav.Rms(t, t + 1.0) < 10.0) silentAt = t;
  }
  EXPECT_GT(silentAt, 0) << "no silence after the music key";
  EXPECT_GT(wav.Rms(1.0, 2.0), 300.0);
  EXPECT_GT(wav.Rms(wav.seconds() - 1.5, wav.seconds() - 0.5), 300.0);
}

// The street's actors play effects as their scripts say: with the music off
// they are all there is to hear, and only the Sound Blaster plays them.
TEST(Level2Sound, StreetEffectsPlayOnTheSoundBlasterOnly) {
  const std::string script = "150 press m\n500 press Esc\n";
  const Wav card = RunLevel2("soundblaster", script, {}, Buzz());
  const Wav fm = RunLevel2("adlib", script, {}, Buzz());
  ASSERT_GT(card.seconds(), 7.0);
  ASSERT_GT(fm.seconds(), 7.0);
  double loudest = 0;
  for (double t = 4.0; t + 0.5 < card.seconds() - 0.5; t += 0.25) {
    loudest = std::max(loudest, card.Rms(t, t + 0.5));
  }
  EXPECT_GT(loudest, 300.0) << "no effect heard while the music was off";
  EXPECT_LT(fm.Rms(4.0, fm.seconds() - 0.5), 10.0) << "the FM chip alone plays no effect";
}

TEST(Level2Sound, BadSoundSettingsAreNamed) {
  struct Case {
    const char* name;
    std::string variable, value, expected;
  };
  const Case cases[] = {
      {"a WAV file that cannot be written", "QBT_WAV", "no-such-dir/out.wav",
       "no-such-dir/out.wav"},
      {"a base port no card has", "QBT_SOUNDBLASTER", "300,7", "QBT_SOUNDBLASTER=\"300,7\""},
      {"a line no card has", "QBT_SOUNDBLASTER", "220,9", "QBT_SOUNDBLASTER=\"220,9\""},
      {"no line", "QBT_SOUNDBLASTER", "220", "QBT_SOUNDBLASTER=\"220\""},
      {"extended memory not a number", "QBT_XMS", "lots", "QBT_XMS=\"lots\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const ProgramRun run =
        RunGameProgram(kGame + "/level2", {"soundblaster"}, dir.path(),
                       {{"QBT_STATE", dir / "machine.vpc"}, {c.variable, c.value}});
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
  }
}

}  // namespace
}  // namespace qbt::test
