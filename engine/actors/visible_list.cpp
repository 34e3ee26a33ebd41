#include "engine/actors/visible_list.h"

// Drawing and moving arrive with the actor system; no actor is in view yet.
int16_t VisibleList[321] = {};
int16_t VisibleCount = 0;

void BuildVisibleList() { VisibleCount = 0; }
void DrawActor(Actor&) {}
void MoveActors() {}
