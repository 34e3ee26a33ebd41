// People and animals of the town street: the skateboarder, the seated dog,
// ants, the spider on its thread, the bird, the man in a hat, the woman and
// the pogo man. Figures are drawn facing right from a few joints, each part
// outlined on its own; left-facing frames are mirror images.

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

}  // namespace

// A spiky-haired skater riding sideways on his board, arms out for balance;
// he rises from a crouch over frames 0..2 (riding right), 3..5 are the same
// poses riding left.
std::vector<Canvas> DrawSkateboarder() {
  std::vector<Canvas> right;
  for (int k = 0; k < 3; ++k) {
    Canvas c(32, 37);
    const double drop = 2 - k;  // crouch depth
    const Pt hip{15.5, 20 + drop};
    const Pt neck{16.5, 12 + drop};
    // Board and wheels.
    Layer(c, [](Canvas& l) {
      l.FillRect(3, 32, 28, 33, kRed);
      l.FillRect(3, 33, 28, 33, kRedDark);
      l.Set(2, 32, kRed), l.Set(1, 31, kRed), l.Set(29, 32, kRed), l.Set(30, 31, kRed);
    });
    Layer(c, [](Canvas& l) {
      l.FillRect(6, 35, 8, 35, kYellow);
      l.FillRect(22, 35, 24, 35, kYellow);
      l.Set(8, 35, kGold), l.Set(24, 35, kGold);
    });
    // Back arm, legs, body, head, front arm.
    Layer(c, [&](Canvas& l) {
      Arm(l, {neck.x - 1, neck.y + 1}, {neck.x - 6, neck.y + 1 - k}, {neck.x - 12, neck.y - k},
          kPurpleDark, kSkinDark);
    });
    Layer(c, [&](Canvas& l) {
      Leg(l, {hip.x - 1.5, hip.y}, {hip.x - 5, hip.y + 5 - drop * 0.3}, {9, 30}, 1.6, kBlueDark,
          kGreyLight, 2.0);
      Leg(l, {hip.x + 1.5, hip.y}, {hip.x + 5, hip.y + 5 - drop * 0.3}, {21, 30}, 1.6, kBlue,
          kWhite, 3.0);
    });
    Layer(c, [&](Canvas& l) {
      l.Capsule(hip.x, hip.y - 1, neck.x, neck.y + 1, 2.8, kPurple);
      // The back of the shirt in shadow, its hem darker.
      for (int y = 0; y < l.h; ++y)
        for (int x = 0; x < l.w; ++x)
          if (l.Get(x, y) == kPurple && (x <= R(neck.x) - 3 || y >= R(hip.y) + 1))
            l.Set(x, y, kPurpleDark);
    });
    const double top = neck.y - 7;
    Layer(c, [&](Canvas& l) {
      Head(l, neck.x + 0.5, top, kSkin);
      // Spiky hair: a cap of hair and spikes standing up and back.
      const double hx = neck.x + 0.5;
      const Pt tips[4] = {
          {hx - 4.5, top - 1}, {hx - 2.5, top - 3.5}, {hx, top - 4}, {hx + 2.5, top - 2.5}};
      for (int i = 0; i < 4; ++i)
        FillTri(l, {hx - 3.5 + i * 1.6, top + 1.5}, {hx - 1.5 + i * 1.6, top + 1.5}, tips[i],
                i % 2 ? kHair : kHairDark);
      l.FillRect(R(hx - 3), R(top), R(hx + 2), R(top + 1), kHair);
      l.FillRect(R(hx - 3.5), R(top + 2), R(hx - 2.5), R(top + 4), kHairDark);
    });
    Eye(c, neck.x + 0.5, top);
    Layer(c, [&](Canvas& l) {
      Arm(l, {neck.x + 1, neck.y + 1}, {neck.x + 6, neck.y + 2 - k}, {neck.x + 12, neck.y + 1 - k},
          kPurple, kSkin);
    });
    right.push_back(FitBox(c, {0, 2 - k, 31, 36}));
  }
  std::vector<Canvas> f = right;
  for (int k = 2; k >= 0; --k) f.push_back(right[static_cast<size_t>(k)].Mirrored());
  return f;
}

