// A whole sprite set: its manifest, its frame images cut from the sheet, the
// compiled frames and which erase routine each frame uses.
#pragma once

#include <string>
#include <vector>

#include "tools/common/png_image.h"
#include "tools/spritegen/sprite_compiler.h"
#include "tools/spritegen/sprite_manifest.h"

namespace spritegen {

struct CompiledSet {
  SpriteManifest manifest;
  std::vector<FrameImage> images;
  std::vector<CompiledFrame> frames;
  std::vector<int> eraseOf;  // the frame whose erase routine frame f uses
};

// Cuts the frames out of an indexed sheet (one row of cells, left to right);
// refuses a sheet of another size or with colours outside 0..31.
bool CutSheet(const tools::IndexedImage& sheet, const SpriteManifest& manifest,
              std::vector<FrameImage>& images, std::string& error);
CompiledSet CompileSet(const SpriteManifest& manifest, std::vector<FrameImage> images);

// The generated C++ unit of the set.
std::string EmitUnit(const CompiledSet& set);
// Latch bytes, literal writes and footprint bytes per frame, and the totals.
std::string Report(const CompiledSet& set);
// Frames enlarged `scale` times side by side, with the hot spot and the
// collision box drawn over them, on the sprite palette.
tools::IndexedImage ContactSheet(const CompiledSet& set, const tools::IndexedImage* palette,
                                 int scale);

}  // namespace spritegen
