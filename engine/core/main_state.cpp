/*
 * Holds the one MainState instance and resets it to zeros.
 */
#include "engine/core/main_state.h"

MainStateFields MainState = {};

void InitMainState() { MainState = MainStateFields{}; }
