// One program after another on one machine: a level started where the
// program before it left text mode (picshow at its end, the launcher when the
// game ends or a program cannot be started) takes the 256-colour mode itself.
// It shows its street, and it keeps what was handed over to it: the
// hand-over bytes are read before the mode is set.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/picshow/pcx_writer.h"
#include "tests/support/level_run.h"
#include "tests/support/program_runner.h"
#include "tools/common/png_image.h"

namespace qbt::test {
namespace {

// The programs this system does not build, played by the stand-in.
const char* const kStandIns[] = {"TOVIN.EXE", "MENU.EXE", "BARUMO.EXE", "MAP.EXE",
                                 "FINALE.EXE"};

// A game directory of the test's own: every file of the built game linked
// in, and the stand-ins beside them.
void MakeGame(const ScratchDirectory& dir) {
  LinkGameFiles(QBT_GAME_DIR, dir.path());
  for (const char* name : kStandIns) std::filesystem::create_symlink(QBT_STANDIN, dir / name);
}

// Runs a program of the game directory on the directory's state file.
ProgramRun RunIn(const ScratchDirectory& dir, const std::string& program,
               const std::vector<std::string>& args = {},
               std::map<std::string, std::string> env = {}) {
  env["QBT_STATE"] = dir / "machine.vpc";
  return RunGameProgram(dir / program, args, dir.path().string(), env);
}

// What a screen capture shows: its size, and how much of it is more than
// black.
struct Shot {
  int width = 0, height = 0;
  size_t colours = 0;     // distinct colours
  double black = 1.0;     // the share of black pixels
};

Shot Look(const std::string& png) {
  Shot shot;
  std::vector<uint32_t> rgb;
  std::string error;
  if (!tools::ReadRgbPng(png, shot.width, shot.height, rgb, error)) {
    ADD_FAILURE() << error;
    return shot;
  }
  std::set<uint32_t> colours(rgb.begin(), rgb.end());
  shot.colours = colours.size();
  size_t black = 0;
  for (uint32_t c : rgb) black += c == 0;
  shot.black = rgb.empty() ? 1.0 : static_cast<double>(black) / static_cast<double>(rgb.size());
  return shot;
}

// The level's street and panel, faded in: a picture, not a black screen.
void ExpectStreet(const std::string& png) {
  SCOPED_TRACE(png);
  const Shot shot = Look(png);
  EXPECT_EQ(shot.width, 320);
  EXPECT_EQ(shot.height, 240);
  EXPECT_GT(shot.colours, 32u);
  EXPECT_LT(shot.black, 0.2);
}

// Score and money as a program reads them from the hand-over bytes, taken
// from a stand-in's log line "MAP b0 b1 ... b11" (FFFDh, FFFEh, FFFFh, each
// of planes 0..3).
struct HandedOver {
  int64_t score = -1, money = -1;
};

HandedOver ReadHandOver(const ScratchDirectory& dir) {
  const ProgramRun read =
      RunIn(dir, "MAP.EXE", {}, {{"QBT_STANDIN_READ", "1"}, {"QBT_STANDIN_LOG", dir / "read.log"}});
  EXPECT_EQ(read.exit_code, 0) << read.output;
  unsigned b[12] = {};
  HandedOver h;
  const std::string line = ReadFile(dir / "read.log");
  if (std::sscanf(line.c_str(), "MAP %x %x %x %x %x %x %x %x %x %x %x %x", &b[0], &b[1], &b[2],
                  &b[3], &b[4], &b[5], &b[6], &b[7], &b[8], &b[9], &b[10], &b[11]) != 12) {
    ADD_FAILURE() << "read.log: " << line;
    return h;
  }
  h.score = b[8] | b[9] << 8 | b[10] << 16 | static_cast<int64_t>(b[11]) << 24;
  h.money = b[0] | b[1] << 8;
  return h;
}

struct Before {
  const char* what;
  // Leaves the machine of `dir` as the program before the level would.
  std::function<void(const ScratchDirectory&)> run;
};

const Before kBefore[] = {
    {"a fresh machine", [](const ScratchDirectory&) {}},
    {"picshow",
     [](const ScratchDirectory& dir) {
       PcxPicture picture;
       picture.width = 64;
       picture.height = 40;
       picture.pixels.assign(64 * 40, 7);
       picture.palette256.assign(256, {200, 120, 40});
       WriteFile(dir / "SKY.PCX", EncodePcx(picture));
       const ProgramRun shown = RunIn(dir, "picshow", {"SKY", "200"});
       EXPECT_EQ(shown.exit_code, 0) << shown.output;
     }},
    {"the launcher at the game's end",
     [](const ScratchDirectory& dir) {
       WriteFile(dir / "codes.txt", "MENU 255\n");
       const ProgramRun ended =
           RunIn(dir, "quenbrixtaler", {}, {{"QBT_STANDIN_QUEUE", dir / "codes.txt"}});
       EXPECT_EQ(ended.exit_code, 0) << ended.output;
     }},
    {"the launcher that cannot start a level",
     [](const ScratchDirectory& dir) {
       WriteFile(dir / "codes.txt", "MENU 0\nBARUMO 2\n");  // LEVEL3 is not there
       const ProgramRun ended =
           RunIn(dir, "quenbrixtaler", {}, {{"QBT_STANDIN_QUEUE", dir / "codes.txt"}});
       EXPECT_EQ(ended.exit_code, 255) << ended.output;
     }},
};

TEST(LevelAfterTextMode, ShowsItsStreetAndKeepsWhatWasHandedOver) {
  for (const Before& before : kBefore) {
    SCOPED_TRACE(before.what);
    ScratchDirectory dir;
    MakeGame(dir);
    before.run(dir);
    // A program outside this system hands over a score and money, written
    // in whatever mode the machine is in; the level reads them the same way.
    const ProgramRun wrote = RunIn(dir, "MAP.EXE", {}, {{"QBT_STANDIN_WRITE", "70000,42"}});
    ASSERT_EQ(wrote.exit_code, 0) << wrote.output;
    const HandedOver handed = ReadHandOver(dir);
    ASSERT_GT(handed.score, 0);  // a mode set first would read nothing

    WriteFile(dir / "script.txt", "150 capture street.png\n+1 press Esc\n");
    const ProgramRun level = RunIn(dir, "level2", {},
                                 {{"QBT_SCRIPT", dir / "script.txt"}, {"QBT_DUMP", dir / "dump.json"}});
    ASSERT_EQ(level.exit_code, 0) << level.output;
    ExpectStreet(dir / "street.png");
    LevelRun result;
    result.dump = ReadFile(dir / "dump.json");
    EXPECT_EQ(result.Value("Score"), handed.score);
    EXPECT_EQ(result.Value("Money"), handed.money);
  }
}

// The README's run of the launcher with its stand-ins, twice in one game
// directory: the second run's level starts where the first run's launcher
// left text mode.
TEST(LevelAfterTextMode, TheLauncherRunTwiceShowsItsLevelBothTimes) {
  ScratchDirectory dir;
  MakeGame(dir);
  for (const char* run : {"first", "second"}) {
    SCOPED_TRACE(run);
    // The stand-ins use up the queue they read: each run is given its own.
    WriteFile(dir / "codes.txt", "MENU 0\nBARUMO 0 255\nMAP 0\n");
    WriteFile(dir / "level1.txt", std::string("150 capture ") + run + ".png\n+1 press Esc\n");
    const ProgramRun launcher = RunIn(dir, "quenbrixtaler", {},
                                    {{"QBT_STANDIN_QUEUE", dir / "codes.txt"},
                                     {"QBT_SCRIPT", dir / "%p.txt"}});
    ASSERT_EQ(launcher.exit_code, 0) << launcher.output;
    ExpectStreet(dir / (std::string(run) + ".png"));
  }
}

}  // namespace
}  // namespace qbt::test
