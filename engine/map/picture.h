// IFF pictures of a level: the back picture, the sprite and panel palettes,
// the panel images and the status panel picture.
#pragma once

#include <cstdint>

extern uint8_t SkyColours[209];
extern uint8_t* PanelImageBuffer;

void ClearPictureBuffer();
void LoadPictureFile(const char* fileName);
void SetPictureCMap(int16_t first, int16_t count);
void DrawPictureBody(int16_t planes, int16_t width, int16_t height, int16_t colourOffset);
void LoadBackPicture(const char* fileName);
void LoadPanelImages();
void ReleasePictureBuffer();
