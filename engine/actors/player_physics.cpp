#include "engine/actors/player_physics.h"

#include "engine/actors/visible_list.h"
#include "engine/core/main_state.h"
#include "engine/map/ring_scroll.h"
#include "platform/int16.h"

// Stands in for the player physics, which replace it: the hero keeps his row and follows the view.
void MovePlayer(Actor& hero) {
  hero.x = pc::Add16(ViewRightX, PlayerViewOffset);
  hero.prevScreenX = hero.screenX;
  hero.prevScreenY = hero.screenY;
  hero.screenX = RingXOf(hero);
  hero.screenY = VideoRowOf(hero);
  MainState.HeroX = hero.x;
  MainState.HeroY = hero.y;
}
