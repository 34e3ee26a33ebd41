// The status panel: its numbers, bars and inventory cells in video memory,
// compared with pictures painted here from the digit table and the icon sheet.
#include "engine/dialogue/status_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/dialogue/panel_glyphs.h"
#include "engine/map/picture.h"
#include "tests/dialogue/dialogue_fixture.h"
#include "tests/support/panel_digits.h"
#include "tools/common/png_image.h"

namespace dialogue_test {
namespace {

// Pixel x sits in plane x & 3 at byte x / 4 of its row, with rows 162 bytes apart, matching
// PixelOf.
void SetPixel(Planes& p, int x, int y, uint8_t colour) {
  p[x & 3][size_t(y) * 162 + x / 4] = colour;
}

// Cells from column x on: a digit, ' ' the blank cell, anything else leaves
// the cell alone.
void PaintCells(Planes& p, int x, int y, const std::string& cells) {
  // Uses the same cell painter as the other panel tests, so the expected digits come from the
  // shared digit table, not from the engine under test.
  qbt::test::PaintPanelCells([&p](int px, int py, uint8_t c) { SetPixel(p, px, py, c); }, x, y,
                             cells);
}

// Read once per process. A failed read is recorded as a test failure, and an empty image is
// returned.
const tools::IndexedImage& IconSheet() {
  static const tools::IndexedImage sheet = [] {
    tools::IndexedImage image;
    std::string error;
    EXPECT_TRUE(tools::ReadIndexedPng(QBT_ASSETS_DIR "/pictures/icons.png", image, error)) << error;
    return image;
  }();
  return sheet;
}

// Icon n is the 16×16 square at sheet column 16n, and each index is moved up by 64 to give its
// screen colour.
void PaintIcon(Planes& p, int x, int y, int icon) {
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 16; ++col)
      SetPixel(p, x + col, y + row, uint8_t(64 + IconSheet().at(16 * icon + col, row)));
}

// Where two pictures of video memory first differ, as a pixel.
std::string FirstDifference(const Planes& got, const Planes& want) {
  // Scans plane by plane, so the pixel reported is the first difference in the lowest plane, not
  // the leftmost. For example, plane 2, offset 170 is reported as pixel (8 * 4 + 2, 1) = (34, 1).
  for (int plane = 0; plane < 4; ++plane)
    for (size_t offset = 0; offset < 65536; ++offset)
      if (got[plane][offset] != want[plane][offset]) {
        return "pixel (" + std::to_string(offset % 162 * 4 + plane) + ", " +
               std::to_string(offset / 162) + "): " + std::to_string(got[plane][offset]) +
               ", expected " + std::to_string(want[plane][offset]);
      }
  // An empty string means the pictures match, so EXPECT_EQ against "" prints the first difference
  // when they do not.
  return "";
}

// The bar images: every column of every image its own colours.
constexpr uint16_t kEnergyFull = 0, kEnergyEmpty = 924, kHealthFull = 1848, kHealthEmpty = 2772;
// Colours stay within 64..95. For example, offset 11 gives 64 + (77 + 1) % 32 = 78.
uint8_t BarImageByte(int offset) { return uint8_t(64 + (offset * 7 + offset / 11) % 32); }

// Column c of a bar image is the 11 bytes from image + 11 * c, one per row, so each 924-byte image
// holds 84 columns. The health bar uses only the first 10 bytes of each column.
void PaintBarColumn(Planes& p, bool energy, int column, uint16_t image) {
  const int left = energy ? 24 : 23, top = energy ? 5 : 17, rows = energy ? 11 : 10;
  for (int i = 0; i < rows; ++i)
    SetPixel(p, left + column, top + i, BarImageByte(image + 11 * column + i));
}

// Publishes a patterned buffer of four bar images, so the tests can predict every pixel the bars
// draw.
class StatusPanelTest : public DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    for (int i = 0; i < 3696; ++i) images_[i] = BarImageByte(i);
    // PanelImageBuffer points into this fixture object, and TearDown clears it before the object
    // goes away.
    PanelImageBuffer = images_;
  }
  void TearDown() override {
    PanelImageBuffer = nullptr;
    DialogueTest::TearDown();
  }
  // Draws the start-up figures once, so that only changes show after it.
  void Settle() { UpdatePanel(); }

  uint8_t images_[3696];
};

