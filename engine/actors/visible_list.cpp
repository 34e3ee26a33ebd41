#include "engine/actors/visible_list.h"

#include <algorithm>

#include "engine/actors/actor_script.h"
#include "engine/actors/player_physics.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/core/ports.h"
#include "engine/core/vga_layer.h"
#include "engine/map/ring_scroll.h"
#include "engine/sprites/sprite_registry.h"
#include "platform/int16.h"
#include "platform/pc.h"

int16_t VisibleList[kMaxActors + 1] = {};
int16_t VisibleCount = 0;
int16_t VisibleCandidates[kMaxActors + 1] = {};

namespace {

// The frame timer sets FrameFlag at the retrace, at least 20200 ticks after
// it restarted the stopwatch; until this reading no retrace can come.
constexpr int32_t kQuietUntilTicks = 20000;
// A cell may reach down to the bottom line, where the column cache begins.
constexpr int16_t kCellLimitRow = kPlayfieldFirstRow + kBottomLine;
static_assert(ColumnCacheBase == kCellLimitRow * kRowBytes);
constexpr uint16_t kAllPlanes = 0x0F02;

int16_t SortKey(int16_t index) {
  const Actor& a = ActorTable[index];
  return pc::Add16(a.screenY, a.height);
}

// Whether a cell at ring x, video row `row` lies where it may be drawn and
// erased: within the playfield rows and the ColumnTable's columns.
bool CellFits(const Actor& a, int16_t ringX, int16_t row) {
  return row >= kPlayfieldFirstRow && row + a.height <= kCellLimitRow &&
         pc::FloorDiv4(ringX) >= kColumnTableFirst &&
         pc::FloorDiv4(ringX + a.width) <= kColumnTableLast;
}

// Frames beyond the set's own are neither drawn nor erased. The set is the
// one whose tables the actor was given at its spawn (a script may select
// another set later, which changes nothing on screen).
bool FrameExists(const Actor& a, uint8_t frame) {
  if (a.drawTable == nullptr) return false;
  for (uint16_t id = 1; id <= SpriteSetCount && id <= kMaxSpriteSets; ++id) {
    const SpriteSetDescriptor* set = SpriteSetTable[id];
    if (set != nullptr && set->drawTable == a.drawTable) return frame < set->frameCount;
  }
  return false;
}

uint16_t VideoAddress(int16_t ringX, int16_t row) {
  return pc::WrapU16(int32_t{row} * kRowBytes + pc::FloorDiv4(ringX));
}
uint16_t TwicePhase(int16_t ringX) { return static_cast<uint16_t>(2 * pc::FloorMod4(ringX)); }

// Waits until the beam has passed below the actor's new bottom row (or the
// next retrace has come).
void WaitForBeam(const Actor& a) {
  const int32_t bottom = int32_t{a.screenY} + a.height;
  const uint16_t ticksPerRow =
      MainState.BeamTicksPerRow > 0 ? static_cast<uint16_t>(MainState.BeamTicksPerRow) : 1;
  for (;;) {
    const int32_t ticks = ReadFrameStopwatch();
    const int32_t rows = ticks / ticksPerRow;
    if (FrameFlag != 0 || rows - MainState.BeamRowOffset > bottom) return;
    // Until the beam gets there nothing but interrupts can happen: let time
    // run on to the first tick of the row below the actor, in one step while
    // the retrace (and with it FrameFlag) is still far off, then line by line.
    const int32_t target = (bottom + MainState.BeamRowOffset + 1) * ticksPerRow;
    const int32_t until = std::min<int32_t>(target, kQuietUntilTicks);
    if (until > ticks)
      pc::IdleUntil(pc::Now() + static_cast<pc::Ticks>(until - ticks));
    else
      pc::Idle();
  }
}

bool Frozen(const Actor& a) {
  return GameState.StenchalizerActive != 0 && (a.effectBits & kEffectStenchable) != 0;
}

}  // namespace

