// The actor table: every thing in play during a level (the hero, his shots,
// coins and pickups, the street's people and animals, effects). Each actor
// gets its whole character from the spawn script it is created with.
#pragma once

#include <cstdint>

#include "engine/sprites/sprite_registry.h"
#include "engine/sprites/sprite_routines.h"

// drawState values.
inline constexpr uint8_t kDrawHidden = 0;
inline constexpr uint8_t kDrawShown = 1;
inline constexpr uint8_t kDrawErasing = 2;

// moveBits: which way one movement step goes; bits combine.
inline constexpr uint8_t kMoveLeft = 1;
inline constexpr uint8_t kMoveRight = 2;
inline constexpr uint8_t kMoveUp = 4;
inline constexpr uint8_t kMoveDown = 8;

// effectBits: frozen by STENCHALIZER (and hit by POWERSNEEZE).
inline constexpr uint16_t kEffectStenchable = 2;

struct Actor {
  const EraseRoutine* eraseTable;
  const DrawRoutine* drawTable;
  int16_t height;
  int16_t width;
  int16_t x;  // world x of the cell's left edge
  int16_t y;  // playfield row of the cell's top
  int16_t prevScreenX;
  int16_t prevScreenY;
  int16_t screenX;  // ring x
  int16_t screenY;  // video-memory row
  const BoxRecord* boxTable;
  uint8_t drawState;
  uint8_t spriteSet;
  uint16_t animStart;
  uint16_t animPos;
  uint8_t frameTicks;
  uint8_t frameTickCounter;
  uint8_t frame;
  uint8_t nextFrame;
  uint8_t firstFrame;
  uint8_t lastFrame;
  int16_t animLoopCount;
  int16_t animWait;
  uint16_t behaviourStart;
  uint16_t behaviourPos;
  uint8_t moveTicks;
  uint8_t moveTickCounter;
  uint8_t stepSize;
  uint8_t moveStepsLeft;
  uint8_t moveBits;
  int16_t behaviourLoopCount;
  int16_t behaviourWait;
  uint16_t collisionClass;
  uint16_t collisionMask;
  uint8_t handler;
  uint16_t effectBits;
  uint16_t signalFlags;
  uint16_t scriptResult;
  uint8_t recipientId;
  uint8_t hitsLeft;
  int8_t fallSpeed;
  int8_t driftSpeed;
  uint8_t removeFlag;
  uint8_t autoRemove;
};

inline constexpr int16_t kMaxActors = 320;

// 1-based: the actors in use are 1..ActorCount, packed at the front.
extern Actor ActorTable[kMaxActors + 1];
extern int16_t ActorCount;
// ActorCount as the frame began; actors appended during a frame lie beyond it.
extern int16_t FrameActorCount;

// Spawn positions are placement coordinates of the actor's hot spot: world
// x - 369 and playfield row - 17.
inline constexpr int16_t kPlacementOffsetX = 369;
inline constexpr int16_t kPlacementOffsetY = 17;
// The bottom line, a playfield row: an actor whose cell reaches it is
// removed if it may be, and the hero is held with his cell ending on it.
inline constexpr int16_t kBottomLine = 221;

// One record of the level's placement list (8 bytes in the data block).
struct PlacementRecord {
  int16_t x;
  int16_t y;
  uint16_t param;
  uint8_t scriptNo;
  uint8_t spare;
};
inline constexpr int16_t kPlacementListEnd = 30000;
inline constexpr uint16_t kPlacementRecordBytes = 8;

// The sprite set an actor's set id names; null for none or an id that no set
// has.
const SpriteSetDescriptor* ActorSpriteSet(const Actor& actor);

// The ring x and video row the actor is drawn at for its world position.
int16_t RingXOf(const Actor& actor);
int16_t VideoRowOf(const Actor& actor);
// Switches the actor to another animation script at its next drawing.
void SetAnimation(Actor& actor, uint16_t script);

void InitActorTable();
void SpawnActor(int16_t x, int16_t y, uint16_t param, uint16_t script, uint8_t autoRemove);
void SpawnLevelActors();
// The offset of the spawn script of script number n, or 0 when n lies beyond
// the level's script table.
uint16_t ScriptTableEntry(uint16_t n);
