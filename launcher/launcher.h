// The launcher: runs the game's programs one after another as child
// processes and picks the next one from each program's exit code. It takes no
// arguments of its own, reads and writes no files and shows nothing; every
// child gets the launcher's own command line and environment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace launcher {

enum class LaunchState { Setup, Menu, ChooseLevel, PlayLevel, Map, Finale };

// What every program start passes on: the launcher's own command line.
struct ExecParamBlock {
  const std::vector<std::string>* args = nullptr;
};

// Starts the named program and returns its exit code. A program that cannot
// be started ends the launcher: text mode 3, exit code 255.
uint8_t RunProgram(const char* name);

// The whole run, from TOVIN to MENU's exit code 255.
void LauncherMain();

}  // namespace launcher
