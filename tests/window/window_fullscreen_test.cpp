// The window's full-screen toggle on a virtual X display, as a player sees
// it: picshow shows a picture of four coloured quarters in a window, F11 and
// Alt+Enter are sent to it, and the screen is read back. Full screen covers
// the display; leaving it gives the window back its size and place; the
// picture always fills the window it is really in, at a whole-number scale.
// Each test starts its own X server (Xvfb) and, where the case asks for one,
// a window manager; it is skipped where those are not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/picshow/pcx_writer.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace qbt::test {
namespace {

constexpr int kScreenW = 1280, kScreenH = 1024;
constexpr int kScale = 3;  // the window's size at the start: 960x720
constexpr const char* kTitle = "Quenbrixtaler";

// The program's path when it is on PATH, else "".
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

// A child process, ended when the object goes, and with the test's process
// should that end first (a crash, a time-out): an X server or a window
// manager left behind would run on for good.
class Child {
 public:
  // Runs `argv` in `dir` with `env` and no more of the test's environment
  // than PATH and the sanitizers' settings, its output in `log`; `keep_fd`
  // stays open in the child under its number.
  Child(const std::vector<std::string>& argv, const std::string& dir, std::vector<std::string> env,
        const std::string& log, int keep_fd = -1) {
    for (const char* v : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
      if (const char* value = std::getenv(v)) env.push_back(std::string(v) + "=" + value);
    }
    std::vector<std::string> words = argv;
    std::vector<char*> args, envp;
    for (std::string& w : words) args.push_back(w.data());
    for (std::string& v : env) envp.push_back(v.data());
    args.push_back(nullptr);
    envp.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ != 0) return;
    // In the child: only calls that are safe between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 ||
        chdir(dir.c_str()) != 0)
      _exit(127);
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != keep_fd) close(fd);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  ~Child() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Polls `fault` until it gives "" or a generous while has passed (the
// program, the X server and the manager go at their own pace); returns the
// last fault.
std::string Await(const std::function<std::string()>& fault) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::string last;
  while (!(last = fault()).empty() && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return last;
}

// The picture: four quarters, red, green, blue and white, on the 320x200
// display.
std::string QuartersPcx() {
  PcxPicture p;
  p.width = 320;
  p.height = 200;
  p.pixels.resize(320 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      p.pixels[y * 320 + x] = static_cast<uint8_t>(1 + (x >= 160) + 2 * (y >= 100));
  p.palette256.assign(256, {0, 0, 0});
  p.palette256[1] = {255, 0, 0};
  p.palette256[2] = {0, 255, 0};
  p.palette256[3] = {0, 0, 255};
  p.palette256[4] = {255, 255, 255};
  return EncodePcx(p);
}
const unsigned long kQuarter[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0xFFFFFF}};  // [y][x]

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;  // on the root window
};

