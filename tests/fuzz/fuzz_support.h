// What the loaders' fuzz harnesses share: a scratch directory that is the
// current directory for the whole run (DOS finds files there), the input
// written as the file a loader opens, and one private machine, set up once,
// whose host wants no sound (and no picture, unless asked). A harness resets
// only what its loader touches, or feeds the loader's reading step the input
// directly, so that an input takes well under a millisecond.
//
// Each harness defines LLVMFuzzerTestOneInput. Built with clang and
// -fsanitize=fuzzer it is a libFuzzer program; built with replay_main.cpp it
// runs the inputs named on its command line once each, the regression test.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/machine.h"

namespace qbt::fuzz {

// Makes the scratch directory the current directory (the first call only).
void EnterScratchDirectory();

// The machine, made at the first call, on a fresh private state. Nothing is
// mixed, and nothing is scanned out unless the first call asks for every
// frame (for the machine-state file, whose registers shape the picture).
pc::Machine& FuzzMachine(bool scanOut = false);

// Writes the input as `name` in the scratch directory.
void WriteInput(const char* name, const uint8_t* data, size_t size);

}  // namespace qbt::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
