/*
 * Runs the shop. Each pass moves the 1-based selection, redraws all nine goods lines with the
 * selected one marked, and passes a confirmed choice to Buy. Buy checks money, then a free slot
 * for items, takes the price and applies the effect. Only EXIT ends the loop. The box's top is
 * then moved back above the title so the saved background can be restored.
 */
#include "engine/dialogue/shop.h"

#include <iterator>

#include "engine/core/game_state.h"
#include "engine/dialogue/box_background.h"
#include "engine/dialogue/choice_dialog.h"
#include "engine/dialogue/inventory.h"
#include "engine/dialogue/menu_input.h"
#include "engine/dialogue/status_panel.h"
#include "engine/dialogue/text_box.h"
#include "platform/int16.h"

namespace {

enum class Effect { Health, Energy, Item, ExtraTime, Exit };

// One menu line: the text shown, the price in pence, what buying it does, and the item type given
// to AddItem (used only for Effect::Item).
struct Goods {
  const char* line;
  int16_t price;
  Effect effect;
  uint8_t itemType;
};

constexpr Goods kShopGoods[] = {
    {"HEALTH        5 Pence", 5, Effect::Health, 0},
    {"ENERGY        5 Pence", 5, Effect::Energy, 0},
    {"SUPERJUMP     3 Pence", 3, Effect::Item, kItemSuperjump},
    {"MEGAHONK      3 Pence", 3, Effect::Item, kItemMegahonk},
    {"MAGNETOFLUCT 10 Pence", 10, Effect::Item, kItemMagnetofluct},
    {"STENCHALIZER  3 Pence", 3, Effect::Item, kItemStenchalizer},
    {"POWERSNEEZE   5 Pence", 5, Effect::Item, kItemPowersneeze},
    {"EXTRA TIME   10 Pence", 10, Effect::ExtraTime, 0},
    {"EXIT", 0, Effect::Exit, 0},
};
constexpr int kGoodsCount = static_cast<int>(std::size(kShopGoods));

// Points given by AddHealth or AddEnergy per purchase; kExtraMinutes is added to the countdown for
// EXTRA TIME.
constexpr int16_t kBoostPoints = 32;
constexpr int16_t kExtraMinutes = 3;

// Buys `goods`; true when it was EXIT. The money test comes before the slot
// test, so with too little money the player hears about the money even when
// he could not carry the item either.
bool Buy(const Goods& goods) {
  GameStateFields& g = GameState;
  if (goods.effect == Effect::Exit) return true;
  if (g.Money < goods.price) {
    SayNotEnoughMoney();
    return false;
  }
  if (goods.effect == Effect::Item && !HasFreeSlot()) {
    SayCannotCarry();
    return false;
  }
  g.Money = pc::Add32(g.Money, -goods.price);
  switch (goods.effect) {
    case Effect::Health:
      AddHealth(kBoostPoints);
      break;
    case Effect::Energy:
      AddEnergy(kBoostPoints);
      break;
    case Effect::Item:
      AddItem(goods.itemType, nullptr);
      break;
    case Effect::ExtraTime:
      g.CountdownMinutes = pc::Add16(g.CountdownMinutes, kExtraMinutes);
      break;
    case Effect::Exit:
      break;
  }
  return false;
}

}  // namespace

void RunShop() {
  BoxGeometry.Top = 44;
  BoxGeometry.Width = 200;
  BoxGeometry.Height = 103;
  OpenBox("Please select item", kMenuBox);
  // Starts on HEALTH; line i of the table is selected when selection is i + 1, so the purchase
  // reads kShopGoods[selection - 1].
  int16_t selection = 1;
  bool done = false;
  while (!done) {
    StepOnRelease(selection, kGoodsCount);
    for (int i = 0; i < kGoodsCount; ++i) {
      DrawMenuLine(BoxGeometry.Left, static_cast<int16_t>(BoxGeometry.Top + 18 + 9 * i),
                   i + 1 == selection, kShopGoods[i].line, 25);
    }
    if (MenuConfirmed(ReadMenuKey())) done = Buy(kShopGoods[selection - 1]);
    // Money, bars and inventory cells follow the purchases while the shop is open.
    UpdatePanel();
  }
  // OpenBox left Top 16 rows lower, below the title bar; moving it back lets the restore cover all
  // kTitledFrameRows of the titled frame.
  BoxGeometry.Top = pc::Sub16(BoxGeometry.Top, 16);
  RestoreBoxBackground(kTitledFrameRows, kMenuBox);
}
