// The machine-state file: what one program leaves in video memory the next
// one finds, and a missing, foreign or switched-off state starts afresh.
#include "platform/machine_state.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "machine_fixture.h"
#include "platform/dos.h"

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

}  // namespace
}  // namespace pc::test