namespace {

// A seated dog facing right with a bone in its mouth; wag moves its tail and
// head a little.
Canvas SeatedDog(int k) {
  Canvas c(23, 26);
  const double bob = (k % 2) ? 1 : 0;
  Layer(c, [&](Canvas& l) {  // tail, wagging
    const double a = (k * 30 - 45) * std::numbers::pi / 180;
    l.Capsule(4, 21, 3 - 1.2 * std::cos(a), 17.5 - 1.5 * std::abs(std::sin(a)), 0.9, kBrownDark);
  });
  Layer(c, [&](Canvas& l) {
    l.FillEllipse(6.5, 19.5, 4.0, 4.5, kBrown);     // haunch
    l.FillEllipse(6, 23.5, 3.0, 1.3, kBrown);       // back foot
    l.Capsule(8, 19, 10, 11.5 + bob, 3.2, kBrown);  // chest
    l.FillEllipse(11, 17, 1.4, 4.5, kSkinLight);    // light chest
    l.FillRect(4, 16, 5, 18, kBrownDark);           // shade on the haunch
  });
  Layer(c, [&](Canvas& l) {
    l.Capsule(11.5, 15, 11.5, 23.5, 1.2, kBrown);  // front leg
    l.FillEllipse(12.5, 23.8, 1.8, 1.0, kBrown);
  });
  const double hy = 6.5 + bob;
  Layer(c, [&](Canvas& l) {
    l.FillEllipse(10.5, hy, 3.6, 3.6, kBrown);
    l.FillRect(12, R(hy), 15, R(hy + 2), kSkinLight);  // muzzle
    l.Set(15, R(hy), kInk);                            // nose
  });
  Layer(c, [&](Canvas& l) { l.Capsule(8.5, hy - 2.5, 7.5, hy + 2, 1.0, kBrownDark); });  // ear
  c.Set(11, R(hy - 1), kWhite), c.Set(12, R(hy - 1), kInk);                              // eye
  // The bone across its jaws.
  Layer(c, [&](Canvas& l) {
    l.FillRect(12, R(hy + 4), 14, R(hy + 4), kWhite);
    l.Set(11, R(hy + 3), kWhite), l.Set(11, R(hy + 5), kWhite);
    l.Set(15, R(hy + 3), kWhite), l.Set(15, R(hy + 5), kWhite);
  });
  return c;
}

}  // namespace

std::vector<Canvas> DrawSeatedDog() {
  const Box boxes[8] = {{2, 0, 17, 25}, {3, 0, 18, 25}, {5, 0, 20, 25}, {7, 0, 22, 25},
                        {5, 0, 20, 25}, {4, 0, 19, 25}, {2, 0, 17, 25}, {0, 0, 15, 25}};
  std::vector<Canvas> f;
  for (int k = 0; k < 8; ++k) {
    Canvas dog = SeatedDog(k % 4);
    if (k >= 4) dog = dog.Mirrored();
    f.push_back(FitBox(dog, boxes[k]));
  }
  return f;
}

// A red ant walking left: head, waist and a round abdomen on six legs that
// step in two alternating sets.
std::vector<Canvas> DrawAnt() {
  const Box boxes[4] = {{0, 0, 15, 12}, {0, 2, 15, 13}, {0, 1, 15, 13}, {0, 3, 15, 14}};
  std::vector<Canvas> f;
  for (int k = 0; k < 4; ++k) {
    Canvas c(16, 15);
    const double s = (k % 2 == 0) ? 1 : -1;
    const double lift = (k >= 2) ? 0.5 : 1.0;
    Layer(c, [&](Canvas& l) {
      l.FillEllipse(3.0, 6.0, 2.3, 2.0, kRed);
      l.FillEllipse(7.3, 7.0, 1.7, 1.2, kRed);
      l.FillEllipse(12.0, 6.6 - lift * 0.5, 3.1, 2.6, kRed);
      l.FillRect(11, R(8 - lift * 0.5), 14, R(8 - lift * 0.5), kRedDark);
      l.Set(10, R(5 - lift * 0.5), kRedLight), l.Set(11, R(5 - lift * 0.5), kRedLight);
      l.Set(2, 5, kRedLight), l.Set(3, 5, kRedLight);
    });
    c.Set(2, 6, kWhite);
    // Thin legs and feelers in outline colour: three legs on each side,
    // the two sets stepping in turn.
    for (int i = 0; i < 3; ++i) {
      const int x0 = 6 + i;
      const int swing = ((i % 2) ? 1 : -1) * static_cast<int>(s * 2 * lift);
      c.Line(x0, 9, x0 - 1 + i + swing / 2, 11, kInk);
      c.Line(x0 - 1 + i + swing / 2, 11, x0 - 2 + 2 * i + swing, 12, kInk);
    }
    c.Line(2, 3, 1, 1, kInk);
    c.Line(4, 3, 5, 1, kInk);
    c.Set(0, 1, kInk), c.Set(6, 1, kInk);
    f.push_back(FitBox(c, boxes[k]));
  }
  return f;
}

