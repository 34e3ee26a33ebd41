// Creatures of the suburb street: a sparrow, a fly, a hummingbird, a little
// beast with a curled tail, a grasshopper, a round beetle, a walking
// creature with sparking feelers and a running terrier. Each is drawn facing
// one way from a few shapes, each part outlined on its own; the other
// direction is the mirror image.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/spritedraw/level2_kit.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritedraw/shapes.h"

namespace spritedraw {
namespace {

int R(double v) { return static_cast<int>(std::lround(v)); }

// The frames of one facing followed by their mirror images.
std::vector<Canvas> ThenMirrored(const std::vector<Canvas>& in) {
  std::vector<Canvas> out = in;
  for (const Canvas& c : in) out.push_back(c.Mirrored());
  return out;
}

// Frames of one facing fitted into their boxes.
std::vector<Canvas> Fit(const std::vector<Canvas>& drawn, const std::vector<Box>& boxes) {
  std::vector<Canvas> out;
  for (size_t i = 0; i < drawn.size(); ++i) out.push_back(FitBox(drawn[i], boxes[i]));
  return out;
}

}  // namespace

// A sparrow flying left, wings up (0) and down (1): the far wing darker
// behind the body, the near wing over it.
std::vector<Canvas> DrawBird() {
  const std::vector<std::string> body = {"..KKK..........K", ".KTtTK.......KTK", "OKTKTTKKKKKKKTtK",
                                         ".KTTTTTTTTTTTtK.", "..KSSSTTTTTtttK.", "...KSSSSSttttK..",
                                         "....KKKKKKKKK...", ".....K...K......"};
  const std::vector<std::string> upFar = {
      "...........KK...", "..........KttK..", "..........KttK..", ".........KttK...",
      ".........KttK...", "........KttK....", "........KttK....", ".......KttK....."};
  const std::vector<std::string> upNear = {
      ".........KK.....", "........KTtK....", ".......KTTtK....", ".......KTtK.....",
      "......KTTtK.....", "......KTtK......", ".....KTTtK......", ".....KTtK.......",
      ".....KTTK.......", "......KK........"};
  const std::vector<std::string> downNear = {
      ".....KTTK.......", ".....KTTtK......", ".....KTTtK......",
      "......KTtK......", "......KTtK......", ".......KTtK.....",
      ".......KTtK.....", "........KtK.....", "........KK......"};
  Canvas up(16, 21);
  Paint(up, 0, 0, upFar);
  Paint(up, 0, 7, std::vector<std::string>(body.begin(), body.end()));
  Paint(up, 0, 0, upNear);
  Canvas down(16, 21);
  Paint(down, 0, 7, std::vector<std::string>(body.begin(), body.end() - 1));
  Paint(down, 2, 11, {"...KtK..", "...KtK..", "....KK.."});  // the far wing's tip
  Paint(down, 0, 11, downNear);
  return {up, down};
}

// A fat blue-bottle fly with red eyes; its glassy wings beat up (0) and
// out (1).
std::vector<Canvas> DrawFly() {
  std::vector<Canvas> f;
  for (int k = 0; k < 2; ++k) {
    Canvas c(16, 14);
    const double by = k == 0 ? 8.0 : 8.5;
    auto wings = [&](Canvas& l) {
      if (k == 0) {
        l.FillEllipse(5.0, 3.0, 2.6, 3.2, kGreyLight);
        l.FillEllipse(11.0, 3.0, 2.6, 3.2, kGreyLight);
        l.Set(4, 2, kWhite), l.Set(10, 2, kWhite);
      } else {
        l.FillEllipse(2.8, 6.5, 3.0, 2.0, kGreyLight);
        l.FillEllipse(13.2, 6.5, 3.0, 2.0, kGreyLight);
        l.Set(2, 6, kWhite), l.Set(12, 6, kWhite);
      }
    };
    Layer(c, [&](Canvas& l) {  // legs
      l.Line(5, R(by + 2), 4, R(by + 4), kGreyDark);
      l.Line(10, R(by + 2), 11, R(by + 4), kGreyDark);
    });
    Layer(c, wings, kGrey);
    Layer(c, [&](Canvas& l) {
      ShadedEllipse(l, 7.5, by, 4.0, 3.6, kBlueDark, kGreyDark, kBlue);
      l.Set(6, R(by + 1), kGreyDark), l.Set(9, R(by + 1), kBlueDark);
    });
    Layer(c, [&](Canvas& l) {
      l.FillEllipse(5.5, by - 2.5, 1.4, 1.4, kRed);
      l.FillEllipse(9.5, by - 2.5, 1.4, 1.4, kRed);
      l.Set(5, R(by - 3), kRedLight), l.Set(9, R(by - 3), kRedLight);
    });
    f.push_back(FitBox(c, k == 0 ? Box{0, 0, 15, 12} : Box{0, 2, 15, 13}));
  }
  return f;
}

// A green hummingbird hovering with its bill to the left: its wings
// whirr down (0), level (1, 2) and up (3).
std::vector<Canvas> DrawHummingbird() {
  const Box boxes[4] = {{0, 2, 15, 18}, {0, 3, 15, 12}, {0, 3, 15, 13}, {0, 0, 15, 14}};
  std::vector<Canvas> f;
  for (int k = 0; k < 4; ++k) {
    const Box b = boxes[k];
    Canvas c(16, 19);
    const double hy = b.t + (k == 3 ? 5.5 : 2.5);  // head row
    const double wingEnd[4] = {17.5, 10.5, 11.5, 0.5};
    if (k == 3 || k == 0)
      Layer(c, [&](Canvas& l) {  // far wing
        FillTri(l, {9, hy + 3}, {13, hy + 3}, {14.0, wingEnd[k] + (k == 0 ? -1 : 1)}, kCyan);
      });
    Layer(c, [&](Canvas& l) {
      l.Capsule(7.5, hy + 1.5, 11.5, hy + 6.5, 2.3, kGreen);                   // body, tilted
      FillTri(l, {10.5, hy + 6}, {13, hy + 5}, {14.5, hy + 9.5}, kGreenDark);  // tail
      l.FillEllipse(6.0, hy + 0.5, 2.2, 2.0, kGreen);                          // head
      l.Set(5, R(hy - 1), kGreenLight), l.Set(6, R(hy - 1), kGreenLight);
      l.Set(9, R(hy + 4), kGreenLight);
      l.Set(6, R(hy + 2), kRed), l.Set(7, R(hy + 3), kRed);  // throat
      l.Set(8, R(hy + 3), kRedLight);
      l.Set(10, R(hy + 6), kWhite);
    });
    c.Line(0, R(hy + 1), 3, R(hy + 1), kInk);  // the long bill
    c.Set(5, R(hy), kInk);
    Layer(c, [&](Canvas& l) {  // near wing, a blur
      if (k == 1 || k == 2) {
        const double wy = hy + (k == 2 ? 0.5 : -0.5);
        l.FillEllipse(11.0, wy, 3.6, 2.0, kCyanLight);
        l.Line(9, R(wy + 1), 14, R(wy - 1), kCyan);
      } else {
        FillTri(l, {7.0, hy + 2.5}, {12.5, hy + 2.5}, {11.0, wingEnd[k]}, kCyanLight);
        l.Line(10, R(hy + 2.5), 11, R(wingEnd[k] + (k == 0 ? -2 : 2)), kWhite);
      }
    });
    f.push_back(FitBox(c, b, k != 0));
  }
  return f;
}

namespace {

// The little beast with a curled tail, facing right; step 0 stands, 1 hops.
Canvas CurlTail(int step) {
  Canvas c(17, 13);
  const double lift = step;
  Layer(c, [&](Canvas& l) {  // the tail, rolled into a ring over its back
    for (int y = 0; y < l.h; ++y)
      for (int x = 0; x < 9; ++x) {
        const double dx = x - 4.0, dy = y - (4.5 - lift);
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d <= 4.0 && d >= 1.6) l.Set(x, y, dx + dy < -1.5 ? kGold : kOrange);
      }
    l.Set(4, R(4.5 - lift), kBrownDark);
    l.Capsule(4.5, 8.5 - lift, 6.5, 8.5 - lift, 1.0, kOrange);
  });
  Layer(c, [&](Canvas& l) {  // legs
    const double s = step ? 1.5 : 0.5;
    l.Capsule(7, 10 - lift, 7 - s, 11.5, 0.8, kBrown);
    l.Capsule(11, 10 - lift, 11 + s, 11.5, 0.8, kBrown);
  });
  Layer(c, [&](Canvas& l) {
    ShadedEllipse(l, 9.0, 8.5 - lift, 3.8, 2.7, kBrownDark, kBrown, kOrange);
    l.FillRect(8, R(10 - lift), 11, R(10 - lift), kSkinLight);  // belly
    ShadedEllipse(l, 12.5, 5.5 - lift, 2.6, 2.5, kBrownDark, kBrown, kOrange);
    l.Set(14, R(6 - lift), kSkinLight), l.Set(15, R(6 - lift), kSkinLight);  // snout
    l.Set(11, R(2.5 - lift), kBrown);                                        // ear
  });
  c.Set(13, R(5 - lift), kInk);
  c.Set(15, R(5.5 - lift), kInk);
  return c;
}

}  // namespace

