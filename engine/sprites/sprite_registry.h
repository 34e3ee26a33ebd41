// The sprite-set registry: the sets in registration order and the role table
// through which scripts name them.
#pragma once

#include <cstdint>

struct SpriteSetDescriptor {
  const void* eraseTable;
  const void* drawTable;
  const void* setterTable;
  int16_t height;
  int16_t width;
  int16_t hotSpotY;
  int16_t hotSpotX;
  int16_t frameCount;
  const void* boxTable;
};

// The engine role codes a program maps to its sets.
struct EngineRoleList {};

// 1-based: entry 0 is unused.
extern const SpriteSetDescriptor* SpriteSetTable[181];
extern uint16_t SpriteSetCount;
extern uint8_t RoleTable[181];
extern uint8_t HeroSetId;

void InitSpriteRegistry();
uint8_t RegisterSpriteSet(const SpriteSetDescriptor& descriptor);
void InitSpriteRoles(const EngineRoleList& roles);
void MapEngineSpriteRoles(const EngineRoleList& roles);
void StoreHeroSpriteRole();
