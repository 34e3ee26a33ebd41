// LEVEL2 end to end on its real data: the view follows the hero from the
// start of the street to its end and back, and stops at both ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>

#include "tests/content/level2_templates.h"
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
};

// Runs the real level2 in a directory that holds the game's data files.
Walk RunLevel2(const std::string& script, ScratchDirectory& dir) {
  for (const char* f :
       {"level2.dat", "back6.lbm", "a.bbm", "panel.bbm", "p1.bbm", "p2.bbm", "p3.bbm", "p4.bbm"}) {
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

TEST(Level2Walk, ViewStopsAtTheRightEndOfTheStreet) {
  ScratchDirectory dir;
  const Walk w = RunLevel2("100 down Right\n5300 capture end.png\n5301 press Esc\n", dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  // 33 screens: the view's edge stops at 33 x 320 - 323, the hero walks on.
  EXPECT_EQ(w.Value("ViewRightX"), 10237);
  EXPECT_EQ(w.Value("PlayerViewOffset"), -38);
  EXPECT_EQ(w.Value("RingOffset"), (10237 - 319) % 324);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  std::string error;
  ASSERT_TRUE(tools::ReadRgbPng(dir / "end.png", width, height, pixels, error)) << error;
  EXPECT_EQ(width, 320);
  EXPECT_EQ(height, 240);
}

TEST(Level2Walk, WalksBackToTheStart) {
  ScratchDirectory dir;
  const Walk w = RunLevel2("100 down Right\n5300 up Right\n5301 down Left\n10700 press Esc\n", dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  EXPECT_EQ(w.Value("ViewRightX"), 319);
  EXPECT_EQ(w.Value("RingOffset"), 0);
  EXPECT_EQ(w.Value("PlayerViewOffset"), -308);
}

// Right after the start every placement has spawned its actor, then the
// hero: the dump's actor table holds each role as often as the placements
// give it.
TEST(Level2Walk, TheWholeCastIsThereAtTheStart) {
  ScratchDirectory dir;
  const Walk w = RunLevel2("100 press Esc\n", dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  ASSERT_GE(w.Value("FramePasses"), 1);
  ASSERT_LE(w.Value("FramePasses"), 5) << "just started";
  EXPECT_EQ(w.Value("ActorCount"), 289);
  std::map<int, int> expected = {{0x80, 1}};
  for (const content::test::TemplateExpectation& t : content::test::kLevel2Templates) {
    if (t.placed > 0) expected[t.role] += t.placed;
  }
  std::map<int, int> listed;
  int actors = 0;
  const std::regex role("\"role\"\\s*:\\s*([0-9]+)");
  for (auto m = std::sregex_iterator(w.dump.begin(), w.dump.end(), role);
       m != std::sregex_iterator(); ++m) {
    ++listed[std::stoi((*m)[1])];
    ++actors;
  }
  EXPECT_EQ(actors, 289);
  EXPECT_EQ(listed, expected);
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
