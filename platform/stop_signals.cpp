#include "platform/stop_signals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

#include "platform/shown_text.h"

namespace pc {

volatile std::sig_atomic_t g_stop_signal = 0;

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<pid_t> g_child{0};
// The signals passed on to the child waited for last, a bit for each.
std::atomic<unsigned> g_passed{0};

// The temporary files a SIGBUS stop removes: a run has at most a sound file,
// a dump and a capture open at once.
constexpr size_t kBusSlots = 8;
std::atomic<const char*> g_remove[kBusSlots];

std::atomic<const char*> g_map_begin{nullptr};
std::atomic<size_t> g_map_size{0};
std::string g_program;
// The line a SIGBUS stop writes, made while the mapping is set up: the
// handler cannot build a string.
std::string g_bus_line;
std::atomic<const char*> g_bus_text{nullptr};
std::atomic<size_t> g_bus_length{0};

static_assert(std::atomic<pid_t>::is_always_lock_free &&
              std::atomic<unsigned>::is_always_lock_free &&
              std::atomic<const char*>::is_always_lock_free &&
              std::atomic<size_t>::is_always_lock_free);

// Noted before it is sent: the child may end of it, and be waited for by
// another thread, before kill returns.
void PassOn(pid_t child, int signal) {
  g_passed.fetch_or(1u << signal);
  kill(child, signal);
}

void OnStop(int signal) {
  g_stop_signal = signal;
  const pid_t child = g_child.load();
  if (child > 0) PassOn(child, signal);
}

// The end of a program whose state file was cut: only what a signal handler
// may do.
[[noreturn]] void EndForCut() {
  for (std::atomic<const char*>& slot : g_remove) {
    if (const char* path = slot.load()) unlink(path);
  }
  [[maybe_unused]] const ssize_t written =
      write(STDERR_FILENO, g_bus_text.load(), g_bus_length.load());
  _exit(1);
}

void OnBus(int, siginfo_t* info, void*) {
  const char* begin = g_map_begin.load();
  const auto* at = static_cast<const char*>(info->si_addr);
  if (info->si_code > 0 && begin != nullptr && at >= begin && at < begin + g_map_size.load())
    EndForCut();
  // Any other bus error is no business of ours: the default action, when the
  // faulting access comes again, or at once for a signal sent by someone.
  signal(SIGBUS, SIG_DFL);
  if (info->si_code <= 0) raise(SIGBUS);
}

}  // namespace

// Nothing here may need a static object made: it runs before they are.
void CatchStopSignals() {
  for (const int signal : kStopSignals) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
  }
  struct sigaction bus {};
  bus.sa_sigaction = OnBus;
  sigemptyset(&bus.sa_mask);
  bus.sa_flags = SA_SIGINFO;
  sigaction(SIGBUS, &bus, nullptr);
}

void SetStoppedProgram(const std::string& program) { g_program = program; }

const char* StopSignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

void EndBySignal(int signal) {
  std::fflush(nullptr);
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(signal);
  _exit(128 + signal);  // only if the signal did not end the process
}

void SetWaitedChild(pid_t child) {
  if (child > 0) g_passed.store(0);
  g_child.store(child);
  // A signal that came just before the child was known is passed on now.
  if (child > 0 && StopSignal() != 0) PassOn(child, StopSignal());
}

bool PassedOn(int signal) {
  return signal > 0 && signal < 32 && (g_passed.load() & (1u << signal)) != 0;
}

void RemoveOnBusStop(const char* path) {
  for (std::atomic<const char*>& slot : g_remove) {
    const char* empty = nullptr;
    if (slot.compare_exchange_strong(empty, path)) return;
  }
}

void ForgetOnBusStop(const char* path) {
  for (std::atomic<const char*>& slot : g_remove) {
    const char* expected = path;
    if (slot.compare_exchange_strong(expected, nullptr)) return;
  }
}

void WatchStateMapping(const void* begin, size_t size, const std::string& path) {
  UnwatchStateMapping();
  g_bus_line = (g_program.empty() ? "" : g_program + ": ") + Shown(path) +
               ": the machine-state file was cut short by another program; stopped\n";
  g_bus_text.store(g_bus_line.data());
  g_bus_length.store(g_bus_line.size());
  g_map_size.store(size);
  g_map_begin.store(static_cast<const char*>(begin));
}

void UnwatchStateMapping() { g_map_begin.store(nullptr); }

void EndForStateCut() {
  std::fflush(nullptr);
  EndForCut();
}

}  // namespace pc
