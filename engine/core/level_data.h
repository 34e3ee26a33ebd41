// The values through which a level's data unit plugs into the engine: the
// start of its data block (every reference into it is a 16-bit byte offset
// from here; offset 0 means none), the block's length, its placement list and
// its script table. The level's initialisation publishes them.
//
// The engine also names fixed items of the common part by label. Each level
// program's data unit defines these constants: their values are the labels'
// offsets in that program's block, resolved when the program is built.
#pragma once

#include <cstdint>

// Writable: the bargaining dialog patches the digits of ExtraMoneyText.
extern uint8_t* LevelDataSegment;
// Bytes in the block; nothing reads at or beyond this offset.
extern uint16_t LevelDataSize;
extern uint16_t PlacementListPtr;
extern uint16_t ScriptTablePtr;

// The `bytes` bytes at `offset` in the block when all of them lie inside it;
// null for offset 0 (none), for a block not yet published and for anything
// reaching past the block's end.
uint8_t* LevelDataAt(uint32_t offset, uint32_t bytes);

// The common part's labels, defined by the program's data unit.
extern const uint16_t HeroScript;
extern const uint16_t HeroStandRightScript;
extern const uint16_t HeroStandLeftScript;
extern const uint16_t HeroWalkLeftScript;
extern const uint16_t HeroWalkRightScript;
extern const uint16_t HeroJumpLeftScript;
extern const uint16_t HeroJumpRightScript;
extern const uint16_t HeroDuckLeftScript;
extern const uint16_t HeroDuckedLeftScript;
extern const uint16_t HeroDuckRightScript;
extern const uint16_t HeroDuckedRightScript;
extern const uint16_t HeroClimbUpScript;
extern const uint16_t HeroClimbDownScript;
extern const uint16_t HeroHurtLeftScript;
extern const uint16_t HeroHurtRightScript;
extern const uint16_t ShotRightScript;
extern const uint16_t ShotLeftScript;
extern const uint16_t PuffScript;
extern const uint16_t CoinScript;
// Record k (0..19) is at ErrandTable + 20k.
extern const uint16_t ErrandTable;
extern const uint16_t CannotCarryText;
extern const uint16_t NotEnoughMoneyText;
extern const uint16_t BargainFailedText;
extern const uint16_t BargainOkText;
extern const uint16_t ExtraMoneyText;
extern const uint16_t TollGuardText;
