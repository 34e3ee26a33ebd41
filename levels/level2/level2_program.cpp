#include "level2_program.h"

#include <iterator>

#include "engine/actors/actor_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/dialogue/text_box.h"
#include "engine/sound/sound_effects.h"
#include "engine/sprites/sprite_registry.h"

namespace {

// The engine role list of LEVEL2 comes with the engine sprite sets.
void InitLevel2SpriteRoles() {
  InitSpriteRoles(EngineRoleList{});
}

// The module initialisations in link order. Their order fixes the sprite set
// ids (1..25 the level's sets, 26 the hero, 27..46 the engine sets) and with
// them the layout the sprite data file must match. Units that do not exist
// yet have no routine.
const ModuleInit kModules[] = {
    {"GameState", InitGameState},
    {"SharedTables", nullptr},
    {"LevelMap", InitLevelMapUnit},
    {"VideoTimer", InitVideoTimerUnit},
    {"SpriteRegistry", InitSpriteRegistry},
    {"Xms", InitXmsUnit},
    {"Sound", InitSoundUnit},
    {"ActorScripts", nullptr},
    // The level's sprite sets, ids 1..25.
    {"SkateboarderSprites", nullptr},
    {"LocomotiveSprites", nullptr},
    {"SplashSprites", nullptr},
    {"FaceBallBSprites", nullptr},
    {"FaceBallASprites", nullptr},
    {"HydrantSprites", nullptr},
    {"JugglingBallsSprites", nullptr},
    {"MarketStallSprites", nullptr},
    {"FountainSprites", nullptr},
    {"FruitSprites", nullptr},
    {"SmallBottleSprites", nullptr},
    {"DotSprites", nullptr},
    {"SeatedDogSprites", nullptr},
    {"PennantSprites", nullptr},
    {"AntSprites", nullptr},
    {"SpinningTileSprites", nullptr},
    {"ManInHatSprites", nullptr},
    {"WomanSprites", nullptr},
    {"SpiderSprites", nullptr},
    {"FlappingBirdSprites", nullptr},
    {"DrippingBucketSprites", nullptr},
    {"DropSprites", nullptr},
    {"SmallOrbSprites", nullptr},
    {"ScissorsSprites", nullptr},
    {"PogoManSprites", nullptr},
    // The level data unit: publishes the level data and the level role codes.
    {"LevelData", nullptr},
    {"ActorTable", InitActorTable},
    {"Icons", nullptr},
    {"Digits", nullptr},
    {"Panel", nullptr},
    {"Dialog", InitDialogUnit},
    {"Collisions", nullptr},
    // The hero set: its five frame-code units, then the set itself (id 26).
    {"HeroFrames1", nullptr},
    {"HeroFrames2", nullptr},
    {"HeroFrames3", nullptr},
    {"HeroFrames4", nullptr},
    {"HeroFrames5", nullptr},
    {"HeroSprites", nullptr},
    // The engine sprite sets, ids 27..46.
    {"SparkDSprites", nullptr},
    {"SparkCSprites", nullptr},
    {"SparkBSprites", nullptr},
    {"SparkASprites", nullptr},
    {"StenchalizerSprites", nullptr},
    {"SuperjumpSprites", nullptr},
    {"PowersneezeSprites", nullptr},
    {"MagnetofluctSprites", nullptr},
    {"MegahonkSprites", nullptr},
    {"QuestionMarkSprites", nullptr},
    {"HealthOrbSprites", nullptr},
    {"EnergyBallSprites", nullptr},
    {"JobCapsuleSprites", nullptr},
    {"CoinSprites", nullptr},
    {"ShotSprites", nullptr},
    {"PuffSprites", nullptr},
    {"StarBurstSprites", nullptr},
    {"ShopSignSprites", nullptr},
    {"HourglassSprites", nullptr},
    {"BusStopSprites", nullptr},
    // Last: the engine role codes.
    {"SpriteRoles", InitLevel2SpriteRoles},
};

}  // namespace

const LevelProgram kLevel2Program = {
    "level2.dat",
    "back6.lbm",
    "sprite2.dat",
    kModules,
    static_cast<int>(std::size(kModules)),
    // The script positions come with the level data unit.
    0,
    0,
    0,
};
