// A small hand-made level data block for the dialogue tests: the six fixed
// texts of the common part (as the game has them), two errand records and a
// parcel text, behind a few bytes that keep offset 0 free.
#pragma once

#include <cstdint>

namespace dialogue_test {

// Publishes the block (LevelDataSegment, LevelDataSize) with the texts as
// the game starts with them ("000" in ExtraMoneyText).
void UseDialogueTexts();
// Errand record k of the block.
const uint8_t* ErrandRecord(int k);

}  // namespace dialogue_test
