// A level started where picshow left text mode behind opens its window and
// shows its street there, on a virtual X display of its own (skipped where
// Xvfb is not installed).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"

// Last: Xlib's macros would clash with the names above.
#include "tests/window/x_display.h"

namespace qbt::test {
namespace {

TEST(WindowAfterTextMode, ALevelAfterPicshowOpensItsWindowOnItsStreet) {
  if (const std::string missing = MissingPrograms({}); !missing.empty()) GTEST_SKIP() << missing;
  ScratchDirectory dir;
  LinkGameFiles(QBT_GAME_DIR, dir.path());
  const std::string state = dir / "machine.vpc";

  // picshow shows its picture headless and ends in text mode.
  WriteFile(dir / "PIC.PCX", QuartersPcx());
  const ProgramRun shown =
      RunGameProgram(dir / "picshow", {"PIC", "100"}, dir.path().string(), {{"QBT_STATE", state}});
  ASSERT_EQ(shown.exit_code, 0) << shown.output;

  XServer display(dir, OnPath("Xvfb"));
  ASSERT_NE(display.x(), nullptr) << ReadFile(dir / "xvfb.log");
  std::vector<std::string> vars = display.Environment(dir);
  for (const char* v : {"QBT_HOST=window", "QBT_AUDIO=0"}) vars.push_back(v);
  vars.push_back("QBT_SCALE=" + std::to_string(kScale));
  vars.push_back("QBT_STATE=" + state);
  const Child level({dir / "level2"}, dir.path(), vars, dir / "level2.log");
  ASSERT_TRUE(level.started());

  // The window opens, and the street fades in: the middle of the window,
  // the house the hero starts at, is not black.
  EXPECT_EQ(Await([&]() -> std::string {
              const Window w = display.Program();
              if (w == 0) return "no window";
              const Geometry g = display.Of(w);
              if (display.Pixel(g.x + g.w / 2, g.y + g.h / 2) == 0) return "a black window";
              return "";
            }),
            "")
      << ReadFile(dir / "level2.log");
}

}  // namespace
}  // namespace qbt::test
