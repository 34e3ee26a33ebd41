// The playfield ring: scroll state, the column cache and the column renderer.
#pragma once

#include <cstdint>

#include "engine/geometry/video_geometry.h"
#include "engine/map/level_file.h"

// The playfield's rows: 17 rows of sky, then the map's tile rows.
inline constexpr int16_t kSkyRows = 17;
inline constexpr int16_t kPlayfieldRows = kSkyRows + kMapRows * kTileSize;
// The view shows kViewWidth pixels of the world, the last of them ViewRightX:
// the screen's width.
inline constexpr int16_t kViewWidth = kScreenWidth;
// Sprites may reach past either end of the 648-pixel rows (a cell is at most
// 58 pixels wide), so the ColumnTable covers byte columns -16..177.
inline constexpr int16_t kColumnTableFirst = -16;
inline constexpr int16_t kColumnTableLast = 177;

extern int16_t ViewRightX;
extern int16_t RingOffset;
extern int16_t PrevRingOffset;
extern int16_t ScrollSpeed;
extern int16_t PlayerViewOffset;
extern uint8_t ScrollDirection;
extern uint8_t Facing;
extern int16_t CacheColumn;
extern uint16_t* ColumnTable;

// ViewRightX less the view's width, widened: the world x just left of the view.
inline int32_t ViewLeftX() { return int32_t{ViewRightX} - kViewWidth; }
// The world x that ring x `ringX` is taken for when the map under a sprite
// is looked up: counted from ViewLeftX and the ring offset of the picture
// on display (PrevRingOffset), where the sprite was last drawn.
inline int32_t ScreenToWorldX(int16_t ringX) { return ViewLeftX() + ringX - PrevRingOffset; }

void AllocateColumnTable();
void ReleaseColumnTable();
void DrawInitialScreen();
void UpdateScroll();
void ScrollColumns();
void RenderColumn(int16_t o, int16_t dx, int16_t worldDx);
void DrawTileColumn(uint8_t tile, int16_t c, int16_t x, int16_t y);
void DrawTile(uint8_t tile, int16_t x, int16_t y);
