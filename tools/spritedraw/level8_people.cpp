// People and creatures of the harbour street: the policeman on his beat,
// the lady with long fair hair, the ape beside its ball pyramid, the little
// creature with a curled tail and the walking drop. Figures are drawn facing
// right; left-facing frames are mirror images.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/spritedraw/figure_kit.h"
#include "tools/spritedraw/level2_kit.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritedraw/shapes.h"

namespace spritedraw {
namespace {

// The policeman walking right at phase p: navy tunic with silver buttons,
// a tall domed helmet with a badge, black boots.
Canvas Policeman(double p) {
  Canvas c(33, 32);
  const Pt hip{16, 20}, neck{16.5, 11};
  const Stride st = StrideAt(p);
  const LegShape legs{1.0, 5.5, 5.3, 1.4, 2.5};
  const ArmShape arms{4.2, 3.6, 0.5, 15};
  const double swing = std::sin(2 * std::numbers::pi * p) * 28;
  Layer(c, [&](Canvas& l) { SwingingArm(l, neck, -0.5, -swing, arms, kInk, kSkinDark); });
  Layer(c, [&](Canvas& l) { WalkingLeg(l, hip, st.farThigh, st.farShin, legs, kInk, kInk); });
  Layer(c, [&](Canvas& l) {
    const Pt foot = WalkingLeg(l, hip, st.nearThigh, st.nearShin, legs, kBlueDark, kInk);
    l.Set(R(foot.x + 1), R(foot.y), kGreyDark);  // shine on the boot
  });
  Layer(c, [&](Canvas& l) {
    // Tunic down over the hips, a belt, silver buttons.
    l.FillRect(R(neck.x - 3), R(neck.y + 1), R(neck.x + 2), R(hip.y + 2), kBlueDark);
    l.FillRect(R(neck.x - 2), R(neck.y + 1), R(neck.x + 1), R(neck.y + 5), kBlue);
    l.FillRect(R(neck.x - 3), R(hip.y - 2), R(neck.x + 2), R(hip.y - 2), kInk);
    l.Set(R(hip.x + 1), R(hip.y - 2), kGreyLight);  // buckle
    for (int y = R(neck.y + 2); y < R(hip.y - 2); y += 3) l.Set(R(neck.x + 2), y, kGreyLight);
  });
  const double top = 5.0;
  Layer(c, [&](Canvas& l) {
    Head(l, neck.x + 1, top, kSkin);
    // The helmet: a tall dome with a rim, a silver badge and a knob on top.
    l.FillEllipse(neck.x + 0.5, top - 2.0, 3.4, 3.2, kBlueDark);
    l.FillRect(R(neck.x - 3), R(top + 0.5), R(neck.x + 4), R(top + 0.5), kBlueDark);
    l.Set(R(neck.x + 0.5), R(top - 5), kGreyLight);
    l.Set(R(neck.x - 1), R(top - 2), kBlue), l.Set(R(neck.x - 1), R(top - 3), kBlue);
    l.Set(R(neck.x + 2), R(top - 1), kGreyLight), l.Set(R(neck.x + 2), R(top - 2), kWhite);
    l.Set(R(neck.x + 3), R(top + 5), kSkinDark);  // chin strap
  });
  Eye(c, neck.x + 1, top);
  Layer(c, [&](Canvas& l) { SwingingArm(l, neck, 0.5, swing, arms, kBlue, kSkin); });
  return c;
}

// The lady walking right at phase p: long fair hair down her back, a green
// dress with a white collar, a little red handbag.
Canvas Lady(double p) {
  Canvas c(27, 32);
  const Pt hip{13, 22}, neck{13.5, 11};
  const Stride st = StrideAt(p);
  const LegShape legs{0.8, 4.2, 4.4, 0.9, 2.0};
  const ArmShape arms{4.0, 3.5, 0.6, 10};
  const double swing = std::sin(2 * std::numbers::pi * p) * 22;
  Layer(c, [&](Canvas& l) {  // hair falling behind her back
    l.FillRect(R(neck.x - 4), R(neck.y - 6), R(neck.x - 1), R(neck.y + 8), kGold);
    l.FillRect(R(neck.x - 4), R(neck.y + 5), R(neck.x - 3), R(neck.y + 8), kGoldDark);
  });
  Layer(c, [&](Canvas& l) { SwingingArm(l, neck, -0.5, -swing, arms, kGreenDark, kSkinDark); });
  Layer(c, [&](Canvas& l) { WalkingLeg(l, hip, st.farThigh, st.farShin, legs, kSkinDark, kInk); });
  Layer(c,
        [&](Canvas& l) { WalkingLeg(l, hip, st.nearThigh, st.nearShin, legs, kSkin, kGreenDark); });
  Layer(c, [&](Canvas& l) {
    l.FillRect(R(neck.x - 2), R(neck.y + 1), R(neck.x + 2), R(neck.y + 6), kGreen);
    FillTri(l, {neck.x - 2.5, neck.y + 5}, {neck.x + 2.5, neck.y + 5},
            {hip.x - 4.5 - swing * 0.03, hip.y + 2}, kGreen);
    FillTri(l, {neck.x + 2.5, neck.y + 5}, {hip.x + 4.5 + swing * 0.03, hip.y + 2},
            {hip.x - 4.5 - swing * 0.03, hip.y + 2}, kGreen);
    ShadeBack(l, kGreen, kGreenDark, neck.x - 1, neck.y + 1, 0.35);
    l.FillRect(R(neck.x - 1), R(neck.y + 1), R(neck.x + 2), R(neck.y + 1), kWhite);  // collar
    l.FillRect(R(hip.x - 4), R(hip.y + 2), R(hip.x + 4), R(hip.y + 2), kGreenDark);  // hem
    l.FillRect(R(neck.x - 2), R(neck.y + 6), R(neck.x + 2), R(neck.y + 6), kGreenLight);
  });
  const double top = 3.0;
  Layer(c, [&](Canvas& l) {
    Head(l, neck.x + 1, top, kSkinLight);
    l.FillEllipse(neck.x, top + 1.2, 3.3, 2.3, kYellow);  // fair hair over the crown
    l.FillRect(R(neck.x - 3), R(top + 2), R(neck.x - 1), R(top + 13), kYellow);
    l.FillRect(R(neck.x + 2), R(top), R(neck.x + 3), R(top + 1), kYellow);  // fringe
  });
  Eye(c, neck.x + 1, top);
  c.Set(R(neck.x + 3), R(top + 5), kRed);  // lips
  Layer(c, [&](Canvas& l) {
    const Pt hand = SwingingArm(l, neck, 0.5, swing, arms, kGreen, kSkinLight);
    l.FillRect(R(hand.x - 1), R(hand.y + 2), R(hand.x + 1), R(hand.y + 3), kRed);  // handbag
    l.Set(R(hand.x - 1), R(hand.y + 1), kRedDark), l.Set(R(hand.x + 1), R(hand.y + 1), kRedDark);
  });
  return c;
}

}  // namespace

// Walking right on 0..6 and left on 7..13; the boxes carry him across the
// cell by one stride over each cycle.
std::vector<Canvas> DrawManInHatB() {
  const std::vector<Box> boxes = {{0, 0, 19, 31},  {2, 0, 21, 31}, {3, 0, 23, 31},  {4, 0, 25, 31},
                                  {4, 0, 27, 31},  {6, 0, 29, 31}, {10, 0, 31, 31}, {13, 0, 32, 31},
                                  {11, 0, 30, 31}, {9, 0, 29, 31}, {7, 0, 28, 31},  {5, 0, 28, 31},
                                  {3, 0, 26, 31},  {1, 0, 22, 31}};
  return WalkFrames(boxes, 7, false, Policeman);
}

// Walking right on 0..5 and left on 6..11.
std::vector<Canvas> DrawWomanB() {
  const std::vector<Box> boxes = {{2, 0, 17, 31},  {3, 0, 18, 31},  {5, 0, 20, 31}, {8, 0, 22, 31},
                                  {10, 0, 24, 31}, {12, 0, 26, 31}, {9, 0, 24, 31}, {8, 0, 23, 31},
                                  {6, 0, 21, 31},  {4, 0, 18, 31},  {2, 0, 16, 31}, {0, 0, 14, 31}};
  return WalkFrames(boxes, 6, false, Lady);
}

// A hunched ape squatting, facing left: frame 0 rests on its knuckles,
// 1 to 4 lean forward and reach the long arm out to push a ball.
std::vector<Canvas> DrawApe() {
  const Box boxes[5] = {
      {12, 0, 34, 26}, {11, 0, 33, 26}, {10, 0, 32, 26}, {5, 0, 31, 26}, {0, 0, 30, 26}};
  const Pt hands[5] = {{15, 24}, {14, 22}, {13, 19}, {8, 14}, {3, 11}};
  std::vector<Canvas> f;
  for (int k = 0; k < 5; ++k) {
    Canvas c(35, 27);
    const double dx = -k;  // leaning into the reach
    const Pt shoulder{20 + dx, 10};
    Layer(c, [&](Canvas& l) {  // far arm, resting on its knuckles
      l.Capsule(shoulder.x + 3, shoulder.y, 19 + dx * 0.5, 19, 1.6, kHairDark);
      l.Capsule(19 + dx * 0.5, 19, 18 + dx * 0.5, 24, 1.4, kHairDark);
    });
    Layer(c, [&](Canvas& l) {
      // Back, belly and haunches in dark fur, lit on the upper left.
      const double bx = 26 + dx;
      for (int y = 0; y < 27; ++y)
        for (int x = 0; x < 35; ++x) {
          const double ex = (x - bx) / 7.5, ey = (y - 14) / 8.5;
          const double hx2 = (x - 27 - dx) / 6.0, hy2 = (y - 21.5) / 3.8;
          if (ex * ex + ey * ey > 1 && hx2 * hx2 + hy2 * hy2 > 1) continue;
          l.Set(x, y, (ex + ey < -0.7) ? kBrown : (ex > 0.55 || y > 22) ? kHairDark : kBrownDark);
        }
      l.FillEllipse(21.5 + dx, 16, 2.2, 3.8, kSkinDark);      // bare chest
      l.FillRect(R(24 + dx), 24, R(31 + dx), 25, kHairDark);  // feet
      l.FillRect(R(22 + dx), 25, R(24 + dx), 25, kSkinDark);  // toes
    });
    const double hx = 18 + dx * 1.2, hy = 5.0;
    Layer(c, [&](Canvas& l) {
      l.FillEllipse(hx + 0.5, hy, 4.6, 4.6, kBrownDark);  // head
      l.FillEllipse(hx - 0.5, hy - 2.5, 2.5, 1.5, kBrown);
      l.FillEllipse(hx - 1.5, hy + 1.0, 2.8, 3.0, kSkinDark);                 // face
      l.FillEllipse(hx - 2.5, hy + 2.6, 2.3, 1.6, kSkin);                     // muzzle
      l.FillRect(R(hx - 4), R(hy - 1.5), R(hx + 0), R(hy - 1.5), kHairDark);  // brow
      l.Set(R(hx + 3), R(hy + 0.5), kSkinDark);                               // ear
    });
    c.Set(R(hx - 2), R(hy - 0.5), kWhite), c.Set(R(hx - 3), R(hy - 0.5), kInk);  // eye
    c.Set(R(hx - 4), R(hy + 2), kInk);                                           // nostril
    c.Line(R(hx - 4), R(hy + 4), R(hx - 2), R(hy + 4), kSkinDark);               // mouth
    Layer(c, [&](Canvas& l) {  // near arm reaching out
      const Pt hand = {hands[k].x + (boxes[k].l - (k == 0 ? 12 : boxes[k].l)), hands[k].y};
      const Pt mid{(shoulder.x + hand.x) / 2, (shoulder.y + hand.y) / 2 + 2.0};
      l.Capsule(shoulder.x, shoulder.y, mid.x, mid.y, 2.0, kBrownDark);
      l.Capsule(mid.x, mid.y, hand.x + 1, hand.y, 1.6, kBrownDark);
      l.Capsule(shoulder.x, shoulder.y - 1.2, mid.x, mid.y - 1.2, 0.6, kBrown);  // lit fur
      l.FillEllipse(hand.x, hand.y, 1.7, 1.6, kSkinDark);
      l.Set(R(hand.x - 1), R(hand.y - 1), kSkin);
    });
    f.push_back(c);
  }
  return f;
}

// A little squirrel-like creature with a big curled tail, walking right on
// 0 and 1 (the tail flicks up on 1), left on 2 and 3.
std::vector<Canvas> DrawCritter() {
  std::vector<Canvas> right;
  for (int k = 0; k < 2; ++k) {
    Canvas c(19, 13);
    const double up = k;       // the tail flicks up a row
    Layer(c, [&](Canvas& l) {  // the tail: a ring curled over the back
      for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 8; ++x) {
          const double ddx = x - 4.0, ddy = y - (5.5 - up), d = std::sqrt(ddx * ddx + ddy * ddy);
          if (d <= 3.6 && (d >= 1.3 || ddy < 0)) l.Set(x, y, ddx + ddy < -1 ? kOrange : kGoldDark);
        }
      l.Capsule(5, 9.5, 7, 9.5 - up * 0.5, 1.2, kGoldDark);
    });
    Layer(c, [&](Canvas& l) {
      l.FillEllipse(9.5, 8.5, 3.6, 2.4, kOrange);   // body
      l.FillRect(8, 10, 11, 10, kSkinLight);        // belly
      l.FillEllipse(13.0, 6.0, 2.2, 2.0, kOrange);  // head
      l.Set(15, 6, kOrange), l.Set(15, 7, kSkinLight);
      l.Set(12, 3, kGoldDark), l.Set(12, 4, kOrange);  // ear
      l.Set(9, 7, kYellow), l.Set(10, 7, kYellow);     // light on the back
    });
    c.Set(13, 5, kInk);  // eye
    // Feet stepping in turn.
    c.Set(k ? 7 : 8, 11, kGoldDark), c.Set(k ? 11 : 12, 11, kGoldDark);
    Layer(c, [&](Canvas& l) { l.Set(k ? 13 : 12, 9, kSkinLight); });  // forepaw
    right.push_back(FitBox(c, {k ? 0 : 1, k ? 0 : 1, 15, 12}));
  }
  std::vector<Canvas> f = right;
  for (const Canvas& c : right) f.push_back(c.Mirrored());
  return f;
}

