// The rules by which the game changes health, energy and the four inventory
// slots (GameState.InventorySlots, numbered 1..4).
#pragma once

#include <cstdint>

// The bars' values run from empty to full.
inline constexpr int16_t kBarFull = 84;

// Whether an item type is an errand parcel (carried with its errand record).
inline constexpr bool IsParcel(uint8_t itemType) {
  return itemType == 0 || itemType == 2 || itemType == 3 || itemType == 4;
}

// Health := Health + delta (Energy likewise), then clamped to 0..kBarFull.
void AddHealth(int16_t delta);
void AddEnergy(int16_t delta);
// Puts the item into the lowest-numbered empty slot; false, with nothing
// changed, when all four are used. `errand` is a parcel's errand record (a
// 20-byte record in the level data block), null for any other item.
bool AddItem(uint8_t itemType, const uint8_t* errand);
// The highest-numbered slot (4 down to 1) holding a parcel whose errand names
// `recipientId` as its recipient; 0 when there is none. A negative id never
// matches.
int16_t FindParcel(int16_t recipientId);
// True when at least one slot is empty.
bool HasFreeSlot();
