// playthrough_margin: how much room a level's playthrough script leaves. The
// script is the exact input of a player who reaches the exit; this moves its
// timed events one at a time by -W..W retraces (captures and the quit stay
// put), plays each variant headless on the real program, and says for each
// event the shifts with which the level still ends at its exit with the hero
// alive. With --jitter N it also plays N variants in which every event moves
// by a random amount in -W..W at once.
//
//   playthrough_margin GAME_DIR LEVEL SCRIPT [--window W] [--jitter N] [--jobs J]
//                      [--from LINE] [--to LINE]
//
// An event that works only in a narrow window, or at its window's edge,
// should be moved to its middle. --from and --to limit the events moved to
// those on the script's lines LINE..LINE.
//
//   playthrough_margin GAME_DIR LEVEL SCRIPT --center W [--jobs J]
//
// moves each timed event in turn, first to last, to the middle of the run of
// shifts within -W..W (and between its neighbours) with which the level
// still reaches its exit, and prints the script with the new retraces (its
// comments kept; retraces the comments name are not changed).
//
//   playthrough_margin GAME_DIR LEVEL SCRIPT --trace STEP [--jobs J]
//
// plays the script as it stands, stopped every STEP retraces, and prints a
// line per stop: the view, the hero's height and state, health, money,
// score and the end flag. What a script does to the hero, for timing it.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

qbt::test::LevelRun Play(const std::string& game, int level, const std::string& script) {
  qbt::test::ScratchDirectory dir("margin");
  return qbt::test::RunLevel(game, level, script, dir);
}

// Plays a variant; true when the level ends at its exit with the hero alive.
bool ReachesTheExit(const std::string& game, int level, const std::string& script) {
  const qbt::test::LevelRun r = Play(game, level, script);
  return r.run.exit_code == 0 && r.Value("EndFlag") == 1 && r.HandOver("FFFE", 2) == 0 &&
         r.Value("Health") > 0;
}

// The line --trace prints for a run stopped at `retrace`.
std::string TraceLine(const std::string& game, int level, const std::vector<Event>& events,
                      long retrace) {
  std::vector<Event> until;
  for (const Event& e : events)
    if (e.retrace < retrace && e.command.rfind("quit", 0) != 0) until.push_back(e);
  until.push_back({retrace, "quit", true, 0});
  const qbt::test::LevelRun r = Play(game, level, Script(until));
  int64_t heroY = -1;
  for (const auto& a : r.Table("Actors"))
    if (a.count("role") != 0 && a.at("role") == 0x80) heroY = a.at("y");
  char line[200];
  std::snprintf(line, sizeof line,
                "%6ld  view %5lld  hero y %4lld  state %lld  health %3lld  money %3lld  score %5lld"
                "%s\n",
                retrace, static_cast<long long>(r.Value("ViewRightX")),
                static_cast<long long>(heroY), static_cast<long long>(r.Value("PlayerState")),
                static_cast<long long>(r.Value("Health")), static_cast<long long>(r.Value("Money")),
                static_cast<long long>(r.Value("Score")), r.Value("EndFlag") == 1 ? "  END" : "");
  return line;
}

