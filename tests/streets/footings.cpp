#include "tests/streets/footings.h"

namespace street_test {

namespace {

using F = Footing;

// LEVEL1, the high street.
constexpr KindFooting kLevel1[] = {
    {"TripodSignSprites", F::Ground},      {"DiscSignSprites", F::Ground},
    {"PottedPlantSprites", F::Ground},     {"MugSprites", F::Ground},
    {"SatchelSprites", F::Ground},         {"ScooterRiderSprites", F::Ground},
    {"CritterBSprites", F::Ground},        {"SmallBottleSprites", F::Shelf},
    {"WalkingLadySprites", F::Ground},     {"SparkingCreatureSprites", F::Ground},
    {"ColourBlockSprites", F::Shelf},      {"ShoppingBagSprites", F::Ground},
    {"WarningTriangleSprites", F::Ground}, {"InsectSprites", F::Ground},
    {"HydrantSprites", F::Ground},         {"TractorSprites", F::Ground},
    {"StripedHatManSprites", F::Ground},   {"JackInTheBoxSprites", F::Ground},
    {"TyreSprites", F::Shelf},             {"DogSprites", F::Ground},
    {"BeetleSprites", F::Wall},            {"AlarmClockSprites", F::Ground},
    {"CraneCarSprites", F::Ground},        {"SquareSignSprites", F::Shelf},
    {"BusStopSprites", F::Post},           {"ShopSignSprites", F::Post},
};

// LEVEL2, the town street. Its ants are crawlers: they cross the house
// fronts at the heights their level data gives them, over window and wall
// alike, drawn low on their legs as an insect clinging to the stone, and
// what they need behind them all along is the wall. The fountains stand on
// their pedestals' tops.
constexpr KindFooting kLevel2[] = {
    {"SkateboarderSprites", F::Ground},   {"LocomotiveSprites", F::Ground},
    {"HydrantSprites", F::Ground},        {"MarketStallSprites", F::Ground},
    {"FountainSprites", F::Ground},       {"SmallBottleSprites", F::Shelf},
    {"SeatedDogSprites", F::Ground},      {"AntSprites", F::Wall},
    {"ManInHatSprites", F::Ground},       {"WomanSprites", F::Ground},
    {"SpiderSprites", F::Hang},           {"DrippingBucketSprites", F::Shelf},
    {"ScissorsSprites", F::Wall},         {"PogoManSprites", F::Shelf},
    {"BusStopSprites", F::Post},          {"ShopSignSprites", F::Post},
};

// LEVEL6, the wet quarter. The unicycles fall and bounce as the balls do,
// and come to rest on something. A fountain's plinth reaches a row into the
// pavement or the terrace it stands on, and its basin over the top rows of
// the hydrant it spouts from. The ants crawl across the house fronts at the
// height of the ground-floor windows, over sills and wall alike, as ants do
// on a wall.
constexpr KindFooting kLevel6[] = {
    {"WomanSprites", F::Ground},          {"SpiderSprites", F::Hang},
    {"LocomotiveSprites", F::Ground},     {"SkateboarderSprites", F::Ground},
    {"ManInHatSprites", F::Ground},       {"AntSprites", F::Wall},
    {"PogoManSprites", F::Shelf},         {"HydrantSprites", F::Ground},
    {"FountainSprites", F::Ground, "HydrantSprites", 7},
    {"SeatedDogSprites", F::Ground},      {"DrippingBucketSprites", F::Shelf},
    {"ToBusStopSignSprites", F::Post},    {"UnicycleSprites", F::Rest},
};

// LEVEL8, the harbour street. The unicycles fall and bounce with the map
// like the cans, and where the engine rests them they must rest on
// something. A water jet's cell stands a row over its hydrant's, as the
// two sprites are made; the jets away from the hydrants stand on the
// fountains' basins, one of them placed a row over the rim as over a
// hydrant.
constexpr KindFooting kLevel8[] = {
    {"ApeSprites", F::Ground},            {"BallPyramidSprites", F::Ground},
    {"BottleSprites", F::Shelf},          {"BusStopSprites", F::Post},
    {"CameraTripodSprites", F::Ground},   {"CritterSprites", F::Ground},
    {"DropCreatureSprites", F::Ground},   {"HydrantSprites", F::Ground},
    {"LocomotiveBSprites", F::Ground},    {"ManInHatBSprites", F::Ground},
    {"WaterJetSprites", F::Ground, "HydrantSprites", 0, 1},
    {"WomanBSprites", F::Ground},         {"UnicycleBucketSprites", F::Rest},
};

}  // namespace

std::span<const KindFooting> FootingsOf(int level) {
  switch (level) {
    case 1:
      return kLevel1;
    case 2:
      return kLevel2;
    case 6:
      return kLevel6;
    case 8:
      return kLevel8;
    default:
      return {};
  }
}

}  // namespace street_test
