// LEVEL2 played from the start to the bus stop on the real program and data,
// by the input script beside this file: the job, both deliveries, the shop
// and the exit, with the hazards jumped over or shot.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/level_run.h"
#include "tools/common/png_image.h"

namespace qbt::test {
namespace {

TEST(Level2Playthrough, FromTheStartToTheBusStop) {
  const std::string script = PlaythroughScript(2);
  ASSERT_FALSE(script.empty()) << "level2-playthrough.txt";
  ScratchDirectory dir;
  const LevelRun w = RunLevel(QBT_GAME_DIR, 2, script, dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;

  // Ended by the bus stop: not by the time running out, not by health.
  EXPECT_EQ(w.Value("EndFlag"), 1);
  EXPECT_EQ(w.HandOver("FFFE", 2), 0);
  EXPECT_GT(w.Value("Health"), 0);
  // 30 pence advance and 35 for the note, less 5 for HEALTH and 3 for the
  // MEGAHONK, and four coins; 2500 points for each errand taken and 500 on
  // the way.
  EXPECT_EQ(w.Value("Money"), 30 + 35 - 5 - 3 + 4);
  EXPECT_EQ(w.Value("Score"), 2 * 2500 + 500);

  // The boxes as the player saw them (looked at when the script was made).
  for (const char* capture : {"offer-text.png", "offer-menu.png", "lady-thanks.png",
                              "note-menu.png", "shop.png", "gentleman-thanks.png"}) {
    SCOPED_TRACE(capture);
    int width = 0, height = 0;
    std::vector<uint32_t> rgb;
    std::string error;
    EXPECT_TRUE(tools::ReadRgbPng(dir / capture, width, height, rgb, error)) << error;
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
  }
}

}  // namespace
}  // namespace qbt::test
