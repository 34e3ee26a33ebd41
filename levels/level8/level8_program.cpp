/*
 * LEVEL8's files, sharing back1.lbm with LEVEL1, and its module table.
 */
#include "level8_program.h"

#include "level8_modules.h"

const LevelProgram kLevel8Program = {
    "level8.dat", "back1.lbm", "sprite8.dat", kLevel8Modules.data(),
    static_cast<int>(kLevel8Modules.size()),
};
