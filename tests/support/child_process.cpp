/*
 * Starts a test program as a child with posix_spawn, its standard error written to a file, and
 * lets a test watch it: whether it has ended, whether it catches or ignores a signal (read from
 * the masks in /proc status), and whether it has a child of its own. Every wait polls under a
 * one-minute limit. A child still running when the limit passes or the object is destroyed is
 * killed and reaped. Wait clears pid_, so later calls do nothing.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>

extern char** environ;

namespace qbt::test {

namespace {

using Clock = std::chrono::steady_clock;

// Long enough for any program of the tests to get where it is waited for;
// only a run gone wrong waits this long.
constexpr auto kPatience = std::chrono::minutes(1);
constexpr auto kPollPause = std::chrono::microseconds(200);

// Whether /proc/PID/status lists `signal` in `field` ("SigCgt:", "SigIgn:").
bool Listed(pid_t pid, const std::string& field, int signal) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field, 0) == 0) {
      // The mask after the field name is hex; stoull skips the tab before it.
      const uint64_t signals = std::stoull(line.substr(field.size()), nullptr, 16);
      // Signal n is bit n-1: SIGTERM (15) is bit 14.
      return (signals >> (signal - 1) & 1) != 0;
    }
  }
  return false;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const std::string& errors_path, const std::vector<int>& ignored) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child's descriptor 2 opens on errors_path, truncated, so each run starts the file empty.
  posix_spawn_file_actions_addopen(&actions, 2, errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The stop signals start at their default action, but for those asked
  // for ignored: ignored here while the child starts, they stay ignored
  // there.
  sigset_t stops;
  sigemptyset(&stops);
  std::vector<struct sigaction> before(ignored.size());
  // SIGINT, SIGTERM and SIGHUP go back to default in the child, except those asked to stay
  // ignored.
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stops, s);
  for (size_t i = 0; i < ignored.size(); ++i) {
    sigdelset(&stops, ignored[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    // The child inherits ignored dispositions, so the parent ignores them only around the spawn
    // and keeps the old actions in before for the restore below.
    sigaction(ignored[i], &ignore, &before[i]);
  }
  posix_spawnattr_setsigdefault(&attributes, &stops);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ) == 0)
    pid_ = pid;
  for (size_t i = 0; i < ignored.size(); ++i) sigaction(ignored[i], &before[i], nullptr);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

// Ended, but not yet waited for.
bool ChildProcess::Ended() const {
  siginfo_t info{};
  // WNOWAIT leaves the child waitable so Wait can still collect its status; a failing waitid also
  // counts as ended.
  return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid == pid_;
}

bool ChildProcess::WaitUntil(const std::function<bool()>& ready) {
  if (pid_ <= 0) return false;
  for (const auto until = Clock::now() + kPatience; Clock::now() < until;) {
    if (ready()) return true;
    if (Ended()) return false;
    std::this_thread::sleep_for(kPollPause);
  }
  return false;
}

bool ChildProcess::WaitUntilCaught(int signal) {
  return WaitUntil([&] { return Catches(signal); });
}

bool ChildProcess::Catches(int signal) const { return Listed(pid_, "SigCgt:", signal); }

bool ChildProcess::Ignores(int signal) const { return Listed(pid_, "SigIgn:", signal); }

bool ChildProcess::HasChild() const {
  const std::string task = "/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_);
  std::ifstream in(task + "/children");
  pid_t child = 0;
  // Reading any pid from the children list means at least one child.
  return static_cast<bool>(in >> child);
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

int ChildProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  pid_t waited = 0;
  for (const auto until = Clock::now() + kPatience;
       (waited = waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Both a timeout (0) and an error (-1) land here; the child is killed and reaped, and -1 is
  // returned.
  if (waited != pid_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    status = -1;
  }
  pid_ = 0;
  return status;
}

}  // namespace qbt::test
