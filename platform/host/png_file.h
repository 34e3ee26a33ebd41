// Writes 8-bit RGB PNG files (the headless host's captures).
#pragma once

#include <cstdint>
#include <string>

namespace pc {

// `rgb` holds width x height pixels as 0x00RRGGBB, row by row. Throws
// std::runtime_error naming the file when it cannot be written.
void WritePng(const std::string& path, int width, int height, const uint32_t* rgb);

}  // namespace pc
