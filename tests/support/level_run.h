// Runs a real level program headless in a scratch directory that holds the
// game's data files, and reads its state dump.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_runner.h"

namespace qbt::test {

struct LevelRun {
  ProgramRun run;
  std::string dump;

  // A number of the dump; -99999 when it is not there.
  int64_t Value(const std::string& name) const;
  // The hand-over byte at `offset` ("FFFE", ...) in `plane`; -99999 when it
  // is not there.
  int64_t HandOver(const std::string& offset, int plane) const;
  // The records of a dump table, each as its fields.
  std::vector<std::map<std::string, int64_t>> Table(const std::string& name) const;
};

// Links into `dir` what levelN of `game` reads: its level and sprite data
// files and every picture of the game, so that the program shows the back
// picture its own record names.
void LinkLevelFiles(const std::string& game, int level, ScratchDirectory& dir);

// Runs levelN of `game` in `dir`, its files linked in, with the input
// `script`.
LevelRun RunLevel(const std::string& game, int level, const std::string& script,
                  ScratchDirectory& dir);

// The input script that plays levelN from its start to its exit,
// tests/levelN/levelN-playthrough.txt; empty when it is missing.
std::string PlaythroughScript(int level);

// The events of `script` before retrace `until`, then the machine switched
// off there: the run stopped on the way.
std::string ScriptUntil(const std::string& script, long until);

// The retrace of the last event of `script`.
long LastRetrace(const std::string& script);

}  // namespace qbt::test
