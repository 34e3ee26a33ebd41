// How the window stands on the desktop, read back from a virtual X display
// as a window manager and a player meet it: the manager is told the
// smallest size the picture can be read at, the window carries the hero's
// head as its icon, and the mouse pointer keeps off the picture (hidden in
// full screen, and in a window once it stands still), before and after a
// trip to full screen. picshow shows a picture in the window; each case
// runs on an X server of its own (Xvfb), without a manager and under one
// that gives full screen, and is skipped where those are not installed.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"
#include "tools/common/png_image.h"

// Last: Xlib's macros would clash with the names above.
#include "tests/window/x_display.h"

namespace qbt::test {
namespace {

constexpr int kMinW = 320, kMinH = 240;

struct Desktop {
  const char* name;
  std::vector<std::string> manager;  // the program and its words; none when empty
};
// The name the case is listed under.
void PrintTo(const Desktop& desktop, std::ostream* out) { *out << desktop.name; }

// Each case with picshow just shown in a window.
class WindowDesktop : public ::testing::TestWithParam<Desktop> {
 protected:
  void SetUp() override {
    if (const std::string missing = MissingPrograms(GetParam().manager); !missing.empty())
      GTEST_SKIP() << missing;
    dir_ = std::make_unique<ScratchDirectory>();
    WriteFile(*dir_ / "PIC.PCX", QuartersPcx());
    display_ = std::make_unique<XServer>(*dir_, OnPath("Xvfb"));
    ASSERT_NE(display_->x(), nullptr) << ReadFile(*dir_ / "xvfb.log");
    ASSERT_EQ(StartManager(*display_, *dir_, GetParam().manager, manager_), "")
        << ReadFile(*dir_ / "manager.log");
    program_ = StartPicshow(*display_, *dir_, false);
    ASSERT_TRUE(program_->started());
    ASSERT_EQ(Await([&] { return SizeFault(false); }), "") << ReadFile(*dir_ / "picshow.log");
    windowed_ = display_->Settled();
  }

  // What is wrong with the window's size, full screen or at its size in a
  // window; "" when nothing.
  std::string SizeFault(bool full) const {
    const Geometry g = display_->Of(display_->Program());
    const int w = full ? kScreenW : 320 * kScale, h = full ? kScreenH : 240 * kScale;
    if (g.w == w && g.h == h) return "";
    return "the window is " + std::to_string(g.w) + "x" + std::to_string(g.h) + ", not " +
           std::to_string(w) + "x" + std::to_string(h);
  }

  // F11, and the window full screen or back at its size.
  void Toggle(bool full) {
    display_->Press(display_->Program(), "F11");
    ASSERT_EQ(Await([&] { return SizeFault(full); }), "");
  }

