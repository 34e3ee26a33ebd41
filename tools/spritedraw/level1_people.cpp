// People of the suburb street: the lady with a small hat, the man in a big
// striped wool hat and the rider on a motor scooter. Figures are drawn
// facing right from a few joints, each part outlined on its own; the
// left-facing frames are mirror images.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/spritedraw/level2_kit.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritedraw/shapes.h"

namespace spritedraw {
namespace {

int R(double v) { return static_cast<int>(std::lround(v)); }

// One step of a walk in n frames: the phase of frame k runs from legs
// together through the widest stride back to legs together.
double StepPhase(int k, int n) { return (k + 0.5) / n * 0.5; }

// Both legs of a walker at phase p, the far one darker.
void WalkingLegs(Canvas& c, double p, double stride, Pt hip, double thighLen, double shinLen,
                 double r, uint8_t nearCloth, uint8_t farCloth, uint8_t nearShoe, uint8_t farShoe,
                 double floorY) {
  for (int near = 0; near < 2; ++near) {
    double thigh, shin;
    WalkLeg(near ? p : p + 0.5, thigh, shin);
    const Pt knee = Swing(hip, thigh * stride, thighLen);
    const Pt foot = Swing(knee, shin * stride, shinLen);
    Layer(c, [&](Canvas& l) {
      Leg(l, hip, knee, {foot.x, std::min(foot.y, floorY)}, r, near ? nearCloth : farCloth,
          near ? nearShoe : farShoe, 2.0);
    });
  }
}

// The lady walking right at phase p: a small hat with a feather, hair in a
// bun, a belted blue coat, and a handbag on her far arm.
Canvas Lady(double p) {
  Canvas c(42, 32);
  const Pt hip{20, 20}, neck{20.5, 10};
  const double swing = std::sin(2 * std::numbers::pi * p) * 36;
  Layer(c, [&](Canvas& l) {  // far arm with the handbag
    const Pt e = Swing({neck.x - 0.5, neck.y + 1.5}, -swing, 4.0);
    const Pt hand = Swing(e, -swing * 0.5 + 10, 3.5);
    Arm(l, {neck.x - 0.5, neck.y + 1.5}, e, hand, kBlueDark, kSkinDark);
    l.FillRect(R(hand.x - 2), R(hand.y + 1), R(hand.x + 1), R(hand.y + 3), kRedDark);
    l.Set(R(hand.x - 1), R(hand.y + 1), kRed);
  });
  WalkingLegs(c, p, 1.7, {hip.x, hip.y + 1}, 4.8, 5.2, 0.9, kSkin, kSkinDark, kRed, kRedDark, 30);
  Layer(c, [&](Canvas& l) {
    // The coat, flaring a little at the hem.
    l.FillRect(R(neck.x - 2.5), R(neck.y + 1), R(neck.x + 2.5), R(neck.y + 7), kBlue);
    FillTri(l, {neck.x - 3.0, neck.y + 6}, {neck.x + 3.0, neck.y + 6},
            {hip.x - 4.5 - swing * 0.03, hip.y + 2.5}, kBlue);
    FillTri(l, {neck.x + 3.0, neck.y + 6}, {hip.x + 4.5 + swing * 0.03, hip.y + 2.5},
            {hip.x - 4.5 - swing * 0.03, hip.y + 2.5}, kBlue);
    ShadeBack(l, kBlue, kBlueDark, neck.x - 1.5, neck.y + 1, 0.12);
    l.FillRect(R(hip.x - 4), R(hip.y + 2), R(hip.x + 4), R(hip.y + 2), kBlueDark);  // hem
    l.FillRect(R(neck.x - 2), R(neck.y + 6), R(neck.x + 2), R(neck.y + 6), kInk);   // belt
    l.Set(R(neck.x + 1), R(neck.y + 6), kGold);
    l.Set(R(neck.x + 2), R(neck.y + 2), kBlueLight),
        l.Set(R(neck.x + 2), R(neck.y + 3), kBlueLight);
    l.Set(R(neck.x + 1), R(neck.y + 9), kGold), l.Set(R(neck.x + 1), R(neck.y + 12), kGold);
  });
  const double top = 3.0;
  Layer(c, [&](Canvas& l) {
    Head(l, neck.x + 1, top, kSkin);
    l.FillEllipse(neck.x - 0.5, top + 1.5, 2.8, 2.0, kHair);
    l.FillRect(R(neck.x - 2.5), R(top + 2), R(neck.x - 1), R(top + 4), kHair);
    l.FillEllipse(neck.x - 3.0, top + 5.0, 1.6, 1.5, kHairDark);  // the bun
    // A small round hat tipped forward, with a band and a feather.
    l.FillRect(R(neck.x - 1), R(top - 2), R(neck.x + 3), R(top), kPurple);
    l.FillRect(R(neck.x - 2), R(top), R(neck.x + 4), R(top), kPurpleDark);
    l.FillRect(R(neck.x - 1), R(top - 1), R(neck.x + 3), R(top - 1), kPink);
  });
  Layer(c,
        [&](Canvas& l) { l.Line(R(neck.x - 1), R(top - 2), R(neck.x - 4), R(top - 4), kWhite); });
  Eye(c, neck.x + 1, top);
  c.Set(R(neck.x + 3), R(top + 5), kRed);  // lips
  Layer(c, [&](Canvas& l) {                // near arm
    const Pt e = Swing({neck.x + 0.5, neck.y + 1.5}, swing, 4.0);
    Arm(l, {neck.x + 0.5, neck.y + 1.5}, e, Swing(e, swing * 0.5 + 15, 3.5), kBlue, kSkin);
  });
  return c;
}

// The man in the big striped wool hat walking right at phase p: the hat
// flops back behind him with a bobble at its tip.
Canvas HatMan(double p) {
  Canvas c(32, 32);
  const Pt hip{15, 22}, neck{15.5, 14};
  const double swing = std::sin(2 * std::numbers::pi * p) * 30;
  Layer(c, [&](Canvas& l) {  // far arm
    const Pt e = Swing({neck.x - 0.5, neck.y + 1.5}, -swing, 3.8);
    Arm(l, {neck.x - 0.5, neck.y + 1.5}, e, Swing(e, -swing * 0.5 + 15, 3.3), kGreenDark,
        kSkinDark);
  });
  WalkingLegs(c, p, 1.2, hip, 4.3, 4.8, 1.2, kGrey, kGreyDark, kBrownDark, kBrownDark, 30);
  Layer(c, [&](Canvas& l) {  // a short green jacket
    l.Capsule(hip.x, hip.y - 1.5, neck.x, neck.y + 1.5, 3.0, kGreen);
    l.FillRect(R(hip.x - 3), R(hip.y), R(hip.x + 3), R(hip.y), kGreenDark);
    ShadeBack(l, kGreen, kGreenDark, neck.x - 1.5, neck.y, 0.1);
    l.Set(R(neck.x + 2), R(neck.y + 2), kGreenLight),
        l.Set(R(neck.x + 2), R(neck.y + 3), kGreenLight);
    for (int y = R(neck.y + 2); y <= R(hip.y - 1); y += 3) l.Set(R(neck.x + 2.5), y, kYellow);
  });
  const double top = 6.0;
  Layer(c, [&](Canvas& l) {
    Head(l, neck.x + 1, top, kSkin);
    l.FillRect(R(neck.x - 2), R(top + 3), R(neck.x - 1), R(top + 5), kHair);
  });
  // The hat: a tall sock of stripes leaning back, a rolled brim and a bobble.
  Layer(c, [&](Canvas& l) {
    const double lean = -std::sin(2 * std::numbers::pi * p) * 0.6;
    for (int y = 0; y <= R(top + 1); ++y) {
      const double t = (top + 1 - y) / (top + 1);  // 0 at the brim, 1 at the tip
      const double cx = neck.x + 1 - t * (6 + lean) - t * t * 2;
      const double half = 3.6 * (1 - t * 0.75);
      for (int x = R(cx - half); x <= R(cx + half); ++x) {
        const bool yellow = ((y + 8) / 2) % 2 != 0;
        const bool back = x < cx - half * 0.3;
        l.Set(x, y, yellow ? (back ? kGold : kYellow) : (back ? kRedDark : kRed));
      }
    }
    l.FillRect(R(neck.x - 3), R(top + 1), R(neck.x + 5), R(top + 2), kWhite);
    l.FillRect(R(neck.x - 3), R(top + 2), R(neck.x + 5), R(top + 2), kGreyLight);
  });
  Layer(c, [&](Canvas& l) {
    const double lean = -std::sin(2 * std::numbers::pi * p) * 0.6;
    l.FillEllipse(neck.x + 1 - (6 + lean) - 2.5, 1.5, 1.6, 1.6, kWhite);
  });
  Eye(c, neck.x + 1, top + 1.6);
  c.Set(R(neck.x + 3), R(top + 5.5), kRedDark);
  Layer(c, [&](Canvas& l) {  // near arm
    const Pt e = Swing({neck.x + 0.5, neck.y + 1.5}, swing, 3.8);
    Arm(l, {neck.x + 0.5, neck.y + 1.5}, e, Swing(e, swing * 0.5 + 15, 3.3), kGreen, kSkin);
  });
  return c;
}

}  // namespace

// Walking left on 0..6 and right on 7..13; each cycle is one step, the box
// carrying her across the cell.
std::vector<Canvas> DrawWalkingLady() {
  const Box boxes[14] = {{12, 0, 29, 31}, {9, 0, 29, 31},  {7, 0, 28, 31},  {5, 0, 28, 31},
                         {4, 0, 26, 31},  {2, 0, 22, 31},  {0, 0, 17, 31},  {12, 0, 29, 31},
                         {12, 0, 32, 31}, {13, 0, 34, 31}, {13, 0, 36, 31}, {15, 0, 37, 31},
                         {19, 0, 39, 31}, {24, 0, 41, 31}};
  std::vector<Canvas> f;
  for (int k = 0; k < 14; ++k) {
    Canvas lady = Lady(StepPhase(k % 7, 7));
    if (k < 7) lady = lady.Mirrored();
    f.push_back(FitBox(lady, boxes[k]));
  }
  return f;
}

// Walking left, one step over the seven frames.
std::vector<Canvas> DrawStripedHatMan() {
  const Box boxes[7] = {{12, 0, 31, 31}, {10, 0, 30, 31}, {8, 0, 29, 31}, {6, 0, 29, 31},
                        {4, 0, 27, 31},  {2, 0, 23, 31},  {0, 0, 19, 31}};
  std::vector<Canvas> f;
  for (int k = 0; k < 7; ++k) f.push_back(FitBox(HatMan(StepPhase(k, 7)).Mirrored(), boxes[k]));
  return f;
}

// A rider in a white helmet on a red motor scooter, riding left.
std::vector<Canvas> DrawScooterRider() {
  Canvas c(29, 35);
  // Wheels.
  for (double wx : {6.5, 22.5}) {
    Layer(c, [&](Canvas& l) {
      l.FillEllipse(wx, 30.5, 3.2, 3.2, kGreyDark);
      l.FillEllipse(wx, 30.5, 1.3, 1.3, kGreyLight);
      l.Set(R(wx - 1), 29, kWhite);
    });
  }
  // The scooter: a rounded tail over the back wheel, a floor board, the
  // leg shield and the steering column up to the handlebar.
  Layer(c, [&](Canvas& l) {
    l.FillEllipse(21.5, 25.0, 6.0, 3.8, kRed);
    l.FillRect(15, 26, 27, 28, kRed);
    l.FillRect(8, 27, 17, 28, kRedDark);
    l.Capsule(7.5, 27, 8.5, 16, 1.8, kRed);
    l.FillEllipse(6.5, 27.5, 3.2, 1.6, kRed);  // front mudguard
    for (int y = 22; y <= 28; ++y)
      for (int x = 16; x <= 27; ++x)
        if (l.Get(x, y) == kRed && (y >= 27 || x >= 25)) l.Set(x, y, kRedDark);
    l.Set(18, 22, kRedLight), l.Set(19, 22, kRedLight), l.Set(20, 21, kRedLight);
    l.Set(7, 18, kRedLight), l.Set(7, 20, kRedLight);
  });
  Layer(c, [](Canvas& l) {
    l.FillRect(16, 20, 24, 21, kBrownDark);  // seat
    l.FillRect(5, 14, 10, 14, kGreyDark);    // handlebar
    l.FillRect(5, 16, 6, 17, kYellow);       // headlamp
  });
  // The rider.
  Layer(c, [](Canvas& l) {  // far leg
    Leg(l, {18.5, 19}, {12.5, 19.5}, {11.5, 26}, 1.4, kBlueDark, kInk, 2.0);
  });
  Layer(c, [](Canvas& l) {  // body in a leather jacket
    l.Capsule(18.0, 18.0, 16.0, 10.5, 3.0, kBrown);
    l.FillRect(15, 18, 20, 19, kBrownDark);
    l.Set(18, 11, kBrownDark), l.Set(19, 12, kBrownDark), l.Set(19, 13, kBrownDark);
  });
  Layer(c, [](Canvas& l) {  // near leg
    Leg(l, {17.5, 19.5}, {11.5, 20.5}, {10.5, 26.5}, 1.5, kBlue, kInk, 2.0);
  });
  Layer(c, [](Canvas& l) {  // head in a white helmet with a visor
    l.FillEllipse(14.5, 6.5, 3.0, 3.2, kSkin);
    for (int y = 0; y <= 5; ++y)  // the helmet's dome down to the brow
      for (int x = 10; x <= 20; ++x) {
        const double dx = (x - 15.0) / 4.0, dy = (y - 4.5) / 3.8;
        if (dx * dx + dy * dy <= 1.0) l.Set(x, y, x >= 17 ? kGreyLight : kWhite);
      }
    l.FillRect(12, 1, 15, 1, kRed);  // a stripe over the crown
    l.Set(17, 6, kSkinDark), l.Set(17, 7, kSkinDark);
  });
  c.FillRect(11, 5, 13, 5, kCyan);  // goggles on the brow
  c.Set(12, 5, kCyanLight);
  c.Set(12, 6, kInk);       // eye
  c.Set(11, 8, kInk);       // mouth
  Layer(c, [](Canvas& l) {  // near arm reaching for the handlebar
    Arm(l, {15.5, 11.5}, {11.0, 13.5}, {7.5, 13.5}, kBrown, kSkin);
  });
  return {c};
}

}  // namespace spritedraw
