// The sprite data file spriteN.dat of a level program: the panel rows (the
// panel image and the 32 latch runs) and the overflow image, with every
// frame's latch block where the program's own placement puts it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/sprites/latch_placement.h"
#include "tools/common/png_image.h"
#include "tools/spritegen/sprite_set.h"

namespace spritegen {

inline constexpr uint16_t kTileGroupBase = 58077;
inline constexpr uint16_t kHandOverBlock = 0xFFFD;

struct SpriteFileImage {
  LatchPlacement placement;
  std::vector<uint8_t> planes[4];  // 65536 bytes each
};

// Places the sets' frames in registration order and lays out video memory:
// the panel (colours + 64) in bytes 0..79 of rows 0..31, the latch blocks at
// their addresses. False when the overflow area would reach the hand-over
// bytes.
bool BuildSpriteFile(const std::vector<const CompiledSet*>& sets, uint16_t tileGroups,
                     const tools::IndexedImage& panel, SpriteFileImage& image, std::string& error);
std::vector<uint8_t> SpriteFileBytes(const SpriteFileImage& image);
std::string PlacementListing(const std::vector<const CompiledSet*>& sets,
                             const SpriteFileImage& image);

}  // namespace spritegen