  std::unique_ptr<ScratchDirectory> dir_;
  std::unique_ptr<XServer> display_;
  std::unique_ptr<Child> manager_;
  std::unique_ptr<Child> program_;
  Geometry windowed_;
};

// What the window's WM_NORMAL_HINTS say against a minimum size of 320x240.
std::string MinimumSizeFault(const XServer& d) {
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(d.x(), d.Program(), &hints, &supplied) == 0) return "no WM_NORMAL_HINTS";
  if ((hints.flags & PMinSize) == 0) return "no minimum size in WM_NORMAL_HINTS";
  if (hints.min_width != kMinW || hints.min_height != kMinH)
    return "a minimum size of " + std::to_string(hints.min_width) + "x" +
           std::to_string(hints.min_height);
  return "";
}

TEST_P(WindowDesktop, TellsTheManagerItsMinimumSize) {
  ASSERT_EQ(Await([&] { return MinimumSizeFault(*display_); }), "");
  Toggle(true);
  EXPECT_EQ(Await([&] { return MinimumSizeFault(*display_); }), "") << "in full screen";
  Toggle(false);
  EXPECT_EQ(Await([&] { return MinimumSizeFault(*display_); }), "") << "back in a window";
  if (GetParam().manager.empty()) return;
  // Asked to make the window smaller than that, a manager makes it that small.
  XResizeWindow(display_->x(), display_->Program(), 200, 150);
  XFlush(display_->x());
  Geometry g;
  ASSERT_EQ(Await([&] {
              g = display_->Of(display_->Program());
              return g.w == 320 * kScale ? "not resized" : "";
            }),
            "");
  EXPECT_EQ(g.w, kMinW);
  EXPECT_EQ(g.h, kMinH);
}

// The 32-bit items of `property` of `w`.
std::vector<unsigned long> Cardinals(const XServer& d, Window w, const char* property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(d.x(), w, XInternAtom(d.x(), property, False), 0, 1 << 20, False,
                         XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      type == XA_CARDINAL && format == 32) {
    const auto* first = reinterpret_cast<const unsigned long*>(data);
    items.assign(first, first + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

// What is wrong with the window's icon against the art it is made from: the
// one picture of _NET_WM_ICON is that art scaled up by a whole number, to a
// multiple of 32 pixels (so that 32 and 16 are whole steps down), opaque
// where the art is drawn and see-through around it.
std::string IconFault(const XServer& d, const tools::IndexedImage& art) {
  const std::vector<unsigned long> icon = Cardinals(d, d.Program(), "_NET_WM_ICON");
  if (icon.size() < 2) return "no _NET_WM_ICON";
  const unsigned long w = icon[0], h = icon[1];
  const std::string size = std::to_string(w) + "x" + std::to_string(h);
  if (icon.size() != 2 + w * h) return "not one picture, or one cut short: " + size;
  if (w != h || w % art.width != 0 || w % 32 != 0)
    return "a picture of " + size + ", not the art's " + std::to_string(art.width) +
           " pixels scaled to a multiple of 32";
  const unsigned long scale = w / art.width;
  for (unsigned long y = 0; y < h; ++y)
    for (unsigned long x = 0; x < w; ++x) {
      const uint8_t index = art.at(x / scale, y / scale);
      const auto& rgb = art.palette.at(index);
      const unsigned long want =
          index == 0 ? 0 : 0xFF000000ul | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
      const unsigned long seen = icon[2 + y * w + x] & 0xFFFFFFFFul;
      // Where the art is see-through, only the alpha counts.
      if (index == 0 ? (seen >> 24) != 0 : seen != want)
        return "pixel " + std::to_string(x) + "," + std::to_string(y) + " is not the art's";
    }
  return "";
}

TEST_P(WindowDesktop, CarriesTheHerosHeadAsItsIcon) {
  tools::IndexedImage art;
  std::string error;
  ASSERT_TRUE(tools::ReadIndexedPng(QBT_ASSETS_DIR "/pictures/windowicon.png", art, error))
      << error;
  EXPECT_EQ(Await([&] { return IconFault(*display_, art); }), "");
  Toggle(true);
  EXPECT_EQ(IconFault(*display_, art), "") << "in full screen";
}

// Whether the pointer shows where it is: the cursor has a pixel that is
// not see-through.
bool PointerShows(const XServer& d) {
  XFixesCursorImage* cursor = XFixesGetCursorImage(d.x());
  if (cursor == nullptr) return true;
  bool shows = false;
  for (int i = 0; i < cursor->width * cursor->height; ++i)
    shows = shows || (cursor->pixels[i] >> 24) != 0;
  XFree(cursor);
  return shows;
}

TEST_P(WindowDesktop, KeepsThePointerOffThePicture) {
  int event = 0, error = 0;
  ASSERT_TRUE(XFixesQueryExtension(display_->x(), &event, &error)) << "no XFIXES";
  const int x = windowed_.x + windowed_.w / 2, y = windowed_.y + windowed_.h / 2;
  int step = 0;
  // The pointer moved by a pixel back and forth over the window's middle.
  auto move = [&] {
    XWarpPointer(display_->x(), None, display_->root(), 0, 0, 0, 0, x + (++step & 1), y);
    XSync(display_->x(), False);
  };
  auto shows_while_moving = [&] {
    move();
    return PointerShows(*display_) ? "" : "hidden while it moves";
  };
  auto hidden_while_still = [&] {
    return PointerShows(*display_) ? "shown while it stands still" : "";
  };
  auto hidden_while_moving = [&] {
    move();
    return PointerShows(*display_) ? "shown in full screen" : "";
  };
  ASSERT_EQ(Await(shows_while_moving), "");
  EXPECT_EQ(Await(hidden_while_still), "");
  EXPECT_EQ(Await(shows_while_moving), "") << "moved again";
  Toggle(true);
  EXPECT_EQ(Await(hidden_while_moving), "");
  Toggle(false);
  EXPECT_EQ(Await(shows_while_moving), "") << "back in a window";
}

INSTANTIATE_TEST_SUITE_P(, WindowDesktop,
                         ::testing::Values(Desktop{"WithoutAWindowManager", {}},
                                           Desktop{"UnderAManagerThatGivesFullScreen",
                                                   {"openbox", "--sm-disable"}}));

}  // namespace
}  // namespace qbt::test
