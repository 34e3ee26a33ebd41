/*
 * Reads menu input for the choice dialogs and the shop. Keys come from the BIOS buffer, directions
 * from the GameState flags that the interrupt handlers keep. A selection moves only once its
 * direction is released, and confirmation waits for the buttons to come up.
 */
#include "engine/dialogue/menu_input.h"

#include "engine/core/game_state.h"
#include "engine/core/main_state.h"
#include "engine/core/vga_layer.h"
#include "engine/dialogue/text_box.h"
#include "platform/pc.h"

namespace {

constexpr uint8_t kKeyEnter = 13;

// The interrupt handlers clear the flag; wait for them to.
void WaitReleased(const uint8_t& flag) {
  while (flag != 0) pc::Idle();
}

// One step per press, held at 1 and `last`, applied only after the handlers clear the flag.
void StepOnRelease(const uint8_t& down, const uint8_t& up, int16_t& selection, int16_t last) {
  if (down != 0) {
    WaitReleased(down);
    if (selection < last) ++selection;
  }
  if (up != 0) {
    WaitReleased(up);
    if (selection > 1) --selection;
  }
}

}  // namespace

// A key whose character byte is 0 reads like no key at all.
uint8_t ReadMenuKey() { return KeyPressed() ? pc::LowByte(ReadKey()) : uint8_t{0}; }

bool MenuConfirmed(uint8_t key) {
  if (!GameButtonDown() && key != kKeyEnter) return false;
  // Waits for release, so a button still held is not taken as a second confirmation.
  WaitButtonsUp();
  return true;
}

void StepOnRelease(int16_t& selection, int16_t last) {
  const GameStateFields& g = GameState;
  if (MainState.JoystickPresent != 0) StepOnRelease(g.JoyDown, g.JoyUp, selection, last);
  StepOnRelease(g.KeyDown, g.KeyUp, selection, last);
}

void DrawMenuLine(int16_t x, int16_t row, bool selected, std::string_view text, int16_t width) {
  DrawText(x, row, selected ? kSelectedColour : kTextColour, CentreText(text, width));
}
