#include "level8_program.h"

#include <iterator>

#include "engine/actors/actor_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/dialogue/text_box.h"
#include "engine/sound/sound_effects.h"
#include "engine/sprites/sprite_registry.h"
#include "level8_sprite_sets.h"
#include "levels/common/data_unit.h"

namespace {

// The engine role codes of the engine sprite sets LEVEL8 links.
void InitLevel8SpriteRoles() { InitSpriteRoles(Level8EngineRoles); }

// The module initialisations in link order. Their order fixes the sprite set
// ids (1..21 the level's sets, 22 the hero, 23..43 the engine sets) and with
// them the layout the sprite data file must match. Units with nothing to do
// have no routine.
const ModuleInit kModules[] = {
    {"GameState", InitGameState},
    {"SharedTables", nullptr},
    {"LevelMap", InitLevelMapUnit},
    {"VideoTimer", InitVideoTimerUnit},
    {"SpriteRegistry", InitSpriteRegistry},
    {"Xms", InitXmsUnit},
    {"Sound", InitSoundUnit},
    {"ActorScripts", nullptr},
    // The level's sprite sets, ids 1..21.
    {"JugglingBallsSprites", InitJugglingBallsSprites},
    {"SmallOrbSprites", InitSmallOrbSprites},
    {"ManInHatBSprites", InitManInHatBSprites},
    {"ApeSprites", InitApeSprites},
    {"HydrantSprites", InitHydrantSprites},
    {"WaterJetSprites", InitWaterJetSprites},
    {"FlyingPaperSprites", InitFlyingPaperSprites},
    {"WomanBSprites", InitWomanBSprites},
    {"LocomotiveBSprites", InitLocomotiveBSprites},
    {"CritterSprites", InitCritterSprites},
    {"TumblingPlaneSprites", InitTumblingPlaneSprites},
    {"CanSprites", InitCanSprites},
    {"BottleSprites", InitBottleSprites},
    {"BallPyramidSprites", InitBallPyramidSprites},
    {"PinkBallSprites", InitPinkBallSprites},
    {"CameraTripodSprites", InitCameraTripodSprites},
    {"PointedHatSprites", InitPointedHatSprites},
    {"ClubAndBirdSprites", InitClubAndBirdSprites},
    {"PatternBallSprites", InitPatternBallSprites},
    {"UnicycleBucketSprites", InitUnicycleBucketSprites},
    {"DropCreatureSprites", InitDropCreatureSprites},
    // The level data unit: publishes the level data and the level role codes.
    {"LevelData", InitLevelDataUnit},
    {"ActorTable", InitActorTable},
    {"Icons", nullptr},
    {"Digits", nullptr},
    {"Panel", nullptr},
    {"Dialog", InitDialogUnit},
    {"Collisions", nullptr},
    // The hero set: its five frame-code units, then the set itself (id 22).
    {"HeroFrames1", nullptr},
    {"HeroFrames2", nullptr},
    {"HeroFrames3", nullptr},
    {"HeroFrames4", nullptr},
    {"HeroFrames5", nullptr},
    {"HeroSprites", InitHeroSprites},
    // The engine sprite sets, ids 23..43.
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
    {"BusStopSprites", InitBusStopSprites},
    // Last: the engine role codes.
    {"SpriteRoles", InitLevel8SpriteRoles},
};

}  // namespace

const LevelProgram kLevel8Program = {
    "level8.dat", "back1.lbm", "sprite8.dat", kModules, static_cast<int>(std::size(kModules)),
};
