#include "engine/actors/collisions.h"

#include "engine/actors/errands.h"
#include "engine/actors/visible_list.h"
#include "engine/core/game_state.h"
#include "engine/core/level_data.h"
#include "engine/dialogue/inventory.h"
#include "engine/dialogue/shop.h"
#include "engine/dialogue/text_box.h"
#include "engine/input/player_input.h"
#include "engine/map/ring_scroll.h"
#include "engine/sound/sound_effects.h"
#include "platform/int16.h"

namespace {

constexpr int16_t kHardHitDamage = -16;
constexpr int16_t kLightHitDamage = -1;
constexpr int16_t kLightHitCooldown = 3;
constexpr int16_t kTollCooldownFrames = 600;
constexpr int32_t kTollPence = 90;
constexpr int16_t kOrbAmount = 32;
constexpr int16_t kExtraMinutes = 3;
// A released coin appears this many rows above the hot spot.
constexpr int16_t kReleasedCoinRise = -32;

// Giver codes 22..38 offer records 3..19.
constexpr uint8_t kFirstLateGiver = 22;
constexpr uint8_t kLastLateGiver = 38;
constexpr uint8_t kLateGiverRecordOffset = 19;

struct Box {
  int32_t left, top, right, bottom;
};

// The box of the actor's next frame at its drawing position; false when its
// set has no such frame.
bool BoxOf(const Actor& a, Box& box) {
  const SpriteSetDescriptor* set = ActorSpriteSet(a);
  if (set == nullptr || a.boxTable == nullptr || a.nextFrame >= set->frameCount) return false;
  const BoxRecord& b = a.boxTable[a.nextFrame];
  box = {int32_t{b.left} + a.screenX, int32_t{b.top} + a.screenY, int32_t{b.right} + a.screenX,
         int32_t{b.bottom} + a.screenY};
  return true;
}

bool Overlap(const Box& a, const Box& b) {
  return a.right >= b.left && a.bottom >= b.top && a.left <= b.right && a.top <= b.bottom;
}

void AddScore(int32_t points) { GameState.Score = pc::Add32(GameState.Score, points); }

void Remove(Actor& a) { a.removeFlag = 1; }

// Spawns an actor whose hot spot lands on self's, moved dy rows. An actor
// without a set has no hot spot and spawns nothing; a full table takes
// nothing.
void SpawnAtHotSpot(const Actor& self, int16_t dy, uint16_t script, uint8_t autoRemove) {
  const SpriteSetDescriptor* set = ActorSpriteSet(self);
  if (set == nullptr) return;
  const int16_t x = pc::Wrap16(int32_t{self.x} - kPlacementOffsetX + set->hotSpotX);
  const int16_t y = pc::Wrap16(int32_t{self.y} - kPlacementOffsetY + set->hotSpotY + dy);
  SpawnActor(x, y, 0, script, autoRemove);
}

void Puff(const Actor& self) { SpawnAtHotSpot(self, 0, PuffScript, 1); }

void HeroHurt(Actor* other) {
  GameStateFields& g = GameState;
  // In the item-effect pass there is nobody who hurts him.
  if (other == nullptr) return;
  if (PlayerState == kStateHurt || PlayerState == kStateRecovering || g.MegahonkActive != 0) return;
  if (other->collisionClass == kClassHurtsHard) {
    PlayerState = kStateHurt;
    AddHealth(kHardHitDamage);
  } else if (g.HurtCooldown == 0) {
    AddHealth(kLightHitDamage);
    g.HurtCooldown = kLightHitCooldown;
    PlaySound(SoundEffect::SmallHurt);
  }
}

// A pickup that needs a free slot stays where it is while all four are used.
void PickUpItem(Actor& self, uint8_t itemType) {
  if (!AddItem(itemType, nullptr)) return;
  Remove(self);
  PlaySound(SoundEffect::PickupChime);
}

void PickUpBonus(Actor& self, int32_t points) {
  Remove(self);
  AddScore(points);
  PlaySound(SoundEffect::PickupChime);
}

void ShopKeeper() {
  GameStateFields& g = GameState;
  g.ShopTouched = 1;
  // Only for a hero who stands still, and once per contact: the frame loop
  // arms the shop again after a frame without contact.
  if (g.ShopArmed != 0 && ScrollSpeed == 0) {
    RunShop();
    g.ShopArmed = 0;
  }
}

void Destructible(Actor& self, Actor* other) {
  if (other != nullptr) Remove(*other);
  if (self.hitsLeft != 0) {
    --self.hitsLeft;
    return;
  }
  Puff(self);
  Remove(self);
  AddScore(50);
  SpawnAtHotSpot(self, 0, CoinScript, 0);
  PlaySound(SoundEffect::Pop);
}

void TollGuard() {
  GameStateFields& g = GameState;
  if (g.TollCooldown != 0) return;
  // He passes with the fare in his pocket; the guard does not take it.
  if (g.Money >= kTollPence) {
    g.EndFlag = 1;
    return;
  }
  ShowTextBox(kGameTitle, LevelDataAt(TollGuardText, 3), kGameBox);
  g.TollCooldown = kTollCooldownFrames;
}

}  // namespace

