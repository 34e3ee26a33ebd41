/*
 * Runs the programs the window tests need as child processes and reads the X display back. Child
 * forks and execs a program with a small environment, its output appended to a log, and kills and
 * reaps it when the object goes. XServer starts Xvfb through one such Child, learns the display
 * number from a pipe, then opens the Xlib connection that Find, Of, Settled, Pixel and Press use.
 * StartManager and StartPicshow start the other children on that display with its Environment.
 * Await is the polling loop behind every wait: the manager taking the root window, the window
 * settling, the screen matching.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/picshow/pcx_writer.h"
#include "tests/support/program_runner.h"

// Last: Xlib's macros would clash with the names above.
#include "tests/window/x_display.h"

namespace qbt::test {

std::string QuartersPcx() {
  PcxPicture p;
  p.width = 320;
  p.height = 200;
  p.pixels.resize(320 * 200);
  // Index 1 plus one for the right half plus two for the lower half picks the quarter: pixel (200,
  // 150) gets 1 + 1 + 2 = 4, the lower-right quarter.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      p.pixels[y * 320 + x] = static_cast<uint8_t>(1 + (x >= 160) + 2 * (y >= 100));
  // Every entry starts black, then entry 1 + q takes kQuarter[q / 2][q % 2]: q = 3 gives entry 4
  // and kQuarter[1][1], the same quarter the pixel indices chose.
  p.palette256.assign(256, {0, 0, 0});
  for (int q = 0; q < 4; ++q) {
    const unsigned long c = kQuarter[q / 2][q % 2];
    // Shifting by 16, 8 and 0 and casting to a byte splits 0xRRGGBB into red, green and blue.
    p.palette256[1 + q] = {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                           static_cast<uint8_t>(c)};
  }
  return EncodePcx(p);
}

// PATH is walked one colon-separated entry at a time. An empty entry (a leading, trailing or
// doubled colon) is skipped, not taken as the current directory. With PATH unset, the loop runs
// once on an empty string and gives "".
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    // find gives npos after the last colon; min turns that into the string's end so the last entry
    // is read too, and start = end + 1 then passes the size and ends the loop.
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + name;
    if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return "";
}

std::string MissingPrograms(const std::vector<std::string>& manager) {
  if (OnPath("Xvfb").empty()) return "Xvfb is not installed";
  // Only the manager's program is looked up; the rest of its words are arguments.
  if (!manager.empty() && OnPath(manager[0]).empty()) return manager[0] + " is not installed";
  return "";
}

Child::Child(const std::vector<std::string>& argv, const std::string& dir,
             std::vector<std::string> env, const std::string& log, int keep_fd) {
  // The caller's env brings DISPLAY and the like; these few variables are all the child sees of
  // the test's own environment.
  for (const char* v : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(v)) env.push_back(std::string(v) + "=" + value);
  }
  // args and envp point into words and env, so both must live until execve. The trailing nullptr
  // ends each list, as execve requires.
  std::vector<std::string> words = argv;
  std::vector<char*> args, envp;
  for (std::string& w : words) args.push_back(w.data());
  for (std::string& v : env) envp.push_back(v.data());
  args.push_back(nullptr);
  envp.push_back(nullptr);
  // Taken before fork so the child can tell whether the parent died before PR_SET_PDEATHSIG took
  // hold.
  const pid_t parent = getpid();
  // In the parent, pid_ is the child's id, or -1 when fork failed, which started() then reports.
  pid_ = fork();
  if (pid_ != 0) return;
  // In the child: only calls that are safe between fork and exec.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A parent that ended between fork and prctl would never send the death signal, so the child
  // quits instead.
  if (getppid() != parent) _exit(127);
  // Standard input comes from /dev/null, and output and errors are appended to the log. Any
  // failure here, the chdir into dir included, ends the child with 127 before the program runs.
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 ||
      chdir(dir.c_str()) != 0)
    _exit(127);
  // Inherited descriptors below 1024, such as the test's pipe ends, are closed so that only
  // keep_fd passes on.
  for (int fd = 3; fd < 1024; ++fd)
    if (fd != keep_fd) close(fd);
  // execve does not search PATH, so argv[0] must be a usable path. 127 reports an exec that
  // failed.
  execve(args[0], args.data(), envp.data());
  _exit(127);
}

Child::~Child() { Stop(SIGKILL); }

bool Child::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // WNOHANG gives 0 while the child runs. Any other result (its id once it ended, or -1) marks it
  // gone, so it is never waited for again.
  if (waitpid(pid_, &status, WNOHANG) == 0) return true;
  pid_ = -1;
  return false;
}

// waitpid blocks until the child has ended. pid_ = -1 makes a second Stop, and the destructor's
// Stop, do nothing.
void Child::Stop(int signal) {
  if (pid_ <= 0) return;
  kill(pid_, signal);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

// fault is called at least once and then every 50 ms. After 30 seconds the last non-empty fault is
// returned, so the caller's assertion shows what was still wrong.
std::string Await(const std::function<std::string()>& fault) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::string last;
  while (!(last = fault()).empty() && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return last;
}

XServer::XServer(const ScratchDirectory& dir, const std::string& xvfb) {
  int fds[2];
  // On any failure (no pipe, or a server that never writes its number) name_ stays empty and
  // display_ null, which callers see through x().
  if (pipe(fds) != 0) return;
  // The server writes its display's number when it is ready.
  server_ = std::make_unique<Child>(
      std::vector<std::string>{xvfb, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                               std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24",
                               "-nolisten", "tcp"},
      dir.path(), std::vector<std::string>{}, dir / "xvfb.log", fds[1]);
  // Once the parent's copy of the write end is closed, a server that dies gives end of file
  // instead of a wait for data that never comes.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  char c = 0;
  // One byte is read at a time up to the newline after the number, waiting at most 30 s for each
  // byte. A dead child, a time-out or end of file stops the loop with what was read.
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

XServer::~XServer() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

std::vector<std::string> XServer::Environment(const ScratchDirectory& dir) const {
  // Only these two are given here; Child adds PATH and the sanitizers' settings.
  return {"DISPLAY=" + name_, "HOME=" + dir.path().string()};
}

bool XServer::Managed() const {
  XWindowAttributes a;
  XGetWindowAttributes(display_, root(), &a);
  // Only one client at a time may select SubstructureRedirect on the root, and window managers do.
  // all_event_masks is the union of every client's mask on the window.
  return (a.all_event_masks & SubstructureRedirectMask) != 0;
}

// A depth-first search: each window's own name is checked before its children. The first match
// wins, and XQueryTree lists children from the bottom of the stacking order up.
Window XServer::Find(Window under, const char* title) const {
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

Geometry XServer::Of(Window w) const {
  XWindowAttributes a;
  Geometry g;
  if (XGetWindowAttributes(display_, w, &a) == 0) return g;
  Window child = 0;
  // Translating the window's origin to the root gives its place on the screen even inside a
  // manager's frame. A window that is gone reads as all zeros.
  XTranslateCoordinates(display_, w, root(), 0, 0, &g.x, &g.y, &child);
  g.w = a.width;
  g.h = a.height;
  return g;
}

// last starts as zeros, so a first read counts as settled only when it is zeros too, as for a
// missing window. Otherwise it ends when two reads 50 ms apart agree, or at Await's time-out with
// the last read.
Geometry XServer::Settled() const {
  Geometry last;
  Await([&] {
    const Geometry g = Of(Program());
    const bool same = g.x == last.x && g.y == last.y && g.w == last.w && g.h == last.h;
    last = g;
    return same ? "" : "moving";
  });
  return last;
}

unsigned long XServer::Pixel(int x, int y) const {
  // Reading the root window gives what is on the screen, a manager's frames included. ~0ul on
  // failure matches no 0xRRGGBB value, and the mask keeps only the 24 colour bits.
  XImage* image = XGetImage(display_, root(), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return ~0ul;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

void XServer::Press(Window w, const std::string& keys) const {
  // Any text other than "Alt+Enter" is sent as F11. Alt+Enter is Alt down, Return down and up with
  // Mod1 in the state, then Alt up.
  const bool alt = keys == "Alt+Enter";
  const KeyCode alt_code = XKeysymToKeycode(display_, XK_Alt_L);
  const KeyCode code = XKeysymToKeycode(display_, alt ? XK_Return : XK_F11);
  if (alt) Send(w, KeyPress, alt_code, 0);
  Send(w, KeyPress, code, alt ? Mod1Mask : 0);
  Send(w, KeyRelease, code, alt ? Mod1Mask : 0);
  if (alt) Send(w, KeyRelease, alt_code, Mod1Mask);
  XFlush(display_);
}

void XServer::Send(Window w, int type, KeyCode code, unsigned state) const {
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
  // The mask picks the clients on w that get the synthetic event: those that selected key presses
  // or key releases.
  XSendEvent(display_, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}

std::string StartManager(const XServer& display, const ScratchDirectory& dir,
                         const std::vector<std::string>& manager, std::unique_ptr<Child>& run) {
  if (manager.empty()) return "";
  std::vector<std::string> argv = manager;
  // Child's execve does not search PATH, so the program's name is replaced by its full path.
  argv[0] = OnPath(manager[0]);
  run = std::make_unique<Child>(argv, dir.path(), display.Environment(dir), dir / "manager.log");
  return Await([&] { return display.Managed() ? "" : "no manager"; });
}

std::unique_ptr<Child> StartPicshow(const XServer& display, const ScratchDirectory& dir,
                                    bool fullscreen) {
  // All of picshow's settings travel in its environment: the display and home, the window host, no
  // audio, the starting scale, a state file in the scratch directory and whether to start full
  // screen.
  std::vector<std::string> vars = display.Environment(dir);
  for (const char* v : {"QBT_HOST=window", "QBT_AUDIO=0"}) vars.push_back(v);
  vars.push_back("QBT_SCALE=" + std::to_string(kScale));
  vars.push_back("QBT_STATE=" + dir / "machine.vpc");
  vars.push_back(std::string("QBT_FULLSCREEN=") + (fullscreen ? "1" : "0"));
  const std::string picshow = std::string(QBT_GAME_DIR) + "/picshow";
  return std::make_unique<Child>(std::vector<std::string>{picshow, "PIC", "60000"}, dir.path(),
                                 vars, dir / "picshow.log");
}

}  // namespace qbt::test
