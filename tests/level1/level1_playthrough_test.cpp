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
  const std::string script = PlaythroughScript(1);
  ASSERT_FALSE(script.empty()) << "level1-playthrough.txt";
  const LevelRun w = RunLevel(QBT_GAME_DIR, 1, script, dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  // The level ended at the bus stop: not out of time, not worn down.
  EXPECT_EQ(w.Value("EndFlag"), 1);
  EXPECT_EQ(w.HandOver("FFFE", 2), 0);
  EXPECT_GT(w.Value("Health"), 0);
  EXPECT_GE(w.Value("ViewRightX"), 9800);
  // Five pence of coins on the way out, three on the way back to the square
  // sign, 50 for the packet, two more coins, 15 spent on HEALTH at the shop
  // and four coins after it; the score is 2500 for taking the errand and 50
  // for each coin and spark. (One coin of the handful that falls by the
  // stone balconies of the two houses before the shop comes down where the
  // hero picks it up on his way back, not on his way to the shop.)
  EXPECT_EQ(w.Value("Money"), 49);
  EXPECT_EQ(w.Value("Score"), 3300);
  // The moments the script captures: the offer, its menu, the thanks at the
  // square sign and the shop.
  for (const char* capture : {"offer-text.png", "offer-menu.png", "thanks.png", "shop.png"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / capture)) << capture;
  }
}

// The same run stopped on the way: taking the errand pays its points and
// no advance; the square sign pays 50 pence once its thanks box is closed;
// the shop's three HEALTH cost 15 pence and fill the health bar again,
// worn down by the knocks on the way (the tractor under the viaduct and the
// drips of the bottles on the balconies and dormers among them).
TEST(Level1Playthrough, TheErrandPaysAtTheSquareSignAndTheShopSells) {
  struct Case {
    const char* name;
    long retrace;
    int64_t money, score, health;
  };
  const Case cases[] = {
      {"the offer is open", 4110, 5, 300, 52},
      {"the errand is taken", 4150, 5, 2800, 52},
      {"the thanks box is open", 6075, 8, 2950, 32},
      {"the packet is delivered", 6100, 58, 2950, 32},
      {"the shop is closed again", 7445, 45, 3050, 84},
  };
  const std::string script = PlaythroughScript(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const LevelRun w = RunLevel(QBT_GAME_DIR, 1, ScriptUntil(script, c.retrace), dir);
    ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
    EXPECT_EQ(w.Value("EndFlag"), 0);
    EXPECT_EQ(w.Value("Money"), c.money);
    EXPECT_EQ(w.Value("Score"), c.score);
    EXPECT_EQ(w.Value("Health"), c.health);
  }
}

}  // namespace
}  // namespace qbt::test
