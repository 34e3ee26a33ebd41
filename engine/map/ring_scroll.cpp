#include "engine/map/ring_scroll.h"

// The scroll and the column renderer are not built yet: the view stays where
// it starts and nothing is drawn.
int16_t ViewRightX = 319;
int16_t RingOffset = 0;
int16_t PrevRingOffset = 0;
int16_t ScrollSpeed = 0;
int16_t PlayerViewOffset = -168;
uint8_t ScrollDirection = 0;
uint8_t Facing = 0;
int16_t CacheColumn = 0;
uint16_t* ColumnTable = nullptr;

void AllocateColumnTable() {}
void ReleaseColumnTable() {}
void DrawInitialScreen() {}
void UpdateScroll() {}
void ScrollColumns() {}
void RenderColumn(int16_t, int16_t, int16_t) {}
