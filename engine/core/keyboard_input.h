// The IRQ1 handler: it chains to the BIOS handler, which buffers the keys,
// and keeps the four direction flags (KeyLeft, KeyRight, KeyUp, KeyDown of
// GameState) up to date from the make and break codes.
#pragma once

#include <cstdint>

void KeyboardInterrupt();
void InstallKeyboardHandler();
void RestoreKeyboardHandler();
// Sets or clears the direction flag that `scanByte` names; other bytes
// (the E0h prefix of the grey keys included) change nothing.
void ApplyKeyboardScanByte(uint8_t scanByte);
