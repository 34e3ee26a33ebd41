// The collision test and the handlers that need no dialog: which pairs meet,
// what each reaction changes, the item-effect pass and the hero's damage.
// The handlers that open a box or the shop are tested with the dialogues.
#include "engine/actors/collisions.h"

#include <initializer_list>

#include "tests/actors/hero_fixture.h"

namespace actor_test {
namespace {

// The coin set's frame 0 box is its whole 15 x 15 cell.
constexpr int16_t kCoinBox = 15;

// Fixture for the collision tests: each test starts from zeroed score, money, pickups, cooldown
// and effect requests, five countdown minutes, four empty slots and the hero set to react to
// harmful actors through the HeroHurt handler.
class CollisionsTest : public HeroTest {
 protected:
  void SetUp() override {
    HeroTest::SetUp();
    GameState.Score = GameState.Money = 0;
    GameState.PickupCounter = 0;
    GameState.HurtCooldown = 0;
    GameState.MegahonkActive = 0;
    GameState.PowersneezeRequest = GameState.MagnetofluctRequest = 0;
    GameState.EndFlag = 0;
    GameState.CountdownMinutes = 5;
    // Every slot is emptied so a pickup finds a free slot unless a test fills them itself.
    for (InventorySlot& s : GameState.InventorySlots) s = {kItemEmpty, nullptr};
    // With the hero's mask on kClassHarmful, an actor of that class touching his box makes his
    // HeroHurt handler run.
    hero->collisionMask = kClassHarmful;  // as the hero's script sets them
    hero->collisionClass = kClassHero;
    hero->handler = static_cast<uint8_t>(CollisionHandler::HeroHurt);
  }

