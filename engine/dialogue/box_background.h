// The screen under an open box: saved to the box number's scratch file
// ("backsave.t01" .. "backsave.t03") and read back when the box closes.
//
// Each file holds the rows top + 1 .. top + height + extra of the box, each
// row `width` bytes of pixel colours from column `left`. The pixels are also
// kept in memory: when a file cannot be created, written or read back whole
// the memory copy is used, so the screen always comes back exactly, and one
// line on stderr names the file (once per run).
#pragma once

#include <cstdint>

// Saves the area under the box in BoxGeometry and paints the background
// gradient (colours 32..63 from top to bottom) over it.
void SaveBoxBackground(int16_t extra, uint8_t box);
// Puts the saved area back; BoxGeometry must be as SaveBoxBackground saw it.
void RestoreBoxBackground(int16_t extra, uint8_t box);
// Forgets the saved areas and the reported failure; a new run starts here.
void ResetBoxBackgrounds();
