// Whether LEVEL2's sound stays whole in a window on a busy machine: runs the
// level in its window with SDL's file output for the sound card (the disk
// driver writes every period the card takes to a file), while threads spin
// on the other cores, and counts the gaps in what the card played: runs of
// exact silence longer than the level's own music ever has. A headless run
// of the same level, its sound written to a WAV file, gives the music's
// own longest silence once.
//
// build/benchmarks/window_sound_gaps [--seconds S] [--runs N] [--busy N]
//     [--x11] [--manager PROGRAM] [--toggle-every S] [--device adlib|soundblaster]
//     [--level PATH]
//
// --busy: spinning threads (default: all cores but two). --x11: the window
// on a virtual X display of its own (Xvfb) instead of SDL's offscreen
// driver; --manager: a window manager on it (openbox, twm);
// --toggle-every: F11 sent to the window that often; --level: another build
// of the level program (to compare with), run on this build's data. The
// wall clock decides how long a run lasts, so the numbers vary with whatever
// else the machine runs; it is a measurement, not a test.
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"

// Last: Xlib's macros (None, Bool, Status) would clash with the names above.
#include "tests/window/x_display.h"

namespace {

namespace fs = std::filesystem;
using qbt::test::Child;
using qbt::test::ScratchDirectory;
using qbt::test::XServer;
using Clock = std::chrono::steady_clock;

// The window host asks the card for the FM chip's rate; the disk driver
// takes any rate it is given.
constexpr double kCardRate = 49716;
// The headless host's WAV files.
constexpr double kWavRate = 44100;
constexpr size_t kWavHeader = 44;
// Gaps are counted from this length on, or from the music's own longest
// silence if that is longer.
constexpr double kShortestGapMs = 0.5;

struct Options {
  double seconds = 60;
  int runs = 3;
  int busy = std::max(0, static_cast<int>(std::thread::hardware_concurrency()) - 2);
  bool x11 = false;
  std::string manager;
  double toggle_every = 0;
  std::string device = "adlib";
  std::string level = std::string(QBT_GAME_DIR) + "/level2";
};

[[noreturn]] void Usage(const char* why) {
  std::fprintf(stderr,
               "window_sound_gaps: %s\nusage: window_sound_gaps [--seconds S] [--runs N] "
               "[--busy N] [--x11] [--manager PROGRAM] [--toggle-every S] "
               "[--device adlib|soundblaster] [--level PATH]\n",
               why);
  std::exit(2);
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(("no value after " + word).c_str());
      return argv[++i];
    };
    try {
      if (word == "--seconds")
        o.seconds = std::stod(value());
      else if (word == "--runs")
        o.runs = std::stoi(value());
      else if (word == "--busy")
        o.busy = std::stoi(value());
      else if (word == "--x11")
        o.x11 = true;
      else if (word == "--manager")
        o.manager = value();
      else if (word == "--toggle-every")
        o.toggle_every = std::stod(value());
      else if (word == "--device")
        o.device = value();
      else if (word == "--level")
        o.level = fs::absolute(value()).string();
      else
        Usage(("unknown word " + word).c_str());
    } catch (const std::logic_error&) {
      Usage(("not a number after " + word).c_str());
    }
  }
  if (!o.manager.empty() || o.toggle_every > 0) o.x11 = true;
  if (o.seconds <= 0 || o.runs < 1 || o.busy < 0) Usage("out of range");
  return o;
}

// A directory of its own under the temporary directory, with the game's
// data files linked into it; removed with all in it.
struct RunDirectory : ScratchDirectory {
  RunDirectory() : ScratchDirectory("sound-gaps") {
    qbt::test::LinkGameFiles(QBT_GAME_DIR, path());
  }
};

std::vector<int16_t> ReadSamples(const fs::path& file, size_t skip) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < skip) return {};
  std::vector<int16_t> samples((bytes.size() - skip) / 2);
  if (!samples.empty()) std::memcpy(samples.data(), bytes.data() + skip, samples.size() * 2);
  return samples;
}

// A run of exact silence: its first frame and its length in frames.
struct SilentRun {
  size_t at;
  size_t frames;
};

// The runs of exact silence in interleaved stereo `samples` between the
// first sound and the last (the level loads in silence, and a run stopped
// from outside may end in it).
std::vector<SilentRun> SilentRuns(const std::vector<int16_t>& samples) {
  std::vector<SilentRun> runs;
  size_t run = 0;
  bool sounded = false;
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    if (samples[i] == 0 && samples[i + 1] == 0) {
      ++run;
      continue;
    }
    if (sounded && run > 0) runs.push_back({i / 2 - run, run});
    sounded = true;
    run = 0;
  }
  return runs;
}

double LongestMs(const std::vector<SilentRun>& runs, double rate) {
  size_t longest = 0;
  for (const SilentRun& r : runs) longest = std::max(longest, r.frames);
  return 1000.0 * static_cast<double>(longest) / rate;
}

