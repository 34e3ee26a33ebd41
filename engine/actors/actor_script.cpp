/*
 * Runs the actor scripts stored in the level data block. RunActorScript reads words through a
 * ScriptCursor and executes opcodes until a step yields, then writes the cursor back into the
 * caller's position. Scripts change the actor's fields, the actor's own signal flags and the
 * shared GameState.ScriptFlags, and they can spawn new actors through SpawnActor. End, Kill, a
 * read outside the block and the step limit all clear both of the actor's threads through
 * StopThreads, except in the spawn thread, which just returns.
 */
#include "engine/actors/actor_script.h"

#include "engine/core/game_state.h"
#include "engine/core/level_data.h"
#include "engine/core/random.h"
#include "engine/map/level_file.h"
#include "engine/map/ring_scroll.h"
#include "engine/sound/sound_effects.h"
#include "engine/sprites/sprite_registry.h"
#include "platform/int16.h"

namespace {

// Falling actors are removed once they reach this row.
constexpr int16_t kFallOutRow = 201;
// The fall speed is capped here, and y moves by half the speed, so a fall moves at most 9 rows a
// step.
constexpr int8_t kMaxFallSpeed = 18;

// One run of one thread: its position and whether it has run off the block.
struct ScriptCursor {
  uint16_t pos;
  bool outside = false;

  // The word at the position; the position moves on by 2. A word that is
  // not wholly inside the block reads as 0 and marks the run as outside:
  // the next opcode fetch then stops the thread.
  int16_t Fetch() {
    // Position 0 counts as outside, so a thread whose positions StopThreads set to 0 stays
    // stopped. With LevelDataSize 100, pos 99 fails because 99 + 2 > 100.
    if (LevelDataSegment == nullptr || pos == 0 || uint32_t{pos} + 2 > LevelDataSize) {
      outside = true;
      return 0;
    }
    const int16_t w =
        static_cast<int16_t>(pc::MakeWord(LevelDataSegment[pos], LevelDataSegment[pos + 1]));
    pos = static_cast<uint16_t>(pos + 2);
    return w;
  }
};

// Only the animation thread has its own counters; the spawn and behaviour threads share the
// behaviour ones.
int16_t& WaitCounter(Actor& a, ScriptThread thread) {
  return thread == ScriptThread::Animation ? a.animWait : a.behaviourWait;
}
int16_t& LoopCounter(Actor& a, ScriptThread thread) {
  return thread == ScriptThread::Animation ? a.animLoopCount : a.behaviourLoopCount;
}

// End in the animation or behaviour thread stops both threads.
void StopThreads(Actor& a, ScriptThread thread) {
  // This clears both threads' starts and positions and the move bits, so neither thread runs again
  // until a new start is set.
  a.moveBits = 0;
  a.animStart = 0;
  a.behaviourStart = 0;
  a.animPos = 0;
  a.behaviourPos = 0;
  if (thread == ScriptThread::Behaviour) a.scriptResult = 0;
}

// One step of falling with the map below the actor's bottom centre.
void FallStep(Actor& a) {
  a.x = pc::Add16(a.x, a.driftSpeed);
  if (a.fallSpeed > 0) {
    const int32_t column = (ScreenToWorldX(a.screenX) + a.width / 2) / kTileSize;
    const int32_t bottom = int32_t{a.y} - kSkyRows + a.height;
    const int32_t row = bottom / kTileSize;
    // Out-of-range coordinates read as attribute 0 (not solid) rather than wrap when cast to 16
    // bits.
    const bool inRange =
        row >= INT16_MIN && row <= INT16_MAX && column >= INT16_MIN && column <= INT16_MAX;
    const uint8_t attribute =
        inRange ? TileAttributeAt(static_cast<int16_t>(row), static_cast<int16_t>(column)) : 0;
    const bool solid = (attribute & kTileSolid) != 0;
    if (!solid) {
      // The halving truncates toward zero: speed 5 moves 2 rows, and speed 1 moves none.
      a.y = pc::Add16(a.y, a.fallSpeed / 2);
      if (a.fallSpeed < kMaxFallSpeed) ++a.fallSpeed;
      if (a.y >= kFallOutRow) a.removeFlag = 1;
    } else if (a.fallSpeed != 1) {
      // Align the bottom to the tile's top and bounce back with 2 less.
      a.y = pc::Sub16(a.y, static_cast<int16_t>(pc::Wrap16(bottom) % kTileSize));
      a.fallSpeed = static_cast<int8_t>(-(a.fallSpeed - 2));
    }
  }
  // This also runs right after a bounce in the same call. Speed 6 becomes -4, y rises by 2 and the
  // speed goes to -3, climbing back toward a new fall.
  if (a.fallSpeed <= 0) {
    a.y = pc::Add16(a.y, a.fallSpeed / 2);
    ++a.fallSpeed;
  }
  // Falling never leaves a move word for the caller.
  a.scriptResult = 0;
}

// This spawns a child at an offset from the parent's placement point by undoing the parent's
// hot-spot adjustment. The child gets no drift and autoRemove 1.
void SpawnFrom(Actor& a, uint16_t script, int16_t dx, int16_t dy) {
  const SpriteSetDescriptor* set = ActorSpriteSet(a);
  const int16_t hx = set != nullptr ? set->hotSpotX : int16_t{0};
  const int16_t hy = set != nullptr ? set->hotSpotY : int16_t{0};
  SpawnActor(pc::Wrap16(int32_t{a.x} + dx - kPlacementOffsetX + hx),
             pc::Wrap16(int32_t{a.y} + dy - kPlacementOffsetY + hy), 0, script, 1);
}

void WaitRandomly(Actor& a, ScriptThread thread, int16_t low, int16_t high) {
  // A range given upside down waits its lower end.
  int32_t r = 0;
  // Low 3 and high 3 wait 6. A full range such as -32768 to 32767 has a span of 65536 and is
  // clamped to 0xFFFF.
  if (high > low) {
    const int32_t span = int32_t{high} - low + 1;
    r = span > 0xFFFF ? Random(0xFFFF) : Random(static_cast<uint16_t>(span));
  }
  WaitCounter(a, thread) = pc::Wrap16(2 * (int32_t{low} + r));
}

}  // namespace

