// The playfield ring: scroll state, the column cache and the column renderer.
#pragma once

#include <cstdint>

extern int16_t ViewRightX;
extern int16_t RingOffset;
extern int16_t PrevRingOffset;
extern int16_t ScrollSpeed;
extern int16_t PlayerViewOffset;
extern uint8_t ScrollDirection;
extern uint8_t Facing;
extern int16_t CacheColumn;
extern uint16_t* ColumnTable;

void AllocateColumnTable();
void ReleaseColumnTable();
void DrawInitialScreen();
void UpdateScroll();
void ScrollColumns();
void RenderColumn(int16_t o, int16_t dx, int16_t worldDx);
void DrawTileColumn(uint8_t tile, int16_t c, int16_t x, int16_t y);
void DrawTile(uint8_t tile, int16_t x, int16_t y);
