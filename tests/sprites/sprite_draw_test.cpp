// Drawing and erasing frames on the virtual VGA: a draw changes exactly the
// image's opaque pixels, an erase restores exactly what the draw changed.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sprites/sprite_registry.h"
#include "platform/machine_state.h"
#include "tests/platform/machine_fixture.h"
#include "tests/sprites/all_sprite_sets.h"
#include "tests/sprites/draw_check.h"
#include "tests/sprites/runtime_set.h"
#include "tests/sprites/sprite_test_frames.h"

namespace sprites::test {
namespace {

using spritegen::CompiledSet;
using spritegen::FrameImage;

constexpr int kRowBytes = 162;
constexpr uint16_t kCacheBase = 41148;
constexpr uint16_t kLatchAddress = 60000;

class SpriteDrawTest : public pc::test::MachineTest {
 protected:
  void SetUp() override {
    // A playfield whose column cache matches the screen, ring column k at
    // byte columns k and k + 81; background colours lie above the sprites'.
    for (int row = 33; row < 254; ++row) {
      for (int j = 0; j < kRowBytes; ++j) {
        for (int p = 0; p < 4; ++p) planes()[p][row * kRowBytes + j] = Background(j % 81, row, p);
      }
    }
    for (int k = 0; k < 81; ++k) {
      for (int r = 0; r < 209; ++r) {
        for (int p = 0; p < 4; ++p)
          planes()[p][kCacheBase + 209 * k + r] = Background(k, r + 33, p);
      }
    }
    // ColumnTable over byte columns -16..177.
    for (int j = -16; j <= 177; ++j) {
      columnTable_.push_back(static_cast<uint16_t>(((j % 81 + 81) % 81) * 209 + kCacheBase - 33));
    }
  }

  static uint8_t Background(int k, int row, int p) {
    return static_cast<uint8_t>(96 + (k * 7 + row * 3 + p * 5) % 150);
  }
  uint8_t (&planes())[4][65536] { return machine.state().shared().planes; }
  const uint16_t* Column(int j) const { return &columnTable_[16 + j]; }

  // Puts frame f's latch block at a fixed address, then draws and erases it
  // at (x, y) with the check every draw and erase must pass.
  void DrawAndErase(const SpriteSetDescriptor& set, const CompiledSet& compiled, int f, int x,
                    int y) {
    const spritegen::CompiledFrame& frame = compiled.frames[f];
    for (int m = 0; m < frame.latchBytes(); ++m) {
      for (int p = 0; p < 4; ++p) planes()[p][kLatchAddress + m] = frame.latchBlock[m][p];
    }
    set.setterTable[f](kLatchAddress);
    ExpectDrawAndErase(machine, set, compiled, f, x, y, Column(x >> 2));
  }

  std::vector<uint16_t> columnTable_;
};

TEST_F(SpriteDrawTest, SyntheticFramesAtEveryPhase) {
  const std::vector<FrameImage> images = {
      Frame({"......", "......", "......"}),  // empty
      Frame({"aaab..", "a.a...", "bbbb.."}),  // one and two colours
      Frame({"a.bc..", "......", "......"}),  // three colours, one transparent
      Frame({"abab..", "......", "......"}),  // two colours in four pixels
      Frame({"abc...", "defg..", "hhhhij"}),
  };
  for (int variants : {1, 2, 4}) {
    SCOPED_TRACE("variants " + std::to_string(variants));
    const CompiledSet compiled = CompileSynthetic("Synthetic", images, variants);
    RuntimeSet set(compiled);
    for (int f = 0; f < static_cast<int>(images.size()); ++f) {
      for (int x = 100; x < 104; ++x) DrawAndErase(set.descriptor(), compiled, f, x, 60);
    }
    const CompiledSet many = CompileSynthetic("Synthetic", {FortyOneGroups()}, variants);
    RuntimeSet manySet(many);
    for (int x = 200; x < 204; ++x) DrawAndErase(manySet.descriptor(), many, 0, x, 100);
  }
}

TEST_F(SpriteDrawTest, TransparentPixelOfLatchedGroupKeepsBackground) {
  const CompiledSet compiled = CompileSynthetic("Synthetic", {Frame({"a.bc"})}, 1);
  RuntimeSet set(compiled);
  const uint8_t behind = planes()[1][80 * kRowBytes + 10];
  DrawAndErase(set.descriptor(), compiled, 0, 40, 80);
  EXPECT_EQ(planes()[1][80 * kRowBytes + 10], behind);
}

// Each port or video access costs one bus cycle (a word to a port two):
// one read per latch content, one write per group or colour, a mask only
// when it changes.
TEST_F(SpriteDrawTest, BusCyclesOfADraw) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int cycles;
  };
  const Case cases[] = {
      {"empty: write mode 0 only", {"....", "...."}, 2},
      {"two colours: mode, first mask, write, mask, write", {"abab", "...."}, 7},
      {"one colour in two groups: one mask", {"aaaa", "aaaa"}, 6},
      {"latched twice: one read, two writes", {"abcd", "abcd"}, 9},
      {"two latch masks, no literal", {"abc.", "defg"}, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CompiledSet compiled = CompileSynthetic("Synthetic", {Frame(c.rows)}, 1);
    RuntimeSet set(compiled);
    set.descriptor().setterTable[0](kLatchAddress);
    const pc::Ticks before = pc::Now();
    set.descriptor().drawTable[0](static_cast<uint16_t>(70 * kRowBytes + 20), 0);
    EXPECT_EQ(pc::Now() - before, static_cast<pc::Ticks>(c.cycles) * pc::kBusCycleTicks);
  }
}

// Every real set whose sheet exists, every frame at all four phases.
TEST_F(SpriteDrawTest, EveryGeneratedSet) {
  for (const GeneratedSpriteSet* g = kGeneratedSpriteSets; g->name != nullptr; ++g) {
    SCOPED_TRACE(g->name);
    const std::string dir = QBT_SPRITE_DIR;
    spritegen::SpriteManifest manifest;
    std::string error;
    ASSERT_TRUE(spritegen::ReadManifest(dir + "/" + g->name + ".txt", "", manifest, error))
        << error;
    tools::IndexedImage sheet;
    ASSERT_TRUE(tools::ReadIndexedPng(dir + "/" + g->name + ".png", sheet, error)) << error;
    std::vector<FrameImage> images;
    ASSERT_TRUE(spritegen::CutSheet(sheet, manifest, images, error)) << error;
    const CompiledSet compiled = spritegen::CompileSet(manifest, images);

    InitSpriteRegistry();
    g->init();
    ASSERT_EQ(SpriteSetCount, 1);
    const SpriteSetDescriptor& set = *SpriteSetTable[1];
    ASSERT_EQ(set.frameCount, manifest.frames);
    for (int f = 0; f < manifest.frames; ++f) {
      for (int x = 160; x < 164; ++x) DrawAndErase(set, compiled, f, x, 120);
    }
  }
}

}  // namespace
}  // namespace sprites::test
