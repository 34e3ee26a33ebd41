// Writes 8-bit RGB PNG files (the headless host's captures).
#pragma once

#include <cstdint>

#include "platform/host/output_file.h"

namespace pc {

// Writes the picture into `out`, which the caller then puts in place. `rgb`
// holds width x height pixels as 0x00RRGGBB, row by row. Throws
// std::runtime_error naming the file when it cannot be written.
void WritePng(OutputFile& out, int width, int height, const uint32_t* rgb);

}  // namespace pc
