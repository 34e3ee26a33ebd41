// LEVEL6 played on the real program by its input script beside this file:
// what each errand pays and when, and the whole run from the start to the
// sign to the bus stop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/level_run.h"

namespace qbt::test {
namespace {

LevelRun RunLevel6(const std::string& script, ScratchDirectory& dir) {
  return RunLevel(QBT_GAME_DIR, 6, script, dir);
}

// What an errand pays, and when: around the Enter that answers its offer or
// closes its thanks box, the money before and after. The hero stands while
// the box is up (the same view 10 retraces earlier) and walks on once it is
// closed. Errand 9 pays on accepting and nothing on delivery; errand 8 pays
// on delivery.
TEST(Level6Run, Errand9PaysOnAcceptanceOnly) {
  struct Case {
    const char* name;
    int before, after;  // retraces around the Enter
    int pence;
  };
  const Case cases[] = {
      {"errand 9 accepted", 1325, 1335, 15},
      {"errand 9 delivered", 2105, 2115, 0},
      {"errand 8 delivered", 1155, 1165, 30},
  };
  const std::string script = PlaythroughScript(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<LevelRun> runs;
    for (int at : {c.before - 10, c.before, c.after}) {
      ScratchDirectory dir;
      runs.push_back(RunLevel6(ScriptUntil(script, at), dir));
      ASSERT_EQ(runs.back().run.exit_code, 0) << runs.back().run.output;
    }
    EXPECT_EQ(runs[0].Value("ViewRightX"), runs[1].Value("ViewRightX")) << "a box is up";
    EXPECT_GT(runs[2].Value("ViewRightX"), runs[1].Value("ViewRightX")) << "and closed";
    EXPECT_EQ(runs[2].Value("Money") - runs[1].Value("Money"), c.pence);
  }
}

// LEVEL6 played from the start to the sign to the bus stop, the three
// errands delivered: the level is completed (not out of time, not out of
// health) with the pence of the errands (30, 15, 10 + 30) and the coins.
TEST(Level6Run, PlaythroughDeliversTheThreeErrandsAndReachesTheSign) {
  ScratchDirectory dir;
  const std::string script = PlaythroughScript(6);
  ASSERT_FALSE(script.empty()) << "level6-playthrough.txt";
  const LevelRun r = RunLevel6(script, dir);
  ASSERT_EQ(r.run.exit_code, 0) << r.run.output;
  EXPECT_EQ(r.Value("EndFlag"), 1);
  EXPECT_EQ(r.HandOver("FFFE", 2), 0) << "result flags";
  EXPECT_GT(r.Value("Health"), 0);
  EXPECT_EQ(r.Value("Money"), 99);
  EXPECT_EQ(r.Value("Score"), 8600);
  for (const char* capture :
       {"envelope-offer.png", "envelope-menu.png", "envelope-thanks.png", "packet-menu.png",
        "packet-thanks.png", "perfume-offer.png", "perfume-thanks.png"}) {
    EXPECT_TRUE(std::filesystem::exists(dir / capture)) << capture;
  }
}

}  // namespace
}  // namespace qbt::test
