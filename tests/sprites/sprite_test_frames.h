// Small synthetic frames for the sprite tests, written as text: '.' is
// transparent, 'a'..'z' are colours 1..26 and 'A'..'E' colours 27..31.
#pragma once

#include <string>
#include <vector>

#include "tools/spritegen/sprite_compiler.h"
#include "tools/spritegen/sprite_manifest.h"
#include "tools/spritegen/sprite_set.h"

namespace sprites::test {

inline spritegen::FrameImage Frame(const std::vector<std::string>& rows) {
  spritegen::FrameImage image;
  image.height = static_cast<int>(rows.size());
  image.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
  for (const std::string& row : rows) {
    for (char c : row) {
      image.pixels.push_back(c == '.'               ? 0
                             : c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 1)
                                                    : static_cast<uint8_t>(c - 'A' + 27));
    }
  }
  return image;
}

// 42 rows of six pixels: rows 0..40 all different in every group of three
// or more of their pixels at every pixel phase, row 41 equal to row 0.
inline spritegen::FrameImage FortyOneGroups() {
  spritegen::FrameImage image;
  image.width = 6;
  image.height = 42;
  for (int i = 0; i < 42; ++i) {
    const int row = i == 41 ? 0 : i;
    const int u = row % 31, step = row / 31 + 1;
    for (int k = 0; k < 6; ++k)
      image.pixels.push_back(static_cast<uint8_t>(1 + (u + k * step) % 31));
  }
  return image;
}

// A set of `images` (all of the first image's size) with `variants` draw
// variants per frame and empty boxes, compiled as the generator compiles.
inline spritegen::CompiledSet CompileSynthetic(const std::string& name,
                                               std::vector<spritegen::FrameImage> images,
                                               int variants) {
  spritegen::SpriteManifest m;
  m.name = name;
  m.width = images[0].width;
  m.height = images[0].height;
  m.frames = static_cast<int>(images.size());
  m.variants.assign(m.frames, variants);
  m.boxes.assign(m.frames, {});
  return spritegen::CompileSet(m, std::move(images));
}

}  // namespace sprites::test
