// The actor table: every thing in play during a level.
#pragma once

#include <cstdint>

struct Actor {
  int16_t x;
  int16_t y;
};

// 1-based: the actors in use are 1..ActorCount.
extern Actor ActorTable[321];
extern int16_t ActorCount;

void InitActorTable();
void SpawnActor(int16_t x, int16_t y, int16_t param, uint16_t script, uint8_t autoRemove);
void SpawnLevelActors();
