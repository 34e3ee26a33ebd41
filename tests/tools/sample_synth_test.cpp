// The effect synthesiser: the sample file's header and data, the rates the
// card can play, refused recipes, and the eleven effects in the game directory.
#include "tools/samplesynth/sample_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int Le16(const std::vector<uint8_t>& f, size_t at) { return f[at] | f[at + 1] << 8; }

std::vector<uint8_t> Synthesize(const std::string& recipe) {
  std::vector<uint8_t> file;
  std::string error;
  EXPECT_TRUE(tools::SynthesizeSample(recipe, "fx.txt", file, error)) << error;
  return file;
}

TEST(SampleSynth, HeaderHoldsLengthAndRate) {
  // A beep from 0.1 s to 0.2 s: silence before it, silence at its end.
  const std::vector<uint8_t> f = Synthesize(
      "rate 11111\n"
      "layer\n  start 0.1\n  wave square\n  pitch 0:1000\n  env 0:0 0.01:1 0.09:1 0.1:0\nend\n");
  ASSERT_EQ(f.size(), 4u + 2223);  // 0.2 s at 11111 Hz, rounded up
  EXPECT_EQ(Le16(f, 0), 2223);
  EXPECT_EQ(Le16(f, 2), 11111);
  EXPECT_TRUE(std::all_of(f.begin() + 4, f.begin() + 4 + 1100, [](uint8_t s) { return s == 128; }));
  EXPECT_EQ(f.back(), 128);
  const auto [lo, hi] = std::minmax_element(f.begin() + 4, f.end());
  EXPECT_LT(*lo, 20);  // the square swings nearly full range
  EXPECT_GT(*hi, 236);
}