void RunActorScript(Actor& a, uint16_t& position, ScriptThread thread) {
  ScriptCursor c{position};
  const bool spawn = thread == ScriptThread::Spawn;
  for (int32_t steps = 0;; ++steps) {
    // Kept so that an unmet wait can rewind to its own opcode.
    const uint16_t opPos = c.pos;
    const int16_t w = c.Fetch();
    if (c.outside || steps >= kMaxScriptSteps) {
      // The spawn thread returns without storing a position, so SpawnActor keeps only what the
      // script set.
      if (!spawn) StopThreads(a, thread);
      return;
    }
    if (w >= 0) {
      if (thread == ScriptThread::Animation) {
        // In the animation thread, any non-negative word is a frame: its low byte becomes both the
        // first and the last frame, and the thread yields.
        a.scriptResult = static_cast<uint16_t>(w);
        a.firstFrame = a.lastFrame = pc::LowByte(static_cast<uint16_t>(w));
        break;
      }
      if (w >= 1 && w <= 15) {
        a.scriptResult = static_cast<uint16_t>(w);
        const int16_t d = c.Fetch();
        // A duration of 1 gives 0 steps left and 256 gives 255. A duration of 0 or one above 256
        // also gives 255.
        a.moveStepsLeft = d >= 1 && d <= 256 ? static_cast<uint8_t>(d - 1) : uint8_t{255};
        break;
      }
      // A non-negative word of 0, or of 16 or more, in the spawn or behaviour thread is skipped
      // without yielding.
      continue;
    }
    // In this switch, continue goes on to the next word and break yields.
    switch (static_cast<ScriptOp>(w)) {
      case ScriptOp::PlaySound:
        PlaySound(c.Fetch());
        continue;
      case ScriptOp::FallStep:
        FallStep(a);
        break;
      case ScriptOp::StartFall: {
        const int16_t v = c.Fetch();
        if (v != 0) a.driftSpeed = pc::Wrap8(v);
        a.fallSpeed = 1;
        continue;
      }
      case ScriptOp::SetEffectBits:
        a.effectBits = static_cast<uint16_t>(c.Fetch());
        continue;
      case ScriptOp::SetHitsLeft: {
        // The first operand is ignored. The hits come from bits 9 to 11 of the second: 0x0600
        // gives 3, and 0 is raised to 1.
        c.Fetch();
        const uint16_t v = static_cast<uint16_t>(c.Fetch());
        const uint8_t hits = static_cast<uint8_t>(((v >> 8) & 15) >> 1);
        a.hitsLeft = hits == 0 ? uint8_t{1} : hits;
        continue;
      }
      case ScriptOp::SetCollisionClass:
        a.collisionClass = static_cast<uint16_t>(c.Fetch());
        continue;
      case ScriptOp::SetCollisionMask:
        a.collisionMask = static_cast<uint16_t>(c.Fetch());
        continue;
      case ScriptOp::SetHandler:
        a.handler = pc::LowByte(static_cast<uint16_t>(c.Fetch()));
        continue;
      case ScriptOp::Remove:
        c.Fetch();
        a.removeFlag = 1;
        continue;
      case ScriptOp::SetStepSize:
        a.stepSize = pc::LowByte(static_cast<uint16_t>(c.Fetch()));
        continue;
      case ScriptOp::Spawn: {
        const uint16_t s = static_cast<uint16_t>(c.Fetch());
        const int16_t dx = c.Fetch();
        const int16_t dy = c.Fetch();
        // The spawn happens only when all three operands were read inside the block.
        if (!c.outside) SpawnFrom(a, s, dx, dy);
        continue;
      }
      case ScriptOp::Goto:
        c.pos = static_cast<uint16_t>(c.Fetch());
        continue;
      case ScriptOp::PlayFrames:
        a.firstFrame = pc::LowByte(static_cast<uint16_t>(c.Fetch()));
        a.lastFrame = pc::LowByte(static_cast<uint16_t>(c.Fetch()));
        a.scriptResult = a.firstFrame;
        break;
      case ScriptOp::WaitRandom: {
        const int16_t low = c.Fetch();
        const int16_t high = c.Fetch();
        WaitRandomly(a, thread, low, high);
        break;
      }
      case ScriptOp::Wait:
        WaitCounter(a, thread) = pc::Wrap16(2 * int32_t{c.Fetch()});
        break;
      case ScriptOp::WaitSignal:
      case ScriptOp::WaitGlobalFlags: {
        const uint16_t m = static_cast<uint16_t>(c.Fetch());
        uint16_t& flags = static_cast<ScriptOp>(w) == ScriptOp::WaitSignal ? a.signalFlags
                                                                           : GameState.ScriptFlags;
        // The wait passes only when every bit of the mask is set, and it consumes those bits.
        if ((flags & m) == m) {
          flags = static_cast<uint16_t>(flags & ~m);
          continue;
        }
        // Not yet: the step is tried again at the thread's next run.
        c.pos = opPos;
        if (thread == ScriptThread::Behaviour) a.scriptResult = 0;
        break;
      }
      case ScriptOp::Signal:
        a.signalFlags = static_cast<uint16_t>(a.signalFlags | c.Fetch());
        continue;
      case ScriptOp::Loop: {
        const uint16_t target = static_cast<uint16_t>(c.Fetch());
        int16_t& count = LoopCounter(a, thread);
        // With a count of 3, the first two passes jump back and the third falls through, so the
        // body runs three times. A count of -1 loops without end, and a count already at 0 becomes
        // -1 and does the same.
        if (count != -1) count = pc::Sub16(count, 1);
        if (count != 0) c.pos = target;
        continue;
      }
      case ScriptOp::SetLoopCount:
        LoopCounter(a, thread) = c.Fetch();
        continue;
      case ScriptOp::SetRecipient:
        a.recipientId = pc::LowByte(static_cast<uint16_t>(c.Fetch()));
        continue;
      case ScriptOp::SetFrameTicks:
        // The operand is doubled and then cut to its low byte, so 200 gives 144.
        a.frameTicks = pc::LowByte(static_cast<uint16_t>(2 * c.Fetch()));
        continue;
      case ScriptOp::SetMoveTicks: {
        const uint8_t ticks = pc::LowByte(static_cast<uint16_t>(2 * c.Fetch()));
        // Zero is raised to 1.
        a.moveTicks = ticks == 0 ? uint8_t{1} : ticks;
        continue;
      }
      case ScriptOp::SetSpriteSet: {
        // A code beyond the role table names no set.
        const uint16_t r = static_cast<uint16_t>(c.Fetch());
        a.spriteSet = r < kRoleCodes ? RoleTable[r] : uint8_t{0};
        continue;
      }
      case ScriptOp::SetBehaviour:
        a.behaviourStart = static_cast<uint16_t>(c.Fetch());
        continue;
      case ScriptOp::SetAnimation:
        a.animStart = static_cast<uint16_t>(c.Fetch());
        continue;
      case ScriptOp::GotoIgnoring:
        c.Fetch();
        c.pos = static_cast<uint16_t>(c.Fetch());
        continue;
      case ScriptOp::SetGlobalFlags:
        GameState.ScriptFlags = static_cast<uint16_t>(GameState.ScriptFlags | c.Fetch());
        continue;
      case ScriptOp::Kill:
        a.removeFlag = 1;
        // In the spawn thread, Kill only marks the actor for removal and yields.
        if (!spawn) {
          StopThreads(a, thread);
          return;
        }
        break;
      case ScriptOp::End:
        if (!spawn) {
          StopThreads(a, thread);
          return;
        }
        break;
      case ScriptOp::Restart:
        // This jumps back to the current thread's start.
        c.pos = thread == ScriptThread::Animation ? a.animStart : a.behaviourStart;
        continue;
      default:
        continue;  // no opcode: skipped
    }
    // A yielding step; reading past the block during it stops the thread.
    if (c.outside && !spawn) {
      StopThreads(a, thread);
      return;
    }
    break;
  }
  // The position is stored only on the yielding paths that reach this point.
  position = c.pos;
}
