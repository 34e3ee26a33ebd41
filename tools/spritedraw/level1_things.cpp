// Small things of the suburb street: signs on a tripod and on a pole, a
// potted plant, a mug, a satchel, a pointed hat, an alarm clock, a shopping
// bag, a warning triangle and the pellet that drops from a bottle.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/spritedraw/level2_kit.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritedraw/shapes.h"

namespace spritedraw {
namespace {

int R(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// A yellow board with a red arrow, standing on three wooden legs.
std::vector<Canvas> DrawTripodSign() {
  Canvas c(16, 30);
  Layer(c, [](Canvas& l) {
    l.Line(7, 13, 1, 28, kBrownDark);
    l.Line(8, 13, 14, 28, kBrownDark);
  });
  Layer(c, [](Canvas& l) {
    l.Line(6, 13, 0, 28, kBrown);
    l.Line(9, 13, 15, 28, kBrown);
    l.Line(7, 14, 7, 28, kBrownDark);
    l.Set(8, 14, kBrown);
  });
  Paint(c, 0, 0,
        {"KKKKKKKKKKKKKKKK", "KYYYYYYYYYYYYYGK", "KYGGGGGGGGGGGGgK", "KYG.....RK...GgK",
         "KYG.....RRK..GgK", "KYGRRRRRRRRK.GgK", "KYGRRRRRRRRrKGgK", "KYGrrrrrRRrK.GgK",
         "KYG.....RrK..GgK", "KYG.....rK...GgK", "KYGGGGGGGGGGGGgK", "KGgggggggggggggK",
         "KKKKKKKKKKKKKKKK"});
  // The board's face between the frame and the arrow.
  for (int y = 3; y <= 9; ++y)
    for (int x = 3; x <= 12; ++x)
      if (!c.Get(x, y)) c.Set(x, y, kYellow);
  return {c};
}

// A round blue sign with a white arrow, on a grey pole with a foot.
std::vector<Canvas> DrawDiscSign() {
  Canvas c(16, 36);
  Layer(c, [](Canvas& l) {
    l.FillRect(7, 15, 8, 33, kGrey);
    l.FillRect(7, 15, 7, 33, kGreyLight);
  });
  Layer(c, [](Canvas& l) {
    l.FillRect(5, 34, 10, 34, kGreyDark);
    l.FillRect(6, 33, 9, 33, kGrey);
  });
  Layer(c, [](Canvas& l) { ShadedEllipse(l, 7.5, 7.5, 7.0, 7.0, kBlueDark, kBlue, kBlueLight); });
  Paint(
      c, 3, 4,
      {"....W....", "....WW...", "WWWWWWW..", "WWWWWWWW.", "wwwwwwW..", "....wW...", "....w...."});
  return {c};
}

// A terracotta pot with a leafy plant.
std::vector<Canvas> DrawPottedPlant() {
  Canvas c(14, 18);
  Layer(c, [](Canvas& l) {
    l.Capsule(6.5, 10, 2.5, 4.5, 1.4, kGreen);
    l.Capsule(6.5, 10, 10.5, 3.5, 1.4, kGreen);
    l.Capsule(6.5, 10, 6.5, 1.5, 1.3, kGreenDark);
  });
  Layer(c, [](Canvas& l) {
    l.FillEllipse(3.0, 7.0, 2.4, 1.6, kGreenLight);
    l.FillEllipse(10.5, 6.5, 2.4, 1.6, kGreen);
    l.FillEllipse(6.5, 3.0, 1.8, 2.2, kGreenLight);
    l.Set(2, 7, kGreen), l.Set(11, 7, kGreenDark), l.Set(7, 4, kGreen);
  });
  Layer(c, [](Canvas& l) {
    l.FillRect(1, 10, 12, 11, kOrange);
    l.FillRect(1, 11, 12, 11, kRedDark);
    for (int y = 12; y <= 16; ++y) {
      const int in = (y - 12) / 2;
      l.FillRect(2 + in, y, 11 - in, y, kOrange);
      l.Set(2 + in, y, kRedLight);
      l.Set(11 - in, y, kRedDark);
      l.Set(10 - in, y, kRedDark);
    }
  });
  return {c};
}

// A red mug with a white heart and a handle, coffee at the brim.
std::vector<Canvas> DrawMug() {
  Canvas c(12, 8);
  Paint(c, 0, 0,
        {".KKKKKKKK...", "KtTTTTTTtK..", "KLRRRRRRrKKK", "KLRWRWRRrK.K", "KLRWWWRRrK.K",
         "KLRRWRRRrKKK", "KLRRRRRrrK..", ".KKKKKKKK..."});
  return {c};
}

// A brown leather satchel with a flap, a brass buckle and a handle.
std::vector<Canvas> DrawSatchel() {
  Canvas c(15, 11);
  Paint(c, 0, 0,
        {".....KKKKK.....", "....KT...tK....", ".KKKKKKKKKKKKK.", "KTTTTTTTTTTTTtK",
         "KTTTTTTTTTTTTtK", "KTTTTTKGKTTTTtK", "KtttttKgKttttTK", "KTTTTTTTTTTTTtK",
         "KTTTTTTTTTTTTtK", "KttttttttttttTK", ".KKKKKKKKKKKKK."});
  return {c};
}

// A small purple pointed hat with a gold band and a wide brim.
std::vector<Canvas> DrawPointedHat() {
  Canvas c(15, 12);
  Layer(c, [](Canvas& l) {
    FillTri(l, {8.5, 0.5}, {3.0, 8.5}, {12.0, 8.5}, kPurple);
    FillTri(l, {8.5, 0.5}, {9.5, 8.5}, {12.0, 8.5}, kPurpleDark);
    l.Set(7, 3, kPink), l.Set(6, 5, kPink);
    l.FillRect(4, 7, 11, 8, kGold);
    l.FillRect(9, 7, 11, 8, kGoldDark);
    l.FillEllipse(7.0, 9.6, 6.5, 1.3, kPurple);
    l.FillRect(2, 10, 13, 10, kPurpleDark);
    l.FillRect(4, 7, 11, 7, kGold);
  });
  return {c};
}

// A red twin-bell alarm clock on little feet, hands at ten to two.
std::vector<Canvas> DrawAlarmClock() {
  Canvas c(16, 20);
  Layer(c, [](Canvas& l) {
    l.Line(3, 17, 2, 19, kGreyDark);
    l.Line(12, 17, 13, 19, kGreyDark);
    l.Line(7, 1, 8, 1, kGreyDark);
    l.FillRect(7, 2, 8, 3, kGrey);
  });
  Layer(c, [](Canvas& l) {
    ShadedEllipse(l, 3.0, 3.5, 2.6, 2.6, kGoldDark, kGold, kYellow);
    ShadedEllipse(l, 12.0, 3.5, 2.6, 2.6, kGoldDark, kGold, kYellow);
  });
  Layer(c, [](Canvas& l) { ShadedEllipse(l, 7.5, 11.5, 6.4, 6.4, kRedDark, kRed, kRedLight); });
  c.FillEllipse(7.5, 11.5, 4.3, 4.3, kWhite);
  for (int i = 0; i < 12; i += 3) {
    const double a = i * kPiAsDrawn / 6;
    c.Set(R(7.5 + 3.6 * std::sin(a)), R(11.5 - 3.6 * std::cos(a)), kGreyDark);
  }
  c.Line(7, 8, 7, 11, kInk);    // minute hand at twelve
  c.Line(8, 11, 10, 11, kInk);  // hour hand at three
  c.Set(7, 11, kRed);
  c.Set(5, 14, kGreyLight), c.Set(6, 15, kGreyLight);
  return {c};
}

// A paper shopping bag with rope handles; a loaf and leeks stick out.
std::vector<Canvas> DrawShoppingBag() {
  Canvas c(15, 16);
  Layer(c, [](Canvas& l) {  // leeks
    l.Capsule(9.5, 6, 11.5, 0.8, 0.9, kGreen);
    l.Set(11, 1, kGreenLight), l.Set(10, 3, kGreenLight), l.Set(10, 5, kWhite);
  });
  Layer(c, [](Canvas& l) {  // a long loaf
    l.Capsule(3.5, 6, 5.5, 1.2, 1.5, kOrange);
    l.Set(4, 2, kGold), l.Set(4, 4, kGoldDark), l.Set(5, 3, kGold);
  });
  Layer(c, [](Canvas& l) {
    l.FillRect(1, 5, 13, 14, kGold);
    l.FillRect(1, 5, 2, 14, kYellow);
    l.FillRect(11, 5, 13, 14, kGoldDark);
    l.FillRect(1, 5, 13, 6, kYellow);  // the folded top
    l.FillRect(11, 5, 13, 6, kGold);
    l.FillRect(5, 9, 9, 12, kRed);  // a printed apple
    l.Set(5, 9, kGold), l.Set(9, 9, kGold), l.Set(5, 12, kGold), l.Set(9, 12, kGold);
    l.Set(7, 8, kGreenDark), l.Set(6, 10, kRedLight);
  });
  // Rope handles over the fold.
  for (int side = 0; side < 2; ++side) {
    const int x0 = side ? 9 : 3;
    c.Set(x0, 6, kBrownDark), c.Set(x0 + 2, 6, kBrownDark);
    c.Set(x0, 5, kBrownDark), c.Set(x0 + 2, 5, kBrownDark), c.Set(x0 + 1, 4, kBrownDark);
  }
  return {c};
}

// A road warning triangle: red and white bands round a red middle, on a
// thin stand.
std::vector<Canvas> DrawWarningTriangle() {
  Canvas c(16, 15);
  const Pt a{7.5, -0.5}, b{0.0, 13.5}, d{15.0, 13.5};
  // Distance of a pixel centre from the line through p and q.
  auto dist = [](Pt p, Pt q, double x, double y) {
    const double vx = q.x - p.x, vy = q.y - p.y;
    return std::abs(vx * (y - p.y) - vy * (x - p.x)) / std::sqrt(vx * vx + vy * vy);
  };
  Layer(c, [&](Canvas& l) {
    FillTri(l, a, b, d, kRed);
    for (int y = 0; y < l.h; ++y)
      for (int x = 0; x < l.w; ++x) {
        if (!l.Get(x, y)) continue;
        const double px = x + 0.5, py = y + 0.5;
        const double e = std::min({dist(a, b, px, py), dist(b, d, px, py), dist(d, a, px, py)});
        const bool shade = px > 7.5 + py * 0.5;  // the right-hand face
        if (e >= 1.6 && e < 2.9)
          l.Set(x, y, shade ? kGreyLight : kWhite);
        else
          l.Set(x, y, shade ? kRedDark : kRed);
      }
  });
  c.FillRect(3, 14, 12, 14, kGreyDark);
  return {c};
}

// The drop that falls from a bottle: a green dot.
std::vector<Canvas> DrawPellet() {
  Canvas c(5, 5);
  Paint(c, 0, 0, {".KKK.", "KMMNK", "KMNnK", "KNnnK", ".KKK."});
  return {c};
}

}  // namespace spritedraw
