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

#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/main/hand_over.h"
#include "engine/main/level_main.h"
#include "level2_program.h"
#include "platform/host/headless_host.h"
#include "platform/host/script.h"
#include "platform/machine.h"

namespace {

// Along the first part of the street and back, by the stick: walk right,
// jump the little locomotive on to the low wall, shoot the small orb and the
// skateboarder, jump the next orb, stand while the face ball rolls by, jump
// the third orb; turn at about 2,500 pixels, walk back near the start and
// leave by Esc. The hero takes some knocks on the way back and ends with
// about half his health; each event may move by two retraces either way.
constexpr const char* kWalk =
    "1 gameport stick\n"
    "100 joy right centre\n"
    "296 press Space\n"
    "352 press Enter\n"
    "358 press Enter\n"
    "546 press Enter\n"
    "552 press Enter\n"
    "558 press Enter\n"
    "745 press Space\n"
    "911 joy centre centre\n"
    "962 joy right centre\n"
    "1160 press Space\n"
    "1250 joy left centre\n"
    "2250 joy centre centre\n"
    "2260 press Esc\n";

// Set when a walk did not run to its end: the run then exits with 1.
bool WalkCutShort = false;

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
    bool switched_off = false;
    try {
      LevelMain(kLevel2Program);
    } catch (const pc::ProgramExit&) {
    } catch (const pc::PowerOff&) {
      switched_off = true;
    }
    host.Detach();
    // A walk cut short (the hero dead, the time up) measures less than it
    // says, and a change to the street would change it without a word: the
    // level ends by the script's Esc alone, with the hero alive.
    if (switched_off || ResultFlags() != 1 || MainState.LastKey != 27 || GameState.Health <= 0) {
      const std::string why = switched_off
                                  ? std::string("the walk was switched off before it ended")
                                  : "the walk ended at retrace " +
                                        std::to_string(machine.retrace_count()) + " with health " +
                                        std::to_string(GameState.Health) + " and result flags " +
                                        std::to_string(ResultFlags()) + ", not by its Esc";
      state.SkipWithError(why.c_str());
      WalkCutShort = true;
      break;
    }
    frames += machine.retrace_count();
    max_pass = std::max(max_pass, MainState.MaxPassTicks);
  }
  state.counters["frames_per_second"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  state.counters["MaxPassTicks"] = max_pass;
}
BENCHMARK(BM_Level2Walk)->ArgName("scan_out")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return WalkCutShort ? 1 : 0;
}
