/*
 * Builds one byte block of text box records and errand records, and publishes a working copy of it
 * to the engine through LevelDataSegment and LevelDataSize. BlockBuilder appends each record as
 * little-endian words and bytes and returns the offset where it starts. Build keeps those offsets
 * in a Block, and the label constants at the end of the file read them through TheBlock().
 * UseDialogueTexts resets the live copy from the pristine one before publishing it. PlaceRecord
 * writes a test's own record into the zeroed room reserved at the end.
 */
#include "tests/dialogue/dialogue_texts.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/level_data.h"

namespace dialogue_test {
namespace {

// One body line of a text record: the pen position in the box and a zero-terminated string.
struct BodyLine {
  uint8_t x, y;
  const char* text;
};

// Appends records to a growing byte vector and hands back the offset where each one starts, so
// other records can refer to it.
class BlockBuilder {
 public:
  BlockBuilder() { bytes_ = {0xCB, 0x90}; }  // keeps offset 0 free

  // Text record layout: top, width and height as little-endian words, then for each line a 0x01
  // byte, pen x, pen y and the characters, then one 0x00 ending the body. A one-line "HI" record
  // is therefore 6 + 3 + 2 + 1 = 12 bytes.
  uint16_t Text(int16_t top, int16_t width, int16_t height, std::initializer_list<BodyLine> lines) {
    const uint16_t at = Here();
    Word(top);
    Word(width);
    Word(height);
    for (const BodyLine& l : lines) {
      bytes_.insert(bytes_.end(), {0x01, l.x, l.y});
      for (const char* c = l.text; *c != 0; ++c) bytes_.push_back(static_cast<uint8_t>(*c));
    }
    bytes_.push_back(0x00);
    return at;
  }
  // Writes each word low byte first; ten words make the 20-byte record that ErrandRecord steps by.
  uint16_t Errand(std::initializer_list<uint16_t> words) {
    const uint16_t at = Here();
    for (uint16_t w : words) Word(static_cast<int16_t>(w));
    return at;
  }
  // Zero-filled bytes, so any part of the room a placed record does not cover reads as 0.
  uint16_t Room(size_t bytes) {
    const uint16_t at = Here();
    bytes_.resize(bytes_.size() + bytes, 0);
    return at;
  }
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  // Offsets are cut to 16 bits, as the engine's labels are; this block stays a few hundred bytes
  // long.
  uint16_t Here() const { return static_cast<uint16_t>(bytes_.size()); }
  // Low byte first, the same order in which tests spell records byte by byte, such as {50, 0, 130,
  // 0, ...} for top 50 and width 130.
  void Word(int16_t w) {
    bytes_.push_back(static_cast<uint8_t>(w));
    bytes_.push_back(static_cast<uint8_t>(static_cast<uint16_t>(w) >> 8));
  }
  std::vector<uint8_t> bytes_;
};

// pristine is the block as built and is never changed; live is the copy the engine and the tests
// read and write. The uint16_t fields are record offsets within either copy.
struct Block {
  std::vector<uint8_t> pristine;
  std::vector<uint8_t> live;
  uint16_t cannotCarry, notEnoughMoney, bargainFailed, bargainOk, extraMoney, tollGuard;
  uint16_t errands;
  uint16_t room;
};

// Room at the block's end for a test's own text box record.
constexpr size_t kRoomBytes = 32;

// Offsets depend on build order: the room must come last so that writes into it cannot reach any
// record.
Block Build() {
  BlockBuilder b;
  Block block;
  block.cannotCarry =
      b.Text(50, 172, 44, {{10, 20, "HEY BOY, YOU CAN'T"}, {14, 29, "CARRY MORE THINGS"}});
  block.notEnoughMoney = b.Text(40, 264, 54,
                                {{10, 20, "SORRY, YOU DON'T HAVE ENOUGH"},
                                 {10, 29, "MONEY TO BUY THIS ITEM. PLEASE"},
                                 {10, 38, "TRY ANOTHER ONE"}});
  const uint16_t parcelText = b.Text(40, 200, 40, {{12, 18, "A LETTER FOR THE LADY"}});
  block.bargainFailed =
      b.Text(40, 180, 40, {{10, 18, "I WON'T PAY SO MUCH"}, {18, 27, "YOU LOST YOUR JOB"}});
  block.bargainOk = b.Text(40, 228, 32, {{10, 18, "OK. YOU GET 4 PENCE EXTRA"}});
  block.extraMoney = b.Text(120, 228, 24, {{20, 14, "EXTRAMONEY : 000"}});
  block.tollGuard = b.Text(30, 216, 102, {{12, 18, "HEY, YOU MUST NOT ENTER"}});
  // Two errands for recipient 3: one with its offer text, one without.
  block.errands = b.Errand({3, 100, 5, 10, 0, 2, parcelText, parcelText, 0, 0});
  // Word 6 is 0 here, unlike the first errand's, so this errand has no offer text; word 7 still
  // points at parcelText.
  b.Errand({3, 100, 5, 10, 2, 1, 0, parcelText, 0, 0});
  block.room = b.Room(kRoomBytes);
  block.pristine = b.bytes();
  block.live = block.pristine;
  return block;
}

// Built on the first call and kept after that. The label constants below call this during static
// initialisation, so the block exists whenever they are set.
Block& TheBlock() {
  static Block block = Build();
  return block;
}

}  // namespace

// Copies pristine over live first, so bytes that an earlier test or the engine wrote into the
// block are gone. LevelDataSize counts the room at the end as well.
void UseDialogueTexts() {
  Block& b = TheBlock();
  b.live = b.pristine;
  LevelDataSegment = b.live.data();
  LevelDataSize = static_cast<uint16_t>(b.live.size());
}

// Reads from the live copy; record k starts 20 * k bytes past the errand table.
const uint8_t* ErrandRecord(int k) { return TheBlock().live.data() + TheBlock().errands + 20 * k; }

// A record longer than kRoomBytes throws before anything is written. A shorter record leaves the
// rest of the room as it was.
const uint8_t* PlaceRecord(std::initializer_list<uint8_t> record) {
  Block& b = TheBlock();
  if (record.size() > kRoomBytes) throw std::length_error("a record larger than the room for it");
  std::copy(record.begin(), record.end(), b.live.begin() + b.room);
  return b.live.data() + b.room;
}

}  // namespace dialogue_test

