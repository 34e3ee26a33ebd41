// The sprite-set registry: every sprite set of a level program registers its
// descriptor at start-up, in the program's own initialisation order, and gets
// the next set id. Actor scripts never name a set; they name a role code, and
// the RoleTable maps each role code to the set id this program gives it.
#pragma once

#include <cstdint>

#include "engine/sprites/sprite_routines.h"

// One inclusive collision box per frame, relative to the cell's top-left.
struct BoxRecord {
  int16_t left;
  int16_t top;
  int16_t right;
  int16_t bottom;
};

struct SpriteSetDescriptor {
  const EraseRoutine* eraseTable;
  const DrawRoutine* drawTable;
  const LatchSetter* setterTable;
  int16_t height;
  int16_t width;
  int16_t hotSpotY;
  int16_t hotSpotX;
  int16_t frameCount;
  const BoxRecord* boxTable;
};

inline constexpr int kMaxSpriteSets = 180;
inline constexpr int kRoleCodes = 181;
inline constexpr uint8_t kHeroRole = 0x80;

// Entry i (1..SpriteSetCount) is the set with id i; entry 0 is unused.
extern const SpriteSetDescriptor* SpriteSetTable[kMaxSpriteSets + 1];
extern uint16_t SpriteSetCount;
extern uint8_t RoleTable[kRoleCodes];
extern uint8_t HeroSetId;

// One engine role code and the id byte of the set this program maps to it.
struct EngineRole {
  uint8_t code;
  const uint8_t* setId;
};
struct EngineRoleList {
  const EngineRole* roles;
  int count;
};

void InitSpriteRegistry();
// Gives the set the next id and returns it; the caller keeps it in the set's
// id byte.
uint8_t RegisterSpriteSet(const SpriteSetDescriptor& descriptor);
void MapEngineSpriteRoles(const EngineRoleList& list);
// The last initialisation of a level program: the engine role codes.
void InitSpriteRoles(const EngineRoleList& list);
void StoreHeroSpriteRole();
