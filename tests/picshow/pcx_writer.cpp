/*
 * Builds PCX files in memory: EncodePcx writes the 128-byte header from PcxHeader, then each pixel
 * row run-length coded by EncodePcxLine from a zeroed buffer of the padded row width, then the
 * optional 256-colour palette after a 12 marker.
 */
#include "tests/picshow/pcx_writer.h"

namespace qbt::test {

namespace {
// Stores v little-endian in two bytes; bits above 16 are dropped.
void PutWord(std::string& s, size_t at, int v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
}  // namespace

std::string PcxHeader(const PcxPicture& p, int row_bytes) {
  std::string h(128, '\0');
  h[0] = 10;  // manufacturer
  h[1] = 5;   // version
  h[2] = 1;   // run-length coding
  h[3] = static_cast<char>(p.bits);
  PutWord(h, 4, 0);
  PutWord(h, 6, 0);
  // The end coordinates are inclusive, so 320 wide stores 319.
  PutWord(h, 8, p.width - 1);
  PutWord(h, 10, p.height - 1);
  PutWord(h, 12, 72);
  PutWord(h, 14, 72);
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) h[16 + 3 * i + c] = static_cast<char>(p.header_palette[i][c]);
  }
  h[65] = static_cast<char>(p.planes);
  PutWord(h, 66, row_bytes);
  PutWord(h, 68, 1);
  return h;
}

std::string EncodePcxLine(const uint8_t* line, int count) {
  std::string out;
  int i = 0;
  while (i < count) {
    int run = 1;
    while (i + run < count && run < 63 && line[i + run] == line[i]) ++run;
    // A lone byte of 0xC0 or more would read as a count, so it gets a count of one: C5h becomes
    // C1h C5h.
    if (run > 1 || line[i] >= 0xC0) {
      out += static_cast<char>(0xC0 | run);
    }
    out += static_cast<char>(line[i]);
    i += run;
  }
  return out;
}

std::string EncodePcx(const PcxPicture& p) {
  // Rounds the width up to even: 321 gives 322.
  const int row_bytes = (p.width + 1) & ~1;
  std::string file = PcxHeader(p, row_bytes);
  std::vector<uint8_t> line(static_cast<size_t>(row_bytes) * p.planes, 0);
  for (int y = 0; y < p.height; ++y) {
    // Only the first width bytes change; padding and any further planes stay zero.
    for (int x = 0; x < p.width; ++x) line[x] = p.pixels[static_cast<size_t>(y) * p.width + x];
    file += EncodePcxLine(line.data(), static_cast<int>(line.size()));
  }
  if (!p.palette256.empty()) {
    file += static_cast<char>(12);
    for (int i = 0; i < 256; ++i) {
      for (int c = 0; c < 3; ++c) {
        // Entries past the given palette are written as zero.
        file +=
            static_cast<char>(i < static_cast<int>(p.palette256.size()) ? p.palette256[i][c] : 0);
      }
    }
  }
  return file;
}

}  // namespace qbt::test
