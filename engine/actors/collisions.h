// Collision tests between the actors in view and their handlers.
#pragma once

void CheckCollisions();
