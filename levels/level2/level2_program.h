// The build parameters of LEVEL2.
#pragma once

#include "engine/main/level_main.h"

extern const LevelProgram kLevel2Program;
