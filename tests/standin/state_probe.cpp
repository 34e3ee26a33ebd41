// Writes or reads one byte of a video-memory plane through the VGA, as a
// program of its own, for tests of the machine-state file shared between
// programs:
//   state_probe write PLANE OFFSET VALUE
//   state_probe read PLANE OFFSET        (exits with the byte)
//   state_probe switch-off               (marks the machine switched off, as
//                                         the host does when its window closes)
//   state_probe cut SIZE                 (cuts the state file to SIZE bytes, as
//                                         a program killed while writing might)
//   state_probe garble                   (leaves the DAC's component counter
//                                         out of range)
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/dos.h"
#include "platform/machine_state.h"
#include "platform/pc.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, [] {
    const int count = pc::ParamCount();
    const std::string verb = pc::ParamStr(1);
    const int plane = std::atoi(pc::ParamStr(2).c_str()) & 3;
    const auto offset = static_cast<uint16_t>(std::atoi(pc::ParamStr(3).c_str()));
    if (verb == "write" && count == 4) {
      pc::Out(0x3C4, 0x02);  // sequencer: map mask
      pc::Out(0x3C5, static_cast<uint8_t>(1 << plane));
      pc::VideoWrite(offset, static_cast<uint8_t>(std::atoi(pc::ParamStr(4).c_str())));
      pc::DosExit(0);
    }
    if (verb == "read" && count == 3) {
      pc::Out(0x3CE, 0x04);  // graphics controller: read map select
      pc::Out(0x3CF, static_cast<uint8_t>(plane));
      pc::DosExit(pc::VideoRead(offset));
    }
    if (verb == "switch-off" && count == 1) {
      pc::M().state().shared().powered_off = 1;
      pc::DosExit(0);
    }
    if (verb == "cut" && count == 2) {
      const int cut = truncate(pc::M().state().path().c_str(), std::atoi(pc::ParamStr(2).c_str()));
      pc::DosExit(cut == 0 ? 0 : 3);
    }
    if (verb == "garble" && count == 1) {
      pc::M().state().shared().vga.dac_component = 200;
      pc::DosExit(0);
    }
    pc::DosExit(2);
  });
}
