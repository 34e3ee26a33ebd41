// Reads what a level's spawn script sets up, straight from its data block,
// for the content tests of every level.
#pragma once

#include <cstdint>

#include "level2_templates.h"

namespace content::test {

// The values the spawn script at `at` (a block offset) gives a fresh actor,
// in the units of TemplateExpectation; `placed` stays 0. Spawn scripts of
// the content run straight through, with Goto only.
TemplateExpectation ReadSpawnScript(const uint8_t* block, int script, uint16_t at);

// Checks every value but the placement count.
void ExpectSetsUp(const TemplateExpectation& got, const TemplateExpectation& e);

}  // namespace content::test
