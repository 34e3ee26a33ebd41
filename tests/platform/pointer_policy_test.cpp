// When the window shows the mouse pointer: fed what happened to the pointer
// and when, the policy must hide it in full screen and after it has stood
// still over the window, and show it again when it moves or leaves.
#include "platform/host/pointer_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc::test {
namespace {

enum class Happens { kMoved, kLeft, kFullscreen, kWindowed };

struct Step {
  Happens what;
  double at;  // seconds of wall clock
};

TEST(PointerPolicy, HidesInFullScreenAndWhenStillOverTheWindow) {
  constexpr double kHide = kPointerHideSeconds;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    double asked_at;
    bool visible;
  };
  const Case cases[] = {
      {"never over the window", {}, 100, true},
      {"just moved over the window", {{Happens::kMoved, 10}}, 10, true},
      {"still for a little less than the while", {{Happens::kMoved, 10}}, 10 + kHide - 0.01, true},
      {"still for the while", {{Happens::kMoved, 10}}, 10 + kHide, false},
      {"still for long", {{Happens::kMoved, 10}}, 1000, false},
      {"moved again after hiding", {{Happens::kMoved, 10}, {Happens::kMoved, 20}}, 20.5, true},
      {"left the window while hidden", {{Happens::kMoved, 10}, {Happens::kLeft, 20}}, 30, true},
      {"came back and stood still",
       {{Happens::kMoved, 10}, {Happens::kLeft, 11}, {Happens::kMoved, 12}},
       12 + kHide,
       false},
      {"full screen, just moved", {{Happens::kFullscreen, 0}, {Happens::kMoved, 10}}, 10, false},
      {"full screen, never over it", {{Happens::kFullscreen, 0}}, 0, false},
      {"full screen, left", {{Happens::kFullscreen, 0}, {Happens::kLeft, 5}}, 5, false},
      {"back in a window, moving",
       {{Happens::kFullscreen, 0}, {Happens::kWindowed, 9}, {Happens::kMoved, 10}},
       10.5,
       true},
      {"back in a window, standing still since before",
       {{Happens::kMoved, 1}, {Happens::kFullscreen, 2}, {Happens::kWindowed, 9}},
       9,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PointerPolicy policy;
    for (const Step& s : c.steps) {
      switch (s.what) {
        case Happens::kMoved:
          policy.Moved(s.at);
          break;
        case Happens::kLeft:
          policy.Left();
          break;
        case Happens::kFullscreen:
        case Happens::kWindowed:
          policy.SetFullscreen(s.what == Happens::kFullscreen);
          break;
      }
    }
    EXPECT_EQ(policy.Visible(c.asked_at), c.visible);
  }
}

}  // namespace
}  // namespace pc::test
