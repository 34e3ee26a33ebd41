// The collision handlers that open a box or the shop: the toll guard and the
// shopkeeper, touched by the hero pass after pass.
#include <cstdio>

#include "engine/actors/collisions.h"
#include "engine/input/player_input.h"
#include "tests/dialogue/dialogue_fixture.h"

namespace dialogue_test {
namespace {

class CollisionDialogsTest : public DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    hero = Actor{};
    hero.collisionClass = kClassHero;
    touched = Actor{};
    touched.collisionMask = kClassHero;
    PlayerState = kStateNormal;
  }
  // One frame-loop pass of the collision step, with or without contact.
  // Returns whether a dialog waited for the player in it.
  bool Pass(bool contact) {
    GameStateFields& g = GameState;
    const double before = Elapsed();
    g.ShopTouched = 0;
    if (contact) HandleCollision(touched, &hero);
    if (g.ShopArmed == 0 && g.ShopTouched == 0) g.ShopArmed = 1;
    return Elapsed() > before;
  }

  Actor hero{}, touched{};
};

TEST_F(CollisionDialogsTest, TollGuard) {
  struct Case {
    const char* name;
    int32_t money;
    bool box;
    uint8_t endFlag;
    int16_t cooldown;
  };
  const Case cases[] = {
      {"89 pence: the text once, then 600 frames of peace", 89, true, 0, 600},
      {"90 pence: through, and the money stays", 90, false, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::remove("backsave.t01");
    touched.handler = static_cast<uint8_t>(CollisionHandler::TollGuard);
    GameState.Money = c.money;
    PlayKeys("E");
    EXPECT_EQ(Pass(true), c.box);
    EXPECT_EQ(FileSize("backsave.t01") > 0, c.box);
    std::remove("backsave.t01");
    // The next contacts show nothing while the cooldown runs.
    EXPECT_FALSE(Pass(true));
    EXPECT_EQ(FileSize("backsave.t01"), -1);
    EXPECT_EQ(GameState.EndFlag, c.endFlag);
    EXPECT_EQ(GameState.Money, c.money);
    EXPECT_EQ(GameState.TollCooldown, c.cooldown);
  }
}

TEST_F(CollisionDialogsTest, TheShopOpensForAHeroStandingStillOncePerContact) {
  struct Step {
    const char* name;
    bool contact;
    int16_t scrollSpeed;
    bool opens;
  };
  const Step steps[] = {
      {"walking past", true, 2, false},
      {"stopping at it", true, 0, true},
      {"still touching after shopping", true, 0, false},
      {"still touching, walking", true, -2, false},
      {"a pass without contact arms it again", false, 0, false},
      {"touching again", true, 0, true},
  };
  touched.handler = static_cast<uint8_t>(CollisionHandler::ShopKeeper);
  GameState.Money = 0;
  // Each visit leaves by EXIT, the ninth line.
  PlayKeys(
      "DDDDDDDDE"
      "DDDDDDDDE");
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    ScrollSpeed = s.scrollSpeed;
    EXPECT_EQ(Pass(s.contact), s.opens);
  }
  EXPECT_EQ(GameState.Money, 0);
}

}  // namespace
}  // namespace dialogue_test