// A round hairy creature hanging from a thread, swinging to and fro.
std::vector<Canvas> DrawSpider() {
  const Box boxes[12] = {{3, 0, 14, 23}, {3, 0, 15, 23}, {3, 0, 16, 23}, {3, 0, 17, 23},
                         {3, 0, 16, 23}, {3, 0, 15, 23}, {3, 0, 14, 23}, {2, 0, 14, 23},
                         {0, 0, 14, 23}, {1, 0, 14, 23}, {2, 0, 14, 23}, {3, 0, 14, 23}};
  std::vector<Canvas> f;
  for (int k = 0; k < 12; ++k) {
    const Box b = boxes[k];
    Canvas c(18, 24);
    const double cx = k <= 6 ? b.r - 5.5 : b.l + 5.5;
    const double cy = 17.0;
    Layer(c, [&](Canvas& l) {
      // Little legs under the body.
      for (int i = -1; i <= 1; i += 2) {
        l.Line(R(cx + i * 2), 21, R(cx + i * 3.5), 22, kPurpleDark);
        l.Line(R(cx + i * 4), 19, R(cx + i * 5), 21, kPurpleDark);
      }
      for (int y = 12; y <= 22; ++y)
        for (int x = 0; x < 18; ++x) {
          const double dx = x - cx, dy = y - cy;
          if (dx * dx + dy * dy > 4.6 * 4.6) continue;
          const int tone = BallTone(dx, dy, 4.6);
          l.Set(x, y, tone == 2 ? kPurple : tone == 1 ? kPurpleDark : kBlueDark);
        }
    });
    // Eyes.
    c.Set(R(cx - 2), R(cy - 1), kWhite), c.Set(R(cx - 1), R(cy - 1), kInk);
    c.Set(R(cx + 1), R(cy - 1), kWhite), c.Set(R(cx + 2), R(cy - 1), kInk);
    c.Set(R(cx - 1), R(cy + 2), kRed), c.Set(R(cx), R(cy + 2), kRed),
        c.Set(R(cx + 1), R(cy + 2), kRed);
    // The thread from the top of the frame.
    c.Line(9, 0, R(cx), 11, kGreyLight);
    f.push_back(c);
  }
  return f;
}

// A blue bird flying left: near wing and far wing beat up and down.
std::vector<Canvas> DrawFlappingBird() {
  const Box boxes[6] = {{0, 1, 15, 21}, {0, 5, 15, 16}, {0, 9, 15, 12},
                        {0, 7, 15, 13}, {0, 5, 15, 16}, {0, 0, 15, 20}};
  std::vector<Canvas> f;
  for (int k = 0; k < 6; ++k) {
    const Box b = boxes[k];
    Canvas c(16, 22);
    const double up = 10 - (b.t + 1), down = (b.b - 1) - 11;
    const double lean = (k == 0 || k == 5) ? (k == 0 ? 2 : -2) : 0;
    Layer(c, [&](Canvas& l) {  // far wing
      if (up > 0.5) {
        FillTri(l, {5, 10.5}, {12, 10.5}, {10 + lean, 10 - up}, kBlueDark);
        FillTri(l, {5, 10.5}, {10 + lean, 10 - up}, {6 + lean, 10 - up * 0.6}, kBlueDark);
      }
    });
    Layer(c, [&](Canvas& l) {
      l.FillEllipse(8.5, 10.5, 5.0, 1.0, kBlue);  // body
      l.FillRect(4, 11, 10, 11, kBlueLight);
      l.FillEllipse(3.0, 10.5, 1.6, 1.0, kBlue);  // head
      l.FillRect(12, 10, 14, 10, kBlueDark);      // tail
      l.Set(1, 11, kOrange);                      // beak
    });
    Layer(c, [&](Canvas& l) {  // near wing
      if (down > 0.5)
        FillTri(l, {6, 11}, {11, 11}, {9 - lean, 11 + down}, kBlueLight);
      else
        l.FillRect(6, 10, 10, 10, kBlueLight);
    });
    c.Set(3, 10, kWhite);
    f.push_back(FitBox(c, b));
  }
  return f;
}

