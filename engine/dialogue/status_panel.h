// The status panel below the playfield (video rows 0..31, bytes 0..79 of
// each row): the score, the money, the pickup counter, the countdown, the
// energy and health bars and the four inventory cells, kept up to date with
// GameState.
#pragma once

#include <cstdint>

// Redraws what changed since the last call; the pickup counter every time.
// The frame loop calls it once per pass, the shop once per pass of its loop.
void UpdatePanel();
// Moves both bars one column toward their values and redraws the inventory
// cells whose item type changed.
void UpdateBars();
// `value` in decimal with the digit glyphs, right-aligned in `places` cells
// of 8 x 8 from column x - 8 and row y - 8; leading places are blank, or 0
// with `zeros`. A longer number is written in full and reaches further right;
// the cell of a minus sign keeps what it showed. Cells that would leave the
// panel's columns 0..319 and rows 0..31 are skipped.
void DrawNumber(int16_t x, int16_t y, int32_t value, int16_t places, bool zeros);

// Module initialisation: nothing to do.
void InitPanelUnit();
