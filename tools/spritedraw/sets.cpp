/*
 * Lists, in one fixed vector, the sprite sets whose sheets the tool writes, each entry naming a
 * set and the routine that draws its frames. AllSets builds the vector on its first call and
 * returns a reference to that same vector on every later call.
 */
#include "tools/spritedraw/sets.h"

namespace spritedraw {

const std::vector<SetArt>& AllSets() {
  // A function-local static is constructed once, on the first call, with thread-safe
  // initialisation, and lives until program exit, so the returned reference stays valid.
  // Reordering these entries reorders the sheets.
  static const std::vector<SetArt> sets = {
      {"HeroSprites", 58, 33, 55, DrawHero},
      {"SparkDSprites", 5, 5, 5, DrawSparkD},
      {"SparkCSprites", 5, 5, 5, DrawSparkC},
      {"SparkBSprites", 5, 5, 5, DrawSparkB},
      {"SparkASprites", 5, 5, 5, DrawSparkA},
      {"StenchalizerSprites", 16, 12, 1, DrawStenchalizer},
      {"SuperjumpSprites", 15, 12, 1, DrawSuperjump},
      {"PowersneezeSprites", 13, 15, 1, DrawPowersneeze},
      {"MagnetofluctSprites", 12, 9, 1, DrawMagnetofluct},
      {"MegahonkSprites", 15, 15, 1, DrawMegahonk},
      {"QuestionMarkSprites", 15, 21, 20, DrawQuestionMark},
      {"HealthOrbSprites", 15, 15, 20, DrawHealthOrb},
      {"EnergyBallSprites", 16, 16, 16, DrawEnergyBall},
      {"JobCapsuleSprites", 16, 64, 10, DrawJobCapsule},
      {"CoinSprites", 15, 15, 10, DrawCoin},
      {"ShotSprites", 11, 12, 8, DrawShot},
      {"PuffSprites", 32, 32, 16, DrawPuff},
      {"StarBurstSprites", 31, 22, 9, DrawStarBurst},
      {"ShopSignSprites", 32, 14, 1, DrawShopSign},
      {"HourglassSprites", 14, 25, 6, DrawHourglass},
      {"BusStopSprites", 32, 39, 1, DrawBusStop},
      {"ExclamationSprites", 17, 34, 14, DrawExclamation},
      {"SquareSignSprites", 15, 14, 1, DrawSquareSign},
      {"InvisibleSprites", 2, 2, 1, DrawInvisible},
      {"ToBusStopSignSprites", 32, 17, 1, DrawToBusStopSign},
  };
  return sets;
}

}  // namespace spritedraw
