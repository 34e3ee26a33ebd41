// Stop signals (SIGINT, SIGTERM, SIGHUP) at any moment of a program's life:
// while it starts, before its machine exists, as it makes or opens the
// state file, while it runs. From the moment the program has caught them,
// the first thing it does, each gives the program's one line and ends it by
// the signal; it leaves no output behind, and a state file that is whole or
// not made at all.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/machine_state.h"
#include "tests/support/child_process.h"
#include "tests/support/level_run.h"
#include "tests/support/program_runner.h"
#include "tests/support/scratch_directory.h"

namespace qbt::test {
namespace {

struct Stop {
  int signal;
  const char* name;
};
const Stop kStops[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

// Runs at many moments: cheap, and enough to cross each step of the start.
constexpr int kRuns = 50;

const char* const kSettings[] = {"QBT_HOST", "QBT_STATE", "QBT_DUMP", "QBT_WAV",
                                 "QBT_STANDIN_QUEUE", "QBT_STANDIN_LOG", "QBT_STANDIN_HOLD"};

// The stand-in plays TOVIN, which waits for a stop signal, on its own and
// under the launcher; every program writes a dump and a sound file, whose
// temporary files a stop must remove.
class StopSignalTest : public ::testing::Test {
 protected:
  StopSignalTest() {
    std::filesystem::create_symlink(QBT_STANDIN, dir_ / "TOVIN.EXE");
    setenv("QBT_HOST", "headless", 1);
    setenv("QBT_STATE", "machine.vpc", 1);
    setenv("QBT_DUMP", "%p.json", 1);
    setenv("QBT_WAV", "%p.wav", 1);
    setenv("QBT_STANDIN_QUEUE", "codes.txt", 1);
    WriteFile(dir_ / "codes.txt", "");
    WriteFile(dir_ / "errors.txt", "");
  }
  ~StopSignalTest() override {
    for (const char* name : kSettings) unsetenv(name);
  }

  std::string Errors() const { return ReadFile(dir_ / "errors.txt"); }

  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  // Starts `program`, TOVIN waiting for the signal.
  ChildProcess Start(const std::string& program, const std::vector<int>& ignored = {}) {
    WriteFile(dir_ / "codes.txt", "TOVIN wait\n");
    return ChildProcess(program, {}, dir_ / "errors.txt", ignored);
  }

  // Waits for the end of a program sent `stop`: it ended by the signal and
  // left nothing but the files of `kept` and the state file, whole.
  void ExpectStopped(ChildProcess& program, const Stop& stop, const std::set<std::string>& kept) {
    const int status = program.Wait();
    EXPECT_TRUE(status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == stop.signal) << status;
    for (const std::string& name : Names()) {
      EXPECT_TRUE(name == "machine.vpc" || kept.count(name) != 0) << name << " left behind";
    }
    if (std::filesystem::exists(dir_ / "machine.vpc")) {
      EXPECT_NO_THROW(pc::MachineState(dir_ / "machine.vpc")) << Errors();
    }
  }

  // `program` (shown as `name`) stopped kRuns times, at moments spread from
  // the first of it over the next few milliseconds. For a launcher, from
  // the moment it has started its first program, `child`, which may say its
  // line first.
  void StopAtManyMoments(const std::string& program, const std::string& name,
                         const std::string& child = "") {
    constexpr auto kLongest = std::chrono::microseconds(5000);
    const std::set<std::string> kept = Names();
    for (int run = 0; run < kRuns; ++run) {
      const Stop& stop = kStops[run % 3];
      const auto delay = kLongest * run / kRuns;
      SCOPED_TRACE(std::string(stop.name) + " after " + std::to_string(delay.count()) + " us");
      // A state file made by the run, or one left by the run before.
      if (run % 2 == 0) std::filesystem::remove(dir_ / "machine.vpc");
      ChildProcess started = Start(program);
      const bool ready = child.empty() ? started.WaitUntilCaught(stop.signal)
                                       : started.WaitUntil([&] { return started.HasChild(); });
      ASSERT_TRUE(ready) << Errors();
      std::this_thread::sleep_for(delay);
      started.Signal(stop.signal);
      ExpectStopped(started, stop, kept);
      const std::string line = name + ": stopped by " + stop.name + "\n";
      const std::string childLine = child + ": stopped by " + stop.name + "\n";
      const std::string errors = Errors();
      EXPECT_TRUE(errors == line || (!child.empty() && errors == childLine + line)) << errors;
    }
  }

  ScratchDirectory dir_;
};

// Stopped before its main: the signal waits for the program's first chance
// to end, before it touches any file.
TEST_F(StopSignalTest, WhileTheProgramStarts) {
  setenv("QBT_STANDIN_HOLD", "holding", 1);
  std::set<std::string> kept = Names();
  kept.insert("holding");
  for (const Stop& stop : kStops) {
    SCOPED_TRACE(stop.name);
    ChildProcess tovin = Start(dir_ / "TOVIN.EXE");
    ASSERT_TRUE(tovin.WaitUntil([&] { return std::filesystem::exists(dir_ / "holding"); }));
    tovin.Signal(stop.signal);
    ExpectStopped(tovin, stop, kept);
    EXPECT_EQ(Errors(), std::string("tovin: stopped by ") + stop.name + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "machine.vpc"));
    std::filesystem::remove(dir_ / "holding");
  }
}

// As under nohup: a stop signal ignored when the program started is never
// caught; the others still are.
TEST_F(StopSignalTest, IgnoredAtStartStaysIgnored) {
  setenv("QBT_STANDIN_LOG", "run.log", 1);
  std::set<std::string> kept = Names();
  kept.insert("run.log");
  ChildProcess tovin = Start(dir_ / "TOVIN.EXE", {SIGHUP});
  ASSERT_TRUE(tovin.WaitUntil([&] { return std::filesystem::exists(dir_ / "run.log"); }));
  EXPECT_TRUE(tovin.Ignores(SIGHUP));
  EXPECT_FALSE(tovin.Catches(SIGHUP));
  EXPECT_TRUE(tovin.Catches(SIGTERM));
  tovin.Signal(SIGTERM);
  ExpectStopped(tovin, kStops[0], kept);
  EXPECT_EQ(Errors(), "tovin: stopped by SIGTERM\n");
}

TEST_F(StopSignalTest, StandInAtAnyMoment) { StopAtManyMoments(dir_ / "TOVIN.EXE", "tovin"); }

TEST_F(StopSignalTest, LevelAtAnyMoment) {
  LinkLevelFiles(QBT_GAME_DIR, 2, dir_);
  StopAtManyMoments(std::string(QBT_GAME_DIR) + "/level2", "level2");
}

// The launcher passes the signal on to TOVIN, which it reaches while the
// system still loads it, before it has caught anything, or later.
TEST_F(StopSignalTest, LauncherAtAnyMoment) {
  StopAtManyMoments(QBT_LAUNCHER, "quenbrixtaler", "tovin");
}

}  // namespace
}  // namespace qbt::test
