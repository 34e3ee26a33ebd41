/*
 * LEVEL2's data, background and sprite files and its module table.
 */
#include "level2_program.h"

#include "level2_modules.h"

const LevelProgram kLevel2Program = {
    "level2.dat", "back6.lbm", "sprite2.dat", kLevel2Modules.data(),
    static_cast<int>(kLevel2Modules.size()),
};
