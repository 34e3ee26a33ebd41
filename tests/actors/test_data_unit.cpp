#include "tests/actors/test_data_unit.h"

#include <cstring>

#include "engine/core/level_data.h"

namespace {
constexpr uint16_t HeroScriptAt = 0x0010;
constexpr uint16_t ShotRightScriptAt = 0x001C;
constexpr uint16_t ShotLeftScriptAt = 0x0028;
constexpr uint16_t FreeFrom = 0x0040;
constexpr uint16_t HeroRole = 0x80;
constexpr uint16_t ShotRole = 0x84;
}  // namespace

const uint16_t HeroScript = HeroScriptAt;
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
const uint16_t ShotRightScript = ShotRightScriptAt;
const uint16_t ShotLeftScript = ShotLeftScriptAt;
const uint16_t PuffScript = 0;
const uint16_t CoinScript = 0;
const uint16_t ErrandTable = 0;
const uint16_t CannotCarryText = 0;
const uint16_t NotEnoughMoneyText = 0;
const uint16_t BargainFailedText = 0;
const uint16_t BargainOkText = 0;
const uint16_t ExtraMoneyText = 0;
const uint16_t TollGuardText = 0;

namespace actor_test {

uint8_t TestLevelBlock[TestBlockBytes] = {};

namespace {
void Put(uint16_t at, uint16_t w) {
  TestLevelBlock[at] = static_cast<uint8_t>(w);
  TestLevelBlock[at + 1] = static_cast<uint8_t>(w >> 8);
}

// A spawn script of the engine's: select the role, set the step size (which
// tells the two shots apart) and end.
void PutEngineScript(uint16_t at, uint16_t role, uint16_t stepSize) {
  Put(at, static_cast<uint16_t>(ScriptOp::SetSpriteSet));
  Put(at + 2, role);
  Put(at + 4, static_cast<uint16_t>(ScriptOp::SetStepSize));
  Put(at + 6, stepSize);
  Put(at + 8, static_cast<uint16_t>(ScriptOp::End));
}

}  // namespace

void ResetTestBlock() {
  std::memset(TestLevelBlock, 0, sizeof TestLevelBlock);
  PutEngineScript(HeroScriptAt, HeroRole, 1);
  PutEngineScript(ShotRightScriptAt, ShotRole, ShotRightStep);
  PutEngineScript(ShotLeftScriptAt, ShotRole, ShotLeftStep);
  LevelDataSegment = TestLevelBlock;
  LevelDataSize = TestBlockBytes;
  ScriptTablePtr = 0;
  PlacementListPtr = 0;
}

ScriptWriter::ScriptWriter() : pos_(FreeFrom) {}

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

}  // namespace actor_test