  // A shown actor of the coin set with its box's top-left at (x, y) on the
  // screen.
  Actor& Thing(int16_t x, int16_t y, uint16_t cls, uint16_t mask, uint8_t handler) {
    // The spawn position is offset from (x, y) by fixed amounts, and the screen position is then
    // set directly below, so the box used for the pair test sits at (x, y) whatever the spawn
    // point does.
    SpawnActor(static_cast<int16_t>(x - 362), static_cast<int16_t>(y - 36), 0, Plain(kCoinRole), 0);
    // The actor just spawned is the last one in the table, at index ActorCount.
    Actor& a = ActorTable[ActorCount];
    a.drawState = kDrawShown;
    a.screenX = x;
    a.screenY = y;
    // Frame 0 is the one whose box is the full 15 x 15 cell, which the border cases in
    // WhoMeetsWhom rely on.
    a.nextFrame = 0;
    a.collisionClass = cls;
    a.collisionMask = mask;
    a.handler = handler;
    return a;
  }
  // The hero's frame 0 body box starts at (25, 6) in his cell.
  Actor& Hazard(uint16_t cls) { return Thing(hero->screenX + 25, hero->screenY + 6, cls, 0, 0); }
  // A pointer difference, so it only works for actors that live in ActorTable.
  static int16_t IndexOf(const Actor& a) { return static_cast<int16_t>(&a - ActorTable); }
  void List(std::initializer_list<const Actor*> actors) {
    VisibleCount = 0;
    // VisibleList is filled from index 1 in argument order, which is the order CheckCollisions
    // walks the actors.
    for (const Actor* a : actors) VisibleList[++VisibleCount] = IndexOf(*a);
  }
  // Counts actors of one sprite set from index `from` up to ActorCount inclusive; passing the
  // count before the call plus one counts only what the call spawned.
  int Count(uint8_t set, int16_t from) {
    int n = 0;
    for (int16_t i = from; i <= ActorCount; ++i) n += ActorTable[i].spriteSet == set;
    return n;
  }
};

// Boxes include both border pixels: a 15-wide box at x 100 covers 100..114, so a partner at dx 14
// shares column 114 and meets, while one at dx 15 starts at 115 and does not.
TEST_F(CollisionsTest, WhoMeetsWhom) {
  struct Case {
    const char* name;
    int16_t dx, dy;  // of the partner's box from the reacting one's
    uint8_t coinRemoved, partnerRemoved;
    bool meet;
  };
  const Case cases[] = {
      {"sharing the right border column", kCoinBox - 1, 0, 0, 0, true},
      {"one column apart", kCoinBox, 0, 0, 0, false},
      {"sharing the bottom border row", 0, kCoinBox - 1, 0, 0, true},
      {"one row apart", 0, kCoinBox, 0, 0, false},
      {"sharing the corner pixel", kCoinBox - 1, kCoinBox - 1, 0, 0, true},
      {"the partner to the upper left, sharing its corner", 1 - kCoinBox, 1 - kCoinBox, 0, 0, true},
      {"the partner to the left, one column apart", -kCoinBox, 0, 0, 0, false},
      {"a coin collected a frame before, still listed", 0, 0, 1, 0, false},
      {"a partner marked for removal", 0, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    GameState.Money = 0;
    // Only the coin has a mask and the toucher has class kClassHero with mask 0, so only the
    // coin's Coin handler can run.
    Actor& coin = Thing(100, 100, 0, kClassHero, static_cast<uint8_t>(CollisionHandler::Coin));
    Actor& toucher = Thing(100 + c.dx, 100 + c.dy, kClassHero, 0, 0);
    coin.removeFlag = c.coinRemoved;
    toucher.removeFlag = c.partnerRemoved;
    List({&toucher, &coin});
    CheckCollisions();
    // The coin's flag is 1 either because it was met or because the case set it beforehand; money
    // rises only on a meeting.
    EXPECT_EQ(coin.removeFlag, c.meet || c.coinRemoved ? 1 : 0);
    EXPECT_EQ(GameState.Money, c.meet ? 1 : 0);
  }
}

TEST_F(CollisionsTest, TwoShotsOnADestructibleThatTakesNoMoreHits) {
  struct Case {
    const char* name;
    bool tableFull;
    int spawned;  // puffs and coins each
  };
  const Case cases[] = {{"two puffs and two coins", false, 2},
                        {"a full table takes neither", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    GameState.Score = 0;
    // The target takes shots through its mask; each shot has class kClassShot and mask 0, so only
    // the target reacts.
    Actor& target = Thing(200, 100, kClassHarmful, kClassShot,
                          static_cast<uint8_t>(CollisionHandler::Destructible));
    target.hitsLeft = 0;
    Actor& shot1 = Thing(205, 105, kClassShot, 0, 0);
    Actor& shot2 = Thing(195, 95, kClassShot, 0, 0);
    List({&target, &shot1, &shot2});
    const int16_t before = ActorCount;
    // With ActorCount raised to kMaxActors the table looks full, so no puff or coin may be added
    // and the count must stay at kMaxActors.
    if (c.tableFull) ActorCount = kMaxActors;
    CheckCollisions();
    // Removed by the first shot, it goes on reacting to the second.
    EXPECT_EQ(GameState.Score, 100);
    EXPECT_EQ(target.removeFlag, 1);
    EXPECT_EQ(shot1.removeFlag, 1);
    EXPECT_EQ(shot2.removeFlag, 1);
    // Each of the two hits adds one puff and one coin, so two hits add four actors.
    EXPECT_EQ(ActorCount, c.tableFull ? kMaxActors : before + 2 * c.spawned);
    if (c.tableFull) continue;
    EXPECT_EQ(Count(PuffSpritesId, before + 1), c.spawned);
    EXPECT_EQ(Count(CoinSpritesId, before + 1), c.spawned);
    // The coin's hot spot lands on the target's, which has the coin's set too.
    const Actor& coin = ActorTable[before + 2];
    EXPECT_EQ(coin.spriteSet, CoinSpritesId);
    EXPECT_EQ(coin.x, target.x);
    EXPECT_EQ(coin.y, target.y);
    EXPECT_EQ(coin.autoRemove, 0);
  }
}

// With hits left the target only loses one, is not removed and spawns nothing, while the shot is
// still removed.
TEST_F(CollisionsTest, ADestructibleWithHitsLeftTakesTheHitAndItsShot) {
  Actor& target = Thing(200, 100, kClassHarmful, kClassShot,
                        static_cast<uint8_t>(CollisionHandler::Destructible));
  target.hitsLeft = 2;
  Actor& shot = Thing(200, 100, kClassShot, 0, 0);
  List({&target, &shot});
  const int16_t before = ActorCount;
  CheckCollisions();
  EXPECT_EQ(target.hitsLeft, 1);
  EXPECT_EQ(target.removeFlag, 0);
  EXPECT_EQ(shot.removeFlag, 1);
  EXPECT_EQ(ActorCount, before);
}

// A single listed actor is tested against itself: when its mask shares a bit with its own class,
// its handler runs once.
TEST_F(CollisionsTest, AnActorReactsToItselfWhenItsMaskTakesItsOwnClass) {
  struct Case {
    const char* name;
    uint16_t cls, mask;
    int16_t pickups;
  };
  const Case cases[] = {{"mask and class share a bit", kClassHero | kClassShot, kClassHero, 1},
                        {"they do not", kClassShot, kClassHero, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    GameState.PickupCounter = 0;
    Actor& a = Thing(50, 50, c.cls, c.mask, static_cast<uint8_t>(CollisionHandler::PickUpBonus));
    List({&a});
    CheckCollisions();
    EXPECT_EQ(GameState.PickupCounter, c.pickups);
    // The flag is compared with the pickup count, 1 when the handler ran and 0 when it did not.
    EXPECT_EQ(a.removeFlag, c.pickups);
  }
}

// With all four slots holding superjumps, the pickup is neither taken nor removed and plays no
// sound, frame after frame.
TEST_F(CollisionsTest, APickupWithAllSlotsUsedStaysAndTriesAgain) {
  for (InventorySlot& s : GameState.InventorySlots) s = {kItemSuperjump, nullptr};
  Actor& pickup = Thing(hero->screenX + 25, hero->screenY + 6, 0, kClassHero,
                        static_cast<uint8_t>(CollisionHandler::PickUpMegahonk));
  List({hero, &pickup});
  for (int frame = 0; frame < 3; ++frame) {
    CheckCollisions();
    EXPECT_EQ(pickup.removeFlag, 0);
  }
  EXPECT_EQ(Sound.CurrentEffect, 0);
  // Freeing index 2 leaves that the only free slot, so the Megahonk must land there on the next
  // pass.
  GameState.InventorySlots[2].itemType = kItemEmpty;
  CheckCollisions();
  EXPECT_EQ(pickup.removeFlag, 1);
  EXPECT_EQ(GameState.InventorySlots[2].itemType, kItemMegahonk);
  EXPECT_EQ(Sound.CurrentEffect, 1);
}

// When an effect request is set, the pass applies the effect to actors carrying its bit instead of
// testing pairs, so the hazard touching the hero costs no health.
TEST_F(CollisionsTest, TheItemEffectPassReplacesThePairTest) {
  struct Case {
    const char* name;
    bool powersneeze, magnetofluct;
    int32_t money;
  };
  const Case cases[] = {
      {"MAGNETOFLUCT reaches a coin collected in the previous frame", false, true, 1},
      {"POWERSNEEZE does not reach it", true, false, 0},
      {"both", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    GameState.Money = 0;
    GameState.Health = 84;
    Actor& coin = Thing(10, 10, 0, kClassHero, static_cast<uint8_t>(CollisionHandler::Coin));
    // The coin carries only the Magnetofluct bit, so a Powersneeze request alone leaves it, and
    // the money, untouched even though the coin is already removed and erasing.
    coin.effectBits = kEffectMagnetofluct;
    coin.removeFlag = 1;
    coin.drawState = kDrawErasing;
    // The hero touches a hazard, and carries effect bits he never has in
    // the game: neither the pair nor his own handler runs.
    SpawnActor(-160, 159, 0, HeroScript, 0);
    Actor& me = ActorTable[ActorCount];
    me.drawState = kDrawShown;
    me.screenX = hero->screenX;
    me.screenY = hero->screenY;
    me.effectBits = kEffectPowersneeze | kEffectMagnetofluct;
    // Placed at the hero's frame 0 body box, the hazard would hurt him hard if the pair test ran.
    Actor& hazard = Thing(me.screenX + 25, me.screenY + 6, kClassHurtsHard, 0, 0);
    List({&coin, &me, &hazard});
    GameState.PowersneezeRequest = c.powersneeze ? 1 : 0;
    GameState.MagnetofluctRequest = c.magnetofluct ? 1 : 0;
    CheckCollisions();
    EXPECT_EQ(GameState.Money, c.money);
    EXPECT_EQ(GameState.Health, 84);
    EXPECT_EQ(PlayerState, kStateNormal);
    // Both requests are consumed by the pass whichever of them was set.
    EXPECT_EQ(GameState.PowersneezeRequest, 0);
    EXPECT_EQ(GameState.MagnetofluctRequest, 0);
  }
}

// A light hit costs 1 health and sets the cooldown to 3 with sound effect 11; in the cooldown it
// does nothing. A hard hit ignores the cooldown, costs 16 (84 to 68) and puts the hero into
// kStateHurt, but is ignored while recovering or with Megahonk active.
TEST_F(CollisionsTest, HardAndLightHits) {
  struct Case {
    const char* name;
    uint16_t hazard;
    int16_t cooldown;
    int16_t state;
    uint8_t megahonk;
    int16_t health, stateAfter, cooldownAfter, effect;
  };
  const Case cases[] = {
      {"a light hit", kClassHarmful, 0, kStateNormal, 0, 83, kStateNormal, 3, 11},
      {"a light hit in the cooldown", kClassHarmful, 2, kStateNormal, 0, 84, kStateNormal, 2, 0},
      {"a hard hit in the cooldown", kClassHurtsHard, 2, kStateNormal, 0, 68, kStateHurt, 2, 0},
      {"a hard hit while recovering", kClassHurtsHard, 0, kStateRecovering, 0, 84, kStateRecovering,
       0, 0},
      {"a hard hit with MEGAHONK on", kClassHurtsHard, 0, kStateNormal, 1, 84, kStateNormal, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    SpawnActor(-160, 159, 0, HeroScript, 0);
    Actor& me = ActorTable[1];
    me.drawState = kDrawShown;
    me.screenX = hero->screenX;
    me.screenY = hero->screenY;
    Actor& hazard = Thing(me.screenX + 25, me.screenY + 6, c.hazard, 0, 0);
    List({&me, &hazard});
    GameState.Health = 84;
    GameState.HurtCooldown = c.cooldown;
    GameState.MegahonkActive = c.megahonk;
    PlayerState = c.state;
    ListenForEffects();
    CheckCollisions();
    EXPECT_EQ(GameState.Health, c.health);
    EXPECT_EQ(PlayerState, c.stateAfter);
    EXPECT_EQ(GameState.HurtCooldown, c.cooldownAfter);
    EXPECT_EQ(Sound.CurrentEffect, c.effect);
  }
}

// Each light hit sets the cooldown to 3, and UpdateCounters, run before each pass, counts it back
// down, so hits land in frames 0, 3 and 6 and nine frames cost 3 health.
TEST_F(CollisionsTest, LightHitsCostOneHealthEveryThirdFrame) {
  Actor& hazard = Hazard(kClassHarmful);
  List({hero, &hazard});
  for (int frame = 0; frame < 9; ++frame) {
    UpdateCounters();
    CheckCollisions();
  }
  EXPECT_EQ(GameState.Health, 84 - 3);
}

// Codes without a handler of their own (0, 11, 40, 255) make the actor vanish in a puff; health
// and energy codes add 32 (40 to 72) and 250 score; code 20 adds three minutes; exits set EndFlag
// and stay.
TEST_F(CollisionsTest, EveryHandlerCode) {
  struct Case {
    const char* name;
    uint8_t code;
    bool removed;
    int puffs, coins;
    int32_t score, money;
    int16_t health, energy, minutes, pickups;
    uint8_t endFlag;
  };
  const Case cases[] = {
      {"0 vanishes in a puff", 0, true, 1, 0, 0, 0, 40, 40, 5, 0, 0},
      {"11 vanishes", 11, true, 1, 0, 0, 0, 40, 40, 5, 0, 0},
      {"40 vanishes", 40, true, 1, 0, 0, 0, 40, 40, 5, 0, 0},
      {"255 vanishes", 255, true, 1, 0, 0, 0, 40, 40, 5, 0, 0},
      {"7 is picked up", 7, true, 0, 0, 0, 0, 40, 40, 5, 0, 0},
      {"8 is a bonus", 8, true, 0, 0, 50, 0, 40, 40, 5, 1, 0},
      {"13 gives health", 13, true, 0, 0, 250, 0, 72, 40, 5, 0, 0},
      {"14 gives energy", 14, true, 0, 0, 250, 0, 40, 72, 5, 0, 0},
      {"15 releases a coin", 15, true, 0, 1, 0, 0, 40, 40, 5, 0, 0},
      {"16 is a coin", 16, true, 0, 0, 50, 1, 40, 40, 5, 0, 0},
      {"19 is a level exit", 19, false, 0, 0, 0, 0, 40, 40, 5, 0, 1},
      {"20 gives three minutes", 20, true, 0, 0, 250, 0, 40, 40, 8, 0, 0},
      {"21 is a level exit", 21, false, 0, 0, 0, 0, 40, 40, 5, 0, 1},
      // Errands, with every slot full: a giver offers nothing and stays;
      // a recipient finds no parcel.
      {"9 offers an errand", 9, false, 0, 0, 0, 0, 40, 40, 5, 0, 0},
      {"17 takes a delivery", 17, false, 0, 0, 0, 0, 40, 40, 5, 0, 0},
      {"38 offers an errand", 38, false, 0, 0, 0, 0, 40, 40, 5, 0, 0},
  };
  // Only the errand codes get full slots, so a giver has no free slot to offer into and a
  // recipient finds only superjumps with no errand record, and no dialog opens.
  const auto errandCode = [](uint8_t code) { return code == 9 || code == 17 || code == 38; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitActorTable();
    GameState.Score = GameState.Money = 0;
    GameState.Health = GameState.Energy = 40;
    GameState.CountdownMinutes = 5;
    GameState.PickupCounter = 0;
    GameState.EndFlag = 0;
    for (InventorySlot& slot : GameState.InventorySlots)
      slot = {errandCode(c.code) ? kItemSuperjump : kItemEmpty, nullptr};
    // The handler code is passed unchecked, so even unnamed values such as 255 reach the handler
    // dispatch.
    Actor& a = Thing(100, 100, 0, kClassHero, c.code);
    Actor& toucher = Thing(100, 100, kClassHero, 0, 0);
    List({&a, &toucher});
    const int16_t before = ActorCount;
    CheckCollisions();
    EXPECT_EQ(a.removeFlag, c.removed ? 1 : 0);
    EXPECT_EQ(Count(PuffSpritesId, before + 1), c.puffs);
    EXPECT_EQ(Count(CoinSpritesId, before + 1), c.coins);
    EXPECT_EQ(GameState.Score, c.score);
    EXPECT_EQ(GameState.Money, c.money);
    EXPECT_EQ(GameState.Health, c.health);
    EXPECT_EQ(GameState.Energy, c.energy);
    EXPECT_EQ(GameState.CountdownMinutes, c.minutes);
    EXPECT_EQ(GameState.PickupCounter, c.pickups);
    EXPECT_EQ(GameState.EndFlag, c.endFlag);
    if (c.coins == 1) {
      // The coin released by code 15 is the last actor spawned and sits 32 above the releasing
      // actor's y.
      EXPECT_EQ(ActorTable[ActorCount].y, a.y - 32);
    }
  }
}

}  // namespace
}  // namespace actor_test
