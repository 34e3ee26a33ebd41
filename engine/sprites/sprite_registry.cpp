#include "engine/sprites/sprite_registry.h"

#include <cstdio>

const SpriteSetDescriptor* SpriteSetTable[kMaxSpriteSets + 1];
uint16_t SpriteSetCount;
uint8_t RoleTable[kRoleCodes];
uint8_t HeroSetId;

void InitSpriteRegistry() {
  SpriteSetCount = 0;
  for (uint8_t& role : RoleTable) role = 0;
}

// A level program links at most 52 sets; a set beyond the table's 180
// entries is refused (id 0, no set) instead of being written past the table.
uint8_t RegisterSpriteSet(const SpriteSetDescriptor& descriptor) {
  if (SpriteSetCount >= kMaxSpriteSets) {
    std::fprintf(stderr, "sprite set table full: set not registered\n");
    return 0;
  }
  SpriteSetCount = static_cast<uint16_t>(SpriteSetCount + 1);
  SpriteSetTable[SpriteSetCount] = &descriptor;
  return static_cast<uint8_t>(SpriteSetCount & 0xFF);
}

void MapEngineSpriteRoles(const EngineRoleList& list) {
  for (int i = 0; i < list.count; ++i) RoleTable[list.roles[i].code] = *list.roles[i].setId;
}

void InitSpriteRoles(const EngineRoleList& list) { MapEngineSpriteRoles(list); }

void StoreHeroSpriteRole() { RoleTable[kHeroRole] = HeroSetId; }
