// Runs a built program of the game as a child process, the way the end-to-end
// tests need it: in a directory of its own, with QBT_ settings in its
// environment, optional standard input, and its output collected.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace qbt::test {

struct ProgramRun {
  int exit_code = -1;  // -1 when the program was ended by a signal
  std::string output;  // standard output and standard error together
};

// Runs `program` with `args` in `directory`. The environment is the test's
// own with QBT_HOST=headless and the entries of `env` added or replaced.
ProgramRun RunGameProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& directory,
                          const std::map<std::string, std::string>& env = {},
                          const std::string& input = "");

// Links every file of the game directory `game` into `directory`: a game
// directory of the caller's own, beside which it may put more.
void LinkGameFiles(const std::string& game, const std::string& directory);

// Whole file as bytes; empty when missing.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);

}  // namespace qbt::test
