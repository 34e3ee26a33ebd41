/*
 * Keeps the playfield as a ring of byte columns on the VGA. DrawInitialScreen paints the first
 * screen, copies its columns into a column cache and fills ColumnTable, so AllocateColumnTable
 * must run first. Each frame, UpdateScroll moves the view by ScrollSpeed, and then ScrollColumns
 * draws the newly exposed column into both the screen and the cache, working from the
 * PrevRingOffset that UpdateScroll saved. Tiles are painted by VGA latch copies: a read of a tile
 * group's address loads the latches, and a write in write mode 1 copies them to the planes the
 * group's mask opens, over sky already written there.
 */
#include "engine/map/ring_scroll.h"

#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
#include "engine/map/level_file.h"
#include "engine/map/picture.h"
#include "platform/pc.h"

// The world x of the view's last pixel; it stays put while the view is held at either end of the
// level.
int16_t ViewRightX = kViewWidth - 1;
int16_t RingOffset = 0;
int16_t PrevRingOffset = 0;
int16_t ScrollSpeed = 0;
// The view scrolls only while this is at -168; otherwise the player moves instead, bounded by -308
// at the left end and -38 at the right.
int16_t PlayerViewOffset = -168;
// 1 while scrolling right, 2 while scrolling left, 0 while still.
uint8_t ScrollDirection = 0;
uint8_t Facing = 0;
int16_t CacheColumn = 0;
// Indexed directly by byte column, negative ones included; an entry plus a video row gives that
// row's byte in the cache.
uint16_t* ColumnTable = nullptr;

namespace {

// The ring of byte columns the playfield scrolls through: one more than the
// view's; RingOffset runs through its width in pixels.
constexpr int16_t kRingColumns = kViewWidth / 4 + 1;
constexpr int16_t kRingWidth = kRingColumns * 4;
// A column of the cache holds a byte for every playfield row.
constexpr uint16_t kCacheColumnBytes = kPlayfieldRows;
// The video row of the map's first tile row.
constexpr int16_t kMapFirstRow = kPlayfieldFirstRow + kSkyRows;

// Where the ColumnTable lives; an entry depends only on its byte column
// modulo kRingColumns.
uint16_t* ColumnTableStorage = nullptr;

uint16_t VideoOffset(int16_t row, int16_t byteColumn) {
  return static_cast<uint16_t>(row * kRowBytes + byteColumn);
}

void SelectMapMask() { pc::Out(kSeqPort, 2); }
void MapMask(uint8_t mask) { pc::Out(kSeqPort + 1, mask); }

uint16_t TileEntry(uint8_t tile, int16_t column, int16_t row) {
  return TileTable[tile * kTileTableEntries + column * kTileSize + row];
}

uint8_t GroupMask(uint16_t address) {
  return GroupMaskTable[static_cast<uint16_t>(address - TileGroupBase)];
}

void DrawScrollColumn(int16_t o, int16_t dx, int16_t worldDx) {
  // The columns x/4 and x/4 - kRingColumns share a ring slot, so ViewRightX + 4 scrolling left
  // lands on the slot of the byte column just left of the view.
  const int16_t x = ScrollDirection == 1 ? ViewRightX : pc::Add16(ViewRightX, 4);
  CacheColumn = static_cast<int16_t>((x >> 2) % kRingColumns);
  RenderColumn(o, dx, worldDx);
}

}  // namespace

void AllocateColumnTable() {
  ReleaseColumnTable();
  // Value-initialised, so every entry is 0 until DrawInitialScreen fills it.
  ColumnTableStorage = new uint16_t[kColumnTableLast - kColumnTableFirst + 1]();
  ColumnTable = ColumnTableStorage - kColumnTableFirst;
}

void ReleaseColumnTable() {
  delete[] ColumnTableStorage;
  ColumnTableStorage = nullptr;
  ColumnTable = nullptr;
}

