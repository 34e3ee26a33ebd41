// playthrough_margin: how much room a level's playthrough script leaves. The
// script is the exact input of a player who reaches the exit; this moves its
// timed events one at a time by -W..W retraces (captures and the quit stay
// put), plays each variant headless on the real program, and says for each
// event the shifts with which the level still ends at its exit with the hero
// alive. With --jitter N it also plays N variants in which every event moves
// by a random amount in -W..W at once.
//
//   playthrough_margin GAME_DIR LEVEL SCRIPT [--window W] [--jitter N] [--jobs J]
//
// An event that works only in a narrow window, or at its window's edge,
// should be moved to its middle.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/level_run.h"

namespace {

struct Event {
  long retrace;
  std::string command;
  bool fixed;  // captures, quit and the set-up at retrace 1 are not moved
  int line;
};

std::vector<Event> Parse(const std::string& text) {
  std::vector<Event> events;
  std::istringstream lines(text);
  std::string line;
  long previous = 0;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    const size_t space = line.find(' ', first);
    const std::string when = line.substr(first, space - first);
    const long n = std::strtol(when.c_str() + (when[0] == '+'), nullptr, 10);
    const long retrace = when[0] == '+' ? previous + n : n;
    previous = retrace;
    const std::string command = line.substr(space + 1);
    const bool fixed = command.rfind("capture", 0) == 0 || command.rfind("quit", 0) == 0 ||
                       command.rfind("gameport", 0) == 0;
    events.push_back({retrace, command, fixed, number});
  }
  return events;
}

std::string Script(std::vector<Event> events) {
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.retrace < b.retrace; });
  std::string out;
  for (const Event& e : events) out += std::to_string(std::max(1L, e.retrace)) + " " + e.command + "\n";
  return out;
}

// Plays a variant; true when the level ends at its exit with the hero alive.
bool ReachesTheExit(const std::string& game, int level, const std::string& script) {
  qbt::test::ScratchDirectory dir("margin");
  const std::string back = level == 1 || level == 8 ? "back1.lbm" : "back6.lbm";
  const qbt::test::LevelRun r = qbt::test::RunLevel(game, level, back, script, dir);
  return r.run.exit_code == 0 && r.Value("EndFlag") == 1 && r.HandOver("FFFE", 2) == 0 &&
         r.Value("Health") > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: playthrough_margin GAME_DIR LEVEL SCRIPT [--window W] [--jitter N] "
                 "[--jobs J]\n");
    return 2;
  }
  const std::string game = argv[1];
  const int level = std::atoi(argv[2]);
  int window = 2, jitter = 0, jobs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    (a == "--window" ? window : a == "--jitter" ? jitter : jobs) = std::atoi(argv[i + 1]);
  }
  const std::vector<Event> events = Parse(qbt::test::ReadFile(argv[3]));
  if (events.empty()) {
    std::fprintf(stderr, "playthrough_margin: %s: no events\n", argv[3]);
    return 1;
  }

  // Every variant: (event, shift) pairs, then the jittered scripts.
  struct Variant {
    int event;  // -1: jittered
    int shift;
    std::string script;
  };
  std::vector<Variant> variants;
  variants.push_back({-1, 0, Script(events)});
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].fixed) continue;
    for (int d = -window; d <= window; ++d) {
      if (d == 0) continue;
      std::vector<Event> moved = events;
      moved[i].retrace += d;
      variants.push_back({static_cast<int>(i), d, Script(moved)});
    }
  }
  std::mt19937 random(12345);
  for (int k = 0; k < jitter; ++k) {
    std::vector<Event> moved = events;
    for (Event& e : moved)
      if (!e.fixed) e.retrace += std::uniform_int_distribution<int>(-window, window)(random);
    variants.push_back({-1, k + 1, Script(moved)});
  }

  // Played by `jobs` worker processes; each writes "index result" lines.
  std::vector<int> result(variants.size(), -1);
  int pipes[2];
  if (pipe(pipes) != 0) return 1;
  for (int j = 0; j < jobs; ++j) {
    if (fork() == 0) {
      close(pipes[0]);
      for (size_t v = static_cast<size_t>(j); v < variants.size(); v += static_cast<size_t>(jobs)) {
        const bool ok = ReachesTheExit(game, level, variants[v].script);
        const std::string line = std::to_string(v) + " " + (ok ? "1" : "0") + "\n";
        if (write(pipes[1], line.data(), line.size()) < 0) _exit(1);
      }
      _exit(0);
    }
  }
  close(pipes[1]);
  FILE* in = fdopen(pipes[0], "r");
  size_t v = 0;
  int ok = 0;
  while (std::fscanf(in, "%zu %d", &v, &ok) == 2)
    if (v < result.size()) result[v] = ok;
  while (wait(nullptr) > 0) {
  }

  std::printf("unchanged script: %s\n", result[0] == 1 ? "reaches the exit" : "FAILS");
  int narrow = 0;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i].fixed) continue;
    std::string marks;
    bool all = true;
    for (const Variant& var : variants)
      if (var.event == static_cast<int>(i)) {
        const int r = result[&var - variants.data()];
        all = all && r == 1;
        marks += r == 1 ? '+' : '-';
        if (var.shift == -1) marks += '0';
      }
    if (!all) ++narrow;
    std::printf("line %3d  retrace %5ld  %-28s %s%s\n", events[i].line, events[i].retrace,
                events[i].command.c_str(), marks.c_str(), all ? "" : "   <- narrow");
  }
  int jitterOk = 0;
  for (const Variant& var : variants)
    if (var.event == -1 && var.shift > 0) jitterOk += result[&var - variants.data()] == 1;
  std::printf("%d event(s) fail when moved by up to %d retraces", narrow, window);
  if (jitter > 0) std::printf("; %d of %d jittered scripts reach the exit", jitterOk, jitter);
  std::printf("\n");
  return result[0] == 1 && narrow == 0 ? 0 : 3;
}
