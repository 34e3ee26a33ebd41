// The machine-state file: what one program leaves in video memory the next
// one finds, and a missing, foreign or switched-off state starts afresh.
#include "platform/machine_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "machine_fixture.h"
#include "platform/dos.h"
#include "tests/support/file_size_limit.h"

namespace pc::test {
namespace {

class MachineStateTest : public ::testing::Test {
 protected:
  MachineStateTest() {
    setenv("QBT_HOST", "headless", 1);
    setenv("QBT_STATE", state_path_.c_str(), 1);
    std::filesystem::create_symlink(QBT_STATE_PROBE, "PROBE.EXE");
  }
  ~MachineStateTest() override {
    unsetenv("QBT_STATE");
    unsetenv("QBT_HOST");
  }
  std::unique_ptr<Machine> Boot() {
    MachineOptions options;
    options.state_path = state_path_;
    return std::make_unique<Machine>(options);
  }

  ScratchDirectory dir_;
  std::string state_path_ = (dir_.path() / "machine.vpc").string();
};

uint8_t ReadPlane(int plane, uint16_t offset) {
  Out(0x3CE, 0x04);
  Out(0x3CF, static_cast<uint8_t>(plane));
  return VideoRead(offset);
}

void WritePlane(int plane, uint16_t offset, uint8_t value) {
  Out(0x3C4, 0x02);
  Out(0x3C5, static_cast<uint8_t>(1 << plane));
  VideoWrite(offset, value);
}

// The bytes of a regular file; empty for anything else.
std::string ReadWholeFile(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return "";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(MachineStateTest, VideoMemoryPassesFromProgramToProgram) {
  auto machine = Boot();
  // A child writes while this program has the file mapped: it sees the byte.
  ASSERT_EQ(DosExec("PROBE.EXE", {"write", "2", "65534", "171"}), 0);
  EXPECT_EQ(ReadPlane(2, 0xFFFE), 171);
  // What this program writes, a later one reads.
  WritePlane(1, 0xFFFD, 0x5A);
  machine.reset();
  machine = Boot();
  EXPECT_FALSE(machine->state().fresh());
  ASSERT_EQ(DosExec("PROBE.EXE", {"read", "1", "65533"}), 0);
  EXPECT_EQ(DosChildReturnCode(), 0x5A);
  ASSERT_EQ(DosExec("PROBE.EXE", {"read", "2", "65534"}), 0);
  EXPECT_EQ(DosChildReturnCode(), 171);
}

TEST_F(MachineStateTest, ChildSwitchedOffEndsParentToo) {
  auto machine = Boot();
  EXPECT_THROW(DosExec("PROBE.EXE", {"switch-off"}), PowerOff);
  machine.reset();
  EXPECT_TRUE(Boot()->state().fresh());  // the next run starts afresh
}

TEST_F(MachineStateTest, FreshStateStartsClean) {
  struct Case {
    const char* what;
    void (*spoil)(const std::string& path);
  };
  const Case cases[] = {
      {"missing file", [](const std::string&) {}},
      {"other layout", [](const std::string& path) { std::ofstream(path) << "QBTVPC old layout"; }},
      {"a counter out of range",
       [](const std::string& path) { MachineState(path).shared().vga.dac_component = 7; }},
      {"an index out of range",
       [](const std::string& path) { MachineState(path).shared().vga.attr_index = 0x80; }},
      {"switched off",
       [](const std::string& path) {
         auto state = std::make_unique<MachineState>(path);
         state->shared().planes[2][0xFFFE] = 9;
         state->shared().powered_off = 1;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(state_path_);
    c.spoil(state_path_);
    auto machine = Boot();
    const SharedState& s = machine->state().shared();
    EXPECT_TRUE(machine->state().fresh());
    EXPECT_EQ(std::memcmp(s.magic, "QBTVPC\0\1", 8), 0);
    EXPECT_EQ(s.layout_size, sizeof(SharedState));
    EXPECT_EQ(s.powered_off, 0);
    for (int plane = 0; plane < 4; ++plane) {
      for (uint16_t offset : {0xFFFD, 0xFFFE, 0xFFFF}) EXPECT_EQ(s.planes[plane][offset], 0);
    }
    struct stat st {};
    ASSERT_EQ(stat(state_path_.c_str(), &st), 0);
    EXPECT_EQ(static_cast<size_t>(st.st_size), sizeof(SharedState));
  }
}

// A child killed half-way, or one that scribbles on the file, must not take
// the parent down: the parent checks the file before it touches the mapping.
TEST_F(MachineStateTest, StateDamagedByChildStartsAfresh) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"cut to one page", {"cut", "4096"}},
      {"cut to nothing", {"cut", "0"}},
      {"grown", {"cut", "300000"}},
      {"counter out of range", {"garble"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto machine = Boot();
    WritePlane(1, 0xFFFD, 0x5A);
    testing::internal::CaptureStderr();
    ASSERT_EQ(DosExec("PROBE.EXE", c.args), 0);
    const std::string error = testing::internal::GetCapturedStderr();
    EXPECT_NE(error.find("machine.vpc: damaged by PROBE.EXE"), std::string::npos) << error;
    struct stat st {};
    ASSERT_EQ(stat(state_path_.c_str(), &st), 0);
    EXPECT_EQ(static_cast<size_t>(st.st_size), sizeof(SharedState));
    EXPECT_TRUE(MachineState::Valid(machine->state().shared()));
    EXPECT_EQ(ReadPlane(1, 0xFFFD), 0);
    Regs r;
    r.ax = 0x0003;  // clears all of video memory
    Int(0x10, r);
    r.ax = 0x0F00;
    Int(0x10, r);
    EXPECT_EQ(r.al(), 0x03);
  }
}

// Another program that cuts the state file short under a running one (here
// the running one cuts it itself, then writes its dump from the mapping):
// that one ends with one line naming the file and status 1, not a SIGBUS,
// and leaves no temporary output behind. A cut inside the last page faults
// nowhere, yet loses the bytes written there (the hand-over bytes): it ends
// the program the same way, before its dump.
TEST_F(MachineStateTest, StateCutUnderARunningProgramEndsItWithOneLine) {
  constexpr size_t kSize = sizeof(SharedState);
  const size_t cuts[] = {0, 4096, kSize / 4096 * 4096, kSize / 4096 * 4096 + 1, kSize - 1};
  auto machine = Boot();
  for (const size_t size : cuts) {
    SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
    setenv("QBT_DUMP", "dump.json", 1);
    testing::internal::CaptureStderr();
    const int exec = DosExec("PROBE.EXE", {"cut", std::to_string(size)});
    const std::string error = testing::internal::GetCapturedStderr();
    unsetenv("QBT_DUMP");
    ASSERT_EQ(exec, 0) << error;
    EXPECT_EQ(DosChildReturnCode(), 1);
    const std::string line = "probe: " + state_path_ +
                             ": the machine-state file was cut short by another program; stopped\n";
    EXPECT_EQ(error.rfind(line, 0), 0u) << error;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "machine.vpc" || name == "PROBE.EXE") << name << " was left behind";
    }
  }
}

// QBT_STATE=%p.dat names the level's own data file: an existing file that is
// no machine-state file is refused and left exactly as it was.
TEST_F(MachineStateTest, ForeignFilesAreLeftAlone) {
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
    const char* says = "not a machine-state file; left as it is";
  };
  const Case cases[] = {
      {"a level file", [](const std::string& path) { std::ofstream(path) << "LEVEL DATA 1234"; }},
      // What a state file cut under a running program leaves: the line says
      // how to start afresh.
      {"an empty file", [](const std::string& path) { std::ofstream{path}; },
       "empty, not a machine-state file; left as it is (delete it to start afresh)"},
      {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); }},
      {"a link to a level file",
       [](const std::string& path) {
         std::ofstream("level.dat") << "LEVEL DATA 1234";
         std::filesystem::create_symlink("level.dat", path);
       }},
      {"a link to nothing",
       [](const std::string& path) { std::filesystem::create_symlink("nothing.dat", path); }},
      {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(state_path_);
    std::filesystem::remove("level.dat");
    c.make(state_path_);
    const auto type = std::filesystem::symlink_status(state_path_).type();
    const std::string before = ReadWholeFile(state_path_);
    try {
      Boot();
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), state_path_ + ": " + c.says);
    }
    EXPECT_EQ(std::filesystem::symlink_status(state_path_).type(), type);
    EXPECT_TRUE(ReadWholeFile(state_path_) == before) << "the file changed";
    EXPECT_FALSE(std::filesystem::exists("nothing.dat"));
  }
}