// Right on 0 and 1, left on 2 and 3.
std::vector<Canvas> DrawCritterB() {
  return ThenMirrored(Fit({CurlTail(0), CurlTail(1)}, {Box{1, 1, 15, 12}, Box{0, 0, 15, 12}}));
}

namespace {

// A grasshopper facing left: step 0 crouches, 1 stretches its hind legs.
Canvas Grasshopper(int step) {
  Canvas c(20, 16);
  const double hx = step ? 18.0 : 15.0;  // hind foot
  Layer(c, [&](Canvas& l) {              // far legs
    l.Line(5, 11, 4, 15, kGreenDark);
    l.Line(8, 11, 9, 15, kGreenDark);
  });
  Layer(c, [&](Canvas& l) {
    l.Capsule(6, 9, 13, 10, 2.2, kGreen);  // body
    l.FillEllipse(4.0, 7.5, 2.6, 2.4, kGreen);
    l.Capsule(6, 8, 12, 9, 0.8, kGreenLight);
    for (int x = 8; x <= 13; x += 2) l.Set(x, 11, kGreenDark);
  });
  Layer(c, [&](Canvas& l) {  // the big hind leg
    const double kneeX = step ? 15.5 : 13.5, kneeY = step ? 7.5 : 5.5;
    l.Capsule(10, 9, kneeX, kneeY, 1.3, kGreenLight);
    l.Line(R(kneeX), R(kneeY), R(hx), 15, kGreenDark);
  });
  Layer(c, [&](Canvas& l) {  // near front legs
    l.Line(4, 10, 3, 15, kGreen);
    l.Line(7, 11, 7, 15, kGreen);
  });
  c.Set(3, 7, kInk), c.Set(3, 6, kWhite);
  c.Line(4, 5, 6, 0, kBrownDark);  // feelers
  c.Line(3, 5, 3, 1, kBrownDark);
  return c;
}

}  // namespace

