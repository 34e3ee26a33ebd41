// LEVEL8 started for real, headless: the cast it spawns, the sets it
// registers and the role codes it fills, from the dump; and the start screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "tests/support/level_run.h"
#include "tools/common/png_image.h"

namespace qbt::test {
namespace {

// The set id the dump's role list gives a code, 0 when the code is unfilled.
int RoleSet(const LevelRun& r, int code) {
  const std::string key = "{\"code\": " + std::to_string(code) + ", \"set\": ";
  const size_t at = r.dump.find(key);
  return at == std::string::npos ? 0 : std::atoi(r.dump.c_str() + at + key.size());
}

TEST(Level8Start, CastSetsAndRoles) {
  ScratchDirectory dir;
  const LevelRun s = RunLevel(QBT_GAME_DIR, 8, "120 capture start.png\n+1 press Esc\n", dir);
  ASSERT_EQ(s.run.exit_code, 0) << s.run.output;
  // 212 placed actors and the hero: the eight placements of templates 23,
  // 26, 27 and 28 select unfilled role codes and leave no actor.
  EXPECT_EQ(s.Value("ActorCount"), 213);
  EXPECT_EQ(s.Value("SpriteSetCount"), 43);

  struct Role {
    const char* name;
    int code, set;
  };
  const Role roles[] = {
      {"the hero", 0x80, 22},
      {"juggling balls, the first set", 2, 1},
      {"pink ball", 18, 15},
      {"pointed hat", 20, 17},
      {"drop creature, the last level set", 29, 21},
      {"invisible coin releaser", 0x99, 23},
      {"exclamation mark", 0x9D, 24},
      {"bus stop, the last set", 0x9F, 43},
      {"no shop", 0x94, 0},
      {"level code 24 stays unfilled", 24, 0},
      {"level code 28 stays unfilled", 28, 0},
      {"level code 30 stays unfilled", 30, 0},
      {"no square sign", 0x95, 0},
      {"no sign to the bus stop", 0xA2, 0},
  };
  for (const Role& r : roles) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(RoleSet(s, r.code), r.set);
  }

  // The start screen: the street under the evening sky, the panel and the
  // hero; far more than a handful of colours.
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  std::string error;
  ASSERT_TRUE(tools::ReadRgbPng(dir / "start.png", width, height, pixels, error)) << error;
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
  EXPECT_GT(std::set<uint32_t>(pixels.begin(), pixels.end()).size(), 40u);
}

}  // namespace
}  // namespace qbt::test
