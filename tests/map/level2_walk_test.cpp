// LEVEL2 end to end on its real data: the view follows the hero along the
// street and stops at its start; the street's hazards wear down a hero who
// only walks; he jumps on to a wall, shoots a destructible thing and
// collects the coin it leaves.
#include <gtest/gtest.h>

#include <string>

#include "tests/content/level2_templates.h"
#include "tests/support/level_run.h"
#include "tests/support/panel_digits.h"
#include "tools/common/png_image.h"

namespace qbt::test {
namespace {

const std::string kGame = QBT_GAME_DIR;

// The hero's row, from his record in the dump's actor table.
int64_t HeroY(const LevelRun& w) {
  for (const auto& actor : w.Table("Actors"))
    if (actor.at("role") == 0x80) return actor.at("y");
  return -99999;
}

// Runs the real level2 in a directory that holds the game's data files.
LevelRun RunLevel2(const std::string& script, ScratchDirectory& dir) {
  return RunLevel(kGame, 2, script, dir);
}

// The hazards on the pavement cost health at every contact; a hero who never
// jumps or shoots is worn down long before the street's end, and the level
// ends with health exhausted.
TEST(Level2Walk, WalkingOnlyRightWearsTheHeroDownBeforeTheEnd) {
  ScratchDirectory dir;
  const LevelRun w = RunLevel2("100 down Right\n5300 press Esc\n", dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  EXPECT_EQ(w.Value("Health"), 0);
  EXPECT_EQ(w.Value("EndFlag"), 1);
  EXPECT_GT(w.Value("ViewRightX"), 319 + 2 * 1000);
  EXPECT_LT(w.Value("ViewRightX"), 10237);
  // Result flags: health exhausted, with time left.
  EXPECT_EQ(w.HandOver("FFFE", 2), 2);
}

TEST(Level2Walk, WalksBackToTheStart) {
  ScratchDirectory dir;
  const LevelRun w =
      RunLevel2("100 down Right\n700 up Right\n701 down Left\n1700 press Esc\n", dir);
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
    const LevelRun w = RunLevel2(c.script, dir);
    ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
    EXPECT_EQ(HeroY(w), c.heroY);
    EXPECT_EQ(w.Value("Health") < 84, c.hurt);
  }
}

// The shown rows of the panel in the capture `png` (the last 31 rows of the
// panel's picture) against `want`, the panel's colours row by row (0: not
// compared), colour by colour: every colour always as the same RGB, no two
// colours alike.
void ExpectPanelShows(const std::string& png, const std::vector<uint8_t>& want) {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  std::string error;
  ASSERT_TRUE(tools::ReadRgbPng(png, width, height, rgb, error)) << error;
  ASSERT_EQ(width, 320);
  ASSERT_EQ(height, 240);
  std::map<uint8_t, uint32_t> shownAs;
  std::map<uint32_t, uint8_t> colourOf;
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint8_t colour = want[size_t(y) * 320 + x];
      if (colour == 0) continue;
      const uint32_t seen = rgb[size_t(209 + y) * 320 + x];
      const auto [c, newColour] = shownAs.emplace(colour, seen);
      const auto [r, newRgb] = colourOf.emplace(seen, colour);
      ASSERT_TRUE(c->second == seen && r->second == colour)
          << "panel pixel (" << x << ", " << y << ") should be colour " << int(colour);
    }
}

// Six shots while walking: one destroys a destructible thing ahead (50
// points), which leaves a coin that falls to the pavement and is collected
// as the hero walks through it (a penny and 50 points); the panel's score
// and money cells show both.
TEST(Level2Walk, AShotDestroysAndTheCoinItLeavesIsCollected) {
  ScratchDirectory dir;
  std::string script = "100 down Right\n";
  for (int t = 550; t <= 610; t += 12) script += std::to_string(t) + " press Enter\n";
  const LevelRun w = RunLevel2(script + "799 capture panel.png\n800 press Esc\n", dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  EXPECT_EQ(w.Value("Energy"), 84 - 6);
  EXPECT_EQ(w.Value("Score"), 100);
  EXPECT_EQ(w.Value("Money"), 1);

  // Only the score and money cells are compared.
  std::vector<uint8_t> want(320 * 32, 0);
  auto set = [&want](int x, int y, uint8_t colour) { want[size_t(y) * 320 + x] = colour; };
  PaintPanelCells(set, 132, 6, "   100");
  PaintPanelCells(set, 202, 6, "  1");
  ExpectPanelShows(dir / "panel.png", want);
}

// Right after the start every placement has spawned its actor, then the
// hero: the dump's actor table holds each role as often as the placements
// give it.
TEST(Level2Walk, TheWholeCastIsThereAtTheStart) {
  ScratchDirectory dir;
  const LevelRun w = RunLevel2("100 press Esc\n", dir);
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
  // Every record of the dump's actor table begins with its role.
  const std::string key = "{\"role\": ";
  for (size_t at = w.dump.find(key); at != std::string::npos; at = w.dump.find(key, at + 1)) {
    ++listed[std::stoi(w.dump.substr(at + key.size(), 4))];
    ++actors;
  }
  EXPECT_EQ(actors, 289);
  EXPECT_EQ(listed, expected);
}

// A key held down while the level still loads (before its keyboard handler
// is in place) repeats, so the hero walks once the level runs.
TEST(Level2Walk, KeyHeldDuringLoadingStillWalks) {
  ScratchDirectory dir;
  const LevelRun w = RunLevel2("5 down Right\n1000 press Esc\n", dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  EXPECT_GT(w.Value("ViewRightX"), 319);
}

tools::IndexedImage Asset(const std::string& name) {
  tools::IndexedImage image;
  std::string error;
  EXPECT_TRUE(tools::ReadIndexedPng(QBT_ASSETS_DIR "/pictures/" + name, image, error)) << error;
  return image;
}

// The panel as the first frames leave it: the picture with the starting
// figures in its cells and both bars grown to full.
TEST(Level2Walk, PanelShowsTheStartingFigures) {
  ScratchDirectory dir;
  const LevelRun w = RunLevel2("250 capture panel.png\n251 press Esc\n", dir);
  ASSERT_EQ(w.run.exit_code, 0) << w.run.output;
  // The capture is one pass before the exit; the seconds it shows are those
  // of the dump as long as the second did not just begin.
  ASSERT_LE(w.Value("CountdownTicks"), 55) << "move the capture away from a second's start";
  ASSERT_EQ(w.Value("CountdownMinutes"), 4);
  const std::string seconds = std::to_string(w.Value("CountdownSeconds"));

  // Colours 64..95 of the panel, row by row.
  const tools::IndexedImage picture = Asset("panel.png");
  ASSERT_EQ(picture.width, 320);
  std::vector<uint8_t> want(320 * 32);
  for (int i = 0; i < 320 * 32; ++i) want[i] = uint8_t(64 + picture.pixels[i]);
  auto set = [&want](int x, int y, uint8_t colour) { want[size_t(y) * 320 + x] = colour; };
  PaintPanelCells(set, 132, 6, "     0");
  PaintPanelCells(set, 202, 6, "  0");
  PaintPanelCells(set, 210, 17, " 0");
  PaintPanelCells(set, 140, 17, " 4");
  PaintPanelCells(set, 164, 17, std::string(2 - seconds.size(), '0') + seconds);
  struct Bar {
    const char* image;
    int left, top, rows;
  };
  for (const Bar& bar : {Bar{"p1.png", 24, 5, 11}, Bar{"p2.png", 23, 17, 10}}) {
    const tools::IndexedImage full = Asset(bar.image);
    for (int x = 0; x < 84; ++x)
      for (int y = 0; y < bar.rows; ++y)
        set(bar.left + x, bar.top + y,
            x < full.width && y < full.height ? uint8_t(64 + full.at(x, y)) : uint8_t{64});
  }

  ExpectPanelShows(dir / "panel.png", want);
}

}  // namespace
}  // namespace qbt::test
