#include "engine/actors/collisions.h"

// Collisions arrive with the actor system; nothing touches anything yet.
void CheckCollisions() {}
