// IFF pictures of a level: the back picture, the sprite and panel palettes,
// the panel images and the status panel picture.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/map/ring_scroll.h"

// The sky colour of every playfield row.
extern uint8_t SkyColours[kPlayfieldRows];
extern uint8_t* PanelImageBuffer;

void ClearPictureBuffer();
void LoadPictureFile(const char* fileName);
void SetPictureCMap(int16_t first, int16_t count);
void DrawPictureBody(int16_t planes, int16_t width, int16_t height, int16_t colourOffset);
// DrawPictureBody's reading step, without drawing: finds the BODY chunk and
// decodes up to `height` rows of `width` bytes (at most 640), handing each to
// `row` with its number; returns the rows decoded. A picture that lacks rows
// says so in one line on stderr.
using PictureRowSink = std::function<void(int16_t y, std::span<const uint8_t> row)>;
int16_t DecodePictureRows(int16_t width, int16_t height, const PictureRowSink& row);
void LoadBackPicture(const char* fileName);
void LoadPanelImages();
void ReleasePictureBuffer();
