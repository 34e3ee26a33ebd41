/*
 * LEVEL6's files, sharing back6.lbm with LEVEL2, and its module table.
 */
#include "level6_program.h"

#include "level6_modules.h"

const LevelProgram kLevel6Program = {
    "level6.dat", "back6.lbm", "sprite6.dat", kLevel6Modules.data(),
    static_cast<int>(kLevel6Modules.size()),
};
