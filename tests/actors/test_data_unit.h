// A hand-made level data block for the engine's tests. It defines the labels
// the engine names (the hero's and the shots' spawn scripts select their
// sets and end; the others are 0), and tests write their own scripts behind
// them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/actors/actor_script.h"

namespace actor_test {

inline constexpr uint16_t TestBlockBytes = 8192;
// The step sizes the two shot scripts give, to tell them apart.
inline constexpr uint8_t ShotRightStep = 4;
inline constexpr uint8_t ShotLeftStep = 5;
extern uint8_t TestLevelBlock[TestBlockBytes];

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

}  // namespace actor_test
