// The three values through which a level's data unit plugs into the engine:
// the start of its data block (every reference into it is a 16-bit byte
// offset from here; offset 0 means none), its placement list and its script
// table. The level's initialisation publishes them.
#pragma once

#include <cstdint>

extern const uint8_t* LevelDataSegment;
extern uint16_t PlacementListPtr;
extern uint16_t ScriptTablePtr;
