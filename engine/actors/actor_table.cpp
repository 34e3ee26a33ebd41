#include "engine/actors/actor_table.h"

Actor ActorTable[321] = {};
int16_t ActorCount = 0;

void InitActorTable() { ActorCount = 0; }

// Actors arrive with the actor system; nothing is spawned yet.
void SpawnActor(int16_t, int16_t, int16_t, uint16_t, uint8_t) {}

// Placed actors arrive with the actor system; nothing to spawn yet.
void SpawnLevelActors() {}
