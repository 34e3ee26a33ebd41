#include "engine/sprites/sprite_registry.h"

// The registry is not built yet: no set is registered, every role is empty.
const SpriteSetDescriptor* SpriteSetTable[181] = {};
uint16_t SpriteSetCount = 0;
uint8_t RoleTable[181] = {};
uint8_t HeroSetId = 0;

void InitSpriteRegistry() {}
uint8_t RegisterSpriteSet(const SpriteSetDescriptor&) {
  return 0;
}
void InitSpriteRoles(const EngineRoleList&) {}
void MapEngineSpriteRoles(const EngineRoleList&) {}
void StoreHeroSpriteRole() {}