// Left on 0 and 1, right on 2 and 3.
std::vector<Canvas> DrawInsect() {
  return ThenMirrored(
      Fit({Grasshopper(0), Grasshopper(1)}, {Box{4, 0, 16, 15}, Box{4, 0, 19, 15}}));
}

// A round shiny beetle on six legs, feelers swaying as it walks.
std::vector<Canvas> DrawBeetle() {
  const Box boxes[6] = {{2, 0, 13, 15}, {1, 0, 13, 15}, {0, 0, 14, 15},
                        {1, 0, 15, 15}, {2, 0, 14, 15}, {2, 0, 13, 15}};
  std::vector<Canvas> f;
  for (int k = 0; k < 6; ++k) {
    const Box b = boxes[k];
    Canvas c(16, 16);
    const double cx = 7.5, phase = k * 2 * kPiAsDrawn / 6;
    const double sway = std::sin(phase);
    // Legs reach out to the box's sides in turn.
    Layer(c, [&](Canvas& l) {
      const double reachL = cx - b.l - 1.0, reachR = b.r - cx - 1.0;
      for (int i = 0; i < 3; ++i) {
        // Three legs a side in two alternating sets.
        const double y0 = 10.0 + i * 1.5;
        const double outL = 0.55 + 0.45 * ((i + k) % 2), outR = 0.55 + 0.45 * ((i + k + 1) % 2);
        l.Line(R(cx - 3), R(y0), R(cx - reachL * outL), 14, kGreyDark);
        l.Line(R(cx + 3), R(y0), R(cx + reachR * outR), 14, kGreyDark);
      }
    });
    Layer(c, [&](Canvas& l) {
      ShadedEllipse(l, cx, 8.5, 5.2, 4.6, kPurpleDark, kPurple, kPink);
      for (int y = 4; y <= 14; ++y) l.Set(R(cx), y, l.Get(R(cx), y) ? kPurpleDark : kClear);
      l.FillEllipse(cx, 4.2, 2.4, 1.5, kGreyDark);  // head
    });
    c.Set(R(cx - 2), 9, kWhite), c.Set(R(cx - 3), 8, kWhite);
    c.Line(R(cx - 1), 3, R(cx - 3 + sway), 0, kInk);  // feelers
    c.Line(R(cx + 1), 3, R(cx + 3 + sway), 0, kInk);
    f.push_back(c);
  }
  return f;
}

