// The actor-script interpreter. Scripts are 16-bit words in the level data
// block: a negative word is an opcode followed by its operands, a
// non-negative word a frame (animation thread) or a move-bits word with its
// duration (spawn and behaviour threads). Every actor runs three threads:
// spawn (once, inside SpawnActor), animation and behaviour.
#pragma once

#include <cstdint>

#include "engine/actors/actor_table.h"

enum class ScriptOp : int16_t {
  PlaySound = -104,
  FallStep = -102,
  StartFall = -100,
  SetEffectBits = -98,
  SetHitsLeft = -96,
  SetCollisionClass = -94,
  SetCollisionMask = -92,
  SetHandler = -90,
  Remove = -88,
  SetStepSize = -86,
  Spawn = -72,
  Goto = -70,
  PlayFrames = -68,
  WaitRandom = -56,
  Wait = -54,
  WaitSignal = -52,
  Signal = -50,
  Loop = -48,
  SetLoopCount = -46,
  SetRecipient = -44,
  SetFrameTicks = -42,
  SetMoveTicks = -40,
  SetSpriteSet = -38,
  SetBehaviour = -34,
  SetAnimation = -32,
  GotoIgnoring = -20,
  WaitGlobalFlags = -16,
  SetGlobalFlags = -14,
  Kill = -10,
  End = -8,
  Restart = -6,
};

enum class ScriptThread : uint8_t { Spawn = 0, Behaviour = 1, Animation = 2 };

// Steps one run may take before the thread is stopped: content always
// yields long before this, so only a script that never yields reaches it.
inline constexpr int32_t kMaxScriptSteps = 65536;

// Runs the thread from `position` until a step yields and stores the
// position reached. Scripts always run in the level data block; a thread
// that would read outside it, or that exceeds kMaxScriptSteps, stops as End
// stops it.
void RunActorScript(Actor& actor, uint16_t& position, ScriptThread thread);
