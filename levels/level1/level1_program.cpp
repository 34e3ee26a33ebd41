/*
 * LEVEL1's data, background and sprite files and its module table.
 */
#include "level1_program.h"

#include "level1_modules.h"

const LevelProgram kLevel1Program = {
    "level1.dat", "back1.lbm", "sprite1.dat", kLevel1Modules.data(),
    static_cast<int>(kLevel1Modules.size()),
};