namespace {

// The walking creature facing right at step k of 4: a round purple body on
// two legs, with two feelers whose tips spark.
Canvas SparkCreature(int k) {
  Canvas c(26, 26);
  const double phase = k * 2 * kPiAsDrawn / 4;
  const double bob = std::abs(std::sin(phase)) * 1.0;
  const double cx = 12.5, cy = 14.5 - bob;
  for (int leg = 0; leg < 2; ++leg) {
    const double s = std::sin(phase + leg * kPiAsDrawn) * 3.5;
    Layer(c, [&](Canvas& l) {
      l.Capsule(cx - 1 + leg * 2, cy + 5, cx + s, 23.5, 1.1, leg ? kBlue : kBlueDark);
      l.Capsule(cx + s - 0.5, 24.0, cx + s + 2.5, 24.0, 1.0, leg ? kGreyLight : kGrey);
    });
  }
  Layer(c, [&](Canvas& l) {
    l.Line(R(cx - 1), R(cy - 5), R(cx - 3), 4, kGreyDark);
    l.Line(R(cx + 2), R(cy - 5), R(cx + 4), 4, kGreyDark);
  });
  Layer(c, [&](Canvas& l) {
    ShadedEllipse(l, cx, cy, 6.5, 6.0, kPurpleDark, kPurple, kPink);
    l.FillEllipse(cx + 3.0, cy - 1.0, 2.2, 2.4, kWhite);                  // a big eye
    l.FillRect(R(cx + 1), R(cy + 3), R(cx + 5), R(cy + 3), kPurpleDark);  // mouth
  });
  c.Set(R(cx + 4), R(cy - 1), kInk), c.Set(R(cx + 4), R(cy), kInk);
  // Sparks at the feelers' tips, turning from frame to frame.
  for (int side = 0; side < 2; ++side) {
    const int tx = side ? R(cx + 4) : R(cx - 3), ty = 3;
    c.Set(tx, ty, kWhite);
    const int turn = (k + side) % 2;
    for (int d = 1; d <= 2; ++d) {
      const uint8_t col = d == 1 ? kYellow : kGold;
      if (turn) {
        c.Set(tx - d, ty, col), c.Set(tx + d, ty, col), c.Set(tx, ty - d, col);
        c.Set(tx, ty + d, col);
      } else {
        c.Set(tx - d, ty - d, col), c.Set(tx + d, ty - d, col), c.Set(tx - d, ty + d, col);
        c.Set(tx + d, ty + d, col);
      }
    }
  }
  return c;
}

}  // namespace

// Right on 0..3 and left on 4..7; each cycle carries it one step on.
std::vector<Canvas> DrawSparkingCreature() {
  std::vector<Canvas> drawn;
  for (int k = 0; k < 4; ++k) drawn.push_back(SparkCreature(k));
  return ThenMirrored(
      Fit(drawn, {Box{5, 0, 20, 25}, Box{6, 0, 21, 25}, Box{8, 0, 23, 25}, Box{10, 0, 25, 25}}));
}

