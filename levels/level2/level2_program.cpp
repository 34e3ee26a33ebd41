#include "level2_program.h"

#include <iterator>

#include "engine/actors/actor_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/dialogue/text_box.h"
#include "engine/sound/sound_effects.h"
#include "engine/sprites/sprite_registry.h"
#include "level2_sprite_sets.h"
#include "levels/common/data_unit.h"

namespace {

// The engine role codes of the engine sprite sets LEVEL2 links.
void InitLevel2SpriteRoles() { InitSpriteRoles(Level2EngineRoles); }

// The module initialisations in link order. Their order fixes the sprite set
// ids (1..25 the level's sets, 26 the hero, 27..46 the engine sets) and with
// them the layout the sprite data file must match. Units with nothing to do
// (or not built yet) have no routine.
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
    {"SkateboarderSprites", InitSkateboarderSprites},
    {"LocomotiveSprites", InitLocomotiveSprites},
    {"SplashSprites", InitSplashSprites},
    {"FaceBallBSprites", InitFaceBallBSprites},
    {"FaceBallASprites", InitFaceBallASprites},
    {"HydrantSprites", InitHydrantSprites},
    {"JugglingBallsSprites", InitJugglingBallsSprites},
    {"MarketStallSprites", InitMarketStallSprites},
    {"FountainSprites", InitFountainSprites},
    {"FruitSprites", InitFruitSprites},
    {"SmallBottleSprites", InitSmallBottleSprites},
    {"DotSprites", InitDotSprites},
    {"SeatedDogSprites", InitSeatedDogSprites},
    {"PennantSprites", InitPennantSprites},
    {"AntSprites", InitAntSprites},
    {"SpinningTileSprites", InitSpinningTileSprites},
    {"ManInHatSprites", InitManInHatSprites},
    {"WomanSprites", InitWomanSprites},
    {"SpiderSprites", InitSpiderSprites},
    {"FlappingBirdSprites", InitFlappingBirdSprites},
    {"DrippingBucketSprites", InitDrippingBucketSprites},
    {"DropSprites", InitDropSprites},
    {"SmallOrbSprites", InitSmallOrbSprites},
    {"ScissorsSprites", InitScissorsSprites},
    {"PogoManSprites", InitPogoManSprites},
    // The level data unit: publishes the level data and the level role codes.
    {"LevelData", InitLevelDataUnit},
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
    {"HeroSprites", InitHeroSprites},
    // The engine sprite sets, ids 27..46.
    {"SparkDSprites", InitSparkDSprites},
    {"SparkCSprites", InitSparkCSprites},
    {"SparkBSprites", InitSparkBSprites},
    {"SparkASprites", InitSparkASprites},
    {"StenchalizerSprites", InitStenchalizerSprites},
    {"SuperjumpSprites", InitSuperjumpSprites},
    {"PowersneezeSprites", InitPowersneezeSprites},
    {"MagnetofluctSprites", InitMagnetofluctSprites},
    {"MegahonkSprites", InitMegahonkSprites},
    {"QuestionMarkSprites", InitQuestionMarkSprites},
    {"HealthOrbSprites", InitHealthOrbSprites},
    {"EnergyBallSprites", InitEnergyBallSprites},
    {"JobCapsuleSprites", InitJobCapsuleSprites},
    {"CoinSprites", InitCoinSprites},
    {"ShotSprites", InitShotSprites},
    {"PuffSprites", InitPuffSprites},
    {"StarBurstSprites", InitStarBurstSprites},
    {"ShopSignSprites", InitShopSignSprites},
    {"HourglassSprites", InitHourglassSprites},
    {"BusStopSprites", InitBusStopSprites},
    // Last: the engine role codes.
    {"SpriteRoles", InitLevel2SpriteRoles},
};

}  // namespace

const LevelProgram kLevel2Program = {
    "level2.dat", "back6.lbm", "sprite2.dat", kModules, static_cast<int>(std::size(kModules)),
};
