// The actors in view, in drawing order, and their drawing and movement.
// Every frame: BuildVisibleList, DrawActor for each entry in order (racing
// the display beam down the screen), then, after the scroll, MoveActors.
#pragma once

#include <cstdint>

#include "engine/actors/actor_table.h"

// 1-based ActorTable indices, ascending bottom edge.
extern int16_t VisibleList[kMaxActors + 1];
extern int16_t VisibleCount;
// The unsorted work list of BuildVisibleList.
extern int16_t VisibleCandidates[kMaxActors + 1];

// Sort keys never reach this; the selection starts from it.
inline constexpr int16_t kSortKeyLimit = 32000;

void BuildVisibleList();
void DrawActor(Actor& actor);
void MoveActors();
uint8_t NextAnimationFrame(Actor& actor);
uint8_t NextMoveBits(Actor& actor);
