// LEVEL8 played from the start to the bus stop by its input script, with
// both errands delivered: the level ends by its exit, with the money the
// errands and the coins on the way pay.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/level_run.h"

namespace qbt::test {
namespace {

TEST(Level8Playthrough, BothErrandsDeliveredThenTheBusStop) {
  ScratchDirectory dir;
  const std::string script = PlaythroughScript(8);
  ASSERT_FALSE(script.empty()) << "level8-playthrough.txt";
  const LevelRun r = RunLevel(QBT_GAME_DIR, 8, script, dir);
  ASSERT_EQ(r.run.exit_code, 0) << r.run.output;

  EXPECT_EQ(r.Value("EndFlag"), 1);
  // Result flags 0: neither out of time nor out of health.
  EXPECT_EQ(r.HandOver("FFFE", 2), 0);
  EXPECT_GT(r.Value("Health"), 0);
  EXPECT_GE(r.Value("ViewRightX"), 7535 - 168) << "the hero stands at the bus stop";
  // 15 pence for the lady's packet, 30 for the policeman's, 19 in coins;
  // 2500 points for each errand taken, 1400 for what he picks up on the way.
  EXPECT_EQ(r.Value("Money"), 64);
  EXPECT_EQ(r.Value("Score"), 6400);

  // Every offer and thanks box the script captures was reached.
  for (const char* capture :
       {"offer-text.png", "offer-menu.png", "lady-thanks.png", "police-offer-text.png",
        "police-offer-menu.png", "policeman-thanks.png"}) {
    SCOPED_TRACE(capture);
    EXPECT_TRUE(std::filesystem::exists(dir / capture));
  }
}

}  // namespace
}  // namespace qbt::test
