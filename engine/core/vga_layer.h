// The level program's layer over the VGA and two BIOS services: display
// geometry (unchained 256-colour planes, 162-byte rows, 480 displayed lines,
// a split-screen status panel), pixel and plane access, write modes, palette
// fades, screen on and off, and the key and delay services.
#pragma once

#include <cstdint>

#include "engine/core/ports.h"
#include "engine/geometry/video_geometry.h"

// Registers.
void WriteCrtc(uint8_t index, uint8_t value);
uint8_t ReadCrtc(uint8_t index);
uint8_t ReadSeq(uint8_t index);
void WriteSeq(uint8_t index, uint8_t value);
uint8_t ReadGc(uint8_t index);
void WriteGc(uint8_t index, uint8_t value);

// Mode set-up and the display timing.
void InitUnchainedMode();
void SetVerticalTiming();
void ResetVideoMode();
// True when the VGA is in the unchained 256-colour mode that ResetVideoMode
// leaves behind (the BIOS mode 13h with chain-4 off).
bool InUnchainedMode();
// As ResetVideoMode, but video memory keeps its contents.
void RestoreVideoModeKeepingMemory();
void SetupSplitScreen();
void SetHBlankStart(uint16_t v);
void SetHBlankEnd(uint16_t v, uint8_t skew);
void SetVerticalTotal(uint16_t v);
void SetVRetraceStart(uint16_t v);
void SetVBlankStart(uint16_t v);
void SetVBlankEnd(uint16_t v);
void SetVDisplayEnd(uint16_t v);
// x is a pixel offset in the 648-pixel rows: start address x div 4,
// pixel panning x mod 4.
void SetDisplayStart(uint16_t x);

// Retrace waits (each calls the machine's idle routine while it polls).
void WaitRetraceEnd();
void WaitRetraceStart();

// Plane and pixel access, at offsets per plane.
void PutPixel(int16_t x, int16_t y, uint8_t colour);
uint8_t GetPixel(int16_t x, int16_t y);
void PutPlaneBytes(uint16_t offset, uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t add);
void PutPlaneByte(uint16_t offset, uint8_t plane, uint8_t value);
uint8_t GetPlaneByte(uint16_t offset, uint8_t plane);
void SetWritePlane(uint8_t plane);
void SetWriteMode0();
void SetWriteMode1();

// Palette and screen.
void ScreenOff();
void ScreenOn();
void FadeIn();
void FadeOut();

// BIOS services.
void DelayMs(uint16_t ms);
// scan code << 8 | character; waits while the keyboard buffer is empty.
uint16_t ReadKey();
bool KeyPressed();
