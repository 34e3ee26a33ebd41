// LEVEL1 played through headless on the real program: from the start to
// the bus stop, with the errand and a visit to the shop on the way (the
// input script is level1-playthrough.txt beside this file).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/level_run.h"

namespace qbt::test {
namespace {

TEST(Level1Playthrough, FromTheStartToTheBusStopWithTheErrandAndTheShop) {
  ScratchDirectory dir;
  const std::string script =
      ReadFile(std::string(QBT_TESTS_DIR) + "/level1/level1-playthrough.txt");
  ASSERT_FALSE(script.empty()) << "level1-playthrough.txt";
  const LevelRun w = RunLevel(QBT_GAME_DIR, 1, "back1.lbm", script, dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  // The level ended at the bus stop: not out of time, not worn down.
  EXPECT_EQ(w.Value("EndFlag"), 1);
  EXPECT_EQ(w.HandOver("FFFE", 2), 0);
  EXPECT_GT(w.Value("Health"), 0);
  EXPECT_GE(w.Value("ViewRightX"), 9800);
  // Eight pence of coins on the way out, 50 for the packet, three more
  // coins, 15 spent on HEALTH at the shop and four coins after it; the
  // score is 2500 for taking the errand and 50 a coin and spark.
  EXPECT_EQ(w.Value("Money"), 50);
  EXPECT_EQ(w.Value("Score"), 3300);
  // The moments the script captures: the offer, its menu, the thanks at the
  // square sign and the shop.
  for (const char* capture : {"offer-text.png", "offer-menu.png", "thanks.png", "shop.png"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / capture)) << capture;
  }
}

}  // namespace
}  // namespace qbt::test
