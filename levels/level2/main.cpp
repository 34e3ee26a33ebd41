/*
 * LEVEL2's entry point: runs LevelMain with kLevel2Program through pc::RunProgram.
 */
#include "engine/main/level_main.h"
#include "level2_program.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  return pc::RunProgram(argc, argv, [] { LevelMain(kLevel2Program); });
}
