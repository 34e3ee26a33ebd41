// The hero's movement, called by MoveActors for the actor with the hero's set.
#pragma once

#include "engine/actors/actor_table.h"

void MovePlayer(Actor& hero);
