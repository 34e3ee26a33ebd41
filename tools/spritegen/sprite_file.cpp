/*
 * Builds the video-memory image of a sprite file and serializes it. BuildSpriteFile asks
 * PlaceLatchRequests for an address for each frame's latch block, starting past the tile groups.
 * It refuses the layout if the overflow would run into the hand-over bytes. Otherwise it fills
 * four 65536-byte planes with the panel and every latch block. SpriteFileBytes and
 * PlacementListing read the image back in the same set-then-frame order.
 */
#include "tools/spritegen/sprite_file.h"

#include <sstream>

namespace spritegen {

bool BuildSpriteFile(const std::vector<const CompiledSet*>& sets, uint16_t tileGroups,
                     const tools::IndexedImage& panel, SpriteFileImage& image, std::string& error) {
  const uint16_t next = static_cast<uint16_t>(kTileGroupBase + tileGroups);
  std::vector<uint16_t> sizes;
  for (const CompiledSet* set : sets) {
    for (const CompiledFrame& frame : set->frames)
      sizes.push_back(static_cast<uint16_t>(frame.latchBytes()));
  }
  image.placement = PlaceLatchRequests(sizes, next);
  // Summed without wrapping, so that an overflow past the end of video
  // memory is caught too.
  const int overflowEnd = next + static_cast<int>(image.placement.overflowBytes);
  if (overflowEnd > kHandOverBlock) {
    std::ostringstream s;
    s << "the latch overflow area would run from " << next << " to " << overflowEnd - 1
      << ", into the hand-over bytes at " << kHandOverBlock << " (" << overflowEnd - kHandOverBlock
      << " bytes too many)";
    error = s.str();
    return false;
  }
  for (auto& plane : image.planes) plane.assign(65536, 0);
  for (int row = 0; row < kPanelRows && row < panel.height; ++row) {
    for (int x = 0; x < kPanelWidth && x < panel.width; ++x) {
      // Panel pixel x goes to plane x % 4 at byte x / 4 of its row; pixels past kPanelWidth,
      // kPanelRows or the panel's own size are skipped.
      image.planes[x % 4][row * kRowBytes + x / 4] = static_cast<uint8_t>(panel.at(x, row) + 64);
    }
  }
  size_t k = 0;
  for (const CompiledSet* set : sets) {
    for (const CompiledFrame& frame : set->frames) {
      // k follows the set-then-frame order in which sizes was built, so address[k] belongs to this
      // frame.
      const uint16_t a = image.placement.address[k++];
      for (int m = 0; m < frame.latchBytes(); ++m) {
        for (int p = 0; p < 4; ++p)
          image.planes[p][static_cast<uint16_t>(a + m)] = frame.latchBlock[m][p];
      }
    }
  }
  return true;
}

std::vector<uint8_t> SpriteFileBytes(const SpriteFileImage& image) {
  std::vector<uint8_t> out;
  // The panel area is written address by address, four plane bytes each. Then come the overflow
  // range's start and end as little-endian words, and that range's bytes plane after plane.
  for (int k = 0; k < kPanelAreaBytes; ++k) {
    for (int p = 0; p < 4; ++p) out.push_back(image.planes[p][k]);
  }
  const uint16_t start = image.placement.start;
  const uint16_t end = static_cast<uint16_t>(image.placement.cursor - 1);
  out.push_back(static_cast<uint8_t>(start));
  out.push_back(static_cast<uint8_t>(start >> 8));
  out.push_back(static_cast<uint8_t>(end));
  out.push_back(static_cast<uint8_t>(end >> 8));
  for (int p = 0; p < 4; ++p) {
    for (int a = start; a < image.placement.cursor; ++a) out.push_back(image.planes[p][a]);
  }
  return out;
}

std::string PlacementListing(const std::vector<const CompiledSet*>& sets,
                             const SpriteFileImage& image) {
  std::ostringstream out;
  out << "overflow " << image.placement.start << " .. " << image.placement.cursor - 1 << "\n";
  int inRuns = 0, inOverflow = 0;
  size_t k = 0;
  for (size_t s = 0; s < sets.size(); ++s) {
    for (size_t f = 0; f < sets[s]->frames.size(); ++f) {
      const int bytes = sets[s]->frames[f].latchBytes();
      const uint16_t a = image.placement.address[k++];
      out << s + 1 << " " << sets[s]->manifest.name << " " << f << " " << bytes << " " << a << "\n";
      // Addresses inside the panel area count as runs, and all other addresses count as overflow.
      if (a >= kPanelAreaBytes)
        inOverflow += bytes;
      else
        inRuns += bytes;
    }
  }
  out << "latch bytes " << inRuns + inOverflow << ": " << inRuns << " in runs, " << inOverflow
      << " in the overflow area\n";
  return out.str();
}

}  // namespace spritegen
