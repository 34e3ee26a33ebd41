// A level program's module initialisations in link order. Every level
// program links the same engine units; between them sit its sprite sets,
// whose order of registration fixes their ids and with them the layout the
// sprite data file must match: the level's own sets first (ids from 1), the
// hero set after the level data unit and the hero's frame-code units, then
// the engine's sets. The build writes each program's sets, in the order of
// its listing assets/programs/<program>.sets, into <program>_modules.h
// (`spritegen program`), which makes the program's table here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "engine/actors/actor_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/dialogue/panel_glyphs.h"
#include "engine/dialogue/status_panel.h"
#include "engine/dialogue/text_box.h"
#include "engine/main/level_main.h"
#include "engine/sound/sound_effects.h"
#include "engine/sound/xms_layer.h"
#include "engine/sprites/sprite_registry.h"
#include "levels/common/data_unit.h"

namespace level_modules {

// The units linked before the level's sprite sets. A unit without an
// initialisation routine of its own has none here.
inline constexpr ModuleInit kBeforeLevelSets[] = {
    {"GameState", InitGameState},
    {"SharedTables", nullptr},
    {"LevelMap", InitLevelMapUnit},
    {"VideoTimer", InitVideoTimerUnit},
    {"SpriteRegistry", InitSpriteRegistry},
    {"Xms", InitXmsUnit},
    {"Sound", InitSoundUnit},
    {"ActorScripts", nullptr},
};

// Between the level's sets and the hero set: the level data unit, which
// publishes the level data and the level role codes once the level's sets
// have their ids, the units linked after it, and the hero set's five
// frame-code units.
inline constexpr ModuleInit kBeforeHeroSet[] = {
    {"LevelData", InitLevelDataUnit},
    {"ActorTable", InitActorTable},
    {"Icons", InitIconUnit},
    {"Digits", InitDigitUnit},
    {"Panel", InitPanelUnit},
    {"Dialog", InitDialogUnit},
    {"Collisions", nullptr},
    {"HeroFrames1", nullptr},
    {"HeroFrames2", nullptr},
    {"HeroFrames3", nullptr},
    {"HeroFrames4", nullptr},
    {"HeroFrames5", nullptr},
};

}  // namespace level_modules

// The whole table: the units before the level's sets, `levelSets`, the units
// before the hero set, `heroSet`, `engineSets`, and last `spriteRoles`, which
// maps the engine role codes to the engine sets' ids.
template <std::size_t LevelSets, std::size_t EngineSets>
constexpr auto LevelModuleTable(const std::array<ModuleInit, LevelSets>& levelSets,
                                const ModuleInit& heroSet,
                                const std::array<ModuleInit, EngineSets>& engineSets,
                                void (*spriteRoles)()) {
  using level_modules::kBeforeHeroSet;
  using level_modules::kBeforeLevelSets;
  std::array<ModuleInit, std::size(kBeforeLevelSets) + LevelSets + std::size(kBeforeHeroSet) + 1 +
                             EngineSets + 1>
      table{};
  auto at = std::copy(std::begin(kBeforeLevelSets), std::end(kBeforeLevelSets), table.begin());
  at = std::copy(levelSets.begin(), levelSets.end(), at);
  at = std::copy(std::begin(kBeforeHeroSet), std::end(kBeforeHeroSet), at);
  *at++ = heroSet;
  at = std::copy(engineSets.begin(), engineSets.end(), at);
  *at = {"SpriteRoles", spriteRoles};
  return table;
}
