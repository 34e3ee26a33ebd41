// LEVEL8's build parameters: its files and its module initialisations.
#pragma once

#include "engine/main/level_main.h"

extern const LevelProgram kLevel8Program;