namespace {

// A little white terrier with brown patches running right at phase p
// (0..1): a gallop, hind and front legs reaching and gathering in turn, the
// far legs grey behind the body; the ear flops and the tail wags.
Canvas Terrier(double p) {
  Canvas c(44, 22);
  const double a = 2 * kPiAsDrawn * p;
  const double bob = std::abs(std::sin(a));
  const double x0 = 14;  // rump
  const double by = 13.0 - bob;
  auto leg = [&](Canvas& l, double hipX, double phase, bool front, uint8_t fur) {
    const double deg = 38 * std::sin(a + phase) * (front ? 1 : -1);
    const Pt hip{hipX, by + 1.5};
    const Pt knee = Swing(hip, deg, 3.2);
    const Pt foot = Swing(knee, front ? deg * 0.3 : deg * 1.4, 3.0);
    l.Capsule(hip.x, hip.y, knee.x, knee.y, 0.7, fur);
    l.Capsule(knee.x, knee.y, foot.x, std::min(foot.y, 20.0), 0.55, fur);
  };
  // Far legs, unoutlined behind everything.
  leg(c, x0 + 2.0, 0.6, false, kGrey);
  leg(c, x0 + 7.0, 0.6 + kPiAsDrawn, true, kGrey);
  Layer(c, [&](Canvas& l) {  // tail
    l.Capsule(x0 - 0.5, by - 1.5, x0 - 2.0 + std::sin(a * 2), by - 5.0, 0.8, kWhite);
    l.Set(R(x0 - 2.0 + std::sin(a * 2)), R(by - 5.5), kBrown);
  });
  Layer(c, [&](Canvas& l) {  // near legs
    leg(l, x0 + 2.5, 0.0, false, kWhite);
    leg(l, x0 + 6.5, kPiAsDrawn, true, kWhite);
  });
  Layer(c, [&](Canvas& l) {
    l.Capsule(x0 + 1.0, by, x0 + 7.0, by - 0.5, 2.8, kWhite);  // body
    l.Capsule(x0 + 1.0, by + 2, x0 + 7.0, by + 1.5, 0.7, kGreyLight);
    l.FillEllipse(x0 + 3.0, by - 1.5, 2.2, 1.4, kBrown);  // a patch on the back
    l.Set(R(x0 + 2), R(by - 2), kBrownDark), l.Set(R(x0 + 3), R(by - 2), kBrownDark);
  });
  Layer(c, [&](Canvas& l) {  // head and muzzle
    l.FillEllipse(x0 + 10.0, by - 4.5, 2.6, 2.5, kWhite);
    l.FillRect(R(x0 + 11), R(by - 4), R(x0 + 13), R(by - 3), kWhite);
    l.Set(R(x0 + 11), R(by - 2.5), kGreyLight), l.Set(R(x0 + 12), R(by - 2.5), kGreyLight);
    l.FillEllipse(x0 + 9.5, by - 5.5, 1.2, 1.1, kBrown);  // patch round the eye
  });
  Layer(c, [&](Canvas& l) {  // the ear, flopping
    l.Capsule(x0 + 8.5, by - 6.5, x0 + 7.5 - bob, by - 4.5 + bob, 0.8, kBrownDark);
  });
  c.Set(R(x0 + 10.5), R(by - 5.5), kInk);                                        // eye
  c.Set(R(x0 + 13.5), R(by - 4), kInk);                                          // nose
  c.Set(R(x0 + 6.5), R(by - 1.5), kRed), c.Set(R(x0 + 6.5), R(by - 0.5), kRed);  // collar
  return c;
}

}  // namespace

// Right on 0..7 and left on 8..15; the box moves two pixels a frame.
std::vector<Canvas> DrawDog() {
  std::vector<Canvas> right;
  for (int k = 0; k < 8; ++k)
    right.push_back(FitBox(Terrier(k / 8.0), {14 + 2 * k, 0, 29 + 2 * k, 21}));
  return ThenMirrored(right);
}

}  // namespace spritedraw