// Draws byte column `c` of a tile at pixel x and video row y, one pixel row at a time; planes
// outside each group's mask keep the sky colour.
void DrawTileColumn(uint8_t tile, int16_t c, int16_t x, int16_t y) {
  for (int16_t i = 0; i < kTileSize; ++i) {
    const uint16_t offset =
        VideoOffset(static_cast<int16_t>(y + i), static_cast<int16_t>(x / 4 + c));
    SetWriteMode0();
    WriteSeq(2, 0x0F);
    pc::VideoWrite(offset, SkyColours[y + i - kPlayfieldFirstRow]);
    const uint16_t group = TileEntry(tile, c, i);
    WriteSeq(2, GroupMask(group));
    WriteGc(5, ReadGc(5) | 0x01);
    pc::VideoRead(group);
    pc::VideoWrite(offset, 0);
  }
}

void DrawTile(uint8_t tile, int16_t x, int16_t y) {
  for (int16_t c = 0; c < kTileSize / 4; ++c) DrawTileColumn(tile, c, x, y);
}

void DrawInitialScreen() {
  SetWriteMode0();
  WriteSeq(2, 0x0F);
  for (int16_t row = 0; row < kSkyRows; ++row) {
    for (int16_t b = 0; b < kRowBytes; ++b) {
      pc::VideoWrite(VideoOffset(static_cast<int16_t>(kPlayfieldFirstRow + row), b),
                     SkyColours[row]);
    }
  }
  // Kept in 32 bits; a level narrower than one screen draws only its own columns.
  const int32_t columns = int32_t{LevelScreens} * kMapColumnsPerScreen;
  for (int16_t row = 0; row < kMapRows; ++row) {
    for (int16_t col = 0; col < kMapColumnsPerScreen && col < columns; ++col) {
      DrawTile(MapCell(row, col), static_cast<int16_t>(kTileSize * col),
               static_cast<int16_t>(kMapFirstRow + kTileSize * row));
    }
  }
  // Latch-copies the first kRingColumns byte columns into the cache, one byte per playfield row.
  SetWriteMode1();
  for (int16_t r = 0; r < kPlayfieldRows; ++r) {
    for (int16_t b = 0; b < kRingColumns; ++b) {
      pc::VideoRead(VideoOffset(static_cast<int16_t>(kPlayfieldFirstRow + r), b));
      pc::VideoWrite(static_cast<uint16_t>(ColumnCacheBase + kCacheColumnBytes * b + r), 0);
    }
  }
  for (int16_t j = kColumnTableFirst; j <= kColumnTableLast; ++j) {
    // The double modulo keeps negative j in range; for example, j = -1 gets slot kRingColumns - 1,
    // the same slot as j = kRingColumns - 1.
    const int16_t ring = static_cast<int16_t>(((j % kRingColumns) + kRingColumns) % kRingColumns);
    ColumnTable[j] =
        static_cast<uint16_t>(ring * kCacheColumnBytes + ColumnCacheBase - kPlayfieldFirstRow);
  }
  CacheColumn = kRingColumns - 1;
}

void UpdateScroll() {
  int16_t s = ScrollSpeed;
  // The step s keeps ScrollSpeed's value only when the view itself moves; in every other case it
  // is zeroed, and only the player moves.
  if (ScrollSpeed < 0) {
    if (PlayerViewOffset > -168) {
      PlayerViewOffset = pc::Add16(PlayerViewOffset, ScrollSpeed);
      s = 0;
    } else if (ViewRightX <= kViewWidth - 1) {
      s = 0;
      PlayerViewOffset = pc::Add16(PlayerViewOffset, ScrollSpeed);
      if (PlayerViewOffset < -308) {
        PlayerViewOffset = -308;
        ScrollSpeed = 0;
      }
    }
  }
  if (ScrollSpeed > 0) {
    // The right stop is formed in 16 bits and compared without sign against
    // the view's edge widened with its sign.
    const uint16_t stop = pc::WrapU16(int32_t{LevelScreens} * kViewWidth - kRingWidth);
    const uint32_t edge = static_cast<uint32_t>(int32_t{ViewRightX});
    if (PlayerViewOffset < -168) {
      PlayerViewOffset = pc::Add16(PlayerViewOffset, ScrollSpeed);
      s = 0;
    } else if (edge > uint32_t{stop}) {
      s = 0;
      PlayerViewOffset = pc::Add16(PlayerViewOffset, ScrollSpeed);
      if (PlayerViewOffset > -38) {
        PlayerViewOffset = -38;
        ScrollSpeed = 0;
      }
    }
  }
  // ScrollColumns and ScreenToWorldX work from this saved offset, the one on display.
  PrevRingOffset = RingOffset;
  RingOffset = pc::Add16(RingOffset, s);
  if (ScrollDirection != 0) Facing = ScrollDirection;
  ScrollDirection = ScrollSpeed > 0 ? 1 : ScrollSpeed < 0 ? 2 : 0;
  ViewRightX = pc::Add16(ViewRightX, s);
  // Wraps RingOffset back into 0..kRingWidth-1, which holds as long as one step is no larger than
  // kRingWidth.
  if (ScrollSpeed > 0 && RingOffset >= kRingWidth)
    RingOffset = static_cast<int16_t>(RingOffset - kRingWidth);
  if (ScrollSpeed < 0 && RingOffset < 0) RingOffset = static_cast<int16_t>(RingOffset + kRingWidth);
}