namespace {

struct Walker {
  uint8_t skin, coat, coatDark, legs, legsDark, shoes;
};

// The man in the hat walking right at phase p.
Canvas ManInHat(double p) {
  Canvas c(32, 32);
  const Pt hip{16, 20}, neck{16.5, 11};
  double t1, s1, t2, s2;
  WalkLeg(p, t1, s1);
  WalkLeg(p + 0.5, t2, s2);
  auto leg = [&](double thigh, double shin, bool near) {
    const Pt knee = Swing({hip.x, hip.y}, thigh, 5.5);
    const Pt foot = Swing(knee, shin, 5.3);
    Layer(c, [&](Canvas& l) {
      Leg(l, hip, knee, {foot.x, std::min(foot.y, 30.0)}, 1.3, near ? kGreyDark : kBlueDark,
          kBrownDark);
    });
  };
  const double swing = std::sin(2 * std::numbers::pi * p) * 30;
  Layer(c, [&](Canvas& l) {
    const Pt e = Swing(neck, 30 * std::sin(2 * std::numbers::pi * p) * -1 + 0.0, 4.0);
    Arm(l, {neck.x - 0.5, neck.y + 1.5}, {e.x, e.y + 1.5},
        Swing({e.x, e.y + 1.5}, -swing * 0.6 + 20, 3.5), kBrownDark, kSkinDark);
  });
  leg(t2, s2, false);
  leg(t1, s1, true);
  Layer(c, [&](Canvas& l) {
    // Coat down past the hips.
    FillTri(l, {neck.x - 2.5, neck.y + 1}, {neck.x + 2.5, neck.y + 1}, {hip.x - 3.5, hip.y + 2},
            kBrown);
    FillTri(l, {neck.x + 2.5, neck.y + 1}, {hip.x + 3.5, hip.y + 2}, {hip.x - 3.5, hip.y + 2},
            kBrown);
    l.FillRect(R(hip.x - 3), R(hip.y + 1), R(hip.x + 3), R(hip.y + 1), kBrownDark);
    ShadeBack(l, kBrown, kBrownDark, neck.x - 1.5, neck.y + 1, (hip.x - 2.5 - (neck.x - 1.5)) / 10);
  });
  const double top = 4.0;
  Layer(c, [&](Canvas& l) {
    Head(l, neck.x + 1, top, kSkin);
    l.FillRect(R(neck.x - 1.5), R(top + 3), R(neck.x - 1), R(top + 6),
               kHairDark);  // hair at the back
    // Bowler hat with a band and a brim.
    l.FillEllipse(neck.x + 1, top - 0.5, 2.8, 2.6, kGreyDark);
    l.FillRect(R(neck.x - 1.5), R(top), R(neck.x + 3.5), R(top), kRedDark);
    l.FillRect(R(neck.x - 3), R(top + 1), R(neck.x + 5), R(top + 1), kGreyDark);
  });
  Eye(c, neck.x + 1, top);
  Layer(c, [&](Canvas& l) {
    const Pt e = Swing(neck, swing, 4.0);
    Arm(l, {neck.x + 0.5, neck.y + 1.5}, {e.x, e.y + 1.5},
        Swing({e.x, e.y + 1.5}, swing * 0.6 + 20, 3.5), kBrown, kSkin);
  });
  return c;
}

// The woman with long fair hair and a red dress walking right at phase p.
Canvas Woman(double p) {
  Canvas c(25, 32);
  const Pt hip{12, 23}, neck{12.5, 11};
  double t1, s1, t2, s2;
  WalkLeg(p, t1, s1);
  WalkLeg(p + 0.5, t2, s2);
  auto leg = [&](double thigh, double shin, bool near) {
    const Pt knee = Swing(hip, thigh * 0.8, 3.8);
    const Pt foot = Swing(knee, shin * 0.8, 4.2);
    Layer(c, [&](Canvas& l) {
      Leg(l, hip, knee, {foot.x, std::min(foot.y, 30.0)}, 0.9, near ? kSkin : kSkinDark,
          near ? kRed : kRedDark, 2.0);
    });
  };
  const double swing = std::sin(2 * std::numbers::pi * p) * 25;
  // Hair behind her back.
  Layer(c, [&](Canvas& l) {
    l.FillRect(R(neck.x - 3.5), R(neck.y - 6), R(neck.x - 1), R(neck.y + 6), kGold);
  });
  Layer(c, [&](Canvas& l) {
    const Pt e = Swing(neck, -swing, 4.0);
    Arm(l, {neck.x - 0.5, neck.y + 1.5}, {e.x, e.y + 1.5},
        Swing({e.x, e.y + 1.5}, -swing * 0.6 + 15, 3.5), kSkinDark, kSkinDark);
  });
  leg(t2, s2, false);
  leg(t1, s1, true);
  Layer(c, [&](Canvas& l) {
    // Dress: bodice and a flared skirt.
    l.FillRect(R(neck.x - 2), R(neck.y + 1), R(neck.x + 2), R(neck.y + 6), kRed);
    FillTri(l, {neck.x - 2.5, neck.y + 5}, {neck.x + 2.5, neck.y + 5},
            {hip.x - 5 - swing * 0.03, hip.y + 1.5}, kRed);
    FillTri(l, {neck.x + 2.5, neck.y + 5}, {hip.x + 5 + swing * 0.03, hip.y + 1.5},
            {hip.x - 5 - swing * 0.03, hip.y + 1.5}, kRed);
    l.FillRect(R(neck.x - 2), R(neck.y + 6), R(neck.x + 2), R(neck.y + 6), kRedDark);  // waist
    l.FillRect(R(hip.x - 4), R(hip.y + 1), R(hip.x + 4), R(hip.y + 1), kRedDark);      // hem
  });
  const double top = 3.0;
  Layer(c, [&](Canvas& l) {
    Head(l, neck.x + 1, top, kSkin);
    // Long fair hair over the crown and down the back.
    l.FillEllipse(neck.x, top + 1.5, 3.2, 2.2, kYellow);
    l.FillRect(R(neck.x - 3), R(top + 2), R(neck.x - 1), R(top + 12), kYellow);
    l.FillRect(R(neck.x - 3), R(top + 8), R(neck.x - 3), R(top + 12), kGold);
  });
  Eye(c, neck.x + 1, top);
  c.Set(R(neck.x + 3), R(top + 5), kRed);  // lips
  Layer(c, [&](Canvas& l) {
    const Pt e = Swing(neck, swing, 4.0);
    Arm(l, {neck.x + 0.5, neck.y + 1.5}, {e.x, e.y + 1.5},
        Swing({e.x, e.y + 1.5}, swing * 0.6 + 15, 3.5), kSkin, kSkin);
  });
  return c;
}

}  // namespace

