// The VGA's indices and counters live in the shared machine state, where
// another program may leave any byte while this one runs. Each case puts a
// hostile byte into one of them and drives the ports that use it: the bytes
// the ports may change are the DAC, the register blocks and the counters;
// everything else (the planes, the file's head) stays as it was, and a read
// gives a register's or a DAC component's own value.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <vector>

#include "machine_fixture.h"
#include "platform/machine_state.h"

namespace pc::test {
namespace {

using SharedRegistersTest = MachineTest;

// Video memory filled with a byte that no DAC component (six bits) has.
constexpr uint8_t kFill = 0xFF;

TEST_F(SharedRegistersTest, HostileIndexStaysInsideItsRegisters) {
  struct Case {
    const char* name;
    std::function<void(VgaRegisters&)> spoil;   // after the ports set the DAC up
    std::function<std::vector<uint8_t>()> use;  // what the reads gave
    uint8_t read_at_most;
  };
  const auto dac_writes = [] {
    for (int i = 0; i < 6; ++i) Out(0x3C9, 0x2A);
    return std::vector<uint8_t>{};
  };
  const auto dac_reads = [] {
    std::vector<uint8_t> read;
    for (int i = 0; i < 6; ++i) read.push_back(In(0x3C9));
    return read;
  };
  // A register past its block, written and read.
  const auto past = [](uint16_t port) {
    return [port] {
      Out(port, 0x55);
      return std::vector<uint8_t>{In(port)};
    };
  };
  const Case cases[] = {
      {"DAC write, component 200", [](VgaRegisters& v) { v.dac_component = 200; }, dac_writes,
       0x3F},
      {"DAC write, component 3", [](VgaRegisters& v) { v.dac_component = 3; }, dac_writes, 0x3F},
      {"DAC read, component 200", [](VgaRegisters& v) { v.dac_component = 200; }, dac_reads, 0x3F},
      {"DAC read, component 255", [](VgaRegisters& v) { v.dac_component = 255; }, dac_reads, 0x3F},
      {"sequencer index FFh", [](VgaRegisters& v) { v.seq_index = 0xFF; }, past(0x3C5), 0xFF},
      {"graphics controller index FFh", [](VgaRegisters& v) { v.gc_index = 0xFF; }, past(0x3CF),
       0xFF},
      {"CRTC index FFh", [](VgaRegisters& v) { v.crtc_index = 0xFF; }, past(0x3D5), 0xFF},
      {"attribute index FFh",
       [](VgaRegisters& v) {
         v.attr_index = 0xFF;
         v.attr_flip_flop = 1;  // the next write to 3C0h is data
       },
       [] {
         Out(0x3C0, 0x55);
         return std::vector<uint8_t>{In(0x3C1)};
       },
       0xFF},
  };
  SharedState& s = machine.state().shared();
  const auto* bytes = reinterpret_cast<const uint8_t*>(&s);
  constexpr size_t kHead = offsetof(SharedState, vga);
  constexpr size_t kPlanes = offsetof(SharedState, planes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::memset(s.planes, kFill, sizeof s.planes);
    // The last entry, where a component past the entry reaches the planes.
    Out(0x3C8, 0xFF);
    Out(0x3C7, 0xFF);
    c.spoil(s.vga);
    const std::vector<uint8_t> head(bytes, bytes + kHead);
    for (const uint8_t v : c.use()) EXPECT_LE(int{v}, int{c.read_at_most});
    EXPECT_TRUE(std::equal(head.begin(), head.end(), bytes)) << "the file's head changed";
    const auto stray =
        std::find_if(bytes + kPlanes, bytes + sizeof s, [](uint8_t b) { return b != kFill; });
    EXPECT_EQ(stray, bytes + sizeof s) << "plane byte " << stray - bytes - kPlanes << " changed";
  }
}

}  // namespace
}  // namespace pc::test