// An X server of its own, on a display it picks, and a connection to it.
class XServer {
 public:
  XServer(const ScratchDirectory& dir, const std::string& xvfb) {
    int fds[2];
    if (pipe(fds) != 0) return;
    // The server writes its display's number when it is ready.
    server_ = std::make_unique<Child>(
        std::vector<std::string>{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24",
                                 "-nolisten", "tcp"},
        dir.path(), std::vector<std::string>{}, dir / "xvfb.log", fds[1]);
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (server_->started() && poll(&p, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
      number += c;
    close(fds[0]);
    if (number.empty()) return;
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    // Windows come and go while the tree is read (a manager's frames, say):
    // asking about one that is gone is no fault of the program.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  }
  ~XServer() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  ::Display* x() const { return display_; }
  const std::string& name() const { return name_; }
  Window root() const { return DefaultRootWindow(display_); }

  // Whether a window manager has taken the root window.
  bool Managed() const {
    XWindowAttributes a;
    XGetWindowAttributes(display_, root(), &a);
    return (a.all_event_masks & SubstructureRedirectMask) != 0;
  }

  // The top-level window named `title` (under a manager's frame too).
  Window Find(Window under, const char* title) const {
    char* name = nullptr;
    if (XFetchName(display_, under, &name) != 0 && name != nullptr) {
      const bool match = std::string(name) == title;
      XFree(name);
      if (match) return under;
    }
    Window root_return = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display_, under, &root_return, &parent, &children, &count) != 0) {
      for (unsigned i = 0; i < count && found == 0; ++i) found = Find(children[i], title);
      if (children != nullptr) XFree(children);
    }
    return found;
  }

  Geometry Of(Window w) const {
    XWindowAttributes a;
    Geometry g;
    if (XGetWindowAttributes(display_, w, &a) == 0) return g;
    Window child = 0;
    XTranslateCoordinates(display_, w, root(), 0, 0, &g.x, &g.y, &child);
    g.w = a.width;
    g.h = a.height;
    return g;
  }

  // One pixel of the screen as the player sees it, 0xRRGGBB.
  unsigned long Pixel(int x, int y) const {
    XImage* image = XGetImage(display_, root(), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) return ~0ul;
    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }

  // A key, or Alt+Enter, pressed and released in `w`.
  void Press(Window w, const std::string& keys) const {
    const bool alt = keys == "Alt+Enter";
    const KeyCode alt_code = XKeysymToKeycode(display_, XK_Alt_L);
    const KeyCode code = XKeysymToKeycode(display_, alt ? XK_Return : XK_F11);
    if (alt) Send(w, KeyPress, alt_code, 0);
    Send(w, KeyPress, code, alt ? Mod1Mask : 0);
    Send(w, KeyRelease, code, alt ? Mod1Mask : 0);
    if (alt) Send(w, KeyRelease, alt_code, Mod1Mask);
    XFlush(display_);
  }

 private:
  void Send(Window w, int type, KeyCode code, unsigned state) const {
    XKeyEvent e{};
    e.type = type;
    e.display = display_;
    e.window = w;
    e.root = root();
    e.time = CurrentTime;
    e.same_screen = True;
    e.keycode = code;
    e.state = state;
    XEvent event;
    event.xkey = e;
    XSendEvent(display_, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  }

  std::string name_;
  std::unique_ptr<Child> server_;
  ::Display* display_ = nullptr;
};

// What is wrong with the screen when the window should be full screen or
// not, "" when nothing. `windowed` is where the window was in a window
// (unset: anywhere).
std::string Fault(const XServer& d, bool full, Geometry& windowed) {
  // Looked up afresh each time: SDL may make the window anew for its renderer.
  const Window w = d.Find(d.root(), kTitle);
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
  const std::string xvfb = OnPath("Xvfb");
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
  const std::string wm = manager.empty() ? "" : OnPath(manager[0]);
  if (!manager.empty() && wm.empty()) GTEST_SKIP() << manager[0] << " is not installed";
  ScratchDirectory dir;
  WriteFile(dir / "PIC.PCX", QuartersPcx());
  XServer display(dir, xvfb);
  ASSERT_NE(display.x(), nullptr) << ReadFile(dir / "xvfb.log");
  const std::vector<std::string> env = {"DISPLAY=" + display.name(), "HOME=" + dir.path().string()};
  std::unique_ptr<Child> manager_run;
  if (!wm.empty()) {
    std::vector<std::string> argv = manager;
    argv[0] = wm;
    manager_run = std::make_unique<Child>(argv, dir.path(), env, dir / "manager.log");
    ASSERT_EQ(Await([&] { return display.Managed() ? "" : "no manager"; }), "");
  }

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
  const std::string picshow = std::string(QBT_GAME_DIR) + "/picshow";
  for (const Session& s : sessions) {
    SCOPED_TRACE(s.name);
    std::vector<std::string> vars = env;
    for (const char* v : {"QBT_HOST=window", "QBT_AUDIO=0", "QBT_SCALE=3"}) vars.push_back(v);
    vars.push_back("QBT_STATE=" + dir / "machine.vpc");
    vars.push_back(std::string("QBT_FULLSCREEN=") + (s.start_full ? "1" : "0"));
    Child program({picshow, "PIC", "60000"}, dir.path(), vars, dir / "picshow.log");
    ASSERT_TRUE(program.started());
    Geometry windowed;
    ASSERT_EQ(Await([&] { return Fault(display, s.start_full, windowed); }), "")
        << ReadFile(dir / "picshow.log");
    bool full = s.start_full;
    for (const Step& step : s.steps) {
      SCOPED_TRACE(step.keys);
      // Where the manager has put the window for good, read twice alike.
      if (!full) {
        Geometry last;
        Await([&] {
          const Geometry g = display.Of(display.Find(display.root(), kTitle));
          const bool same = g.x == last.x && g.y == last.y && g.w == last.w && g.h == last.h;
          last = g;
          return same ? "" : "moving";
        });
        windowed = last;
      }
      display.Press(display.Find(display.root(), kTitle), step.keys);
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
