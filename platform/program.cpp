#include "platform/program.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace pc {

int RunProgram(int argc, char** argv, const std::function<void()>& body) {
  MachineOptions options;
  const char* state = std::getenv("QBT_STATE");
  options.state_path = state != nullptr ? state : "machine.vpc";
  options.program_name = argc > 0 ? argv[0] : "";
  for (int i = 1; i < argc; ++i) options.args.emplace_back(argv[i]);
  Machine machine(options);
  try {
    body();
  } catch (const ProgramExit& e) {
    return e.code;
  } catch (const PowerOff&) {
    return 0;
  }
  return 0;
}

}  // namespace pc
