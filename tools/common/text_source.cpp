#include "tools/common/text_source.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tools {

std::vector<std::vector<std::string>> WordLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string raw; std::getline(in, raw);) {
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s && s[0] != '#';) w.push_back(s);
    lines.push_back(std::move(w));
  }
  return lines;
}

std::string SourcePosition::Report(bool withLine) const {
  return withLine ? file + ":" + std::to_string(line) + ": " + message : file + ": " + message;
}

bool ReadTextFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace tools
