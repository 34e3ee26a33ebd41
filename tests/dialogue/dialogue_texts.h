// A small hand-made level data block for the dialogue tests: the six fixed
// texts of the common part (as the game has them), two errand records and a
// parcel text, behind a few bytes that keep offset 0 free; room for a test's
// own record at its end.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace dialogue_test {

// Publishes the block (LevelDataSegment, LevelDataSize) with the texts as
// the game starts with them ("000" in ExtraMoneyText).
void UseDialogueTexts();
// Errand record k of the block.
const uint8_t* ErrandRecord(int k);
// Puts a test's own text box record (at most 32 bytes) into the room at the
// block's end, and returns where it lies: a box reads its record from the
// block only.
const uint8_t* PlaceRecord(std::initializer_list<uint8_t> record);

}  // namespace dialogue_test
