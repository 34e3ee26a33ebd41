// The check that every sprite draw and erase must pass: drawing frame f at
// (x, y) changes exactly the image's opaque pixels to their colours, and
// erasing it afterwards (as DrawActor does: write mode 1, all planes) leaves
// video memory byte for byte as before. The frame's latch block must already
// be in video memory at its latch word.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/sprites/sprite_registry.h"
#include "platform/machine.h"
#include "platform/machine_state.h"
#include "platform/pc.h"
#include "tools/spritegen/sprite_set.h"

namespace sprites::test {

inline void ExpectDrawAndErase(pc::Machine& machine, const SpriteSetDescriptor& set,
                               const spritegen::CompiledSet& compiled, int f, int x, int y,
                               const uint16_t* columnEntry) {
  constexpr int kRowBytes = 162;
  SCOPED_TRACE(compiled.manifest.name + " frame " + std::to_string(f) + " at x " +
               std::to_string(x) + ", row " + std::to_string(y));
  auto& planes = machine.state().shared().planes;
  const spritegen::CompiledFrame& frame = compiled.frames[f];
  std::vector<uint8_t> before(4 * 65536);
  std::memcpy(before.data(), planes, before.size());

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
  const spritegen::FrameImage& image = compiled.images[f];
  for (int cy = 0; cy < image.height; ++cy) {
    for (int cx = 0; cx < image.width; ++cx) {
      if (image.at(cx, cy) == 0) continue;
      const int px = drawX + cx;
      expected[(px & 3) * 65536 + (y + cy) * kRowBytes + (px >> 2)] = image.at(cx, cy);
    }
  }
  ASSERT_EQ(std::memcmp(expected.data(), planes, expected.size()), 0) << "draw";

  pc::OutW(0x3CE, 0x4105);
  pc::OutW(0x3C4, 0x0F02);
  set.eraseTable[f](address, static_cast<uint16_t>(2 * phase), columnEntry,
                    static_cast<int16_t>(y));
  // The latch read of the erase leaves the latches changed; memory must not.
  ASSERT_EQ(std::memcmp(before.data(), planes, before.size()), 0) << "erase";
  pc::OutW(0x3CE, 0x4005);
}

}  // namespace sprites::test