// The labels the engine names; the scripts are not part of this block.
const uint16_t HeroScript = 0;
const uint16_t HeroStandRightScript = 0;
const uint16_t HeroStandLeftScript = 0;
const uint16_t HeroWalkLeftScript = 0;
const uint16_t HeroWalkRightScript = 0;
const uint16_t HeroJumpLeftScript = 0;
const uint16_t HeroJumpRightScript = 0;
const uint16_t HeroDuckLeftScript = 0;
const uint16_t HeroDuckedLeftScript = 0;
const uint16_t HeroDuckRightScript = 0;
const uint16_t HeroDuckedRightScript = 0;
const uint16_t HeroClimbUpScript = 0;
const uint16_t HeroClimbDownScript = 0;
const uint16_t HeroHurtLeftScript = 0;
const uint16_t HeroHurtRightScript = 0;
const uint16_t ShotRightScript = 0;
const uint16_t ShotLeftScript = 0;
const uint16_t PuffScript = 0;
const uint16_t CoinScript = 0;
// These labels take their offsets at static initialisation, before any test has called
// UseDialogueTexts.
const uint16_t ErrandTable = dialogue_test::TheBlock().errands;
const uint16_t CannotCarryText = dialogue_test::TheBlock().cannotCarry;
const uint16_t NotEnoughMoneyText = dialogue_test::TheBlock().notEnoughMoney;
const uint16_t BargainFailedText = dialogue_test::TheBlock().bargainFailed;
const uint16_t BargainOkText = dialogue_test::TheBlock().bargainOk;
const uint16_t ExtraMoneyText = dialogue_test::TheBlock().extraMoney;
const uint16_t TollGuardText = dialogue_test::TheBlock().tollGuard;
