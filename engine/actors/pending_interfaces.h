// Errand offers and deliveries, which the errand module provides; until it
// arrives these stand in for it. Delete both files when it does.
#pragma once

#include <cstdint>

#include "engine/actors/actor_table.h"

// The giver offers the errand (a 20-byte errand record in the level data
// block) when a slot is free, and leaves whatever the answer.
void OfferErrand(Actor& giver, const uint8_t* errand);
// The recipient takes the parcel addressed to it, if the hero carries one.
void DeliverParcel(Actor& recipient);
