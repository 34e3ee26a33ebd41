// A program's sprite-set listing (assets/programs/<program>.sets): its sets
// in registration order, one set name per line. Comments are those of every
// text source (tools/common/text_source.h), white space around a name is
// trimmed and blank lines are skipped. The build reads listings by the same
// rule in CMake (set_listing.cmake); a test holds the two readers together.
#pragma once

#include <string>
#include <vector>

namespace spritegen {

// The set names of a listing's text; false with "FILE:LINE: message" in
// `error` (FILE being `file`) when a line holds anything but one set name.
bool ParseSetListing(const std::string& file, const std::string& text,
                     std::vector<std::string>& names, std::string& error);

// Reads and parses the listing at `path`; false with one message naming the
// file (and the line) on a fault.
bool ReadSetListing(const std::string& path, std::vector<std::string>& names,
                    std::string& error);

}  // namespace spritegen