// Walking left on 0..6 and right on 7..13; the boxes carry him across the
// cell by one step over each cycle.
std::vector<Canvas> DrawManInHat() {
  const Box boxes[14] = {{12, 0, 29, 31}, {10, 0, 27, 31}, {7, 0, 27, 31}, {5, 0, 26, 31},
                         {3, 0, 26, 31},  {2, 0, 24, 31},  {0, 0, 20, 31}, {2, 0, 19, 31},
                         {4, 0, 21, 31},  {4, 0, 24, 31},  {5, 0, 26, 31}, {5, 0, 28, 31},
                         {7, 0, 29, 31},  {11, 0, 31, 31}};
  std::vector<Canvas> f;
  for (int k = 0; k < 14; ++k) {
    const double p = (k % 7) / 7.0;
    Canvas m = ManInHat(p);
    if (k < 7) m = m.Mirrored();
    f.push_back(FitBox(m, boxes[k]));
  }
  return f;
}

// Walking right on 0..5 and left on 6..11.
std::vector<Canvas> DrawWoman() {
  const Box boxes[12] = {{0, 0, 15, 31}, {1, 0, 16, 31},  {3, 0, 18, 31}, {6, 0, 20, 31},
                         {8, 0, 22, 31}, {10, 0, 24, 31}, {9, 0, 24, 31}, {8, 0, 23, 31},
                         {6, 0, 21, 31}, {4, 0, 18, 31},  {2, 0, 16, 31}, {0, 0, 14, 31}};
  std::vector<Canvas> f;
  for (int k = 0; k < 12; ++k) {
    const double p = (k % 6) / 6.0;
    Canvas w = Woman(p);
    if (k >= 6) w = w.Mirrored();
    f.push_back(FitBox(w, boxes[k]));
  }
  return f;
}

