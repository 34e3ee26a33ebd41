// LEVEL2 end to end on its real data: the view follows the hero along the
// street and stops at its start; the street's hazards wear down a hero who
// only walks; he jumps on to a wall, shoots a destructible thing and
// collects the coin it leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "tests/support/program_runner.h"
#include "tools/common/png_image.h"

namespace qbt::test {
namespace {

const std::string kGame = QBT_GAME_DIR;

struct Walk {
  ProgramRun run;
  std::string dump;
  int64_t Value(const std::string& name) const {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("\"" + name + "\"\\s*:\\s*(-?[0-9]+)")))
      return -99999;
    return std::stoll(m[1]);
  }
  // The hero's row, from his line in the dump's actor table.
  int64_t HeroY() const {
    std::smatch m;
    if (!std::regex_search(dump, m,
                           std::regex("\"role\"\\s*:\\s*128\\s*,[^}]*?\"y\"\\s*:\\s*(-?[0-9]+)")))
      return -99999;
    return std::stoll(m[1]);
  }
};

// Runs the real level2 in a directory that holds the game's data files.
Walk RunLevel2(const std::string& script, ScratchDirectory& dir) {
  for (const char* f : {"level2.dat", "sprite2.dat", "back6.lbm", "a.bbm", "panel.bbm", "p1.bbm",
                        "p2.bbm", "p3.bbm", "p4.bbm"}) {
    std::filesystem::create_symlink(kGame + "/" + f, dir / f);
  }
  WriteFile(dir / "script.txt", script);
  Walk w;
  w.run = RunGameProgram(kGame + "/level2", {}, dir.path(),
                         {{"QBT_STATE", dir / "machine.vpc"},
                          {"QBT_SCRIPT", dir / "script.txt"},
                          {"QBT_DUMP", dir / "dump.json"}});
  w.dump = ReadFile(dir / "dump.json");
  return w;
}

// The hazards on the pavement cost health at every contact; a hero who never
// jumps or shoots is worn down long before the street's end, and the level
// ends with health exhausted.
TEST(Level2Walk, WalkingOnlyRightWearsTheHeroDownBeforeTheEnd) {
  ScratchDirectory dir;
  const Walk w = RunLevel2("100 down Right\n5300 press Esc\n", dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  EXPECT_EQ(w.Value("Health"), 0);
  EXPECT_EQ(w.Value("EndFlag"), 1);
  EXPECT_GT(w.Value("ViewRightX"), 319 + 2 * 1000);
  EXPECT_LT(w.Value("ViewRightX"), 10237);
  // Result flags: health exhausted, with time left.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      w.dump, m, std::regex("\"FFFE\"\\s*:\\s*\\[\\s*[0-9]+\\s*,\\s*[0-9]+\\s*,\\s*([0-9]+)")));
  EXPECT_EQ(m[1], "2");
}

TEST(Level2Walk, WalksBackToTheStart) {
  ScratchDirectory dir;
  const Walk w = RunLevel2("100 down Right\n700 up Right\n701 down Left\n1700 press Esc\n", dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  EXPECT_EQ(w.Value("ViewRightX"), 319);
  EXPECT_EQ(w.Value("RingOffset"), 0);
  EXPECT_EQ(w.Value("PlayerViewOffset"), -308);
  EXPECT_GT(w.Value("Health"), 0);
}

// A jump at the right moment (frames 294..300 of this walk) clears the
// little locomotive on the pavement and lands on the low wall behind it (map
// row 10: the hero's cell top at row 144); walking on without the jump runs
// into the locomotive.
TEST(Level2Walk, JumpsOverTheLocomotiveOnToTheWall) {
  struct Case {
    const char* name;
    const char* script;
    int64_t heroY;
    bool hurt;
  };
  const Case cases[] = {
      {"jump", "100 down Right\n297 press Space\n340 up Right\n420 press Esc\n", 144, false},
      {"no jump", "100 down Right\n340 up Right\n420 press Esc\n", 160, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    const Walk w = RunLevel2(c.script, dir);
    ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
    EXPECT_EQ(w.HeroY(), c.heroY);
    EXPECT_EQ(w.Value("Health") < 84, c.hurt);
  }
}

// Six shots while walking: one destroys a destructible thing ahead (50
// points), which leaves a coin that falls to the pavement and is collected
// as the hero walks through it (a penny and 50 points).
TEST(Level2Walk, AShotDestroysAndTheCoinItLeavesIsCollected) {
  ScratchDirectory dir;
  std::string script = "100 down Right\n";
  for (int t = 550; t <= 610; t += 12) script += std::to_string(t) + " press Enter\n";
  const Walk w = RunLevel2(script + "800 press Esc\n", dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  EXPECT_EQ(w.Value("Energy"), 84 - 6);
  EXPECT_EQ(w.Value("Score"), 100);
  EXPECT_EQ(w.Value("Money"), 1);
}

// A key held down while the level still loads (before its keyboard handler
// is in place) repeats, so the hero walks once the level runs.
TEST(Level2Walk, KeyHeldDuringLoadingStillWalks) {
  ScratchDirectory dir;
  const Walk w = RunLevel2("5 down Right\n1000 press Esc\n", dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  EXPECT_GT(w.Value("ViewRightX"), 319);
}

}  // namespace
}  // namespace qbt::test
