// The headless host's input script, read from a file.
#include "platform/host/script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qbt::fuzz::WriteInput("input.script", data, size);
  try {
    pc::LoadScript("input.script");
  } catch (const pc::ScriptError&) {
  }
  return 0;
}