// A disk without room for the state: every block is asked for before the
// file is mapped, so the run ends with one message instead of a SIGBUS at
// the first write, and a file it made is not left to be refused by every
// later run. A file that was there is left as it was.
TEST_F(MachineStateTest, NoRoomForTheStateLeavesNothingBehind) {
  using namespace std::string_literals;
  struct Case {
    const char* what;
    bool exists;
    std::string before;  // the file's bytes before the run
  };
  const Case cases[] = {
      {"no file yet", false, ""},
      {"a file of another layout", true, "QBTVPC\0\0 old layout"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(state_path_);
    if (c.exists) std::ofstream(state_path_, std::ios::binary) << c.before;
    {
      qbt::test::FileSizeLimit full(64 * 1024);
      try {
        Boot();
        ADD_FAILURE() << "no error";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  state_path_ + ": cannot size the machine-state file: " + std::strerror(EFBIG));
      }
    }
    EXPECT_EQ(std::filesystem::exists(state_path_), c.exists);
    EXPECT_TRUE(ReadWholeFile(state_path_) == c.before) << "the file changed";
    // With room again the next run makes a fresh state; a full-sized state
    // then needs no room to be used again.
    EXPECT_TRUE(Boot()->state().fresh());
    qbt::test::FileSizeLimit full(64 * 1024);
    EXPECT_FALSE(Boot()->state().fresh());
  }
}

}  // namespace
}  // namespace pc::test
