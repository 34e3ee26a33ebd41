// Reading 256-colour PCX pictures for picshow.
#pragma once

#include <cstdint>

#include "platform/graphics_kit.h"

#pragma pack(push, 1)
struct pcxHead {
  uint8_t pcxManf;
  uint8_t pcxVers;
  uint8_t pcxEncode;
  uint8_t pcxBits;
  kit::rect pcxWndo;  // both edges included
  uint16_t pcxResX;
  uint16_t pcxResY;
  uint8_t pcxColor[48];
  uint8_t pcxRsvd;
  uint8_t pcxPlanes;
  uint16_t pcxRowBytes;
  uint16_t pcxPalInfo;
  uint16_t pcxSizeX;
  uint16_t pcxSizeY;
  uint8_t pcxfill[54];
};
#pragma pack(pop)
static_assert(sizeof(pcxHead) == 128, "the PCX header is 128 bytes");

// Fills the header and the palette (256 entries); 1 = done, 0 = the file did
// not open, is shorter than its header or is no run-length PCX.
int16_t ReadPCXInfo(const char* fname, pcxHead* pcxHdr, kit::palData* RGBColors);

// Draws the picture with its top left corner at the top left of destR (null:
// the current port's rectangle); 1 = done, 0 = the file did not open, its
// bits or planes do not match the display, or no buffer could be had.
int16_t ReadPCX(const char* fname, const kit::rect* destR);