// A big drop of water on short legs walking right with its arms swinging
// wide, big eyes under its pointed top; 4..7 walk left.
std::vector<Canvas> DrawDropCreature() {
  const Box boxes[4] = {{4, 0, 30, 29}, {3, 0, 32, 29}, {3, 0, 34, 29}, {5, 0, 34, 29}};
  std::vector<Canvas> right;
  for (int k = 0; k < 4; ++k) {
    const Box b = boxes[k];
    Canvas c(35, 30);
    const double cx = (b.l + b.r) / 2.0 + 0.5, bob = (k % 2) ? 1 : 0;
    const double step = std::sin(k * std::numbers::pi / 2);
    // Arms first, behind the body: out to the box's sides, swinging.
    for (int side = -1; side <= 1; side += 2) {
      Layer(c, [&](Canvas& l) {
        const Pt sh{cx + side * 6.0, 15.0 + bob};
        const Pt hand{side < 0 ? b.l + 2.0 : b.r - 2.0, 15.0 + bob - side * step * 3};
        l.Capsule(sh.x, sh.y, (sh.x + hand.x) / 2, (sh.y + hand.y) / 2 + 1.5, 0.9, kBlueDark);
        l.Capsule((sh.x + hand.x) / 2, (sh.y + hand.y) / 2 + 1.5, hand.x, hand.y, 0.9, kBlueDark);
        l.FillEllipse(hand.x, hand.y, 1.3, 1.3, kBlueLight);
      });
    }
    // Legs and feet.
    for (int side = -1; side <= 1; side += 2) {
      Layer(c, [&](Canvas& l) {
        const double fx = cx + side * 3.0 + side * step * 2.5;
        const double lift = (side * step > 0.5) ? 1 : 0;
        l.Capsule(cx + side * 2.5, 24, fx, 27 - lift, 1.1, kBlueDark);
        l.Capsule(fx - 1, 28 - lift, fx + 2, 28 - lift, 0.8, kBlue);
      });
    }
    // The body: a drop, pointed at the top and round below, lit on the
    // upper left, with a shine.
    Layer(c, [&](Canvas& l) {
      for (int y = 1; y <= 25; ++y)
        for (int x = 0; x < 35; ++x) {
          const double ry = y - 1.0 - bob;
          double half;
          if (ry < 0) continue;
          if (ry < 13)
            half = 8.5 * std::pow(ry / 13.0, 0.8);  // the cone up to the tip
          else
            half = 8.5 * std::sqrt(std::max(0.0, 1 - std::pow((ry - 13) / 10.5, 2)));
          const double ddx = x + 0.5 - cx;
          if (std::abs(ddx) > half) continue;
          const double t = ddx / std::max(half, 1.0);
          uint8_t col = kBlue;
          if (t < -0.45 && ry < 20) col = kBlueLight;
          if (t > 0.5 || ry > 20) col = kBlueDark;
          l.Set(x, y, col);
        }
      l.Set(R(cx - 4), R(12 + bob), kWhite), l.Set(R(cx - 4), R(13 + bob), kWhite);
      l.Set(R(cx - 3), R(11 + bob), kCyanLight);
    });
    // Eyes looking the way it walks, and a smile.
    for (int e = 0; e < 2; ++e) {
      const int ex = R(cx - 1 + e * 4), ey = R(13 + bob);
      c.FillRect(ex - 1, ey - 1, ex, ey + 1, kWhite);
      c.Set(ex, ey, kInk);
    }
    c.Line(R(cx), R(18 + bob), R(cx + 3), R(18 + bob), kBlueDark);
    c.Set(R(cx - 1), R(17 + bob), kBlueDark), c.Set(R(cx + 4), R(17 + bob), kBlueDark);
    right.push_back(c);
  }
  std::vector<Canvas> f = right;
  for (const Canvas& c : right) f.push_back(c.Mirrored());
  return f;
}

}  // namespace spritedraw
