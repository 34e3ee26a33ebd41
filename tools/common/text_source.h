// Reading and reporting on the line-based text sources of the asset tools
// (scores, sound recipes, street layouts, content listings), and writing
// what they build.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// The line without its comment, by the one rule of every text source in
// assets/ (assets/README.md): '#' at the start of a word (at the start of
// the line or after a blank) opens a comment to the end of the line; inside
// a word (the sharp of "F#3") or a "quoted string" (where \" is a quote) it
// is a plain character. The build's own readers follow the same rule in
// CMake (text_source.cmake).
std::string StripComment(const std::string& line);

// The words of a line, split at blanks.
std::vector<std::string> Words(const std::string& line);

// The text without the blanks at either end.
std::string Trim(const std::string& text);

// The words of every line, its comment dropped. Blank lines give empty lists.
std::vector<std::vector<std::string>> WordLines(const std::string& text);

// The line a parser stands on and the message of the first fault it found.
struct SourcePosition {
  std::string file;
  int line = 0;
  std::string message;

  // Keeps `m` as the fault's message; always false, for `return Fail(...)`.
  bool Fail(const std::string& m) {
    message = m;
    return false;
  }
  // "file:line: message", or "file: message" for a fault of the whole file.
  std::string Report(bool withLine = true) const;
};

bool ReadTextFile(const std::string& path, std::string& text);

// Writes the whole file or, on failure, removes what was written.
bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace tools
