// A painted street: the whole street as pixels (0 = sky shows through, else a
// DAC entry 96..195) plus one attribute byte per map cell, and which pixels
// are the top edge of something that carries a thing set on it. The painters
// draw every texture with a period of one tile, so equal cells come out as
// equal tiles and the cutter can share them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/tiledraw/palette.h"

namespace tiledraw {

constexpr int kRows = 12;
constexpr int kTile = 16;

// Cell attributes.
constexpr uint8_t kSolid = 1;
constexpr uint8_t kLadder = 4;

struct World {
  int columns = 0;
  std::vector<uint8_t> px;    // (columns * 16) x 192
  std::vector<uint8_t> attr;  // kRows x columns
  std::vector<uint8_t> tops;  // as px: 1 where the pixel is a carrying top

  explicit World(int cols)
      : columns(cols),
        px(static_cast<size_t>(cols) * kTile * kRows * kTile, 0),
        attr(static_cast<size_t>(cols) * kRows, 0),
        tops(px.size(), 0) {}
  int Width() const { return columns * kTile; }
  int Height() const { return kRows * kTile; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
  uint8_t Get(int x, int y) const {
    return Inside(x, y) ? px[static_cast<size_t>(y) * Width() + x] : 0;
  }
  // c is a back palette index (0..99); Clear() makes a pixel transparent.
  // Either covers what was there, a carrying top too.
  void Put(int x, int y, int c) {
    if (!Inside(x, y)) return;
    px[static_cast<size_t>(y) * Width() + x] = static_cast<uint8_t>(kBackDacBase + c);
    tops[static_cast<size_t>(y) * Width() + x] = 0;
  }
  void Clear(int x, int y) {
    if (!Inside(x, y)) return;
    px[static_cast<size_t>(y) * Width() + x] = 0;
    tops[static_cast<size_t>(y) * Width() + x] = 0;
  }
  // The painted pixels of row y from x on, `width` of them, are the top edge
  // of something a thing can be set on: a cornice, a sill, a deck. A painter
  // marks them once it has painted its element, and whatever is painted over
  // them later covers them again.
  void Carries(int x, int y, int width) {
    for (int i = x; i < x + width; ++i)
      if (Get(i, y) != 0) tops[static_cast<size_t>(y) * Width() + i] = 1;
  }
  bool Carrying(int x, int y) const {
    return Inside(x, y) && tops[static_cast<size_t>(y) * Width() + x] != 0;
  }
  void Rect(int x, int y, int w, int h, int c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Put(i, j, c);
  }
  uint8_t Attr(int col, int row) const {
    return col >= 0 && col < columns && row >= 0 && row < kRows
               ? attr[static_cast<size_t>(row) * columns + col]
               : 0;
  }
  void SetAttr(int col, int row, uint8_t bits) {
    if (col >= 0 && col < columns && row >= 0 && row < kRows)
      attr[static_cast<size_t>(row) * columns + col] = bits;
  }
};

}  // namespace tiledraw
