#include "tests/actors/test_data_unit.h"

#include <cstring>
#include <vector>

#include "engine/core/level_data.h"
#include "level2_program.h"
#include "levels/common/data_unit.h"

// The test block starts as a copy of LEVEL2's block up to its script table:
// its front and the common part, so that the labels the engine names (the
// hero's scripts, the shots, the puff, the coin, the errands and texts) mean
// the same here. Tests write their own scripts behind it.

namespace actor_test {

uint8_t TestLevelBlock[kTestBlockBytes] = {};

namespace {
void Put(uint16_t at, uint16_t w) {
  TestLevelBlock[at] = static_cast<uint8_t>(w);
  TestLevelBlock[at + 1] = static_cast<uint8_t>(w >> 8);
}

}  // namespace

void ResetTestBlock() {
  std::memset(TestLevelBlock, 0, sizeof TestLevelBlock);
  std::memcpy(TestLevelBlock, kLevelDataUnit.block, kLevelDataUnit.scriptTable);
  LevelDataSegment = TestLevelBlock;
  LevelDataSize = kTestBlockBytes;
  ScriptTablePtr = 0;
  PlacementListPtr = 0;
}

ScriptWriter::ScriptWriter() : pos_(kLevelDataUnit.scriptTable) {}

ScriptWriter& ScriptWriter::Word(int32_t w) {
  Put(pos_, static_cast<uint16_t>(w));
  pos_ = static_cast<uint16_t>(pos_ + 2);
  return *this;
}

ScriptWriter& ScriptWriter::Op(ScriptOp op, std::initializer_list<int32_t> operands) {
  Word(static_cast<int16_t>(op));
  for (int32_t w : operands) Word(w);
  return *this;
}

void ScriptWriter::Patch(uint16_t at, uint16_t value) { Put(at, value); }

void ScriptWriter::PublishLevel(const std::vector<uint16_t>& scripts,
                                const std::vector<Placement>& placements) {
  ScriptTablePtr = Here();
  Word(0);
  for (uint16_t s : scripts) Word(s);
  Word(-30000).Word(0).Word(0).Word(0);
  PlacementListPtr = Here();
  for (const Placement& p : placements) {
    Word(p.x).Word(p.y).Word(p.param).Word(p.scriptNo | (p.scriptNo << 8));
  }
  Word(30000).Word(0).Word(0).Word(0);
}

namespace {

// The LevelData module of the test program: LEVEL2's role codes, but the
// block, script table and placements stay the test's.
void InitTestDataUnit() {
  uint8_t* const block = LevelDataSegment;
  const uint16_t size = LevelDataSize, scripts = ScriptTablePtr, placements = PlacementListPtr;
  PublishLevelData(kLevelDataUnit);
  LevelDataSegment = block;
  LevelDataSize = size;
  ScriptTablePtr = scripts;
  PlacementListPtr = placements;
}

}  // namespace

const LevelProgram& TestLevelProgram() {
  static const std::vector<ModuleInit> modules = [] {
    std::vector<ModuleInit> list(kLevel2Program.modules,
                                 kLevel2Program.modules + kLevel2Program.moduleCount);
    for (ModuleInit& m : list) {
      if (std::strcmp(m.name, "LevelData") == 0) m.init = InitTestDataUnit;
    }
    return list;
  }();
  static const LevelProgram program = [] {
    LevelProgram p = kLevel2Program;
    p.modules = modules.data();
    return p;
  }();
  return program;
}

}  // namespace actor_test
