/*
 * Turns a listing's text into set names: ReadSetListing loads the file and hands its text to
 * ParseSetListing. That function passes each line through StripComment and then Trim, and skips
 * lines that come out empty. It stops at the first remaining word that is not an identifier, and
 * names the file and the 1-based line in the error.
 */
#include "tools/spritegen/set_listing.h"

#include <cctype>
#include <sstream>

#include "tools/common/text_source.h"

namespace spritegen {
namespace {

// A set name is a C++ name: the unit of set N defines InitN.
bool IsSetName(const std::string& word) {
  // Empty words and words that start with a digit are refused, so "2d" fails and "_set2" passes.
  if (word.empty() || std::isdigit(static_cast<unsigned char>(word[0]))) return false;
  for (char c : word) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

}  // namespace

bool ParseSetListing(const std::string& file, const std::string& text,
                     std::vector<std::string>& names, std::string& error) {
  // Cleared first, so a failed parse leaves only the names read before the bad line.
  names.clear();
  std::istringstream in(text);
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    const std::string name = tools::Trim(tools::StripComment(line));
    if (name.empty()) continue;
    if (!IsSetName(name)) {
      error = file + ":" + std::to_string(number) + ": '" + name + "' is not one set name";
      return false;
    }
    names.push_back(name);
  }
  return true;
}

bool ReadSetListing(const std::string& path, std::vector<std::string>& names,
                    std::string& error) {
  std::string text;
  if (!tools::ReadTextFile(path, text)) {
    error = path + ": cannot open";
    return false;
  }
  return ParseSetListing(path, text, names, error);
}

}  // namespace spritegen
