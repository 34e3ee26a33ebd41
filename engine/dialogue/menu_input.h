// The input of the menu boxes (the choice dialogs and the shop): one key per
// pass, confirmation by Enter or a game-port button, and selection steps.
#pragma once

#include <cstdint>
#include <string_view>

// The character of one key from the BIOS buffer, or 0 when it is empty.
uint8_t ReadMenuKey();
// True when a game-port button is down or `key` is Enter; then waits until
// both buttons are up.
bool MenuConfirmed(uint8_t key);
// Moves `selection` one step within 1..last for each direction pressed,
// taking effect when it is released: the stick (with a joystick) first, then
// the keys.
void StepOnRelease(int16_t& selection, int16_t last);
// One menu line at (x, row), centred in `width` characters, in the selected
// colour or the text colour.
void DrawMenuLine(int16_t x, int16_t row, bool selected, std::string_view text, int16_t width);
