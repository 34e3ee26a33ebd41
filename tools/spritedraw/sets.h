// The sprite sets that this tool draws and the drawing routine of each; its
// cell, frame count and draw variants are its manifest's
// (assets/sprites/<name>.txt).
#pragma once

#include <string>
#include <vector>

#include "tools/spritedraw/canvas.h"

namespace spritedraw {

// Pairs a set's name with the routine that draws all of its frames.
struct SetArt {
  std::string name;
  // Takes no arguments, so each call draws the whole set afresh; each returned Canvas is one
  // frame, in frame order.
  std::vector<Canvas> (*draw)();
};

// Every set, in the order the sheets are written.
const std::vector<SetArt>& AllSets();

// The hero's frames; DrawHeroIcon below returns a single canvas and has no entry in AllSets.
std::vector<Canvas> DrawHero();
// The window's icon (16 x 16): the hero's head.
Canvas DrawHeroIcon();
std::vector<Canvas> DrawSparkA();
std::vector<Canvas> DrawSparkB();
std::vector<Canvas> DrawSparkC();
std::vector<Canvas> DrawSparkD();
std::vector<Canvas> DrawStenchalizer();
std::vector<Canvas> DrawSuperjump();
std::vector<Canvas> DrawPowersneeze();
std::vector<Canvas> DrawMagnetofluct();
std::vector<Canvas> DrawMegahonk();
std::vector<Canvas> DrawQuestionMark();
std::vector<Canvas> DrawHealthOrb();
std::vector<Canvas> DrawEnergyBall();
std::vector<Canvas> DrawJobCapsule();
std::vector<Canvas> DrawCoin();
std::vector<Canvas> DrawShot();
std::vector<Canvas> DrawPuff();
std::vector<Canvas> DrawStarBurst();
// One 32 x 14 frame: a framed red board with SHOP in 5 x 7 letters over a drop shadow.
std::vector<Canvas> DrawShopSign();
std::vector<Canvas> DrawHourglass();
// One 32 x 39 frame; the disc is every pixel within radius 10.6 of (15.5, 10.5), and pixels beyond
// radius 8.4 form its ring.
std::vector<Canvas> DrawBusStop();
std::vector<Canvas> DrawExclamation();
std::vector<Canvas> DrawSquareSign();
std::vector<Canvas> DrawInvisible();
// One 32 x 17 frame; the arrow's right edge is at column 30 - |y - 6|, so the tip is at (30, 6)
// and rows 1 and 11 end at column 25.
std::vector<Canvas> DrawToBusStopSign();

// The town street's sets.
std::vector<Canvas> DrawSkateboarder();
std::vector<Canvas> DrawLocomotive();
std::vector<Canvas> DrawSplash();
std::vector<Canvas> DrawFaceBallB();
std::vector<Canvas> DrawFaceBallA();
std::vector<Canvas> DrawHydrant();
std::vector<Canvas> DrawJugglingBalls();
std::vector<Canvas> DrawMarketStall();
std::vector<Canvas> DrawFountain();
std::vector<Canvas> DrawFruit();
std::vector<Canvas> DrawSmallBottle();
std::vector<Canvas> DrawDot();
// Eight frames: poses 0..3 facing right, then the same four poses mirrored to face left, each cut
// to its own box.
std::vector<Canvas> DrawSeatedDog();
std::vector<Canvas> DrawPennant();
// Four frames; even and odd frames swing the two leg sets opposite ways.
std::vector<Canvas> DrawAnt();
std::vector<Canvas> DrawSpinningTile();
// Fourteen frames at walk phase (k % 7) / 7; frames 0..6 are mirrored to face left.
std::vector<Canvas> DrawManInHat();
std::vector<Canvas> DrawWoman();
// Twelve frames, each the full 18 x 24 canvas rather than a fitted box; the body centre comes from
// the frame's box, 5.5 in from its right edge up to frame 6 and from its left edge after.
std::vector<Canvas> DrawSpider();
std::vector<Canvas> DrawFlappingBird();
std::vector<Canvas> DrawDrippingBucket();
std::vector<Canvas> DrawDrop();
std::vector<Canvas> DrawSmallOrb();
std::vector<Canvas> DrawScissors();
// Six frames: three right-facing heights, then the same three mirrored in the same order.
std::vector<Canvas> DrawPogoMan();

// The suburb street's sets (LEVEL1).
std::vector<Canvas> DrawTripodSign();
std::vector<Canvas> DrawDiscSign();
std::vector<Canvas> DrawPottedPlant();
std::vector<Canvas> DrawMug();
std::vector<Canvas> DrawSatchel();
std::vector<Canvas> DrawPointedHat();
std::vector<Canvas> DrawAlarmClock();
std::vector<Canvas> DrawShoppingBag();
std::vector<Canvas> DrawWarningTriangle();
std::vector<Canvas> DrawPellet();
std::vector<Canvas> DrawBird();
std::vector<Canvas> DrawFly();
std::vector<Canvas> DrawHummingbird();
std::vector<Canvas> DrawCritterB();
std::vector<Canvas> DrawInsect();
std::vector<Canvas> DrawBeetle();
std::vector<Canvas> DrawSparkingCreature();
std::vector<Canvas> DrawDog();
std::vector<Canvas> DrawWalkingLady();
std::vector<Canvas> DrawStripedHatMan();
std::vector<Canvas> DrawScooterRider();
std::vector<Canvas> DrawSpinningClub();
std::vector<Canvas> DrawFrisbee();
std::vector<Canvas> DrawTyre();
std::vector<Canvas> DrawColourBlock();
std::vector<Canvas> DrawJackInTheBox();
std::vector<Canvas> DrawCraneCar();
std::vector<Canvas> DrawTractor();
std::vector<Canvas> DrawTumblingPlaneB();
// The waterworks street's and the harbour street's own sets.
std::vector<Canvas> DrawDropSplash();
std::vector<Canvas> DrawUnicycle();
std::vector<Canvas> DrawWaterJet();
std::vector<Canvas> DrawFlyingPaper();
std::vector<Canvas> DrawLocomotiveB();
std::vector<Canvas> DrawTumblingPlane();
std::vector<Canvas> DrawCan();
std::vector<Canvas> DrawBottle();
std::vector<Canvas> DrawBallPyramid();
std::vector<Canvas> DrawPinkBall();
std::vector<Canvas> DrawCameraTripod();
std::vector<Canvas> DrawClubAndBird();
std::vector<Canvas> DrawPatternBall();
std::vector<Canvas> DrawUnicycleBucket();
std::vector<Canvas> DrawManInHatB();
std::vector<Canvas> DrawWomanB();
std::vector<Canvas> DrawApe();
std::vector<Canvas> DrawCritter();
std::vector<Canvas> DrawDropCreature();

}  // namespace spritedraw
