// Drawing and erasing frames on the virtual VGA: a draw changes exactly the
// image's opaque pixels, an erase restores exactly what the draw changed.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sprites/sprite_registry.h"
#include "machine_fixture.h"
#include "platform/machine_state.h"
#include "runtime_set.h"
#include "sprite_test_frames.h"
#include "tests/sprites/all_sprite_sets.h"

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
    // The VGA keeps its four planes apart only once the device is complete.
    pc::OutW(0x3C4, 0x0102);
    pc::VideoWrite(7, 0x11);
    pc::OutW(0x3C4, 0x0202);
    pc::VideoWrite(7, 0x22);
    pc::OutW(0x3C4, 0x0F02);
    if (planes()[0][7] != 0x11 || planes()[1][7] != 0x22)
      GTEST_SKIP() << "VGA planes not available";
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

  // Draws frame f at (x, y), checks the pixels against the image, erases it
  // and checks that video memory is as before.
  void DrawAndErase(const SpriteSetDescriptor& set, const CompiledSet& compiled, int f, int x,
                    int y) {
    SCOPED_TRACE("frame " + std::to_string(f) + " at x " + std::to_string(x));
    const spritegen::CompiledFrame& frame = compiled.frames[f];
    for (int m = 0; m < frame.latchBytes(); ++m) {
      for (int p = 0; p < 4; ++p) planes()[p][kLatchAddress + m] = frame.latchBlock[m][p];
    }
    set.setterTable[f](kLatchAddress);
    std::vector<uint8_t> before(4 * 65536);
    std::memcpy(before.data(), planes(), before.size());

    const int phase = x & 3;
    const uint16_t address = static_cast<uint16_t>(y * kRowBytes + (x >> 2));
    set.drawTable[f](address, static_cast<uint16_t>(2 * phase));
    const pc::VgaRegisters& vga = machine.state().shared().vga;
    EXPECT_EQ(vga.gc[5], 0x40) << "write mode 0 after a draw";
    if (frame.footprintBytes() > 0) {
      EXPECT_EQ(vga.seq_index, 2) << "the sequencer index stays at the map mask";
    }

    std::vector<uint8_t> expected = before;
    const int variants = frame.variants;
    const int drawX = variants == 4 ? x : variants == 2 ? (x & ~3) + (phase & 2) : x & ~3;
    const FrameImage& image = compiled.images[f];
    for (int cy = 0; cy < image.height; ++cy) {
      for (int cx = 0; cx < image.width; ++cx) {
        if (image.at(cx, cy) == 0) continue;
        const int px = drawX + cx;
        expected[(px & 3) * 65536 + (y + cy) * kRowBytes + (px >> 2)] = image.at(cx, cy);
      }
    }
    ASSERT_EQ(std::memcmp(expected.data(), planes(), expected.size()), 0) << "draw";

    pc::OutW(0x3CE, 0x4105);
    pc::OutW(0x3C4, 0x0F02);
    set.eraseTable[f](address, static_cast<uint16_t>(2 * phase), Column(x >> 2),
                      static_cast<int16_t>(y));
    // The latch read of the erase leaves the latches changed; memory must not.
    ASSERT_EQ(std::memcmp(before.data(), planes(), before.size()), 0) << "erase";
    pc::OutW(0x3CE, 0x4005);
  }

  std::vector<uint16_t> columnTable_;
};

CompiledSet SyntheticSet(std::vector<FrameImage> images, int variants) {
  spritegen::SpriteManifest m;
  m.name = "Synthetic";
  m.width = images[0].width;
  m.height = images[0].height;
  m.frames = static_cast<int>(images.size());
  m.variants.assign(m.frames, variants);
  m.boxes.assign(m.frames, {});
  return spritegen::CompileSet(m, std::move(images));
}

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
    const CompiledSet compiled = SyntheticSet(images, variants);
    RuntimeSet set(compiled);
    for (int f = 0; f < static_cast<int>(images.size()); ++f) {
      for (int x = 100; x < 104; ++x) DrawAndErase(set.descriptor(), compiled, f, x, 60);
    }
    const CompiledSet many = SyntheticSet({FortyOneGroups()}, variants);
    RuntimeSet manySet(many);
    for (int x = 200; x < 204; ++x) DrawAndErase(manySet.descriptor(), many, 0, x, 100);
  }
}

TEST_F(SpriteDrawTest, TransparentPixelOfLatchedGroupKeepsBackground) {
  const CompiledSet compiled = SyntheticSet({Frame({"a.bc"})}, 1);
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
    const CompiledSet compiled = SyntheticSet({Frame(c.rows)}, 1);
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
