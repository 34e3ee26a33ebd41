// Writes the IFF pictures that the level programs read.
//
// The game's picture reader does not parse IFF: it slides a 4-byte window over
// the raw file looking for "CMAP" and then "BODY", reads the colour triples and
// decodes each row with ByteRun1 at a size fixed by the program. So the writer
// produces a plain FORM/PBM file (8-bit chunky rows) and refuses any source that
// the reader would misread: pixel values outside the colours of the picture's
// role, a stray "CMAP" or "BODY" byte sequence ahead of the real chunk, or a file
// too large for the reader's 16-bit size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/common/png_image.h"

namespace tools {

enum class PictureRole {
  kBackPicture,    // back6.lbm: 320 x 200, pixels 0..99, CMAP of 100 colours (DAC 96..195)
  kPanelPicture,   // panel.bbm: 320 x 32, pixels 0..31, CMAP of 32 colours (DAC 64..95)
  kPanelImage,     // p1..p4.bbm: 82 x 11 or 84 x 10, pixels 0..31, no CMAP
  kSpritePalette,  // a.bbm: any size, pixels 0..63, CMAP of 64 colours (DAC 0..63)
};

struct RoleRules {
  int colours;          // pixel values must be below this
  int cmapColours;      // colour triples written to CMAP, 0 for none
  const char* purpose;  // for messages
};

RoleRules RulesFor(PictureRole role);

// Parses "back", "panel", "panel-image" or "sprite-palette".
bool ParsePictureRole(const std::string& word, PictureRole& role);

// One row compressed with ByteRun1 on its own (no code crosses the row end).
std::vector<uint8_t> EncodeByteRun1Row(const uint8_t* row, int width);

// Builds the whole file. On refusal returns false with `error` (no file name).
bool EncodeIffPicture(const IndexedImage& image, PictureRole role, std::vector<uint8_t>& file,
                      std::string& error);

// The largest file the reader takes whole: its size is held in a 16-bit word.
constexpr size_t kMaxPictureFileBytes = 65535;

}  // namespace tools
