#include "engine/actors/actor_table.h"

#include <cstring>

#include "engine/actors/actor_script.h"
#include "engine/core/level_data.h"
#include "engine/core/main_state.h"
#include "engine/map/ring_scroll.h"
#include "platform/int16.h"

Actor ActorTable[kMaxActors + 1] = {};
int16_t ActorCount = 0;
int16_t FrameActorCount = 0;

namespace {

uint16_t BlockWord(uint16_t offset) {
  return pc::MakeWord(LevelDataSegment[offset], LevelDataSegment[offset + 1]);
}

bool InBlock(uint32_t offset, uint32_t bytes) {
  return LevelDataSegment != nullptr && offset + bytes <= LevelDataSize;
}

// Takes the actor at `index` out of the table, closing the gap so that the
// actors behind it keep their order.
void DropActor(int16_t index) {
  for (int16_t i = index; i < ActorCount; ++i) ActorTable[i] = ActorTable[i + 1];
  ActorCount = pc::Sub16(ActorCount, 1);
}

}  // namespace

const SpriteSetDescriptor* ActorSpriteSet(const Actor& actor) {
  if (actor.spriteSet == 0 || actor.spriteSet > SpriteSetCount) return nullptr;
  return SpriteSetTable[actor.spriteSet];
}

int16_t RingXOf(const Actor& a) {
  return pc::Wrap16(int32_t{a.x} + (kViewWidth - 1) - ViewRightX + RingOffset);
}
int16_t VideoRowOf(const Actor& a) { return pc::Add16(a.y, kPlayfieldFirstRow); }

void SetAnimation(Actor& a, uint16_t script) {
  a.animStart = a.animPos = script;
  a.frameTickCounter = 1;
  a.firstFrame = a.lastFrame = a.nextFrame;
  a.animWait = 0;
}

void InitActorTable() {
  ActorCount = 0;
  FrameActorCount = 0;
}

void SpawnActor(int16_t x, int16_t y, uint16_t param, uint16_t script, uint8_t autoRemove) {
  if (ActorCount >= kMaxActors) return;
  ActorCount = pc::Add16(ActorCount, 1);
  const int16_t index = ActorCount;
  Actor& a = ActorTable[index];
  // A slot keeps nothing of its previous occupant.
  a = Actor{};
  a.frameTicks = 2;
  a.moveTicks = 2;
  a.stepSize = 1;
  a.frameTickCounter = 1;
  a.moveTickCounter = 1;
  a.driftSpeed = static_cast<int8_t>(pc::HighByte(param));
  a.autoRemove = autoRemove;

  uint16_t position = script;
  RunActorScript(a, position, ScriptThread::Spawn);
  a.animPos = a.animStart;
  a.behaviourPos = a.behaviourStart;

  const SpriteSetDescriptor* set = ActorSpriteSet(a);
  if (set == nullptr) {
    // The role has no set in this program: the actor is dropped (and only
    // this actor, also when its spawn script has spawned others).
    DropActor(index);
    return;
  }
  a.width = set->width;
  a.height = set->height;
  a.x = pc::Wrap16(int32_t{x} + kPlacementOffsetX - set->hotSpotX);
  a.y = pc::Wrap16(int32_t{y} + kPlacementOffsetY - set->hotSpotY);
  a.eraseTable = set->eraseTable;
  a.drawTable = set->drawTable;
  a.boxTable = set->boxTable;
}

uint16_t ScriptTableEntry(uint16_t n) {
  // The table's length is stored nowhere; it ends where the placement list's
  // start sentinel begins.
  const uint32_t entry = uint32_t{ScriptTablePtr} + 2u * n;
  const uint32_t tableEnd = uint32_t{PlacementListPtr} - kPlacementRecordBytes;
  if (ScriptTablePtr == 0 || entry + 2 > tableEnd || !InBlock(entry, 2)) return 0;
  return BlockWord(static_cast<uint16_t>(entry));
}

void SpawnLevelActors() {
  if (PlacementListPtr == 0) return;
  for (uint32_t at = PlacementListPtr; InBlock(at, kPlacementRecordBytes);
       at += kPlacementRecordBytes) {
    const uint16_t p = static_cast<uint16_t>(at);
    const PlacementRecord r = {static_cast<int16_t>(BlockWord(p)),
                               static_cast<int16_t>(BlockWord(p + 2)), BlockWord(p + 4),
                               LevelDataSegment[p + 6], LevelDataSegment[p + 7]};
    if (r.x == kPlacementListEnd) return;
    const uint16_t script = ScriptTableEntry(r.scriptNo);
    if (script != 0) SpawnActor(r.x, r.y, r.param, script, 0);
  }
}
