/*
 * Decodes a spawn script from a level's block into a TemplateExpectation: ReadSpawnScript keeps
 * the operand of each known setting op, follows jumps (op -70) and stops at op -8, failing on any
 * other op or after 64 steps; ExpectSetsUp compares the ten values it can set.
 */
#include "spawn_script_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace content::test {

TemplateExpectation ReadSpawnScript(const uint8_t* block, int script, uint16_t at) {
  auto Word = [block](uint16_t w) { return static_cast<int16_t>(block[w] | block[w + 1] << 8); };
  TemplateExpectation a{script, 0, 0, 0, 0, 0, 0, 0, 2, 2, 1, 0};
  int hitsLeft = 0;
  // Jumps count as steps too, so a cycle of jumps ends here as a failure instead of hanging.
  for (int steps = 0; steps < 64; ++steps) {
    const int16_t op = Word(at);
    auto operand = [&](int k) { return Word(static_cast<uint16_t>(at + 2 + 2 * k)); };
    int operands = 1;
    switch (op) {
      case -38:
        a.role = static_cast<uint8_t>(operand(0));
        break;
      case -90:
        a.handler = static_cast<uint8_t>(operand(0));
        break;
      case -94:
        a.collisionClass = static_cast<uint16_t>(operand(0));
        break;
      case -92:
        a.collisionMask = static_cast<uint16_t>(operand(0));
        break;
      case -98:
        a.effectBits = static_cast<uint16_t>(operand(0));
        break;
      case -44:
        a.recipientId = static_cast<uint8_t>(operand(0));
        break;
      case -42:
        a.frameTicks = static_cast<uint8_t>(2 * operand(0));
        break;
      case -40:
        // Tick operands are doubled and truncated to a byte: operand 3 gives 6, and here operand 0
        // gives 1, not 0.
        a.moveTicks = std::max<uint8_t>(1, static_cast<uint8_t>(2 * operand(0)));
        break;
      case -86:
        a.stepSize = static_cast<uint8_t>(operand(0));
        break;
      case -96:
        // Bits 8..11 of the second operand, halved, at least 1: 0x0600 gives 3, and 0x0100 gives
        // 1.
        hitsLeft = std::max(1, ((operand(1) >> 8) & 15) >> 1);
        operands = 2;
        break;
      case -34:
      case -32:
        break;
      case -70:
        at = static_cast<uint16_t>(operand(0));
        continue;
      case -8:
        // Without op -96 hitsLeft stays 0, so hits is 0, or 1 for handler 18.
        a.hits = a.handler == 18 ? hitsLeft + 1 : hitsLeft;
        return a;
      default:
        ADD_FAILURE() << "op " << op << " in the spawn script of " << script;
        return a;
    }
    at = static_cast<uint16_t>(at + 2 + 2 * operands);
  }
  ADD_FAILURE() << "the spawn script of " << script << " does not end";
  return a;
}

void ExpectSetsUp(const TemplateExpectation& got, const TemplateExpectation& e) {
  EXPECT_EQ(got.role, e.role);
  EXPECT_EQ(got.handler, e.handler);
  EXPECT_EQ(got.collisionClass, e.collisionClass);
  EXPECT_EQ(got.collisionMask, e.collisionMask);
  EXPECT_EQ(got.effectBits, e.effectBits);
  EXPECT_EQ(got.hits, e.hits);
  EXPECT_EQ(got.recipientId, e.recipientId);
  EXPECT_EQ(got.frameTicks, e.frameTicks);
  EXPECT_EQ(got.moveTicks, e.moveTicks);
  EXPECT_EQ(got.stepSize, e.stepSize);
}

}  // namespace content::test