// The longest run of samples held on one limit of the 8 bits, 0 or 255: the
// flat top of a clipped wave.
size_t LongestRunOnALimit(const std::vector<uint8_t>& f) {
  size_t longest = 0, run = 0;
  for (size_t i = 4; i < f.size(); ++i) {
    const bool onLimit = f[i] == 0 || f[i] == 255;
    run = onLimit && i > 4 && f[i] == f[i - 1] ? run + 1 : onLimit ? 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// A loud sound is scaled down to full scale, not clipped flat on the limits
// of the 8 bits nor wrapped round them; full scale is 0 and 255.
TEST(SampleSynth, LoudSoundIsScaledToFullScale) {
  const std::vector<uint8_t> f = Synthesize(
      "rate 8000\ngain 6\nlayer\n  wave sine\n  pitch 0:200\n  env 0:0 0.01:1 0.1:1\nend\n");
  ASSERT_GT(f.size(), 4u);
  for (size_t i = 5; i < f.size(); ++i) ASSERT_LT(std::abs(f[i] - f[i - 1]), 128) << i;
  EXPECT_EQ(*std::min_element(f.begin() + 4, f.end()), 0);
  EXPECT_EQ(*std::max_element(f.begin() + 4, f.end()), 255);
  EXPECT_LE(LongestRunOnALimit(f), 2u);
}

double Mean(const std::vector<uint8_t>& f) {
  double sum = 0;
  for (size_t i = 4; i < f.size(); ++i) sum += f[i];
  return sum / static_cast<double>(f.size() - 4);
}

// Whatever the mix holds, the sound is centred on the silence level and
// starts and ends on it: no thump from an offset, no click at either end.
TEST(SampleSynth, SoundsAreCentredAndStartAndEndAtSilence) {
  struct Case {
    const char* name;
    const char* recipe;
  };
  const Case cases[] = {
      {"narrow pulse",
       "rate 11111\nlayer\n  wave square\n  duty 0.2\n  pitch 0:500\n"
       "  env 0:0 0.01:0.55 0.3:0.55 0.31:0\nend\n"},
      {"wide pulse",
       "rate 11111\nlayer\n  wave square\n  duty 0.85\n  pitch 0:300\n"
       "  env 0:0 0.01:0.5 0.3:0.5 0.31:0\nend\n"},
      {"full level at both ends",
       "rate 8000\nlayer\n  wave square\n  pitch 0:440\n"
       "  env 0:0.9 0.2:0.9\nend\n"},
      {"slow rumble",
       "rate 11111\nlayer\n  wave noise\n  pitch 0:60\n"
       "  env 0:0 0.01:1 0.4:1 0.5:0\nend\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> f = Synthesize(c.recipe);
    ASSERT_GT(f.size(), 100u);
    EXPECT_NEAR(Mean(f), 128.0, 1.0);
    EXPECT_EQ(f[4], 128);
    EXPECT_EQ(f.back(), 128);
    // The ends are faded: the first and last steps are small.
    EXPECT_LE(std::abs(f[5] - 128), 8);
    EXPECT_LE(std::abs(f[f.size() - 2] - 128), 8);
  }
}

TEST(SampleSynth, RatesTheTimeConstantCanExpress) {
  struct Case {
    const char* name;
    int hz, played;
  };
  const Case cases[] = {
      {"11111 Hz, tc 166", 11111, 11111},       {"11025 Hz plays 11111", 11025, 11111},
      {"22222 Hz, tc 211", 22222, 22222},       {"22050 Hz plays 22222", 22050, 22222},
      {"8000 Hz, tc 131", 8000, 8000},          {"4000 Hz, tc 6", 4000, 4000},
      {"3000 Hz is too low: tc 0", 3000, 3906},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tools::ExpressibleRate(c.hz), c.played);
  }
}

TEST(SampleSynth, MalformedRecipesNameFileAndLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"rate the card cannot play", "rate 11025\n",
       "fx.txt:1: the card cannot play 11025 Hz; the nearest it can is 11111 Hz"},
      {"unknown word", "rate 8000\nlayer\n  wave sine\n  colour red\nend\n",
       "fx.txt:4: unknown layer word 'colour'"},
      {"bad wave", "rate 8000\nlayer\n  wave pulse\n", "fx.txt:3: no wave 'pulse'"},
      {"time going back", "rate 8000\nlayer\n  env 0:0 0.2:1 0.1:0\n",
       "fx.txt:3: times must not go back"},
      {"no envelope", "rate 8000\nlayer\nend\n", "fx.txt:3: the layer needs an 'env'"},
      {"too long", "rate 22222\nlayer\n  env 0:0 3:0\nend\n", "fx.txt: the sound lasts 66666"},
      {"no layer", "rate 8000\n", "fx.txt: a recipe needs a 'rate' and at least one layer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file;
    std::string error;
    EXPECT_FALSE(tools::SynthesizeSample(c.text, "fx.txt", file, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The game's effects as the sound driver loads them: a header that matches
// the data, a rate the card plays, centred on the silence level and silent
// at both ends, and never held flat on a limit of the 8 bits, driven or not.
TEST(SampleSynth, GameEffectsAreInTheGameDirectory) {
  const char* names[] = {"takebonus", "blopp",    "pelkoko", "hupe",    "blipblip", "spacer",
                         "federspo",  "explosio", "tuut",    "fallen2", "bluirp"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const std::string data = ReadText(std::string(QBT_GAME_DIR "/") + name + ".sbb");
    const std::vector<uint8_t> f(data.begin(), data.end());
    ASSERT_GT(f.size(), 4u);
    EXPECT_EQ(static_cast<size_t>(Le16(f, 0)), f.size() - 4);
    const int rate = Le16(f, 2);
    EXPECT_EQ(tools::ExpressibleRate(rate), rate);
    EXPECT_NEAR(Mean(f), 128.0, 2.0);
    EXPECT_EQ(f[4], 128);
    EXPECT_EQ(f.back(), 128);
    const auto [lo, hi] = std::minmax_element(f.begin() + 4, f.end());
    EXPECT_GT(*hi - *lo, 150);  // loud enough to be heard over the music
    EXPECT_LE(LongestRunOnALimit(f), 2u) << "clipped";
  }
}

}  // namespace
