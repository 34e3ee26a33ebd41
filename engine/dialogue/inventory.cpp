/*
 * Changes the health and energy bars with clamping, and fills, searches and scans the four
 * inventory slots in GameState.
 */
#include "engine/dialogue/inventory.h"

#include <algorithm>

#include "engine/core/game_state.h"
#include "platform/int16.h"

namespace {

// Sums in 32 bits before clamping, so 30000 + 30000 clamps to 84 instead of overflowing; 80 + 10
// also gives 84.
int16_t Clamped(int16_t value, int16_t delta) {
  return static_cast<int16_t>(std::clamp<int32_t>(int32_t{value} + delta, 0, kBarFull));
}

}  // namespace

void AddHealth(int16_t delta) { GameState.Health = Clamped(GameState.Health, delta); }

void AddEnergy(int16_t delta) { GameState.Energy = Clamped(GameState.Energy, delta); }

bool AddItem(uint8_t itemType, const uint8_t* errand) {
  for (InventorySlot& slot : GameState.InventorySlots) {
    if (slot.itemType != kItemEmpty) continue;
    slot.itemType = itemType;
    slot.errand = errand;
    return true;
  }
  return false;
}

int16_t FindParcel(int16_t recipientId) {
  // The record's first word is its recipient, taken as unsigned.
  if (recipientId < 0) return 0;
  // Searches from slot 4 downward, so the highest-numbered matching slot is returned.
  for (int16_t s = 4; s >= 1; --s) {
    const InventorySlot& slot = GameState.InventorySlots[s - 1];
    if (!IsParcel(slot.itemType) || slot.errand == nullptr) continue;
    // The recipient is the record's first two bytes, combined by pc::MakeWord.
    if (pc::MakeWord(slot.errand[0], slot.errand[1]) == static_cast<uint16_t>(recipientId))
      return s;
  }
  return 0;
}

bool HasFreeSlot() {
  for (int s = 3; s >= 0; --s) {
    if (GameState.InventorySlots[s].itemType == kItemEmpty) return true;
  }
  return false;
}
