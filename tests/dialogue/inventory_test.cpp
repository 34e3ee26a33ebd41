// Health, energy and the inventory slots.
#include "engine/dialogue/inventory.h"

#include <gtest/gtest.h>

#include "engine/core/game_state.h"

namespace dialogue_test {
namespace {

// Each case gives health and energy the same start value and the same delta, and both must clamp
// to the range 0..84. For example, 70 + 32 = 102 ends at 84, and 84 − 32768 ends at 0.
TEST(Inventory, BarsClampToTheirRange) {
  struct Case {
    const char* name;
    int16_t before, delta, after;
  };
  const Case cases[] = {
      {"hurt below empty", 10, -16, 0},
      {"pickup above full", 70, 32, 84},
      {"inside the range", 40, 32, 72},
      {"a large delta", 84, -32768, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh game state for each case, so one case's result cannot leak into the next.
    InitGameState();
    GameState.Health = c.before;
    GameState.Energy = c.before;
    AddHealth(c.delta);
    AddEnergy(c.delta);
    EXPECT_EQ(GameState.Health, c.after);
    EXPECT_EQ(GameState.Energy, c.after);
  }
}

// Slots fill from the lowest free index. FindParcel returns a 1-based slot number, or 0 when no
// slot matches, and scans from the last slot down. Recipient 3 has parcels at indexes 0 and 2, so
// it gets 3.
TEST(Inventory, SlotsFillFromTheFirstAndParcelsAreFoundFromTheLast) {
  InitGameState();
  const uint8_t forThree[20] = {3, 0};
  const uint8_t forFour[20] = {4, 0};
  const uint8_t forHighId[20] = {0xFF, 0xFF};  // 65535 as an unsigned word
  EXPECT_TRUE(HasFreeSlot());
  EXPECT_TRUE(AddItem(0, forThree));
  EXPECT_TRUE(AddItem(kItemMegahonk, nullptr));
  EXPECT_TRUE(AddItem(2, forThree));
  GameState.InventorySlots[1].itemType = kItemEmpty;  // used up
  EXPECT_TRUE(AddItem(3, forHighId));                 // takes slot 2 again
  EXPECT_EQ(GameState.InventorySlots[1].errand, forHighId);
  EXPECT_TRUE(AddItem(4, forFour));
  // All four slots are taken now: indexes 0 to 3 hold types 0, 3, 2 and 4.
  EXPECT_FALSE(HasFreeSlot());
  // With no free slot, AddItem fails and leaves the slots as they were, which the next check
  // confirms for the last slot.
  EXPECT_FALSE(AddItem(kItemSuperjump, nullptr));
  EXPECT_EQ(GameState.InventorySlots[3].itemType, 4);

  struct Case {
    const char* name;
    int16_t recipient;
    int16_t slot;
  };
  const Case cases[] = {
      {"two parcels for one recipient: the higher slot", 3, 3},
      {"the only parcel", 4, 4},
      {"nobody's parcel", 5, 0},
      {"a negative id never matches", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The −1 case passes even though index 1 holds recipient word 0xFFFF. The word is compared
    // unsigned, so a negative id cannot match it.
    EXPECT_EQ(FindParcel(c.recipient), c.slot);
  }
  GameState.InventorySlots[2].itemType = kItemEmpty;  // delivered
  // With index 2 emptied, the only parcel left for recipient 3 is at index 0, reported as slot 1.
  EXPECT_EQ(FindParcel(3), 1);
}

}  // namespace
}  // namespace dialogue_test
