// Framed text boxes shown over the game.
#pragma once

#include <cstdint>

void InitDialogUnit();
void ShowTextBox(const char* title, const uint8_t* record, uint8_t box);
