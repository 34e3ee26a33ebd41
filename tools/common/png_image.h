// Indexed and RGB PNG files for the asset tools and the tests.
//
// The game's art is kept as indexed PNG images whose pixel values are the
// palette indices the game uses, so the tools read the indices as they are
// and never match colours.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;                  // width x height indices, row by row
  std::vector<std::array<uint8_t, 3>> palette;  // up to 256 entries, 8-bit RGB

  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads a palette PNG of bit depth 1, 2, 4 or 8. Any other colour type is
// refused: the index of every pixel must be what the artist chose.
bool ReadIndexedPng(const std::string& path, IndexedImage& image, std::string& error);
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string& error);

// Any PNG as 0x00RRGGBB pixels (palette, grey and alpha expanded).
bool ReadRgbPng(const std::string& path, int& width, int& height, std::vector<uint32_t>& rgb,
                std::string& error);

}  // namespace tools
