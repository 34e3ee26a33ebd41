// The sprite generator on small synthetic frames: which groups are latched,
// in which order, and how many literal writes the rest takes.
#include <gtest/gtest.h>

#include "sprite_test_frames.h"
#include "tools/spritegen/sprite_compiler.h"

namespace sprites::test {
namespace {

using spritegen::CompiledFrame;
using spritegen::CompileFrame;

// Each case compiles one frame with one variant and counts latch bytes, literal writes and
// footprint bytes. In these cases a four-pixel group with three or more colours is latched, and a
// group of one or two colours takes one literal write per colour. For example, rows "aaab", "a.a."
// and "bbbb" give 2 + 1 + 1 = 4 writes and no latch byte, with a footprint of one byte in each of
// three rows.
TEST(SpriteGenerator, SmallFrames) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int latchBytes;
    int literalWrites;
    int footprint;
  };
  const Case cases[] = {
      {"empty frame", {"....", "...."}, 0, 0, 0},
      {"one- and two-colour groups only", {"aaab", "a.a.", "bbbb"}, 0, 4, 3},
      {"three colours and a transparent pixel", {"abc."}, 1, 0, 1},
      {"four pixels in two colours", {"abab"}, 0, 2, 1},
      {"four colours", {"abcd"}, 1, 0, 1},
      {"three colours in four pixels", {"abca"}, 1, 0, 1},
      {"two colours, three pixels", {"a.ab"}, 0, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CompiledFrame frame = CompileFrame(Frame(c.rows), 1);
    EXPECT_EQ(frame.latchBytes(), c.latchBytes);
    EXPECT_EQ(frame.literalWrites(), c.literalWrites);
    EXPECT_EQ(frame.footprintBytes(), c.footprint);
  }
}

TEST(SpriteGenerator, ThreeColoursLatchedUnderThreePlaneMask) {
  const CompiledFrame frame = CompileFrame(Frame({"a.bc"}), 1);
  ASSERT_EQ(frame.latchBytes(), 1);
  // Mask 0x0D is binary 1101, so pixels 0, 2 and 3 are written and transparent pixel 1 is left
  // alone. Plane p of the latch byte holds pixel p's colour, so plane 1 is not checked.
  EXPECT_EQ(frame.variant[0].contents[0].mask, 0x0D);
  EXPECT_EQ(frame.latchBlock[0][0], 1);
  EXPECT_EQ(frame.latchBlock[0][2], 2);
  EXPECT_EQ(frame.latchBlock[0][3], 3);
  // Latch pass: mask 0Dh, one content of one group at offset 0.
  EXPECT_EQ(frame.variant[0].latchPass, (std::vector<uint16_t>{0x0D, 1, 1, 0}));
}

// Colour a sits at pixels 0 and 2 (mask 0x05) and b at pixels 1 and 3 (mask 0x0A), so the two
// masks together cover the group exactly once.
TEST(SpriteGenerator, TwoColoursAreComplementaryLiteralWrites) {
  const CompiledFrame frame = CompileFrame(Frame({"abab"}), 1);
  ASSERT_EQ(frame.variant[0].literals.size(), 2u);
  EXPECT_EQ(frame.variant[0].literals[0].mask, 0x0A);  // masks descending
  EXPECT_EQ(frame.variant[0].literals[0].colour, 2);
  EXPECT_EQ(frame.variant[0].literals[1].mask, 0x05);
  EXPECT_EQ(frame.variant[0].literals[1].colour, 1);
}

// The complete four-colour group of row 1 takes latch byte 0 ahead of row 0's three-pixel group.
// Its pass entry therefore carries mask 0x0F and offset 162, one row of 162 bytes down, and is
// followed by mask 0x07 at offset 0.
TEST(SpriteGenerator, FullGroupBeforeEarlierThreePixelGroup) {
  const CompiledFrame frame = CompileFrame(Frame({"abc.", "defg"}), 1);
  ASSERT_EQ(frame.latchBytes(), 2);
  EXPECT_EQ(frame.latchBlock[0], (std::array<uint8_t, 4>{4, 5, 6, 7}));
  EXPECT_EQ(frame.latchBlock[1][0], 1);
  EXPECT_EQ(frame.variant[0].latchPass, (std::vector<uint16_t>{0x0F, 1, 1, 162, 0x07, 1, 1, 0}));
}

// The frame has 40 distinct latchable groups, so the latch block always holds 40 bytes, split
// evenly over the variants. Variant v starts at content v × perVariant; with four variants,
// variant 3 starts at 30.
TEST(SpriteGenerator, LatchContentsPerVariantAreCapped) {
  struct Case {
    int variants;
    int perVariant;
  };
  for (const Case c : {Case{1, 40}, Case{2, 20}, Case{4, 10}}) {
    SCOPED_TRACE(c.variants);
    const CompiledFrame frame = CompileFrame(FortyOneGroups(), c.variants);
    EXPECT_EQ(frame.latchBytes(), 40);
    for (int v = 0; v < c.variants; ++v) {
      EXPECT_EQ(static_cast<int>(frame.variant[v].contents.size()), c.perVariant);
      EXPECT_EQ(frame.variant[v].latchFirst, v * c.perVariant);
    }
    // Row 41 repeats row 0: its group joins the first content.
    const spritegen::LatchContent& first = frame.variant[0].contents[0];
    ASSERT_EQ(first.groups.size(), 2u);
    EXPECT_EQ(first.groups[1].row, 41);
  }
  // With one variant the 41st distinct group stays literal: four writes.
  const CompiledFrame one = CompileFrame(FortyOneGroups(), 1);
  int writes = 0;
  // Row 40's six pixels all differ, so the four pixels of its first group need four separate
  // writes.
  for (const spritegen::LiteralWrite& w : one.variant[0].literals) {
    if (w.cell.row == 40 && w.cell.column == 0) ++writes;
  }
  EXPECT_EQ(writes, 4);
}

// SameFootprints compares where opaque pixels fall, not their colours. Frames a and b have opaque
// pixels in the same places, while c moves row 1's pixel from column 3 to column 1.
TEST(SpriteGenerator, EqualFootprintsShareAnEraseRoutine) {
  const CompiledFrame a = CompileFrame(Frame({"ab..", "...c"}), 2);
  const CompiledFrame b = CompileFrame(Frame({"cc..", "...a"}), 2);
  const CompiledFrame c = CompileFrame(Frame({"cc..", ".a.."}), 2);
  EXPECT_TRUE(spritegen::SameFootprints(a, b));
  EXPECT_FALSE(spritegen::SameFootprints(a, c));  // differs at phases 2 and 3
}

}  // namespace
}  // namespace sprites::test
