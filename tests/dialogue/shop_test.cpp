// The shop: prices, effects and messages, driven by keys in virtual time.
#include "engine/dialogue/shop.h"

#include "tests/dialogue/dialogue_fixture.h"

namespace dialogue_test {
namespace {

// The message boxes by the size of box 2's scratch file.
constexpr int64_t kNoMessage = -1;
// Box 2's scratch file holds height + 31 rows of width pixels; the not-enough-money text is 264
// wide and 54 high.
constexpr int64_t kNotEnoughMoney = (54 + 31) * 264;
// The cannot-carry text is 172 wide in the block but saves 168-pixel rows.
constexpr int64_t kCannotCarry = (44 + 31) * 168;

// The menu runs HEALTH, ENERGY, five items, EXTRA TIME and EXIT, and the cursor stays put after a
// purchase. In the "energy" case, D then E buys energy (5 → 0, 70 + 32 clamps to 84), and seven
// more D reach EXIT. An E while a message box is open only closes that box.
TEST_F(DialogueTest, ShopPricesEffectsAndMessages) {
  struct Case {
    const char* name;
    int32_t money;
    bool slotsFull;
    const char* keys;  // each ends by choosing EXIT
    int32_t moneyAfter;
    int16_t health, energy, minutes;
    uint8_t slot1;
    int64_t message;
  };
  // full is type 0 because a full inventory is made by setting every slot to {0, nullptr}.
  const uint8_t full = 0, none = kItemEmpty;
  const Case cases[] = {
      {"health", 10, false,
       "E"
       "DDDDDDDDE",
       5, 72, 70, 9, none, kNoMessage},
      {"energy at exactly its price", 5, false,
       "DE"
       "DDDDDDDE",
       0, 40, 84, 9, none, kNoMessage},
      {"superjump", 3, false,
       "DDE"
       "DDDDDDE",
       0, 40, 70, 9, kItemSuperjump, kNoMessage},
      {"megahonk", 3, false,
       "DDDE"
       "DDDDDE",
       0, 40, 70, 9, kItemMegahonk, kNoMessage},
      {"magnetofluct", 10, false,
       "DDDDE"
       "DDDDE",
       0, 40, 70, 9, kItemMagnetofluct, kNoMessage},
      {"stenchalizer", 3, false,
       "DDDDDE"
       "DDDE",
       0, 40, 70, 9, kItemStenchalizer, kNoMessage},
      {"powersneeze", 5, false,
       "DDDDDDE"
       "DDE",
       0, 40, 70, 9, kItemPowersneeze, kNoMessage},
      {"extra time at 9 minutes gives 12", 10, false,
       "DDDDDDDE"
       "DE",
       0, 40, 70, 12, none, kNoMessage},
      {"too little money", 4, false,
       "E"
       "E"
       "DDDDDDDDE",
       4, 40, 70, 9, none, kNotEnoughMoney},
      {"full inventory: nothing taken", 10, true,
       "DDE"
       "E"
       "DDDDDDE",
       10, 40, 70, 9, full, kCannotCarry},
      {"full inventory and too little money: the money first", 2, true,
       "DDDDE"
       "E"
       "DDDDE",
       2, 40, 70, 9, full, kNotEnoughMoney},
      {"full inventory does not stop health", 5, true,
       "E"
       "DDDDDDDDE",
       0, 72, 70, 9, full, kNoMessage},
      {"other keys are ignored", 10, false, "xxDDDDDDDDE", 10, 40, 70, 9, none, kNoMessage},
      {"Down stops at EXIT", 10, false, "DDDDDDDDDDDDE", 10, 40, 70, 9, none, kNoMessage},
      {"Up stops at HEALTH", 10, false,
       "DDUUUUUE"
       "DDDDDDDDE",
       5, 72, 70, 9, none, kNoMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Box 2's file is removed first, so a size of −1 afterwards proves that no message box opened
    // during this case.
    std::filesystem::remove("backsave.t02");
    GameStateFields& g = GameState;
    g.Money = c.money;
    g.Health = 40;
    g.Energy = 70;
    g.CountdownMinutes = 9;
    if (c.slotsFull)
      for (InventorySlot& s : g.InventorySlots) s = {0, nullptr};
    // Keys are scheduled before RunShop because RunShop blocks until EXIT is chosen; their times
    // count from the start_ that Restart set.
    PlayKeys(c.keys);
    // Taken after scheduling but before the shop runs, so it is the screen the shop started from.
    const Planes before = Snapshot();
    RunShop();
    EXPECT_EQ(g.Money, c.moneyAfter);
    EXPECT_EQ(g.Health, c.health);
    EXPECT_EQ(g.Energy, c.energy);
    EXPECT_EQ(g.CountdownMinutes, c.minutes);
    EXPECT_EQ(g.InventorySlots[0].itemType, c.slot1);
    EXPECT_EQ(FileSize("backsave.t02"), c.message);
    // Box 1: top line at row 77, 200 wide, 103 + 31 rows.
    EXPECT_EQ(FileSize("backsave.t01"), 134 * 200);
    // The shop redraws the status panel on every pass; the rest of the
    // screen is as it was.
    Planes after = Snapshot();
    // Copies rows 0..31, bytes 0..79 of each plane back from before: 80 bytes over four planes
    // cover the panel's 320 columns, so only the panel's own redraws are forgiven.
    for (int p = 0; p < 4; ++p)
      for (int row = 0; row < 32; ++row)
        for (int b = 0; b < 80; ++b) after[p][row * 162 + b] = before[p][row * 162 + b];
    EXPECT_EQ(after, before);
  }
}

}  // namespace
}  // namespace dialogue_test
