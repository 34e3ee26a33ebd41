#include "engine/actors/player_physics.h"

#include "engine/core/game_state.h"
#include "engine/core/level_data.h"
#include "engine/core/main_state.h"
#include "engine/dialogue/inventory.h"
#include "engine/input/player_input.h"
#include "engine/map/level_file.h"
#include "engine/map/ring_scroll.h"
#include "engine/sound/sound_effects.h"
#include "platform/int16.h"

int16_t HurtTimer = 0;

namespace {

constexpr int16_t kFallDamage = -16;
constexpr int16_t kStep = 2;
// The hero stands only while his cell ends above the playfield's last row.
constexpr int32_t kGroundLimit = kPlayfieldRows;
// Probe columns in the hero's 58-pixel cell: the middle, and a little behind
// it for the facing.
constexpr int16_t kMiddleProbe = 28;
constexpr int16_t kRearProbeFacingRight = 22;
constexpr int16_t kRearProbeFacingLeft = 34;

bool FacingRight() { return Facing == 1; }

// The script of the state for the facing; every state without a pose of its
// own stands or walks.
uint16_t ScriptOfState(int16_t state) {
  const bool right = FacingRight();
  switch (state) {
    case kStateJumping:
      return right ? HeroJumpRightScript : HeroJumpLeftScript;
    case kStateHurt:
      return right ? HeroHurtRightScript : HeroHurtLeftScript;
    case kStateDucking:
      return right ? HeroDuckRightScript : HeroDuckLeftScript;
    case kStateDucked:
    case kStateGettingUp:
      return right ? HeroDuckedRightScript : HeroDuckedLeftScript;
    case kStateClimbingUp:
    case kStateOnLadder:
      return HeroClimbUpScript;
    case kStateClimbingDown:
      return HeroClimbDownScript;
    default:
      if (ScrollDirection == 0) return right ? HeroStandRightScript : HeroStandLeftScript;
      return right ? HeroWalkRightScript : HeroWalkLeftScript;
  }
}

// The attribute of the map cell in `row` under column dx of the hero's cell.
// The column comes from last frame's screen position; both divisions are
// unsigned and the cell index is a 16-bit product, so a probe off
// the map's left edge or above it wraps far into the map. A cell beyond the
// map buffer reads as tile 0.
uint8_t ProbeAttribute(const Actor& hero, uint16_t row, int16_t dx) {
  const uint16_t column = pc::WrapU16(ScreenToWorldX(hero.screenX) + dx) / kTileSize;
  const uint16_t cell = pc::WrapU16(int32_t{row} * kMapColumnsPerScreen * LevelScreens + column);
  const uint8_t tile = LevelMap != nullptr && cell < kMaxMapBytes ? LevelMap[cell] : 0;
  return TileAttributeTable[tile];
}

uint16_t BodyRow(const Actor& hero) { return pc::WrapU16(int32_t{hero.y} + 15) / kTileSize; }
uint16_t FootRow(const Actor& hero) { return pc::WrapU16(int32_t{hero.y} + 31) / kTileSize; }

void ProbeLadders(const Actor& hero) {
  GameState.LadderHere = (ProbeAttribute(hero, BodyRow(hero), kMiddleProbe) & kTileLadder) ? 1 : 0;
  GameState.LadderBelow = (ProbeAttribute(hero, FootRow(hero), kMiddleProbe) & kTileLadder) ? 1 : 0;
}

void Hurt() {
  PlayerState = kStateHurt;
  AddHealth(kFallDamage);
}

// Normal, ducking, ducked and getting up: gravity, the ground, harmful
// tiles and the ladders.
void Walk(Actor& hero) {
  GameStateFields& g = GameState;
  // Between tile steps he only falls; the ground is tested on the steps.
  if ((pc::WrapU16(int32_t{hero.y} - 16) & 14) != 0) {
    hero.y = pc::Add16(hero.y, kStep);
    return;
  }
  // Facing right the second probe is the rear one, facing left the middle.
  const int16_t dx1 = FacingRight() ? kMiddleProbe : kRearProbeFacingLeft;
  const int16_t dx2 = FacingRight() ? kRearProbeFacingRight : kMiddleProbe;
  const uint16_t feet = FootRow(hero);
  const uint8_t g1 = ProbeAttribute(hero, feet, dx1);
  const uint8_t g2 = ProbeAttribute(hero, feet, dx2);
  if (((g1 | g2) & kTileSolid) != 0 && int32_t{hero.y} + hero.height < kGroundLimit) {
    g.OnGround = 1;
  } else {
    hero.y = pc::Add16(hero.y, kStep);
    g.OnGround = 0;
  }
  // Only the second probe's cell hurts.
  if ((g2 & kTileHarmful) != 0) Hurt();
  ProbeLadders(hero);
}

}  // namespace

