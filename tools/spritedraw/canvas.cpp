/*
 * Implements the canvas's drawing operations. Every write goes through Set, which drops pixels
 * outside the canvas, so shapes may run past the edges and are simply clipped. Colour 0 counts as
 * transparent: Blit skips it and Outline inks only around non-zero pixels. Mirrored and Outline
 * work from the pixels as they stand, so a caller draws its shapes first and outlines or flips
 * afterwards.
 */
#include "tools/spritedraw/canvas.h"

#include <algorithm>
#include <cmath>

namespace spritedraw {

// Zero pixels of other are skipped, so the destination keeps its own pixels wherever other is
// transparent.
void Canvas::Blit(const Canvas& other, int dx, int dy) {
  for (int y = 0; y < other.h; ++y)
    for (int x = 0; x < other.w; ++x)
      if (uint8_t c = other.Get(x, y)) Set(x + dx, y + dy, c);
}

void Canvas::Pattern(int x, int y, const std::vector<std::string>& rows,
                     const std::function<uint8_t(char)>& map) {
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const char ch = rows[r][c];
      // A character whose map returns 0 still writes 0 and so clears the pixel beneath it.
      if (ch == '.' || ch == ' ') continue;
      Set(x + static_cast<int>(c), y + static_cast<int>(r), map(ch));
    }
}

void Canvas::FillRect(int x0, int y0, int x1, int y1, uint8_t c) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) Set(x, y, c);
}

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, uint8_t c) {
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry));
       ++y)
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx));
         ++x) {
      // Distance is normalised by the radii, so the test is against the unit circle; with cx=5,
      // rx=2, the pixel x=7 on the centre row gives dx=1 and is included.
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) Set(x, y, c);
    }
}

void Canvas::Line(int x0, int y0, int x1, int y1, uint8_t c) {
  // Bresenham's integer line: dy is kept negative so err balances the two steps. From (0,0) to
  // (3,1) it sets (0,0), (1,0), (2,1), (3,1).
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::Capsule(double x0, double y0, double x1, double y1, double r, uint8_t c) {
  const double vx = x1 - x0, vy = y1 - y0;
  // Guards a zero-length segment, which then draws a disc of radius r around (x0, y0).
  const double len2 = std::max(vx * vx + vy * vy, 1e-9);
  const int minx = static_cast<int>(std::floor(std::min(x0, x1) - r)) - 1;
  const int maxx = static_cast<int>(std::ceil(std::max(x0, x1) + r)) + 1;
  const int miny = static_cast<int>(std::floor(std::min(y0, y1) - r)) - 1;
  const int maxy = static_cast<int>(std::ceil(std::max(y0, y1) + r)) + 1;
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      // Projects the pixel onto the segment; clamping t to 0..1 picks the nearest end beyond it,
      // which makes the round caps.
      double t = ((x - x0) * vx + (y - y0) * vy) / len2;
      t = std::clamp(t, 0.0, 1.0);
      const double px_ = x0 + t * vx - x, py_ = y0 + t * vy - y;
      if (px_ * px_ + py_ * py_ <= r * r) Set(x, y, c);
    }
}

void Canvas::Outline(uint8_t ink, bool diagonal) {
  // Reads from px but writes into a copy, so ink placed this pass never counts as opaque and the
  // outline stays one pixel thick.
  std::vector<uint8_t> out = px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (Get(x, y)) continue;
      bool edge = Get(x - 1, y) || Get(x + 1, y) || Get(x, y - 1) || Get(x, y + 1);
      if (diagonal)
        edge = edge || Get(x - 1, y - 1) || Get(x + 1, y - 1) || Get(x - 1, y + 1) ||
               Get(x + 1, y + 1);
      if (edge) out[static_cast<size_t>(y) * w + x] = ink;
    }
  px = out;
}

Canvas Canvas::Mirrored() const {
  Canvas m(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.Set(w - 1 - x, y, Get(x, y));
  return m;
}

int BallTone(double dx, double dy, double r) {
  // The light point sits 0.45 r up and left of the centre. With r=1, the centre lies about 0.64
  // from it and gets 1; the point (-0.45, -0.45) gets 2.
  const double lx = dx + 0.45 * r, ly = dy + 0.45 * r;
  const double d = std::sqrt(lx * lx + ly * ly) / r;
  if (d < 0.55) return 2;
  if (d < 1.15) return 1;
  return 0;
}

}  // namespace spritedraw