// A man in a hat bouncing on a pogo stick: frame 0 stands on the full stick,
// 1 and 2 rise as its spring pulls the foot up; 3..5 face left.
std::vector<Canvas> DrawPogoMan() {
  std::vector<Canvas> right;
  const int bottoms[3] = {46, 36, 29};
  for (int k = 0; k < 3; ++k) {
    Canvas c(18, 47);
    const double dy = k;  // he crouches as the stick springs up
    const double pegY = 26;
    const int tip = bottoms[k] - 1;
    const Pt hip{7.5, 20 + dy}, neck{8, 11 + dy};
    const double top = 4 + dy;
    // Back leg and arm, body and head, then the stick in front of him and
    // the near leg and arm over it.
    Layer(c, [&](Canvas& l) {
      Leg(l, hip, {11.5, 22.5 + dy}, {10, pegY - 1}, 1.3, kBlueDark, kBrownDark, 2.0);
    });
    Layer(c, [&](Canvas& l) {
      Arm(l, {neck.x - 0.5, neck.y + 2}, {neck.x + 2, neck.y + 5}, {12, 14 + dy}, kGreenDark,
          kSkinDark);
    });
    Layer(c, [&](Canvas& l) {
      l.Capsule(hip.x, hip.y, neck.x, neck.y + 1.5, 2.6, kGreen);
      l.FillRect(R(hip.x - 2), R(hip.y + 1), R(hip.x + 2), R(hip.y + 1), kGreenDark);
    });
    Layer(c, [&](Canvas& l) {
      Head(l, neck.x + 1, top, kSkin);
      l.FillEllipse(neck.x + 1, top - 0.8, 2.6, 2.4, kGreen);
      l.FillRect(R(neck.x - 1.5), R(top), R(neck.x + 3.5), R(top), kYellow);
      l.FillRect(R(neck.x - 2), R(top + 1), R(neck.x + 5), R(top + 1), kGreenDark);
    });
    Eye(c, neck.x + 1, top);
    Layer(c, [&](Canvas& l) {
      const int tube = std::min(R(pegY + 2), tip - 1);
      l.FillRect(12, R(15 + dy), 13, tube, kRed);
      l.FillRect(12, R(15 + dy), 12, tube, kRedLight);
      l.FillRect(12, tube + 1, 13, tip, kGreyLight);          // the spring rod
      l.FillRect(9, R(pegY), 15, R(pegY), kGreyDark);         // pegs
      l.FillRect(10, R(14 + dy), 15, R(14 + dy), kGreyDark);  // bar
    });
    Layer(c, [&](Canvas& l) {
      Leg(l, {hip.x + 1, hip.y}, {13, 23 + dy}, {11, pegY - 1}, 1.3, kBlue, kBrownDark, 2.5);
    });
    Layer(c, [&](Canvas& l) {
      Arm(l, {neck.x + 0.5, neck.y + 2}, {neck.x + 3, neck.y + 5}, {14, 14 + dy}, kGreen, kSkin);
    });
    right.push_back(FitBox(c, {2, 0, 17, bottoms[k]}, false));
  }
  std::vector<Canvas> f = right;
  for (const Canvas& c : right) f.push_back(c.Mirrored());
  return f;
}

}  // namespace spritedraw