// With the bars shown at 0 after start-up, the first call fills only column 0 of each bar. Every
// number is drawn in full.
TEST_F(StatusPanelTest, FirstCallDrawsEveryFigureInItsCells) {
  GameState.Score = 1234567;
  GameState.Money = 1000;
  GameState.CountdownMinutes = 5;
  GameState.CountdownSeconds = 5;
  GameState.PickupCounter = 7;
  GameState.Energy = 84;
  GameState.Health = 84;
  Planes want = Snapshot();
  PaintCells(want, 132, 6, "1234567");  // the seventh digit lands on 180..187
  PaintCells(want, 202, 6, "1000");
  PaintCells(want, 140, 17, " 5");
  PaintCells(want, 164, 17, "05");
  PaintCells(want, 210, 17, " 7");
  PaintBarColumn(want, true, 0, kEnergyFull);
  PaintBarColumn(want, false, 0, kHealthFull);

  UpdatePanel();
  EXPECT_EQ(FirstDifference(Snapshot(), want), "");
  // The shown copies record what is on screen, so later calls redraw only the figures that have
  // changed.
  EXPECT_EQ(GameState.ScoreShown, 1234567);
  EXPECT_EQ(GameState.MoneyShown, 1000);
  EXPECT_EQ(GameState.MinutesShown, 5);
  EXPECT_EQ(GameState.SecondsShown, 5);
}

