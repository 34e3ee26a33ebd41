// Collision tests between the actors in view and their handlers: pickups,
// coins, damage to the hero, destructible things, level exits, the toll
// guard, the shop and the errands.
//
// Actor A reacts to actor B when A's collision mask and B's class share a
// bit, neither is marked for removal, and the boxes of their next frames
// overlap at their drawing positions (inclusive: a shared border pixel
// counts). A's handler code decides the reaction.
#pragma once

#include <cstdint>

#include "engine/actors/actor_table.h"

// Collision classes the content gives its actors.
inline constexpr uint16_t kClassShot = 1;
inline constexpr uint16_t kClassHero = 2;
inline constexpr uint16_t kClassHarmful = 0x80;
inline constexpr uint16_t kClassHurtsHard = 0xC0;

// effectBits that the two one-frame items reach.
inline constexpr uint16_t kEffectPowersneeze = 2;
inline constexpr uint16_t kEffectMagnetofluct = 4;

// The handler codes; every code not named here makes its actor vanish in a
// puff.
enum class CollisionHandler : uint8_t {
  Vanish = 0,
  HeroHurt = 1,
  PickUpMegahonk = 2,
  PickUpSuperjump = 3,
  PickUpPowersneeze = 4,
  PickUpStenchalizer = 5,
  PickUpMagnetofluct = 6,
  PickUp = 7,
  PickUpBonus = 8,
  ErrandGiver = 9,  // offers errand record 0; 22..38 offer records 3..19
  ErrandGiverOfRecord1 = 10,
  ShopKeeper = 12,
  PickUpHealth = 13,
  PickUpEnergy = 14,
  ReleaseCoin = 15,
  Coin = 16,
  ErrandRecipient = 17,
  Destructible = 18,
  LevelExit = 19,
  PickUpExtraTime = 20,
  LevelExitToo = 21,
  TollGuard = 39,
};

// Once per frame after MoveActors: the pair test over the visible list, or,
// in a frame in which POWERSNEEZE or MAGNETOFLUCT was used, the item-effect
// pass instead.
void CheckCollisions();
// Runs self's reaction to other; other is null in the item-effect pass.
void HandleCollision(Actor& self, Actor* other);
