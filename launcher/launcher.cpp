/*
 * Runs the game's programs one after another as DOS child processes and moves between them on
 * their exit codes. LauncherMain loops over LaunchState: setup once, then the menu, level choice,
 * the level itself and the map, with the finale after the last level. RunProgram executes each
 * program and returns its exit code.
 */
#include "launcher/launcher.h"

#include "platform/dos.h"
#include "platform/pc.h"

namespace launcher {

namespace {

ExecParamBlock ParamBlock;
// The sixth character is the level digit, overwritten before each level start.
char LevelName[] = "LEVEL1.EXE";

void SetTextMode() {
  pc::Regs r;
  r.ax = 0x0003;
  pc::Int(0x10, r);
}

[[noreturn]] void Terminate(uint8_t code) {
  pc::Regs r;
  r.ax = static_cast<uint16_t>(0x4C00 | code);
  pc::Int(0x21, r);
  throw pc::ProgramExit{code};  // only if a hooked vector returns
}

}  // namespace

uint8_t RunProgram(const char* name) {
  pc::ExecParams params{name, ParamBlock.args};
  pc::Regs r;
  r.ax = 0x4B00;
  r.ptr = &params;
  pc::Int(0x21, r);
  // Carry set means DOS could not start the program, so the launcher restores text mode and exits
  // with 255.
  if (r.carry) {
    SetTextMode();
    Terminate(255);
  }
  r = pc::Regs{};
  r.ax = 0x4D00;
  pc::Int(0x21, r);
  return r.al();  // the termination type in AH does not matter
}

void LauncherMain() {
  LaunchState state = LaunchState::Setup;
  uint8_t level = 0;
  for (;;) {
    switch (state) {
      case LaunchState::Setup:
        ParamBlock.args = &pc::M().options().args;
        RunProgram("TOVIN.EXE");
        state = LaunchState::Menu;
        break;
      case LaunchState::Menu:
        // MENU.EXE exiting with 255 ends the game.
        if (RunProgram("MENU.EXE") == 255) {
          SetTextMode();
          Terminate(0);
        }
        state = LaunchState::ChooseLevel;
        break;
      case LaunchState::ChooseLevel: {
        const uint8_t code = RunProgram("BARUMO.EXE");
        if (code == 255) {
          state = LaunchState::Menu;
        } else if (code >= 9) {
          state = LaunchState::Finale;
        } else {
          level = code;
          state = LaunchState::PlayLevel;
        }
        break;
      }
      case LaunchState::PlayLevel:
        LevelName[5] = static_cast<char>('1' + level);
        RunProgram(LevelName);
        state = LaunchState::Map;
        break;
      case LaunchState::Map:
        // Exit code 0 returns to level choice, and any other code goes back to the menu.
        state = RunProgram("MAP.EXE") == 0 ? LaunchState::ChooseLevel : LaunchState::Menu;
        break;
      case LaunchState::Finale:
        RunProgram("FINALE.EXE");
        state = LaunchState::ChooseLevel;
        break;
    }
  }
}

}  // namespace launcher
