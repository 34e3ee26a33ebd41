#include "engine/dialogue/status_panel.h"

#include <algorithm>
#include <charconv>

#include "engine/core/game_state.h"
#include "engine/core/vga_layer.h"
#include "engine/dialogue/panel_glyphs.h"
#include "engine/map/picture.h"
#include "platform/int16.h"

namespace {

// The inventory cells of slots 1..4.
constexpr int16_t kSlotX[4] = {237, 257, 277, 297};
constexpr int16_t kSlotY[4] = {9, 9, 9, 9};

// One bar: where it lies, how many rows its columns have, and the offsets of
// its "full" and "empty" images in PanelImageBuffer (84 columns of 11 bytes).
struct Bar {
  int16_t left, top, rows;
  uint16_t fullImage, emptyImage;
};
constexpr Bar kEnergyBar = {24, 5, 11, 0, 924};
constexpr Bar kHealthBar = {23, 17, 10, 1848, 2772};

void DrawBarColumn(const Bar& bar, int16_t column, uint16_t image) {
  for (int16_t i = 0; i < bar.rows; ++i) {
    PutPixel(static_cast<int16_t>(bar.left + column), static_cast<int16_t>(bar.top + i),
             PanelImageBuffer[image + 11 * column + i]);
  }
}

constexpr int16_t kBarColumns = 84;

// One column per call: a shrinking bar repaints its last full column empty,
// a growing one paints its first empty column full. A value outside 0..84
// moves the bar only to its end, so no column outside the images is read.
void StepBar(const Bar& bar, int16_t& shown, int16_t value) {
  if (PanelImageBuffer == nullptr) return;
  value = std::clamp<int16_t>(value, 0, kBarColumns);
  if (shown > value) {
    --shown;
    DrawBarColumn(bar, shown, bar.emptyImage);
  } else if (shown < value) {
    DrawBarColumn(bar, shown, bar.fullImage);
    ++shown;
  }
}

}  // namespace

void DrawNumber(int16_t x, int16_t y, int32_t value, int16_t places, bool zeros) {
  char digits[12];
  const int length =
      static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
  const int blanks = places > length ? places - length : 0;
  // The panel's rows hold the latch store right of the panel, which a digit
  // cell must never touch.
  const int top = y - 8;
  if (top < 0 || top + kDigitSize > kPanelRows) return;
  for (int k = 0; k < blanks + length; ++k) {
    const int left = x - 8 + 8 * k;
    if (left < 0 || left + kDigitSize > kPanelWidth) continue;
    // A minus sign gives -3, which leaves its cell as it was.
    const int16_t d =
        k < blanks ? (zeros ? 0 : -1) : static_cast<int16_t>(digits[k - blanks] - '0');
    DrawDigit(static_cast<int16_t>(left), static_cast<int16_t>(top), d);
  }
}

void UpdateBars() {
  GameStateFields& g = GameState;
  StepBar(kEnergyBar, g.EnergyShown, g.Energy);
  StepBar(kHealthBar, g.HealthShown, g.Health);
  for (int i = 0; i < 4; ++i) {
    const InventorySlot& slot = g.InventorySlots[i];
    if (slot.itemType == g.ShownInventory[i].itemType) continue;
    // The icon is the item type plus one, the type read as a signed byte.
    DrawIcon(kSlotX[i], kSlotY[i], static_cast<int16_t>(static_cast<int8_t>(slot.itemType) + 1));
    g.ShownInventory[i] = slot;
  }
}

void UpdatePanel() {
  GameStateFields& g = GameState;
  if (g.Score != g.ScoreShown) {
    DrawNumber(140, 14, g.Score, 6, false);
    g.ScoreShown = g.Score;
  }
  if (g.Money != g.MoneyShown) {
    DrawNumber(210, 14, g.Money, 3, false);
    g.MoneyShown = g.Money;
  }
  DrawNumber(218, 25, g.PickupCounter, 2, false);
  if (g.MinutesShown != g.CountdownMinutes) {
    g.MinutesShown = g.CountdownMinutes;
    DrawNumber(148, 25, g.CountdownMinutes, 2, false);
  }
  if (g.SecondsShown != g.CountdownSeconds) {
    g.SecondsShown = g.CountdownSeconds;
    DrawNumber(172, 25, g.CountdownSeconds, 2, true);
  }
  UpdateBars();
}

void InitPanelUnit() {}
