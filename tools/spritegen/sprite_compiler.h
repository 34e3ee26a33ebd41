// The sprite generator's core: turns one frame image into the per-frame data
// that the engine's drawing and erasing routines run, and into the frame's
// latch block.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geometry/video_geometry.h"

namespace spritegen {

// A frame image: 0 is transparent, anything else a colour.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

struct Cell {
  int row;
  int column;  // byte column from the byte that holds the drawing x
  bool operator==(const Cell&) const = default;
};

struct LatchContent {
  uint8_t mask;
  std::array<uint8_t, 4> colours;  // 0 under a transparent pixel
  std::vector<Cell> groups;        // row, then column order
};

struct LiteralWrite {
  uint8_t mask;
  Cell cell;
  uint8_t colour;
};

struct CompiledVariant {
  int base = 0;  // pixel phase the variant is drawn at
  uint16_t latchFirst = 0;
  std::vector<LatchContent> contents;  // in latch-block order
  std::vector<LiteralWrite> literals;  // in execution order
  std::vector<Cell> footprint;         // column, then row order
  // The encodings the engine runs (engine/sprites/sprite_routines.h).
  std::vector<uint16_t> latchPass;
  std::vector<uint16_t> literalPass;
  std::vector<int16_t> erase;
};

struct CompiledFrame {
  int variants = 1;
  std::vector<CompiledVariant> variant;
  std::vector<std::array<uint8_t, 4>> latchBlock;  // byte m, planes 0..3
  int latchBytes() const { return static_cast<int>(latchBlock.size()); }
  int literalWrites() const;
  int footprintBytes() const;  // summed over the variants
};

inline constexpr int kMaxLatchBytes = 40;

CompiledFrame CompileFrame(const FrameImage& image, int variants);

// Whether the two frames cover the same bytes at every pixel phase, so that
// they can share one erase routine.
bool SameFootprints(const CompiledFrame& a, const CompiledFrame& b);

}  // namespace spritegen
