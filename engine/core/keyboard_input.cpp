#include "engine/core/keyboard_input.h"

#include "engine/core/game_state.h"
#include "engine/core/ports.h"
#include "platform/pc.h"

namespace {

pc::InterruptHandler SavedKeyboardVector;

uint8_t* DirectionFlag(uint8_t makeCode) {
  GameStateFields& g = GameState;
  switch (makeCode) {
    case 0x18:  // O
    case 0x4B:  // cursor left
      return &g.KeyLeft;
    case 0x19:  // P
    case 0x4D:  // cursor right
      return &g.KeyRight;
    case 0x10:  // Q
    case 0x48:  // cursor up
      return &g.KeyUp;
    case 0x1F:  // S
    case 0x50:  // cursor down
      return &g.KeyDown;
    default:
      return nullptr;
  }
}

}  // namespace

void ApplyKeyboardScanByte(uint8_t scanByte) {
  if (scanByte == 0xE0) return;
  uint8_t* flag = DirectionFlag(scanByte & 0x7F);
  if (flag != nullptr) *flag = (scanByte & 0x80) != 0 ? 0 : 1;
}

void KeyboardInterrupt() {
  const uint8_t scanByte = pc::In(kKeyboardDataPort);
  // The BIOS acknowledges the key, buffers it and ends the interrupt.
  pc::Regs regs;
  pc::CallAsInterrupt(SavedKeyboardVector, regs);
  ApplyKeyboardScanByte(scanByte);
}

void InstallKeyboardHandler() {
  SavedKeyboardVector = pc::GetVector(0x09);
  pc::SetVector(0x09, [](pc::Regs&) { KeyboardInterrupt(); });
}

void RestoreKeyboardHandler() {
  if (SavedKeyboardVector) pc::SetVector(0x09, SavedKeyboardVector);
}
