// The content listings as the tests read them, and words of an assembled
// block.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A listing of assets/content by name.
inline std::string ReadContent(const std::string& name) {
  std::ifstream in(std::string(QBT_CONTENT_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The signed little-endian word at `at`.
inline int Word(const std::vector<uint8_t>& block, size_t at) {
  return static_cast<int16_t>(block[at] | block[at + 1] << 8);
}
