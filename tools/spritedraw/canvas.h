// Small drawing kit for sprite frames: an index canvas with transparent 0,
// filled shapes, outlines and shading helpers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace spritedraw {

// Pi cut to 15 digits, as the older drawings were made with it. Drawn with
// std::numbers::pi, eleven committed sheets would each move a few boundary
// pixels (2 to 50), so the files that draw them keep this value until their
// art is redrawn on purpose; new drawings use std::numbers::pi.
inline constexpr double kPiAsDrawn = 3.14159265358979;

struct Canvas {
  int w = 0;
  int h = 0;
  std::vector<uint8_t> px;

  Canvas() = default;
  Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height, 0) {}

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  uint8_t Get(int x, int y) const { return Inside(x, y) ? px[static_cast<size_t>(y) * w + x] : 0; }
  void Set(int x, int y, uint8_t c) {
    if (Inside(x, y)) px[static_cast<size_t>(y) * w + x] = c;
  }
  // Copies the opaque pixels of other with its top-left at (dx, dy).
  void Blit(const Canvas& other, int dx, int dy);
  // Rows of text: '.' or ' ' transparent, other characters through the map.
  void Pattern(int x, int y, const std::vector<std::string>& rows,
               const std::function<uint8_t(char)>& map);
  void FillRect(int x0, int y0, int x1, int y1, uint8_t c);
  void FillEllipse(double cx, double cy, double rx, double ry, uint8_t c);
  void Line(int x0, int y0, int x1, int y1, uint8_t c);
  // Thick segment with round ends.
  void Capsule(double x0, double y0, double x1, double y1, double r, uint8_t c);
  // Puts the outline colour on every transparent pixel next (4-neighbour) to an opaque one.
  void Outline(uint8_t ink, bool diagonal = false);
  Canvas Mirrored() const;
};

// Distance-based shading of a filled disc: light from the upper left.
// Returns 0 for shadow, 1 for base, 2 for highlight.
int BallTone(double dx, double dy, double r);

}  // namespace spritedraw
