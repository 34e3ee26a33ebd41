/*
 * Shared text helpers for the asset tools: comment stripping and word splitting for the line-based
 * sources, source-position reports, and reading or writing whole files.
 */
#include "tools/common/text_source.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace tools {

namespace {

bool Blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string StripComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // A quote toggles quoting unless a backslash stands just before it. In `name "a #b" # note`
    // the first '#' is inside quotes and stays; the cut comes at the second, giving `name "a #b"
    // `.
    if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
    if (line[i] == '#' && !quoted && (i == 0 || Blank(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

std::string Trim(const std::string& text) {
  size_t first = 0, end = text.size();
  while (first < end && Blank(text[first])) ++first;
  while (end > first && Blank(text[end - 1])) --end;
  return text.substr(first, end - first);
}

std::vector<std::vector<std::string>> WordLines(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  // getline drops each newline. A last line without one is still read, and a text ending in a
  // newline adds no extra empty list.
  for (std::string raw; std::getline(in, raw);) lines.push_back(Words(StripComment(raw)));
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
  // fclose runs even after a short write, and a failed close counts as failure too. Either way the
  // partial file is removed.
  if (std::fclose(f) != 0 || !written) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace tools