// For example, o = 8 draws byte column (8 + kViewWidth)/4 and o = 6 draws (6 - 4)/4 = 0, while o =
// 2 or any odd o draws nothing.
void ScrollColumns() {
  const int16_t o = PrevRingOffset;
  if (o & 1) return;
  // Scrolling left, the map is read at the view's left edge instead of at ViewRightX.
  const int16_t worldDx = ScrollDirection == 1 ? 0 : -kViewWidth;
  if (ScrollDirection != 1 && ScrollDirection != 2) return;
  if ((o & 3) == 0)
    DrawScrollColumn(o, kViewWidth, worldDx);
  else if (o != 2)
    DrawScrollColumn(o, -4, worldDx);
}

// Overwrites the map rows of the screen column and of cache slot CacheColumn with the sky, then
// copies in the tiles; the sky rows above are left as they are.
void RenderColumn(int16_t o, int16_t dx, int16_t worldDx) {
  WriteGc(3, 0);
  WriteGc(5, 0x40);
  SelectMapMask();
  MapMask(0x0F);
  const int16_t byteColumn = static_cast<int16_t>((o + dx) / 4);
  const uint16_t screenStart = VideoOffset(kMapFirstRow, byteColumn);
  const uint16_t cacheStart =
      static_cast<uint16_t>(CacheColumn * kCacheColumnBytes + ColumnCacheBase + kSkyRows);
  for (int16_t row = kSkyRows; row < kPlayfieldRows; ++row) {
    const uint8_t sky = SkyColours[row];
    pc::VideoWrite(static_cast<uint16_t>(screenStart + (row - kSkyRows) * kRowBytes), sky);
    pc::VideoWrite(static_cast<uint16_t>(cacheStart + (row - kSkyRows)), sky);
  }
  // In write mode 1 the written 0 is ignored, and the latches loaded by the read go to the planes
  // that the mask opens.
  WriteGc(5, 0x41);
  SelectMapMask();
  // Arithmetic shifts: left of the level's start the column is outside the
  // map, and the bounded map accessor gives tile 0 there.
  const int16_t w = pc::Add16(ViewRightX, worldDx);
  // For example, w = 100 gives map column 6 and tile byte column 1.
  const int16_t mapColumn = static_cast<int16_t>(w >> 4);
  const int16_t tileColumn = static_cast<int16_t>((w >> 2) & 3);
  for (int16_t tr = 0; tr < kMapRows; ++tr) {
    const uint8_t tile = MapCell(tr, mapColumn);
    for (int16_t i = 0; i < kTileSize; ++i) {
      const uint16_t group = TileEntry(tile, tileColumn, i);
      MapMask(GroupMask(group));
      pc::VideoRead(group);
      const int16_t row = static_cast<int16_t>(kTileSize * tr + i);
      pc::VideoWrite(static_cast<uint16_t>(screenStart + row * kRowBytes), 0);
      pc::VideoWrite(static_cast<uint16_t>(cacheStart + row), 0);
    }
  }
}
