// The sprite data file: the panel records and the overflow area's images as
// LoadSprites takes them from the file (the step before they go to video
// memory).
#include <span>

#include "engine/sprites/latch_store.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const SpriteFileContents sprites = ReadSpriteFile(std::span(data, size));
  static volatile unsigned sink = 0;
  if (!sprites.panel.empty()) sink = sink + sprites.panel.back();
  for (const std::span<const uint8_t> image : sprites.planes) {
    // Written from `start` on, wrapping at the end of the 64 KB plane.
    if (!image.empty())
      sink = sink + image.back() + static_cast<uint16_t>(sprites.start + image.size() - 1);
  }
  return 0;
}
