// What the window's tests (and the window's sound benchmark) share: an X
// server of their own (Xvfb), a window manager on it where a case asks for
// one, picshow showing a picture there in its window, and the few X calls
// that read back what a player would see or press a key in the window.
// It brings the X headers the tests use; include it last: Xlib's macros
// (None, Bool, Status) would clash with the names of the headers before it.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

// Last: Xlib's macros would clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

namespace qbt::test {

constexpr int kScreenW = 1280, kScreenH = 1024;
constexpr int kScale = 3;  // the window's size at the start: 960x720
constexpr const char* kTitle = "Quenbrixtaler";

// The picture picshow shows: four quarters, red, green, blue and white, on
// the 320x200 display; kQuarter[y][x] is each one's colour, 0xRRGGBB.
std::string QuartersPcx();
inline constexpr unsigned long kQuarter[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}};

// The program's path when it is on PATH, else "".
std::string OnPath(const std::string& name);

// Why a case with `manager` (the window manager's program and its words;
// none when empty) cannot run here, "" when it can: Xvfb or the manager is
// not installed.
std::string MissingPrograms(const std::vector<std::string>& manager);

// A child process, ended when the object goes, and with the test's process
// should that end first (a crash, a time-out): an X server or a window
// manager left behind would run on for good.
class Child {
 public:
  // Runs `argv` in `dir` with `env` and no more of the test's environment
  // than PATH and the sanitizers' settings, its output in `log`; `keep_fd`
  // stays open in the child under its number.
  Child(const std::vector<std::string>& argv, const std::string& dir, std::vector<std::string> env,
        const std::string& log, int keep_fd = -1);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool started() const { return pid_ > 0; }
  // Whether it still runs; a child that has ended is reaped.
  bool Running();
  // Ends it with `signal` and waits for it.
  void Stop(int signal);

 private:
  pid_t pid_ = -1;
};

// Polls `fault` until it gives "" or a generous while has passed (the
// program, the X server and the manager go at their own pace); returns the
// last fault.
std::string Await(const std::function<std::string()>& fault);

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;  // on the root window
};

// An X server of its own, on a display it picks, and a connection to it.
class XServer {
 public:
  XServer(const ScratchDirectory& dir, const std::string& xvfb);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  ::Display* x() const { return display_; }
  const std::string& name() const { return name_; }
  Window root() const { return DefaultRootWindow(display_); }
  // DISPLAY and HOME for the programs run on it.
  std::vector<std::string> Environment(const ScratchDirectory& dir) const;

  // Whether a window manager has taken the root window.
  bool Managed() const;
  // The top-level window named `title` (under a manager's frame too), or 0.
  Window Find(Window under, const char* title) const;
  // The window named kTitle, looked up afresh: SDL may make the window anew
  // for its renderer.
  Window Program() const { return Find(root(), kTitle); }
  Geometry Of(Window w) const;
  // Where the manager has put the program's window for good: read twice alike.
  Geometry Settled() const;
  // One pixel of the screen as the player sees it, 0xRRGGBB.
  unsigned long Pixel(int x, int y) const;
  // A key ("F11"), or Alt+Enter, pressed and released in `w`.
  void Press(Window w, const std::string& keys) const;

 private:
  void Send(Window w, int type, KeyCode code, unsigned state) const;

  std::string name_;
  std::unique_ptr<Child> server_;
  ::Display* display_ = nullptr;
};

// Starts `manager` (none when empty) on the display and waits until it has
// taken the root window; "" when it has, else what went wrong.
std::string StartManager(const XServer& display, const ScratchDirectory& dir,
                         const std::vector<std::string>& manager, std::unique_ptr<Child>& run);

// picshow showing the picture PIC.PCX of `dir` for a minute, in a window at
// kScale or in full screen, without sound; its output in picshow.log.
std::unique_ptr<Child> StartPicshow(const XServer& display, const ScratchDirectory& dir,
                                    bool fullscreen);

}  // namespace qbt::test
