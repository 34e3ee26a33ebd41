// LEVEL2 end to end on its real data: the view follows the hero from the
// start of the street to its end and back, and stops at both ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/panel_digits.h"
#include "tests/support/program_runner.h"
#include "tools/common/png_image.h"

namespace qbt::test {
namespace {

using Walk = LevelRun;

// Runs the real level2 in a directory that holds the game's data files.
Walk RunLevel2(const std::string& script, ScratchDirectory& dir) {
  return RunLevelProgram("level2",
                         {"level2.dat", "sprite2.dat", "back6.lbm", "a.bbm", "panel.bbm", "p1.bbm",
                          "p2.bbm", "p3.bbm", "p4.bbm"},
                         script, dir);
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

// A key held down while the level still loads (before its keyboard handler
// is in place) repeats, so the hero walks once the level runs.
TEST(Level2Walk, KeyHeldDuringLoadingStillWalks) {
  ScratchDirectory dir;
  const Walk w = RunLevel2("5 down Right\n1000 press Esc\n", dir);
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
  const Walk w = RunLevel2("250 capture panel.png\n251 press Esc\n", dir);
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

  // The shown rows of the panel (the last 31 of the picture), colour by
  // colour: every colour always as the same RGB, no two colours alike.
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  std::string error;
  ASSERT_TRUE(tools::ReadRgbPng(dir / "panel.png", width, height, rgb, error)) << error;
  ASSERT_EQ(width, 320);
  ASSERT_EQ(height, 240);
  std::map<uint8_t, uint32_t> shownAs;
  std::map<uint32_t, uint8_t> colourOf;
  for (int y = 0; y < 31; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint8_t colour = want[size_t(y) * 320 + x];
      const uint32_t seen = rgb[size_t(209 + y) * 320 + x];
      const auto [c, newColour] = shownAs.emplace(colour, seen);
      const auto [r, newRgb] = colourOf.emplace(seen, colour);
      ASSERT_TRUE(c->second == seen && r->second == colour)
          << "panel pixel (" << x << ", " << y << ") should be colour " << int(colour);
    }
}

}  // namespace
}  // namespace qbt::test
