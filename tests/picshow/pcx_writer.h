// A small PCX writer for the tests: 8-bit pictures with run-length coded
// lines, the 16-colour header palette and optionally the 256-colour one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qbt::test {

struct PcxPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;                     // width x height
  std::vector<std::array<uint8_t, 3>> palette256;  // empty: no 256-colour palette
  std::array<std::array<uint8_t, 3>, 16> header_palette{};
  uint8_t bits = 8;
  uint8_t planes = 1;
};

// The whole file. Lines are padded to an even byte count as PCX requires.
std::string EncodePcx(const PcxPicture& picture);
// One line's run-length code.
std::string EncodePcxLine(const uint8_t* line, int count);
// The 128-byte header alone, for hand-made bodies.
std::string PcxHeader(const PcxPicture& picture, int row_bytes);

}  // namespace qbt::test