void BuildVisibleList() {
  FrameActorCount = ActorCount;
  VisibleCount = 0;
  const int32_t right = ViewRightX;
  const int32_t left = ViewLeftX();
  int16_t i = 1;
  while (i <= FrameActorCount) {
    Actor& a = ActorTable[i];
    const bool inView = a.x < right && int32_t{a.x} + a.width > left;
    if (a.drawState == kDrawHidden && a.removeFlag == 1) {
      a = ActorTable[FrameActorCount];
      FrameActorCount = pc::Sub16(FrameActorCount, 1);
      ActorCount = pc::Sub16(ActorCount, 1);
      continue;
    }
    if (a.drawState == kDrawHidden) {
      if (inView) {
        a.screenX = a.prevScreenX = RingXOf(a);
        a.screenY = a.prevScreenY = VideoRowOf(a);
        VisibleCandidates[++VisibleCount] = i;
      }
    } else if (a.drawState == kDrawShown) {
      VisibleCandidates[++VisibleCount] = i;
      if (!inView || a.removeFlag == 1) {
        a.drawState = kDrawErasing;
        a.removeFlag = static_cast<uint8_t>(a.removeFlag | a.autoRemove);
      }
    }
    ++i;
  }
  // Selection sort by the row below the cell; the first of equal keys wins
  // and the last candidate fills the gap of the one taken.
  int16_t n = VisibleCount;
  for (int16_t k = 1; k <= VisibleCount; ++k) {
    int16_t best = 1;
    for (int16_t j = 2; j <= n; ++j) {
      if (SortKey(VisibleCandidates[j]) < SortKey(VisibleCandidates[best])) best = j;
    }
    VisibleList[k] = VisibleCandidates[best];
    VisibleCandidates[best] = VisibleCandidates[n];
    --n;
  }
}

void DrawActor(Actor& a) {
  WaitForBeam(a);
  if (a.drawState != kDrawHidden && CellFits(a, a.prevScreenX, a.prevScreenY) &&
      FrameExists(a, a.frame) && ColumnTable != nullptr) {
    pc::OutW(kGcPort, kGcWriteMode1);
    pc::OutW(kSeqPort, kAllPlanes);
    const int16_t column = static_cast<int16_t>(pc::FloorDiv4(a.prevScreenX));
    a.eraseTable[a.frame](VideoAddress(a.prevScreenX, a.prevScreenY), TwicePhase(a.prevScreenX),
                          &ColumnTable[column], a.prevScreenY, column);
  }
  if (a.drawState != kDrawErasing) {
    if (a.animWait != 0) {
      a.animWait = pc::Sub16(a.animWait, 1);
    } else {
      a.frame = a.nextFrame;
      if (--a.frameTickCounter == 0) {
        a.frameTickCounter = a.frameTicks;
        a.nextFrame = NextAnimationFrame(a);
      }
    }
    if (CellFits(a, a.screenX, a.screenY) && FrameExists(a, a.frame)) {
      a.drawTable[a.frame](VideoAddress(a.screenX, a.screenY), TwicePhase(a.screenX),
                           static_cast<int16_t>(pc::FloorDiv4(a.screenX)));
    }
  }
  if (a.drawState == kDrawHidden)
    a.drawState = kDrawShown;
  else if (a.drawState == kDrawErasing)
    a.drawState = kDrawHidden;
}

uint8_t NextAnimationFrame(Actor& a) {
  a.scriptResult = a.frame;
  if (a.animPos == 0 || Frozen(a)) return a.frame;
  if (a.lastFrame == a.frame) {
    RunActorScript(a, a.animPos, ScriptThread::Animation);
    return pc::LowByte(a.scriptResult);
  }
  const uint8_t next = a.firstFrame < a.lastFrame ? uint8_t(a.frame + 1) : uint8_t(a.frame - 1);
  a.scriptResult = next;
  return next;
}

uint8_t NextMoveBits(Actor& a) {
  if (Frozen(a)) return 0;
  a.scriptResult = a.moveBits;
  if (a.behaviourPos != 0) {
    if (a.moveStepsLeft == 0) {
      a.scriptResult = 0;
      RunActorScript(a, a.behaviourPos, ScriptThread::Behaviour);
    } else {
      --a.moveStepsLeft;
    }
  }
  return pc::LowByte(a.scriptResult);
}

void MoveActors() {
  for (int16_t i = 1; i <= FrameActorCount; ++i) {
    Actor& a = ActorTable[i];
    if (a.drawState == kDrawHidden) continue;
    if (HeroSetId != 0 && a.spriteSet == HeroSetId) {
      MovePlayer(a);
      continue;
    }
    if (a.behaviourWait != 0) {
      a.behaviourWait = pc::Sub16(a.behaviourWait, 1);
      continue;
    }
    if (--a.moveTickCounter == 0) {
      a.moveTickCounter = a.moveTicks;
      a.moveBits = NextMoveBits(a);
      const int16_t s = a.stepSize;
      if (a.moveBits & kMoveRight) a.x = pc::Add16(a.x, s);
      if (a.moveBits & kMoveLeft) a.x = pc::Sub16(a.x, s);
      if (a.moveBits & kMoveUp) a.y = pc::Sub16(a.y, s);
      if (a.moveBits & kMoveDown) a.y = pc::Add16(a.y, s);
    }
    if (int32_t{a.y} + a.height >= kBottomLine)
      a.removeFlag = static_cast<uint8_t>(a.removeFlag | a.autoRemove);
    a.prevScreenX = a.screenX;
    a.prevScreenY = a.screenY;
    a.screenX = RingXOf(a);
    a.screenY = VideoRowOf(a);
  }
}
