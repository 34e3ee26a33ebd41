// The window's full-screen toggle on a virtual X display, as a player sees
// it: picshow shows a picture of four coloured quarters in a window, F11 and
// Alt+Enter are sent to it, and the screen is read back. Full screen covers
// the display; leaving it gives the window back its size and place; the
// picture always fills the window it is really in, at a whole-number scale.
// Each test starts its own X server (Xvfb) and, where the case asks for one,
// a window manager; it is skipped where those are not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"

// Last: Xlib's macros would clash with the names above.
#include "tests/window/x_display.h"

namespace qbt::test {
namespace {

// What is wrong with the screen when the window should be full screen or
// not, "" when nothing. `windowed` is where the window was in a window
// (unset: anywhere).
std::string Fault(const XServer& d, bool full, Geometry& windowed) {
  const Window w = d.Program();
  if (w == 0) return "no window";
  const Geometry g = d.Of(w);
  const std::string at = std::to_string(g.w) + "x" + std::to_string(g.h) + " at " +
                         std::to_string(g.x) + "," + std::to_string(g.y);
  if (full && (g.w != kScreenW || g.h != kScreenH)) return "not full screen: " + at;
  if (!full) {
    if (g.w != 320 * kScale || g.h != 240 * kScale) return "not back to its size: " + at;
    if (windowed.w != 0 && (g.x != windowed.x || g.y != windowed.y))
      return "not back in its place: " + at;
  }
  // The picture as large as a whole-number scale lets it be, centred.
  const int scale = std::min(g.w / 320, g.h / 240);
  const int pw = 320 * scale, ph = 200 * scale;
  const int left = g.x + (g.w - pw) / 2, top = g.y + (g.h - ph) / 2;
  struct Point {
    int x, y;
    unsigned long colour;
  };
  std::vector<Point> points;
  for (int qy = 0; qy < 2; ++qy) {
    for (int qx = 0; qx < 2; ++qx) {
      const unsigned long c = kQuarter[qy][qx];
      points.push_back({left + pw * (2 * qx + 1) / 4, top + ph * (2 * qy + 1) / 4, c});
      // Its outer corner, just inside the picture.
      points.push_back({qx == 0 ? left : left + pw - 1, qy == 0 ? top : top + ph - 1, c});
    }
  }
  // The black bands above and below it, inside the window.
  points.push_back({left + pw / 2, top - 1, 0});
  points.push_back({left + pw / 2, top + ph, 0});
  for (const Point& p : points) {
    if (p.x < 0 || p.y < 0 || p.x >= kScreenW || p.y >= kScreenH) continue;
    const unsigned long seen = d.Pixel(p.x, p.y);
    if (seen != p.colour) {
      char text[160];
      std::snprintf(text, sizeof text, "in the window %s, %06lx at %d,%d where %06lx belongs",
                    at.c_str(), seen, p.x, p.y, p.colour);
      return text;
    }
  }
  return "";
}

// `manager`: the window manager's program and its words; none when empty.
void ToggleAndComeBack(const std::vector<std::string>& manager) {
  if (const std::string missing = MissingPrograms(manager); !missing.empty())
    GTEST_SKIP() << missing;
  ScratchDirectory dir;
  WriteFile(dir / "PIC.PCX", QuartersPcx());
  XServer display(dir, OnPath("Xvfb"));
  ASSERT_NE(display.x(), nullptr) << ReadFile(dir / "xvfb.log");
  std::unique_ptr<Child> manager_run;
  ASSERT_EQ(StartManager(display, dir, manager, manager_run), "") << ReadFile(dir / "manager.log");

  struct Step {
    const char* keys;
    bool full;  // after the keys
  };
  struct Session {
    const char* name;
    bool start_full;
    std::vector<Step> steps;
  };
  const Session sessions[] = {
      {"started in a window",
       false,
       {{"F11", true}, {"F11", false}, {"Alt+Enter", true}, {"Alt+Enter", false}}},
      {"started full screen", true, {{"F11", false}, {"Alt+Enter", true}, {"F11", false}}},
  };
  for (const Session& s : sessions) {
    SCOPED_TRACE(s.name);
    const std::unique_ptr<Child> program = StartPicshow(display, dir, s.start_full);
    ASSERT_TRUE(program->started());
    Geometry windowed;
    ASSERT_EQ(Await([&] { return Fault(display, s.start_full, windowed); }), "")
        << ReadFile(dir / "picshow.log");
    bool full = s.start_full;
    for (const Step& step : s.steps) {
      SCOPED_TRACE(step.keys);
      if (!full) windowed = display.Settled();
      display.Press(display.Program(), step.keys);
      full = step.full;
      ASSERT_EQ(Await([&] { return Fault(display, step.full, windowed); }), "");
    }
  }
}

TEST(WindowFullscreen, WithoutAWindowManager) { ToggleAndComeBack({}); }

// A manager that frames its windows but knows nothing of full screen.
TEST(WindowFullscreen, UnderAManagerWithoutFullScreen) { ToggleAndComeBack({"twm"}); }

// A manager that makes windows full screen when asked.
TEST(WindowFullscreen, UnderAManagerThatGivesFullScreen) {
  ToggleAndComeBack({"openbox", "--sm-disable"});
}

}  // namespace
}  // namespace qbt::test
