/*
 * Copies a level data unit's block, size and table offsets into the engine's globals, then sets
 * each listed role code's RoleTable entry.
 */
#include "levels/common/data_unit.h"

#include "engine/core/level_data.h"
#include "engine/sprites/sprite_registry.h"

void PublishLevelData(const LevelDataUnit& unit) {
  LevelDataSegment = unit.block;
  LevelDataSize = unit.size;
  PlacementListPtr = unit.placementList;
  ScriptTablePtr = unit.scriptTable;
  for (int i = 0; i < unit.roleCount; ++i) {
    RoleTable[unit.roles[i].code] = *unit.roles[i].setId;
  }
}