// Each call moves the shown value one step toward the real value and redraws only the column it
// crosses. Emptying redraws column shown − 1 with the empty image (84 → 83 redraws 83); filling
// redraws column shown with the full image (0 → 1 redraws 0). A value outside 0..84 stops at the
// range's end.
TEST_F(StatusPanelTest, BarsMoveOneColumnPerCall) {
  struct Case {
    const char* name;
    bool energy;
    int16_t shown, value;
    std::vector<int> columns;  // the column each call redraws, -1 for none
    uint16_t image;
    int16_t shownAfter;
  };
  const Case cases[] = {
      {"energy 84 to 80 empties 83, 82, 81, 80",
       true,
       84,
       80,
       {83, 82, 81, 80, -1},
       kEnergyEmpty,
       80},
      {"health 0 to 3 fills 0, 1, 2", false, 0, 3, {0, 1, 2, -1}, kHealthFull, 3},
      {"health 10 to 9 empties 9", false, 10, 9, {9, -1}, kHealthEmpty, 9},
      {"energy 0 to 1 fills 0", true, 0, 1, {0, -1}, kEnergyFull, 1},
      {"health above full stops at the last column", false, 83, 90, {83, -1}, kHealthFull, 84},
      {"energy below empty stops at the first", true, 1, -5, {0, -1}, kEnergyEmpty, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitGameState();
    // Draws the start-up figures first, so that the snapshots below see only the bar's own steps.
    Settle();
    int16_t& shown = c.energy ? GameState.EnergyShown : GameState.HealthShown;
    (c.energy ? GameState.Energy : GameState.Health) = c.value;
    // Set after Settle, so the bar starts stepping from the case's shown value rather than the
    // start-up one.
    shown = c.shown;
    for (int column : c.columns) {
      SCOPED_TRACE(column);
      Planes want = Snapshot();
      if (column >= 0) PaintBarColumn(want, c.energy, column, c.image);
      UpdatePanel();
      // A column of −1 means shown already equals the clamped value, so the call must change
      // nothing.
      EXPECT_EQ(FirstDifference(Snapshot(), want), "");
    }
    EXPECT_EQ(shown, c.shownAfter);
  }
}

// x 132..135 tries all four plane phases within one byte; digit −1 is expected to draw the blank
// cell.
TEST_F(StatusPanelTest, DigitsLookTheSameAtEveryPixelPhase) {
  for (int d = -1; d <= 9; ++d)
    for (int x = 132; x < 136; ++x) {
      SCOPED_TRACE("digit " + std::to_string(d) + " at x " + std::to_string(x));
      Planes want = Snapshot();
      PaintCells(want, x, 20, std::string(1, d < 0 ? ' ' : char('0' + d)));
      DrawDigit(int16_t(x), 20, int16_t(d));
      EXPECT_EQ(FirstDifference(Snapshot(), want), "");
    }
}

// Wherever x falls within the byte 236..239, the icon is expected at x 237.
TEST_F(StatusPanelTest, IconsCoverTheirCellAtAnyXOfItsByte) {
  for (int icon = 0; icon < 11; ++icon)
    for (int x = 236; x < 240; ++x) {
      SCOPED_TRACE("icon " + std::to_string(icon) + " at x " + std::to_string(x));
      Planes want = Snapshot();
      PaintIcon(want, 237, 9, icon);
      DrawIcon(int16_t(x), 9, int16_t(icon));
      EXPECT_EQ(FirstDifference(Snapshot(), want), "");
    }
}

// Digits run from −1 (the blank) to 9 and icons from 0 to 10; anything outside must leave video
// memory untouched.
TEST_F(StatusPanelTest, OutOfRangeGlyphsDrawNothing) {
  struct Case {
    const char* name;
    void (*draw)();
  };
  const Case cases[] = {
      {"digit -3, a minus sign", [] { DrawDigit(140, 6, -3); }},
      {"digit 10", [] { DrawDigit(140, 6, 10); }},
      {"digit -2", [] { DrawDigit(140, 6, -2); }},
      {"icon -1", [] { DrawIcon(237, 9, -1); }},
      {"icon 11", [] { DrawIcon(237, 9, 11); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Planes before = Snapshot();
    c.draw();
    EXPECT_EQ(FirstDifference(Snapshot(), before), "");
  }
}

// Cells start at x − 8, row y − 8, and a number longer than its places grows to the right. A cell
// is drawn only when all 8 of its columns lie within 0..319 and all 8 of its rows within the panel
// rows 0..31. At x 300 the fourth digit would cover 316..323, so it is dropped. At y 7 the top row
// would be −1. Cells marked '?' must keep their pixels.
TEST_F(StatusPanelTest, NumbersFillTheirFieldsAndStayInThePanel) {
  struct Case {
    const char* name;
    int16_t x, y;
    int32_t value;
    int16_t places;
    bool zeros;
    std::string cells;  // from column x - 8; '?' leaves the cell as it was
  };
  const Case cases[] = {
      {"seconds with a leading zero", 172, 25, 5, 2, true, "05"},
      {"minutes with a leading blank", 148, 25, 5, 2, false, " 5"},
      {"zero", 140, 14, 0, 6, false, "     0"},
      {"a negative number keeps the minus cell", 218, 25, -7, 2, false, "?7"},
      {"a negative number wider than its field", 148, 25, -12, 2, false, "?12"},
      {"the largest score", 140, 14, 2147483647, 6, false, "2147483647"},
      {"the smallest money", 210, 14, -2147483647 - 1, 3, false, "?2147483648"},
      {"past the right edge the cells stop", 300, 14, 123456, 2, false, "123"},
      {"cells on the last columns", 312, 14, 45, 2, false, "45"},
      {"left of the panel the cells stop", 0, 14, 45, 2, false, "?5"},
      {"below the panel rows nothing", 140, 40, 5, 2, false, ""},
      {"above the panel rows nothing", 140, 7, 5, 2, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Planes want = Snapshot();
    PaintCells(want, c.x - 8, c.y - 8, c.cells);
    DrawNumber(c.x, c.y, c.value, c.places, c.zeros);
    EXPECT_EQ(FirstDifference(Snapshot(), want), "");
  }
}

// A cell is redrawn only when its slot's type differs from the shown copy, so the steps depend on
// each other's order. Each slot's icon sits at 237 + 20 * slot.
TEST_F(StatusPanelTest, InventoryCellsFollowTheSlotTypes) {
  const uint8_t errandA[20] = {3};
  const uint8_t errandB[20] = {4};
  struct Step {
    const char* name;
    int slot;  // 0..3
    uint8_t itemType;
    const uint8_t* errand;
    int icon;  // drawn in the slot's cell, -1 for none
  };
  const Step steps[] = {
      {"MEGAHONK in slot 1", 0, kItemMegahonk, nullptr, 7},
      {"a parcel in slot 3", 2, 2, errandA, 3},
      {"another parcel of the same type: no redraw", 2, 2, errandB, -1},
      {"a parcel of type 0 in slot 4", 3, 0, errandB, 1},
      {"slot 1 used up", 0, kItemEmpty, nullptr, 0},
      {"STENCHALIZER in slot 2", 1, kItemStenchalizer, nullptr, 10},
  };
  // Draws the start-up inventory cells, so each step's snapshot shows only that step's redraw.
  Settle();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    GameState.InventorySlots[s.slot] = {s.itemType, s.errand};
    Planes want = Snapshot();
    if (s.icon >= 0) PaintIcon(want, 237 + 20 * s.slot, 9, s.icon);
    UpdatePanel();
    EXPECT_EQ(FirstDifference(Snapshot(), want), "");
    EXPECT_EQ(GameState.ShownInventory[s.slot].itemType, s.itemType);
  }
  // The shown copy is taken only when the cell is redrawn.
  EXPECT_EQ(GameState.ShownInventory[2].errand, errandA);
  // Slot index 3 was redrawn at the type-0 step with errandB. Index 2 kept errandA because its
  // type-2 step was skipped.
  EXPECT_EQ(GameState.ShownInventory[3].errand, errandB);
}

}  // namespace
}  // namespace dialogue_test
