// How fast LEVEL2 runs headless on its real data: a scripted walk along the
// street and back, once with every frame scanned out (as the window host and
// a capturing script have it) and once with none scanned out (a plain
// headless run). Reports display frames per host second and the busiest
// frame pass in PIT ticks.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/main_state.h"
#include "engine/main/level_main.h"
#include "level2_program.h"
#include "platform/host/headless_host.h"
#include "platform/host/script.h"
#include "platform/machine.h"

namespace {

// Walk right for most of the street, jump, shoot, turn, walk back, leave.
constexpr const char* kWalk =
    "100 down Right\n"
    "+400 press Space\n"
    "+300 press Enter\n"
    "+1300 up Right\n"
    "+1 down Left\n"
    "+600 up Left\n"
    "+1 press Esc\n";

// The headless host with its script, scanning out every frame or none.
class WalkHost : public pc::HeadlessHost {
 public:
  WalkHost(pc::HeadlessOptions options, bool scan_out)
      : HeadlessHost(std::move(options)), scan_out_(scan_out) {}
  bool WantsFrame(uint64_t) const override { return scan_out_; }

 private:
  bool scan_out_;
};

// The game directory is the current directory while the level runs.
class InGameDirectory {
 public:
  InGameDirectory() : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(QBT_GAME_DIR);
  }
  ~InGameDirectory() { std::filesystem::current_path(saved_); }

 private:
  std::filesystem::path saved_;
};

void BM_Level2Walk(benchmark::State& state) {
  const bool scan_out = state.range(0) != 0;
  std::istringstream script_text(kWalk);
  const pc::Script script = pc::ParseScript(script_text, "walk");
  InGameDirectory in_game;
  uint64_t frames = 0;
  uint32_t max_pass = 0;
  for (auto _ : state) {
    pc::HeadlessOptions o;
    o.program = "level2";
    o.script = script;
    WalkHost host(o, scan_out);
    pc::MachineOptions options;
    options.host = &host;
    options.program_name = "level2";
    pc::Machine machine(options);
    try {
      LevelMain(kLevel2Program);
    } catch (const pc::ProgramExit&) {
    } catch (const pc::PowerOff&) {
      state.SkipWithError("the walk was switched off before it ended");
    }
    host.Detach();
    frames += machine.retrace_count();
    max_pass = std::max(max_pass, MainState.MaxPassTicks);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["MaxPassTicks"] = max_pass;
}
BENCHMARK(BM_Level2Walk)->ArgName("scan_out")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
