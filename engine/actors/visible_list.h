// The actors in view, in drawing order, and their drawing and movement.
#pragma once

#include <cstdint>

#include "engine/actors/actor_table.h"

// 1-based ActorTable indices, ascending bottom edge.
extern int16_t VisibleList[321];
extern int16_t VisibleCount;

void BuildVisibleList();
void DrawActor(Actor& actor);
void MoveActors();
