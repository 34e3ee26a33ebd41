// The machine-state file is mapped shared: another program may write any
// byte of it, or cut it short, while a level runs. Bytes written there may
// spoil the picture but never take the level outside its own memory (the
// sanitizer build reports an access that strays, and ends the level with
// it); a cut of any size ends the level with the one line a cut gives and
// status 1, and no dump, before it hands over.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/machine.h"
#include "platform/machine_state.h"
#include "tests/support/level_run.h"

namespace qbt::test {
namespace {

constexpr size_t kStateSize = sizeof(pc::SharedState);
constexpr size_t kVga = offsetof(pc::SharedState, vga);

// The hero walks right for a while, then leaves the level by Esc: its start
// and its end both fade the DAC, reading and writing every entry.
constexpr const char* kWalkScript =
    "1 gameport stick\n73 joy right centre\n300 press Esc\n600 quit\n";

// The walk takes about ten seconds; bytes that stop the beam's retrace stop
// the script's clock, and the level then runs until it is switched off.
constexpr const char* kHostileSeconds = "60";

// Runs LEVEL8 with `script` on another thread, switched off after
// `max_seconds` of virtual time, and calls `meddle` here, over and over,
// until the level has ended.
LevelRun RunLevel8While(const std::string& script, const char* max_seconds, ScratchDirectory& dir,
                        const std::function<void()>& meddle) {
  ::setenv("QBT_MAX_SECONDS", max_seconds, 1);
  std::atomic<bool> ended{false};
  LevelRun run;
  std::thread level([&] {
    run = RunLevel(QBT_GAME_DIR, 8, script, dir);
    ended = true;
  });
  while (!ended) meddle();
  level.join();
  ::unsetenv("QBT_MAX_SECONDS");
  return run;
}

// The state file a level finds after an earlier program, mapped into this
// process as another program maps it.
class StateFile {
 public:
  explicit StateFile(const std::string& path) {
    {
      pc::MachineOptions options;
      options.state_path = path;
      pc::Machine machine(options);
    }
    fd_ = open(path.c_str(), O_RDWR | O_CLOEXEC);
    void* p = fd_ < 0 ? MAP_FAILED
                      : mmap(nullptr, kStateSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, 0);
    if (p == MAP_FAILED) throw std::runtime_error(path + ": cannot map");
    bytes_ = static_cast<volatile uint8_t*>(p);
  }
  ~StateFile() {
    munmap(const_cast<uint8_t*>(bytes_), kStateSize);
    close(fd_);
  }
  StateFile(const StateFile&) = delete;
  StateFile& operator=(const StateFile&) = delete;

  volatile uint8_t& operator[](size_t offset) { return bytes_[offset]; }
  // Once the level's clock has ticked, the level has the file mapped and its
  // start-up check behind it.
  bool LevelRuns() const {
    const size_t at = offsetof(pc::SharedState, bios_ticks);
    return (bytes_[at] | bytes_[at + 1] | bytes_[at + 2] | bytes_[at + 3]) != 0;
  }

 private:
  int fd_ = -1;
  volatile uint8_t* bytes_ = nullptr;
};

void Pause() { std::this_thread::sleep_for(std::chrono::microseconds(20)); }

// What a run must not say: a sanitizer's report.
void ExpectCleanEnd(const LevelRun& r) {
  EXPECT_EQ(r.run.exit_code, 0) << r.run.output;
  EXPECT_EQ(r.run.output.find("runtime error"), std::string::npos) << r.run.output;
  EXPECT_EQ(r.run.output.find("Sanitizer"), std::string::npos) << r.run.output;
}

struct FieldCase {
  const char* name;
  size_t offset;
  uint8_t value;
};

// Named in the test's name; nothing else to print.
void PrintTo(const FieldCase& c, std::ostream* out) { *out << c.name; }

class HostileField : public ::testing::TestWithParam<FieldCase> {};

// One field of the VGA's registers held at a hostile byte while the level
// runs: written again and again, so that the level meets it at every use.
TEST_P(HostileField, LevelRunsOnInsideItsMemory) {
  const FieldCase& c = GetParam();
  ScratchDirectory dir;
  StateFile state(dir / "machine.vpc");
  const LevelRun r = RunLevel8While(kWalkScript, kHostileSeconds, dir, [&] {
    if (state.LevelRuns()) state[c.offset] = c.value;
    Pause();
  });
  ExpectCleanEnd(r);
}

const FieldCase kFields[] = {
    {"DacComponent200", kVga + offsetof(pc::VgaRegisters, dac_component), 200},
    {"DacComponent3", kVga + offsetof(pc::VgaRegisters, dac_component), 3},
    {"SeqIndexFF", kVga + offsetof(pc::VgaRegisters, seq_index), 0xFF},
    {"GcIndexFF", kVga + offsetof(pc::VgaRegisters, gc_index), 0xFF},
    {"CrtcIndexFF", kVga + offsetof(pc::VgaRegisters, crtc_index), 0xFF},
    {"AttrIndexFF", kVga + offsetof(pc::VgaRegisters, attr_index), 0xFF},
};
INSTANTIATE_TEST_SUITE_P(Fields, HostileField, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

// Random bytes all over the file while the level runs: half of them among
// the VGA's indices and counters (the bytes before its register blocks),
// which the level sets again and again, a quarter among the head and the
// registers, a quarter anywhere.
TEST(HostileBytes, LevelRunsOnInsideItsMemory) {
  ScratchDirectory dir;
  StateFile state(dir / "machine.vpc");
  std::mt19937 random(20240611);
  const size_t ranges[][2] = {{kVga, offsetof(pc::VgaRegisters, seq)},
                              {kVga, offsetof(pc::VgaRegisters, seq)},
                              {0, offsetof(pc::SharedState, planes)},
                              {0, kStateSize}};
  const LevelRun r = RunLevel8While(kWalkScript, kHostileSeconds, dir, [&] {
    if (!state.LevelRuns()) return Pause();
    for (const auto& [first, count] : ranges)
      state[first + random() % count] = static_cast<uint8_t>(random());
    Pause();
  });
  ExpectCleanEnd(r);
}

// The file cut while the level runs (once its first picture is captured),
// to sizes inside its last page and of whole pages: the level ends with the
// line a cut gives, status 1 and no dump, before it would hand over at its
// end (it has no end of its own: it would run until switched off).
TEST(StateCut, AnyCutEndsTheLevelWithOneLine) {
  const off_t cuts[] = {kStateSize - 1, kStateSize - 500, kStateSize / 4096 * 4096, 65536, 0};
  for (const off_t size : cuts) {
    SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
    ScratchDirectory dir;
    const std::string state = dir / "machine.vpc";
    bool cut = false;
    const LevelRun r = RunLevel8While("30 capture running.png\n", "3600", dir, [&] {
      if (!cut && std::filesystem::exists(dir / "running.png"))
        cut = truncate(state.c_str(), size) == 0;
      Pause();
    });
    EXPECT_TRUE(cut);
    EXPECT_EQ(r.run.exit_code, 1);
    EXPECT_EQ(r.run.output,
              "level8: " + state +
                  ": the machine-state file was cut short by another program; stopped\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "dump.json"));
  }
}

}  // namespace
}  // namespace qbt::test
