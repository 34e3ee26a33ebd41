#include "tests/fuzz/fuzz_support.h"

#include <fstream>
#include <memory>

#include "tests/support/scratch_directory.h"

namespace qbt::fuzz {

namespace {
// Removed, with the inputs in it, when the run ends.
std::unique_ptr<test::ScratchDirectory> g_directory;
}  // namespace

void EnterScratchDirectory() {
  if (g_directory == nullptr) g_directory = std::make_unique<test::ScratchDirectory>("fuzz");
}

pc::Machine& FuzzMachine() {
  EnterScratchDirectory();
  static pc::Machine machine{pc::MachineOptions{}};
  return machine;
}

void WriteInput(const char* name, const uint8_t* data, size_t size) {
  EnterScratchDirectory();
  std::ofstream(name, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace qbt::fuzz
