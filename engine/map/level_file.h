// The level file: tile pixel groups, their masks, the tile table, the level
// map and the tile attributes.
#pragma once

#include <cstdint>

inline constexpr uint16_t MaxTileGroups = 2905;

extern uint8_t GroupMaskTable[MaxTileGroups];
extern uint16_t TileTable[16385];
extern int16_t LevelScreens;
extern uint8_t TileAttributeTable[256];

// Reads the level file; returns the number of tile pixel groups it holds.
// A missing or bad file ends the program (exit code 0).
uint16_t LoadLevel(const char* fileName);

// The one bounded accessor of the map: 0 outside it.
uint8_t MapCell(int16_t row, int16_t col);
uint8_t TileAttributeAt(int16_t row, int16_t col);