void HandleCollision(Actor& self, Actor* other) {
  GameStateFields& g = GameState;
  const uint8_t code = self.handler;
  if (code >= kFirstLateGiver && code <= kLastLateGiver) {
    OfferErrand(self, ErrandRecordAt(static_cast<int16_t>(code - kLateGiverRecordOffset)));
    return;
  }
  switch (static_cast<CollisionHandler>(code)) {
    case CollisionHandler::HeroHurt:
      HeroHurt(other);
      break;
    case CollisionHandler::PickUpMegahonk:
      PickUpItem(self, kItemMegahonk);
      break;
    case CollisionHandler::PickUpSuperjump:
      PickUpItem(self, kItemSuperjump);
      break;
    case CollisionHandler::PickUpPowersneeze:
      PickUpItem(self, kItemPowersneeze);
      break;
    case CollisionHandler::PickUpStenchalizer:
      PickUpItem(self, kItemStenchalizer);
      break;
    case CollisionHandler::PickUpMagnetofluct:
      PickUpItem(self, kItemMagnetofluct);
      break;
    case CollisionHandler::PickUp:
      Remove(self);
      PlaySound(SoundEffect::PickupChime);
      break;
    case CollisionHandler::PickUpBonus:
      g.PickupCounter = pc::Add16(g.PickupCounter, 1);
      PickUpBonus(self, 50);
      break;
    case CollisionHandler::ErrandGiver:
      OfferErrand(self, ErrandRecordAt(0));
      break;
    case CollisionHandler::ErrandGiverOfRecord1:
      OfferErrand(self, ErrandRecordAt(1));
      break;
    case CollisionHandler::ShopKeeper:
      ShopKeeper();
      break;
    case CollisionHandler::PickUpHealth:
      AddHealth(kOrbAmount);
      PickUpBonus(self, 250);
      break;
    case CollisionHandler::PickUpEnergy:
      AddEnergy(kOrbAmount);
      PickUpBonus(self, 250);
      break;
    case CollisionHandler::ReleaseCoin:
      Remove(self);
      SpawnAtHotSpot(self, kReleasedCoinRise, CoinScript, 0);
      break;
    case CollisionHandler::Coin:
      Remove(self);
      g.Money = pc::Add32(g.Money, 1);
      AddScore(50);
      break;
    case CollisionHandler::ErrandRecipient:
      DeliverErrand(self);
      break;
    case CollisionHandler::Destructible:
      Destructible(self, other);
      break;
    case CollisionHandler::LevelExit:
    case CollisionHandler::LevelExitToo:
      g.EndFlag = 1;
      break;
    case CollisionHandler::PickUpExtraTime:
      g.CountdownMinutes = pc::Add16(g.CountdownMinutes, kExtraMinutes);
      PickUpBonus(self, 250);
      break;
    case CollisionHandler::TollGuard:
      TollGuard();
      break;
    default:  // Vanish: 0, 11 and 40..255
      Puff(self);
      Remove(self);
      break;
  }
}

void CheckCollisions() {
  GameStateFields& g = GameState;
  uint16_t effects = 0;
  if (g.PowersneezeRequest != 0) effects |= kEffectPowersneeze;
  if (g.MagnetofluctRequest != 0) effects |= kEffectMagnetofluct;
  if (effects != 0) {
    // Everything in view that the item reaches, removed or not.
    for (int16_t i = 1; i <= VisibleCount; ++i) {
      Actor& a = ActorTable[VisibleList[i]];
      if ((a.effectBits & effects) != 0) HandleCollision(a, nullptr);
    }
  } else {
    for (int16_t i = 1; i <= VisibleCount; ++i) {
      Actor& a = ActorTable[VisibleList[i]];
      // Decided once: an actor removed by its own reaction goes on reacting
      // to the partners after it.
      if (a.collisionMask == 0 || a.removeFlag != 0) continue;
      Box boxA;
      if (!BoxOf(a, boxA)) continue;
      for (int16_t j = 1; j <= VisibleCount; ++j) {
        Actor& b = ActorTable[VisibleList[j]];
        if ((a.collisionMask & b.collisionClass) == 0 || b.removeFlag != 0) continue;
        Box boxB;
        if (BoxOf(b, boxB) && Overlap(boxA, boxB)) HandleCollision(a, &b);
      }
    }
  }
  g.PowersneezeRequest = 0;
  g.MagnetofluctRequest = 0;
}
