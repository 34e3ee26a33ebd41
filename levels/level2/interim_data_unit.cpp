// Stands in for LEVEL2's level data unit until its content is assembled: no
// block is published, so no placement spawns and the hero's script (0)
// spawns nothing.
#include "engine/core/level_data.h"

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
const uint16_t ErrandTable = 0;
const uint16_t CannotCarryText = 0;
const uint16_t NotEnoughMoneyText = 0;
const uint16_t BargainFailedText = 0;
const uint16_t BargainOkText = 0;
const uint16_t ExtraMoneyText = 0;
const uint16_t TollGuardText = 0;
