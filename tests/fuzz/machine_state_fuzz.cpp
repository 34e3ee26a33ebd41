// The machine-state file as the next program finds it: its header and the
// VGA's registers (video memory may hold any bytes). A state that fails the
// check is made afresh, as after a child; then the BIOS and the VGA read it
// and the beam runs over a few lines.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/pc.h"
#include "platform/vga.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pc::Machine& machine = qbt::fuzz::FuzzMachine(/*scanOut=*/true);
  pc::SharedState& state = machine.state().shared();
  constexpr size_t kHead = offsetof(pc::SharedState, planes);
  std::memset(&state, 0, kHead);
  std::memcpy(&state, data, std::min(size, kHead));
  if (!machine.state().Recheck()) machine.vga().SetStartState();
  machine.vga().ReloadState();

  pc::Regs r;
  r.ax = 0x0F00;  // the video mode
  pc::Int(0x10, r);
  for (uint16_t port : {0x3C1, 0x3C5, 0x3C7, 0x3C9, 0x3C9, 0x3C9, 0x3C9, 0x3CF, 0x3D5, 0x3DA})
    pc::In(port);
  pc::Out(0x3C9, 0x15);
  pc::Out(0x3C0, 0x01);
  pc::VideoWrite(0x1234, 0x56);
  pc::VideoRead(0x1234);
  // About 16 lines of the standard 480-line timing; far more where the
  // registers make lines short.
  machine.IdleUntil(machine.now() + 600);
  return 0;
}