void SelectPlayerAnimation(Actor& hero) {
  const uint16_t script = ScriptOfState(PlayerState);
  // Held poses stay on their script's first frame.
  if (PlayerState == kStateDucked || PlayerState == kStateOnLadder) {
    SetAnimation(hero, script);
    return;
  }
  // An animation that ended (animStart 0) while its state lasts starts over
  // here, set-up and all; only a running jump count is kept.
  if (hero.animStart == script) return;
  SetAnimation(hero, script);
  switch (PlayerState) {
    case kStateJumping:
      if (JumpCounter == 0) {
        if (GameState.SuperjumpsLeft > 0) {
          PlaySound(SoundEffect::Spring);
          JumpCounter = kSuperjumpFrames;
          GameState.SuperjumpsLeft = pc::Sub16(GameState.SuperjumpsLeft, 1);
        } else {
          JumpCounter = kJumpFrames;
        }
      }
      break;
    case kStateHurt:
      HurtTimer = kHurtFrames;
      PlaySound(SoundEffect::Fall);
      break;
    case kStateDucking:
      DuckTimer = kDuckFrames;
      GameState.ControlsEnabled = 0;
      break;
    default:
      break;
  }
}

void MovePlayer(Actor& hero) {
  GameStateFields& g = GameState;
  // A jump cut short (hurt, or on to a ladder) leaves rise frames on its
  // count, and a count that is not 0 is not renewed: drop them, so the next
  // jump rises its full height.
  if (PlayerState != kStateJumping) JumpCounter = 0;
  SelectPlayerAnimation(hero);
  hero.x = pc::Add16(ViewRightX, PlayerViewOffset);

  if (PlayerState == kStateDucking) {
    DuckTimer = pc::Sub16(DuckTimer, 1);
    if (DuckTimer == 0) PlayerState = kStateDucked;
  } else if (PlayerState == kStateGettingUp) {
    DuckTimer = pc::Sub16(DuckTimer, 1);
    if (DuckTimer == 0) {
      PlayerState = kStateNormal;
      g.ControlsEnabled = 1;
    }
  }

  switch (PlayerState) {
    case kStateJumping:
      g.OnGround = 0;
      JumpCounter = pc::Sub16(JumpCounter, 1);
      if (JumpCounter != 0)
        hero.y = pc::Sub16(hero.y, kStep);
      else
        PlayerState = kStateNormal;
      break;
    case kStateHurt:
      // He stays where he is.
      g.OnGround = 0;
      HurtTimer = pc::Sub16(HurtTimer, 1);
      if (HurtTimer == 0) {
        PlayerState = kStateRecovering;
        HurtTimer = kRecoverFrames;
      }
      break;
    case kStateRecovering:
      g.OnGround = 0;
      g.ControlsEnabled = 1;
      HurtTimer = pc::Sub16(HurtTimer, 1);
      if (HurtTimer != 0)
        hero.y = pc::Sub16(hero.y, kStep);
      else
        PlayerState = kStateNormal;
      break;
    case kStateClimbingUp:
      ProbeLadders(hero);
      hero.y = pc::Sub16(hero.y, kStep);
      break;
    case kStateOnLadder:
      ProbeLadders(hero);
      break;
    case kStateClimbingDown:
      ProbeLadders(hero);
      hero.y = pc::Add16(hero.y, kStep);
      break;
    case kStateNormal:
    case kStateDucking:
    case kStateDucked:
    case kStateGettingUp:
      Walk(hero);
      break;
    default:
      break;
  }

  // Held inside the playfield: never above its top, and pushed back up, hurt,
  // from the bottom limit.
  while (hero.y < 0) hero.y = pc::Add16(hero.y, kStep);
  if (int32_t{hero.y} + hero.height > kBottomLine) {
    Hurt();
    while (int32_t{hero.y} + hero.height > kBottomLine) hero.y = pc::Sub16(hero.y, kStep);
  }

  hero.prevScreenX = hero.screenX;
  hero.prevScreenY = hero.screenY;
  hero.screenX = RingXOf(hero);
  hero.screenY = VideoRowOf(hero);
  MainState.HeroX = hero.x;
  MainState.HeroY = hero.y;
}