// The music's own longest silence, from a headless run as long as a window's.
double OwnSilenceMs(const Options& o) {
  RunDirectory dir;
  const fs::path wav = dir.path() / "own.wav";
  {
    Child level({o.level, o.device}, dir.path(),
                {"QBT_HOST=headless", "QBT_TIME=10:00", "QBT_STATE=" + dir / "m.vpc",
                 "QBT_WAV=" + wav.string(), "QBT_MAX_SECONDS=" + std::to_string(o.seconds)},
                dir / "own.log");
    while (level.Running()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  const std::vector<int16_t> samples = ReadSamples(wav, kWavHeader);
  if (samples.empty()) throw std::runtime_error("the headless run wrote no sound");
  return LongestMs(SilentRuns(samples), kWavRate);
}

// Threads that spin until the object goes.
class BusyLoad {
 public:
  explicit BusyLoad(int threads) {
    for (int i = 0; i < threads; ++i)
      threads_.emplace_back([this] {
        uint64_t spins = 0;
        while (!stop_.load(std::memory_order_relaxed)) ++spins;
        sink_ += spins;
      });
  }
  ~BusyLoad() {
    stop_ = true;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> sink_{0};
  std::vector<std::thread> threads_;
};

// Times in what the card played: seconds of its frames from the start.
double CardSeconds(size_t frames) { return static_cast<double>(frames) / kCardRate; }

struct Gap {
  double at;  // card time
  double ms;
  bool at_toggle;
};

// A gap that begins this soon after a toggle (in card time) counts as the
// toggle's; the file is written a little behind the card.
constexpr double kToggleBefore = 0.1, kToggleAfter = 1.0;

struct RunResult {
  double seconds = 0;  // of sound the card played
  std::vector<Gap> gaps;
  std::vector<double> toggles;  // card time when F11 was sent
  size_t AtToggles() const {
    return static_cast<size_t>(
        std::count_if(gaps.begin(), gaps.end(), [](const Gap& g) { return g.at_toggle; }));
  }
};

RunResult RunWindow(const Options& o, double threshold_ms) {
  RunDirectory dir;
  const fs::path raw = dir.path() / "card.raw";
  std::vector<std::string> env = {
      "QBT_HOST=window",      "QBT_AUDIO=1",
      "QBT_TIME=10:00",       "QBT_STATE=" + (dir.path() / "m.vpc").string(),
      "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw.string()};
  std::unique_ptr<XServer> display;
  std::unique_ptr<Child> manager;
  if (o.x11) {
    std::vector<std::string> manager_words;
    if (!o.manager.empty()) manager_words.push_back(o.manager);
    if (const std::string missing = qbt::test::MissingPrograms(manager_words); !missing.empty())
      throw std::runtime_error(missing);
    display = std::make_unique<XServer>(dir, qbt::test::OnPath("Xvfb"));
    if (display->x() == nullptr) throw std::runtime_error("Xvfb did not start");
    for (const std::string& v : display->Environment(dir)) env.push_back(v);
    env.push_back("SDL_VIDEODRIVER=x11");
    if (const std::string fault = qbt::test::StartManager(*display, dir, manager_words, manager);
        !fault.empty())
      throw std::runtime_error(o.manager + ": " + fault);
  } else {
    env.push_back("SDL_VIDEODRIVER=offscreen");
  }
  RunResult result;
  {
    BusyLoad load(o.busy);
    Child level({o.level, o.device}, dir.path(), env, dir / "level2.log");
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(o.seconds));
    auto next_toggle = start + std::chrono::seconds(5);
    while (Clock::now() < end && level.Running()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (display != nullptr && o.toggle_every > 0 && Clock::now() >= next_toggle) {
        if (const Window w = display->Program(); w != 0) display->Press(w, "F11");
        std::error_code missing;
        const uintmax_t bytes = fs::file_size(raw, missing);
        result.toggles.push_back(missing ? 0 : CardSeconds(bytes / 4));
        next_toggle += std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(o.toggle_every));
      }
    }
    level.Stop(SIGTERM);
  }
  const std::vector<int16_t> samples = ReadSamples(raw, 0);
  result.seconds = CardSeconds(samples.size() / 2);
  for (const SilentRun& run : SilentRuns(samples)) {
    const double at = CardSeconds(run.at);
    const double ms = 1000.0 * CardSeconds(run.frames);
    if (ms <= threshold_ms) continue;
    const bool at_toggle = std::any_of(result.toggles.begin(), result.toggles.end(), [&](double t) {
      return at > t - kToggleBefore && at < t + kToggleAfter;
    });
    result.gaps.push_back({at, ms, at_toggle});
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseOptions(argc, argv);
  try {
    const double own_ms = OwnSilenceMs(o);
    const double threshold_ms = std::max(kShortestGapMs, own_ms);
    std::printf("LEVEL2 %s, %d runs of %.0f s, %d busy threads, %s%s%s\n", o.device.c_str(), o.runs,
                o.seconds, o.busy, o.x11 ? "X display" : "offscreen",
                o.manager.empty() ? "" : (" under " + o.manager).c_str(),
                o.toggle_every > 0 ? ", F11 toggles" : "");
    std::printf("the music's own longest silence %.2f ms: gaps are silences longer than %.2f ms\n",
                own_ms, threshold_ms);
    size_t total = 0, at_toggles = 0, toggles = 0;
    for (int i = 0; i < o.runs; ++i) {
      const RunResult r = RunWindow(o, threshold_ms);
      total += r.gaps.size();
      at_toggles += r.AtToggles();
      toggles += r.toggles.size();
      std::printf("run %d: %.1f s of sound, %zu gaps", i + 1, r.seconds, r.gaps.size());
      if (!r.toggles.empty()) {
        std::printf(", %zu of them at %zu toggles\n", r.AtToggles(), r.toggles.size());
        for (size_t t = 0; t < r.toggles.size(); ++t)
          std::printf("%s%.2f", t == 0 ? "  F11 at (s): " : ", ", r.toggles[t]);
      }
      std::printf("\n");
      for (const Gap& g : r.gaps)
        std::printf("  at %6.2f s: %6.1f ms%s\n", g.at, g.ms, g.at_toggle ? " (toggle)" : "");
      std::fflush(stdout);
    }
    std::printf("in all: %zu gaps in %.0f s", total, o.seconds * o.runs);
    if (toggles > 0) std::printf(", %zu of them at %zu toggles", at_toggles, toggles);
    std::printf("\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "window_sound_gaps: %s\n", e.what());
    return 1;
  }
  return 0;
}