// Runs job(0..count-1) in `jobs` worker processes (each run has a scratch
// directory of its own, and the current directory is per process) and
// collects what each returned, in order.
template <typename Job>
void RunAll(size_t count, int jobs, Job job, std::vector<std::string>& out) {
  int pipes[2];
  if (pipe(pipes) != 0) std::exit(1);
  for (int j = 0; j < jobs; ++j) {
    if (fork() == 0) {
      close(pipes[0]);
      for (size_t k = static_cast<size_t>(j); k < count; k += static_cast<size_t>(jobs)) {
        std::string text = job(k);
        for (char& c : text)
          if (c == '\n') c = '\1';
        const std::string line = std::to_string(k) + " " + text + "\n";
        if (write(pipes[1], line.data(), line.size()) < 0) _exit(1);
      }
      _exit(0);
    }
  }
  close(pipes[1]);
  FILE* in = fdopen(pipes[0], "r");
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, in) != nullptr) {
    char* rest = nullptr;
    const size_t k = std::strtoul(buffer, &rest, 10);
    std::string text = rest + 1;
    text.pop_back();
    for (char& c : text)
      if (c == '\1') c = '\n';
    if (k < out.size()) out[k] = text;
  }
  std::fclose(in);
  while (wait(nullptr) > 0) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: playthrough_margin GAME_DIR LEVEL SCRIPT [--window W] [--jitter N] "
                 "[--center W] [--trace STEP] [--from LINE] [--to LINE] [--jobs J]\n");
    return 2;
  }
  // Each run links the game's files into a scratch directory of its own, so
  // the game directory is named from the root.
  const std::string game = std::filesystem::absolute(argv[1]).string();
  const int level = std::atoi(argv[2]);
  int window = 2, jitter = 0, trace = 0, center = 0, fromLine = 0, toLine = 1 << 30, jobs = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  for (int i = 4; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    (a == "--window"   ? window
     : a == "--jitter" ? jitter
     : a == "--trace"  ? trace
     : a == "--center" ? center
     : a == "--from"   ? fromLine
     : a == "--to"     ? toLine
                       : jobs) = std::atoi(argv[i + 1]);
  }
  std::vector<Event> events = Parse(qbt::test::ReadFile(argv[3]));
  // --from and --to: only the events on those script lines are moved.
  for (Event& e : events) e.fixed = e.fixed || e.line < fromLine || e.line > toLine;
  if (events.empty()) {
    std::fprintf(stderr, "playthrough_margin: %s: no events\n", argv[3]);
    return 1;
  }

  if (trace > 0) {
    long last = 0;
    for (const Event& e : events) last = std::max(last, e.retrace);
    std::vector<long> stops;
    for (long r = trace; r <= last; r += trace) stops.push_back(r);
    std::vector<std::string> lines(stops.size());
    RunAll(stops.size(), jobs, [&](size_t k) { return TraceLine(game, level, events, stops[k]); },
           lines);
    for (const std::string& l : lines) std::printf("%s", l.c_str());
    return 0;
  }

  if (center > 0) {
    std::vector<Event> moved = events;
    for (size_t i = 0; i < moved.size(); ++i) {
      if (moved[i].fixed) continue;
      // Shifts that keep the event between its neighbours.
      const long low = i > 0 ? moved[i - 1].retrace : 1;
      const long high = i + 1 < moved.size() ? moved[i + 1].retrace : moved[i].retrace + center;
      std::vector<int> shifts;
      for (int d = -center; d <= center; ++d)
        if (d != 0 && moved[i].retrace + d >= low && moved[i].retrace + d <= high) shifts.push_back(d);
      std::vector<std::string> played(shifts.size());
      RunAll(shifts.size(), jobs,
             [&](size_t k) {
               std::vector<Event> variant = moved;
               variant[i].retrace += shifts[k];
               return std::string(ReachesTheExit(game, level, Script(variant)) ? "1" : "0");
             },
             played);
      auto works = [&](int d) {
        if (d == 0) return true;
        for (size_t k = 0; k < shifts.size(); ++k)
          if (shifts[k] == d) return played[k] == "1";
        return false;
      };
      int lo = 0, hi = 0;
      while (works(lo - 1)) --lo;
      while (works(hi + 1)) ++hi;
      const int mid = (lo + hi) / 2;
      std::fprintf(stderr, "line %3d  retrace %5ld  works %+d..%+d  moved %+d\n", moved[i].line,
                   moved[i].retrace, lo, hi, mid);
      moved[i].retrace += mid;
    }
    // The script again, each event line with its new retrace.
    std::istringstream lines(qbt::test::ReadFile(argv[3]));
    std::string line;
    int number = 0;
    size_t k = 0;
    while (std::getline(lines, line)) {
      ++number;
      if (k < moved.size() && moved[k].line == number) {
        const size_t first = line.find_first_not_of(" \t");
        const size_t space = line.find(' ', first);
        line = std::to_string(moved[k].retrace) + line.substr(space);
        ++k;
      }
      std::printf("%s\n", line.c_str());
    }
    return 0;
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

  std::vector<std::string> played(variants.size());
  RunAll(variants.size(), jobs,
         [&](size_t v) { return std::string(ReachesTheExit(game, level, variants[v].script) ? "1" : "0"); },
         played);
  std::vector<int> result(variants.size());
  for (size_t v = 0; v < variants.size(); ++v) result[v] = played[v] == "1";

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
