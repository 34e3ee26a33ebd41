#include "engine/core/level_data.h"

uint8_t* LevelDataSegment = nullptr;
uint16_t LevelDataSize = 0;
uint16_t PlacementListPtr = 0;
uint16_t ScriptTablePtr = 0;
