// The build parameters of LEVEL6.
#pragma once

#include "engine/main/level_main.h"

extern const LevelProgram kLevel6Program;
