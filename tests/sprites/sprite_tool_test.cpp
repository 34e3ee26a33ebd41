// The generator's inputs: manifests and sheets it must refuse, with one
// message naming what is wrong; and the overflow limit of the data file.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "sprite_test_frames.h"
#include "tests/support/scratch_directory.h"
#include "tools/spritegen/sprite_file.h"
#include "tools/spritegen/sprite_set.h"

namespace sprites::test {
namespace {

using qbt::test::ScratchDirectory;

// Writes `text` as `name` in `dir`; returns the file's path.
std::string WriteTemp(const ScratchDirectory& dir, const std::string& name,
                      const std::string& text) {
  const std::string path = dir / name;
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // path is used.
  std::ofstream(path) << text;
  return path;
}

TEST(SpriteTool, Manifests) {
  const ScratchDirectory dir;
  struct Case {
    const char* name;
    const char* text;
    const char* program;
    const char* error;  // part of the message; "" when the manifest is good
  };
  // Frames 1 and 2 get four variants and frame 0 keeps one, giving {1, 4, 4}. The second box line
  // replaces frame 1's box from "box all". The "for level8" line applies only when the program is
  // level8.
  const char* good =
      "name S\ncell 8 4\nhotspot 3 -2\nframes 3\nvariants 1-2 4\n"
      "box all 0 0 7 3\nbox 1 -1 -2 9 10\nrole 9B\nfor level8 box all 1 1 1 1\n";
  const Case cases[] = {
      {"good", good, "", ""},
      {"good, as level8 links it", good, "level8", ""},
      {"unknown key", "name S\ncell 8 4\nwidth 3\n", "", ":3: unknown key 'width'"},
      {"box missing", "name S\ncell 8 4\nframes 2\nbox 0 0 0 1 1\n", "", "no box for frame 1"},
      {"range beyond the frames", "name S\ncell 8 4\nframes 2\nbox 0-2 0 0 1 1\n", "",
       ":4: bad frame range"},
      {"three variants", "name S\ncell 8 4\nframes 1\nvariants 3\n", "", "1, 2 or 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spritegen::SpriteManifest m;
    std::string error;
    const std::string path = WriteTemp(dir, "manifest.txt", c.text);
    const bool ok = spritegen::ReadManifest(path, c.program, m, error);
    // A case must succeed exactly when it expects no message, and a failure must contain the
    // expected fragment.
    EXPECT_EQ(ok, std::string(c.error).empty()) << error;
    if (!ok) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  spritegen::SpriteManifest m;
  std::string error;
  ASSERT_TRUE(spritegen::ReadManifest(WriteTemp(dir, "m.txt", good), "level8", m, error));
  EXPECT_EQ(m.variants, (std::vector<int>{1, 4, 4}));
  EXPECT_EQ(m.boxes[1].left, 1);
  EXPECT_EQ(m.hotSpotY, -2);
  EXPECT_EQ(m.role, 0x9B);
  EXPECT_EQ(m.idByte, "SId");
  // Read again without a program, the level8 line is skipped, so frame 1 keeps its own box: left
  // -1, bottom 10.
  ASSERT_TRUE(spritegen::ReadManifest(WriteTemp(dir, "m.txt", good), "", m, error));
  EXPECT_EQ(m.boxes[1].left, -1);
  EXPECT_EQ(m.boxes[1].bottom, 10);
}

// The 4 × 2 cells of two frames sit side by side, so a good sheet is 8 × 2. Pixel (5, 1) falls in
// frame 1 at (1, 1). Colour 31 is accepted and 32 is refused, with its sheet position named.
TEST(SpriteTool, Sheets) {
  spritegen::SpriteManifest m;
  m.name = "S";
  m.width = 4;
  m.height = 2;
  m.frames = 2;
  struct Case {
    const char* name;
    int width, height;
    uint8_t colour;
    const char* error;
  };
  const Case cases[] = {
      {"good", 8, 2, 31, ""},
      {"wrong width", 12, 2, 1, "sheet is 12 x 2"},
      {"wrong height", 8, 3, 1, "sheet is 8 x 3"},
      {"colour 32", 8, 2, 32, "colour 32 at (5, 1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tools::IndexedImage sheet;
    sheet.width = c.width;
    sheet.height = c.height;
    sheet.pixels.assign(static_cast<size_t>(c.width) * c.height, 0);
    sheet.at(5, 1) = c.colour;
    std::vector<spritegen::FrameImage> images;
    std::string error;
    const bool ok = spritegen::CutSheet(sheet, m, images, error);
    EXPECT_EQ(ok, std::string(c.error).empty());
    if (ok) {
      ASSERT_EQ(images.size(), 2u);
      EXPECT_EQ(images[1].at(1, 1), 31);
    } else {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
}

TEST(SpriteTool, FileWithEmptyOverflowArea) {
  const spritegen::CompiledSet set =
      CompileSynthetic("Small", {Frame({"abcd"}), Frame({"aab."})}, 1);
  tools::IndexedImage panel;
  panel.width = 320;
  panel.height = 32;
  panel.pixels.assign(320 * 32, 0);
  spritegen::SpriteFileImage image;
  std::string error;
  ASSERT_TRUE(spritegen::BuildSpriteFile({&set}, 100, panel, image, error)) << error;
  const std::vector<uint8_t> bytes = spritegen::SpriteFileBytes(image);
  // The file holds 5184 four-byte records plus a 4-byte tail. The tail starts at 5184 × 4 = 20736
  // and holds two little-endian words: the overflow area's start and end.
  ASSERT_EQ(bytes.size(), 5184u * 4 + 4);
  const uint16_t start = static_cast<uint16_t>(bytes[20736] | bytes[20737] << 8);
  const uint16_t end = static_cast<uint16_t>(bytes[20738] | bytes[20739] << 8);
  EXPECT_EQ(start, spritegen::kTileGroupBase + 100);
  // An end one below the start marks an empty overflow area, as expected for only two small
  // blocks.
  EXPECT_EQ(end, start - 1);
  // Frame 0's block in run 1 at offset 80: record 80, planes 0..3.
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 320, bytes.begin() + 324),
            (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(bytes[0], 64);  // panel colour 0 drawn at 64
}

TEST(SpriteTool, OverflowMustEndBelowHandOverBytes) {
  const spritegen::CompiledSet set =
      CompileSynthetic("Big", std::vector<spritegen::FrameImage>(150, FortyOneGroups()), 1);
  tools::IndexedImage panel;
  panel.width = 320;
  panel.height = 32;
  panel.pixels.assign(320 * 32, 0);
  spritegen::SpriteFileImage image;
  std::string error;
  // 150 blocks of 40 bytes: 64 fit the runs, 86 x 40 = 3440 overflow bytes.
  const uint16_t fits = static_cast<uint16_t>(0xFFFD - 3440 - spritegen::kTileGroupBase);
  EXPECT_TRUE(spritegen::BuildSpriteFile({&set}, fits, panel, image, error)) << error;
  EXPECT_EQ(image.placement.cursor, 0xFFFD);
  EXPECT_FALSE(
      spritegen::BuildSpriteFile({&set}, static_cast<uint16_t>(fits + 1), panel, image, error));
  EXPECT_NE(error.find("1 bytes too many"), std::string::npos) << error;
  // Past the end of video memory: the 16-bit cursor wraps, the check does not.
  const spritegen::CompiledSet huge =
      CompileSynthetic("Big", std::vector<spritegen::FrameImage>(300, FortyOneGroups()), 1);
  EXPECT_FALSE(spritegen::BuildSpriteFile({&huge}, 2905, panel, image, error));
  // The cursor has wrapped below its start, yet the build is still refused.
  EXPECT_LT(image.placement.cursor, image.placement.start);
  // Rebuilding the fitting set shows each overflow byte is stored as a four-byte record after the
  // 20740 fixed bytes.
  const std::vector<uint8_t> bytes = [&] {
    spritegen::BuildSpriteFile({&set}, fits, panel, image, error);
    return spritegen::SpriteFileBytes(image);
  }();
  EXPECT_EQ(bytes.size(), 5184u * 4 + 4 + 4u * 3440);
}

}  // namespace
}  // namespace sprites::test
