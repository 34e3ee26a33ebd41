// The headless host's input script: its text parsed as read from a file
// (the file's own checks, a regular file that opens, take no input).
#include <sstream>
#include <string>

#include "platform/host/script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
  try {
    pc::ParseScript(text, "input.script");
  } catch (const pc::ScriptError&) {
  }
  return 0;
}
