// A small graphics kit on the virtual VGA: a 320x200 display of 256 colours
// in one plane (BIOS mode 13h), with ports, bitmaps, rectangles, palettes and
// image writes. It offers the calls and records that picshow uses, under the
// names the kit's programs know them by.
//
// Rectangles exclude their Xmax column and Ymax row. Ports have no origin of
// their own here, so local, virtual and global coordinates coincide; the
// conversion calls exist for programs written against kits where they differ.
//
// Setting QBT_GRAPHICS_KIT=fail in the environment makes InitGraphics fail,
// as it does on a machine where the kit finds no display driver.
#pragma once

#include <cstdint>

namespace kit {

struct rect {
  int16_t Xmin, Ymin, Xmax, Ymax;
};

struct palData {
  uint16_t palRed, palGreen, palBlue;
};

struct imageHeader {
  int16_t imWidth;
  int16_t imHeight;
  char imAlign;
  char imFlags;
  int16_t imRowBytes;
  int16_t imBits;
  int16_t imPlanes;
};
static_assert(sizeof(imageHeader) == 12, "the image rows follow the 12-byte header directly");

struct grafMap {
  uint16_t pixWidth;
  uint16_t pixHeight;
  int16_t pixBits;
  int16_t pixPlanes;
};

struct grafPort {
  grafMap* portMap;
  rect portRect;
  int16_t portFlags;  // bit value 2: the port works in virtual coordinates
  rect portClip;
};

// The device code of a 320x200 display with 8 bits per pixel in one plane.
inline constexpr int16_t kVga320x200x256 = 0x0C63;

// 0 on success.
int16_t InitGraphics(int16_t device);
// 0100h: graphics display, page 0; 0: back to the text display.
void SetDisplay(int16_t mode);
void StopGraphics();
// Loads display palette entries first..last from `palette` (components
// scaled 0..65535); `index` selects a palette bank and must be 0.
void WritePalette(int16_t index, int16_t first, int16_t last, const palData* palette);

void GetPort(grafPort** port);
void SetPort(grafPort* port);
// Initialises `port` to the whole display bitmap and makes it current.
void InitPort(grafPort* port);
void PortBitmap(grafMap* map);
void PortSize(int16_t width, int16_t height);
void ClipRect(const rect* r);

void DupRect(const rect* source, rect* destination);
void Vir2GblRect(rect* r);
void Lcl2GblRect(rect* r);

// Draws `image` (an imageHeader followed by its rows) into `destination` of
// the current port, clipped to the port's clip rectangle and its bitmap.
void WriteImage(const rect* destination, const imageHeader* image);

}  // namespace kit
