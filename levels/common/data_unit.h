// The level data unit as every level program links it: one writable block
// built from the content listings, with the common part behind a few bytes
// that hold no data item, and the level's role codes. The program's
// generated unit defines kLevelDataUnit, the common part's labels and
// InitLevelDataUnit.
#pragma once

#include <cstdint>

// A level role code and the id byte of the level sprite set that fills it.
struct LevelRoleEntry {
  uint8_t code;
  const uint8_t* setId;
};

struct LevelDataUnit {
  uint8_t* block;
  uint16_t size;
  uint16_t placementList;  // the first record behind the start sentinel
  uint16_t scriptTable;    // ScriptTable entry 0
  uint16_t commonStart;    // the first byte of the common part
  const LevelRoleEntry* roles;
  int roleCount;
};

extern const LevelDataUnit kLevelDataUnit;

// Publishes the block, its placement list and script table, and writes the
// level's role codes into the RoleTable from its sets' id bytes.
void PublishLevelData(const LevelDataUnit& unit);

// The unit's initialisation: runs after the level's sprite sets registered.
void InitLevelDataUnit();
