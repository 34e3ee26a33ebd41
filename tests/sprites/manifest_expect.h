// Checks a sprite set's manifest, as one level program reads it, against
// the expected frame count, cell, hot spot, draw variants and boxes.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/spritegen/sprite_manifest.h"

namespace sprites::test {

struct BoxValues {
  int left, top, right, bottom;
};

struct SetValues {
  const char* name;
  int frames;
  int width, height;
  int hotSpotX, hotSpotY;
  int variants;
  std::vector<BoxValues> boxes;  // one for every frame, or one for all
};

inline spritegen::SpriteManifest ReadSetManifest(const std::string& name,
                                                 const std::string& program) {
  spritegen::SpriteManifest manifest;
  std::string error;
  EXPECT_TRUE(spritegen::ReadManifest(std::string(QBT_SPRITE_DIR) + "/" + name + ".txt", program,
                                      manifest, error))
      << error;
  return manifest;
}

inline void ExpectBox(const spritegen::SpriteManifest& m, size_t frame, const BoxValues& b) {
  EXPECT_EQ(m.boxes[frame].left, b.left);
  EXPECT_EQ(m.boxes[frame].top, b.top);
  EXPECT_EQ(m.boxes[frame].right, b.right);
  EXPECT_EQ(m.boxes[frame].bottom, b.bottom);
}

inline void ExpectManifest(const SetValues& s, const std::string& program) {
  SCOPED_TRACE(s.name);
  const spritegen::SpriteManifest m = ReadSetManifest(s.name, program);
  EXPECT_EQ(m.frames, s.frames);
  EXPECT_EQ(m.width, s.width);
  EXPECT_EQ(m.height, s.height);
  EXPECT_EQ(m.hotSpotX, s.hotSpotX);
  EXPECT_EQ(m.hotSpotY, s.hotSpotY);
  ASSERT_EQ(m.variants.size(), static_cast<size_t>(s.frames));
  ASSERT_EQ(m.boxes.size(), static_cast<size_t>(s.frames));
  ASSERT_TRUE(s.boxes.size() == 1 || s.boxes.size() == m.boxes.size());
  for (size_t f = 0; f < m.boxes.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    EXPECT_EQ(m.variants[f], s.variants);
    ExpectBox(m, f, s.boxes.size() == 1 ? s.boxes[0] : s.boxes[f]);
  }
}

// Every set of the table against its manifest as `program` links it.
template <size_t N>
void ExpectManifests(const std::string& program, const SetValues (&sets)[N]) {
  for (const SetValues& s : sets) ExpectManifest(s, program);
}

}  // namespace sprites::test
