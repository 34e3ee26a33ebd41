/*
 * LEVEL1's entry point: runs LevelMain with kLevel1Program through pc::RunProgram.
 */
#include "engine/main/level_main.h"
#include "level1_program.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, [] { LevelMain(kLevel1Program); });
}
