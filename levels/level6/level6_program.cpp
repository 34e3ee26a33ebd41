#include "level6_program.h"

#include <iterator>

#include "engine/actors/actor_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/dialogue/text_box.h"
#include "engine/sound/sound_effects.h"
#include "engine/sprites/sprite_registry.h"
#include "level6_sprite_sets.h"
#include "levels/common/data_unit.h"

namespace {

// The engine role codes of the engine sprite sets LEVEL6 links; the exit
// sign to the bus stop takes A0h.
void InitLevel6SpriteRoles() { InitSpriteRoles(Level6EngineRoles); }

// The module initialisations in link order. Their order fixes the sprite set
// ids (1..20 the level's sets, 21 the hero, 22..42 the engine sets with the
// exit sign last) and with them the layout the sprite data file must match.
// Units with nothing to do have no routine.
const ModuleInit kModules[] = {
    {"GameState", InitGameState},
    {"SharedTables", nullptr},
    {"LevelMap", InitLevelMapUnit},
    {"VideoTimer", InitVideoTimerUnit},
    {"SpriteRegistry", InitSpriteRegistry},
    {"Xms", InitXmsUnit},
    {"Sound", InitSoundUnit},
    {"ActorScripts", nullptr},
    // The level's sprite sets, ids 1..20.
    {"DropSplashSprites", InitDropSplashSprites},
    {"JugglingBallsSprites", InitJugglingBallsSprites},
    {"SpinningTileSprites", InitSpinningTileSprites},
    {"WomanSprites", InitWomanSprites},
    {"SpiderSprites", InitSpiderSprites},
    {"SmallOrbSprites", InitSmallOrbSprites},
    {"SplashSprites", InitSplashSprites},
    {"UnicycleSprites", InitUnicycleSprites},
    {"LocomotiveSprites", InitLocomotiveSprites},
    {"SkateboarderSprites", InitSkateboarderSprites},
    {"ManInHatSprites", InitManInHatSprites},
    {"FaceBallASprites", InitFaceBallASprites},
    {"FaceBallBSprites", InitFaceBallBSprites},
    {"AntSprites", InitAntSprites},
    {"PogoManSprites", InitPogoManSprites},
    {"HydrantSprites", InitHydrantSprites},
    {"FountainSprites", InitFountainSprites},
    {"SeatedDogSprites", InitSeatedDogSprites},
    {"DrippingBucketSprites", InitDrippingBucketSprites},
    {"DropSprites", InitDropSprites},
    // The level data unit: publishes the level data and the level role codes.
    {"LevelData", InitLevelDataUnit},
    {"ActorTable", InitActorTable},
    {"Icons", nullptr},
    {"Digits", nullptr},
    {"Panel", nullptr},
    {"Dialog", InitDialogUnit},
    {"Collisions", nullptr},
    // The hero set: its five frame-code units, then the set itself (id 21).
    {"HeroFrames1", nullptr},
    {"HeroFrames2", nullptr},
    {"HeroFrames3", nullptr},
    {"HeroFrames4", nullptr},
    {"HeroFrames5", nullptr},
    {"HeroSprites", InitHeroSprites},
    // The engine sprite sets, ids 22..42.
    {"InvisibleSprites", InitInvisibleSprites},
    {"ExclamationSprites", InitExclamationSprites},
    {"SparkDSprites", InitSparkDSprites},
    {"SparkCSprites", InitSparkCSprites},
    {"SparkBSprites", InitSparkBSprites},
    {"SparkASprites", InitSparkASprites},
    {"SuperjumpSprites", InitSuperjumpSprites},
    {"PowersneezeSprites", InitPowersneezeSprites},
    {"MagnetofluctSprites", InitMagnetofluctSprites},
    {"StenchalizerSprites", InitStenchalizerSprites},
    {"MegahonkSprites", InitMegahonkSprites},
    {"QuestionMarkSprites", InitQuestionMarkSprites},
    {"HealthOrbSprites", InitHealthOrbSprites},
    {"EnergyBallSprites", InitEnergyBallSprites},
    {"JobCapsuleSprites", InitJobCapsuleSprites},
    {"CoinSprites", InitCoinSprites},
    {"ShotSprites", InitShotSprites},
    {"PuffSprites", InitPuffSprites},
    {"StarBurstSprites", InitStarBurstSprites},
    {"HourglassSprites", InitHourglassSprites},
    {"ToBusStopSignSprites", InitToBusStopSignSprites},
    // Last: the engine role codes.
    {"SpriteRoles", InitLevel6SpriteRoles},
};

}  // namespace

const LevelProgram kLevel6Program = {
    "level6.dat", "back6.lbm", "sprite6.dat", kModules, static_cast<int>(std::size(kModules)),
};
