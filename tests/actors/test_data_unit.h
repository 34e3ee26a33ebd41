// A level data block for the engine's tests: LEVEL2's front and common part,
// so the labels the engine names hold, and behind them the scripts, script
// table and placements each test writes for itself.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/actors/actor_script.h"
#include "engine/main/level_main.h"

namespace actor_test {

inline constexpr uint16_t kTestBlockBytes = 16384;
extern uint8_t TestLevelBlock[kTestBlockBytes];

// Puts the block back to its start contents and publishes it with an empty
// script table and placement list.
void ResetTestBlock();

// Writes words into the test block from a position on; Here() is the offset
// of the next word, the label of whatever is written next.
class ScriptWriter {
 public:
  ScriptWriter();
  uint16_t Here() const { return pos_; }
  ScriptWriter& Word(int32_t w);
  ScriptWriter& Op(ScriptOp op, std::initializer_list<int32_t> operands = {});
  // A move-bits word and its duration.
  ScriptWriter& Move(int16_t bits, int16_t steps) { return Word(bits).Word(steps); }
  // Fills a word written earlier (a forward target).
  void Patch(uint16_t at, uint16_t value);

  // Lays out a script table of these spawn scripts (entry 0 holds 0) and
  // the placement list behind it, and publishes them.
  struct Placement {
    int16_t x, y;
    uint16_t param;
    uint8_t scriptNo;
  };
  void PublishLevel(const std::vector<uint16_t>& scripts, const std::vector<Placement>& placements);

 private:
  uint16_t pos_;
};

// LEVEL2's program whose data unit keeps this test block published (with
// LEVEL2's role codes): a whole level run on the test's own placements.
const LevelProgram& TestLevelProgram();

}  // namespace actor_test
