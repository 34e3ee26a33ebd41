#include "level1_program.h"

#include <iterator>

#include "engine/actors/actor_table.h"
#include "engine/core/frame_timer.h"
#include "engine/core/game_state.h"
#include "engine/dialogue/text_box.h"
#include "engine/sound/sound_effects.h"
#include "engine/sprites/sprite_registry.h"
#include "level1_sprite_sets.h"
#include "levels/common/data_unit.h"

namespace {

// The engine role codes of the engine sprite sets LEVEL1 links.
void InitLevel1SpriteRoles() { InitSpriteRoles(Level1EngineRoles); }

// The module initialisations in link order. Their order fixes the sprite set
// ids (1..31 the level's sets, 32 the hero, 33..52 the engine sets) and with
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
    // The level's sprite sets, ids 1..31.
    {"TripodSignSprites", InitTripodSignSprites},
    {"DiscSignSprites", InitDiscSignSprites},
    {"PottedPlantSprites", InitPottedPlantSprites},
    {"MugSprites", InitMugSprites},
    {"SatchelSprites", InitSatchelSprites},
    {"PointedHatSprites", InitPointedHatSprites},
    {"ScooterRiderSprites", InitScooterRiderSprites},
    {"BirdSprites", InitBirdSprites},
    {"CraneCarSprites", InitCraneCarSprites},
    {"SpinningClubSprites", InitSpinningClubSprites},
    {"CritterBSprites", InitCritterBSprites},
    {"AlarmClockSprites", InitAlarmClockSprites},
    {"FlySprites", InitFlySprites},
    {"TumblingPlaneBSprites", InitTumblingPlaneBSprites},
    {"SmallBottleSprites", InitSmallBottleSprites},
    {"WalkingLadySprites", InitWalkingLadySprites},
    {"SparkingCreatureSprites", InitSparkingCreatureSprites},
    {"ColourBlockSprites", InitColourBlockSprites},
    {"ShoppingBagSprites", InitShoppingBagSprites},
    {"WarningTriangleSprites", InitWarningTriangleSprites},
    {"InsectSprites", InitInsectSprites},
    {"HydrantSprites", InitHydrantSprites},
    {"TractorSprites", InitTractorSprites},
    {"StripedHatManSprites", InitStripedHatManSprites},
    {"JackInTheBoxSprites", InitJackInTheBoxSprites},
    {"TyreSprites", InitTyreSprites},
    {"DogSprites", InitDogSprites},
    {"BeetleSprites", InitBeetleSprites},
    {"FrisbeeSprites", InitFrisbeeSprites},
    {"HummingbirdSprites", InitHummingbirdSprites},
    {"PelletSprites", InitPelletSprites},
    // The level data unit: publishes the level data and the level role codes.
    {"LevelData", InitLevelDataUnit},
    {"ActorTable", InitActorTable},
    {"Icons", nullptr},
    {"Digits", nullptr},
    {"Panel", nullptr},
    {"Dialog", InitDialogUnit},
    {"Collisions", nullptr},
    // The hero set: its five frame-code units, then the set itself (id 32).
    {"HeroFrames1", nullptr},
    {"HeroFrames2", nullptr},
    {"HeroFrames3", nullptr},
    {"HeroFrames4", nullptr},
    {"HeroFrames5", nullptr},
    {"HeroSprites", InitHeroSprites},
    // The engine sprite sets, ids 33..52, in the order of the engine role list.
    {"ExclamationSprites", InitExclamationSprites},
    {"SquareSignSprites", InitSquareSignSprites},
    {"InvisibleSprites", InitInvisibleSprites},
    {"SparkDSprites", InitSparkDSprites},
    {"SparkCSprites", InitSparkCSprites},
    {"SparkBSprites", InitSparkBSprites},
    {"SparkASprites", InitSparkASprites},
    {"StenchalizerSprites", InitStenchalizerSprites},
    {"SuperjumpSprites", InitSuperjumpSprites},
    {"PowersneezeSprites", InitPowersneezeSprites},
    {"QuestionMarkSprites", InitQuestionMarkSprites},
    {"HealthOrbSprites", InitHealthOrbSprites},
    {"EnergyBallSprites", InitEnergyBallSprites},
    {"CoinSprites", InitCoinSprites},
    {"ShotSprites", InitShotSprites},
    {"PuffSprites", InitPuffSprites},
    {"StarBurstSprites", InitStarBurstSprites},
    {"ShopSignSprites", InitShopSignSprites},
    {"HourglassSprites", InitHourglassSprites},
    {"BusStopSprites", InitBusStopSprites},
    // Last: the engine role codes.
    {"SpriteRoles", InitLevel1SpriteRoles},
};

}  // namespace

const LevelProgram kLevel1Program = {
    "level1.dat", "back1.lbm", "sprite1.dat", kModules, static_cast<int>(std::size(kModules)),
};
