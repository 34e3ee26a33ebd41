// Pelko, the delivery runner: 55 poses rendered from a small skeleton, with
// hand-drawn heads. Poses are built facing right; the left-facing frames are
// mirror images placed on their own side of the cell.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/spritedraw/level2_kit.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"

namespace spritedraw {
namespace {

constexpr int kCellW = 58;
constexpr int kCellH = 33;

enum class Face { kNormal, kHurt, kBack };

struct Pose {
  double hipX = 28, hipY = 21;
  double torso = 0;  // degrees from upright, + leans forward
  // Leg and arm angles in degrees from straight down, + swings forward.
  double thighF = 0, shinF = 0, thighB = 0, shinB = 0;
  double upperF = 0, lowerF = 0, upperB = 0, lowerB = 0;
  double footF = 0, footB = 0;  // sole angle, + toes up
  Face face = Face::kNormal;
  int headTurns = 0;  // quarter turns counter-clockwise
  double headDx = 0, headDy = 0;
};

struct Pt {
  double x, y;
};

Pt Down(double deg, double len) {
  const double a = deg * kPiAsDrawn / 180;
  return {std::sin(a) * len, std::cos(a) * len};
}

uint8_t MapChar(char c) {
  switch (c) {
    case 'K':
      return kInk;
    case 'R':
      return kOrange;
    case 'L':
      return kYellow;
    case 'r':
      return kGoldDark;
    case 'H':
      return kHair;
    case 'h':
      return kHairDark;
    case 'S':
      return kSkin;
    case 's':
      return kSkinDark;
    case 'l':
      return kSkinLight;
    case 'W':
      return kWhite;
    case 'p':
      return kPink;
    default:
      return kClear;
  }
}

// Heads facing right, 14 x 12; the neck joins at (6, 12).
// clang-format off
const std::vector<std::string> kHeadNormal = {
    "...RRRRRR.....",
    "..RLLLRRRR....",
    ".RLLRRRRRRR...",
    ".RRRRRRRRRRr..",
    "hrrrrrrrrrrrrr",
    "hHHSSSSSSSSSS.",
    "hHHSSSSKSSKSS.",
    "hHHSSSSKSSKSSS",
    "hHSsSSSSSSSSSS",
    ".hSSSSSSSSSKS.",
    "..SSSSSSKKKSS.",
    "...SSSSSSSSS..",
};
const std::vector<std::string> kHeadHurt = {
    "...RRRRRR.....",
    "..RLLLRRRR....",
    ".RLLRRRRRRR...",
    ".RRRRRRRRRRr..",
    "hrrrrrrrrrrrrr",
    "hHHSSSSSSSSSS.",
    "hHHSSSKSSKSSS.",
    "hHHSSSSKKSSSSS",
    "hHSsSSKSSKSSSS",
    ".hSSSSSSSSSSS.",
    "..SSSSSSSKKSS.",
    "...SSSSSSKKS..",
};
const std::vector<std::string> kHeadBack = {
    "...RRRRRRR....",
    "..RLLLRRRRR...",
    ".RLLRRRRRRRR..",
    ".RRRRRRRRRRR..",
    ".rrrrrrrrrrr..",
    ".HHHHHHHHHHH..",
    "sHHHhHHHhHHHs.",
    "sHHhHHHHHhHHs.",
    ".HHHhHHHhHHH..",
    "..HHHHHHHHH...",
    "...hHHHHHh....",
    "....sSSSs.....",
};
// clang-format on

// A limb segment shaded by the side it faces: light from above and in front.
void Limb(Canvas& c, Pt a, Pt b, double r, uint8_t dark, uint8_t mid, uint8_t light) {
  c.Capsule(a.x, a.y, b.x, b.y, r, mid);
  if (light == mid && dark == mid) return;
  const double vx = b.x - a.x, vy = b.y - a.y;
  const double len = std::max(std::sqrt(vx * vx + vy * vy), 1e-6);
  const double nx = -vy / len, ny = vx / len;  // a normal
  // Which side of the limb faces the light (up and forward)?
  const double lightSide = (nx * 0.5 + ny * -0.85) >= 0 ? 1 : -1;
  const int minx = static_cast<int>(std::floor(std::min(a.x, b.x) - r - 1));
  const int maxx = static_cast<int>(std::ceil(std::max(a.x, b.x) + r + 1));
  const int miny = static_cast<int>(std::floor(std::min(a.y, b.y) - r - 1));
  const int maxy = static_cast<int>(std::ceil(std::max(a.y, b.y) + r + 1));
  Canvas mask(c.w, c.h);
  mask.Capsule(a.x, a.y, b.x, b.y, r, 1);
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      if (!mask.Get(x, y)) continue;
      const double d = ((x - a.x) * nx + (y - a.y) * ny) * lightSide;
      if (d < -(r - 0.9))
        c.Set(x, y, dark);
      else if (d > r - 0.6 && light != mid)
        c.Set(x, y, light);
    }
}

Canvas RenderPose(const Pose& p) {
  Canvas c(kCellW, kCellH);
  const Pt hip{p.hipX, p.hipY};
  const double ta = p.torso * kPiAsDrawn / 180;
  const Pt up{std::sin(ta), -std::cos(ta)};
  auto along = [&](double k) { return Pt{hip.x + up.x * k, hip.y + up.y * k}; };
  const Pt shoulder = along(5.5);
  const bool back = p.face == Face::kBack;

  auto leg = [&](double thigh, double shin, double foot, bool front) {
    const Pt h =
        back ? Pt{hip.x + (front ? 1.6 : -1.6), hip.y} : Pt{hip.x + (front ? 0.6 : -0.4), hip.y};
    const Pt d1 = Down(thigh, 4.6);
    const Pt knee{h.x + d1.x, h.y + d1.y};
    const Pt d2 = Down(shin, 4.4);
    const Pt ankle{knee.x + d2.x, knee.y + d2.y};
    const uint8_t mid = front ? kBlue : kBlueDark;
    Limb(c, h, knee, 1.75, mid, mid, mid);
    Limb(c, knee, ankle, 1.5, mid, mid, mid);
    // Shoe: heel under the ankle, toe ahead of it along the sole.
    const double fa = (shin + foot) * kPiAsDrawn / 180;  // sole turns with the shin
    Pt toe{ankle.x + std::cos(fa) * 3.4, ankle.y - std::sin(fa) * 3.4 + 0.6};
    if (back && !p.torso) toe = {ankle.x, ankle.y + 1.5};
    const Pt heel{ankle.x - std::cos(fa) * 0.5, ankle.y + 1 - std::sin(-fa) * 0.5};
    c.Capsule(heel.x, heel.y, toe.x, toe.y, 1.45, front ? kRed : kRedDark);
  };
  auto arm = [&](double upper, double lower, bool front) {
    const Pt s = back ? Pt{shoulder.x + (front ? 3.2 : -3.2), shoulder.y + 0.5}
                      : Pt{shoulder.x + (front ? 0.4 : -0.2), shoulder.y + 0.6};
    const Pt d1 = Down(upper, back ? 4.4 : 3.8);
    const Pt elbow{s.x + d1.x, s.y + d1.y};
    const Pt d2 = Down(lower, back ? 4.0 : 3.4);
    const Pt hand{elbow.x + d2.x, elbow.y + d2.y};
    // Sleeve on the first half of the upper arm, skin below.
    const Pt sleeve{s.x + d1.x * 0.55, s.y + d1.y * 0.55};
    Limb(c, sleeve, elbow, 1.15, front ? kSkin : kSkinDark, front ? kSkin : kSkinDark,
         front ? kSkin : kSkinDark);
    Limb(c, elbow, hand, 1.15, front ? kSkin : kSkinDark, front ? kSkin : kSkinDark,
         front ? kSkin : kSkinDark);
    c.FillEllipse(hand.x, hand.y, 1.5, 1.5, front ? kSkin : kSkinDark);
    Limb(c, s, sleeve, 1.6, front ? kGreen : kGreenDark, front ? kGreen : kGreenDark,
         front ? kGreen : kGreenDark);
  };

  // Each layer is outlined on its own and laid over the ones behind it, so
  // that near limbs stand out against the body.
  Canvas out(kCellW, kCellH);
  auto layer = [&](auto draw) {
    c = Canvas(kCellW, kCellH);
    draw();
    c.Outline(kInk);
    out.Blit(c, 0, 0);
  };
  if (!back) {
    layer([&] { arm(p.upperB, p.lowerB, false); });
    layer([&] { leg(p.thighB, p.shinB, p.footB, false); });
  }
  layer([&] {
    // Torso: a tapered block along the spine, shirt over trousers.
    const Pt side{-up.y, up.x};  // across the body, toward the back for a forward lean
    for (int y = 0; y < kCellH; ++y)
      for (int x = 0; x < kCellW; ++x) {
        const double u = (x - hip.x) * up.x + (y - hip.y) * up.y;
        const double v = (x - hip.x) * side.x + (y - hip.y) * side.y;
        if (u < -1.6 || u > 6.6) continue;
        const double half = (back ? 4.6 : 4.1) - (u > 5.8 ? 0.9 : 0.0);  // narrower at the neck
        if (std::abs(v + (back ? 0 : 0.3)) > half) continue;
        const bool shirt = u > 1.4;
        const bool front = v > half - 1.6;
        const bool rear = v < -half + 1.4;
        uint8_t col = shirt ? kGreen : kBlue;
        if (rear && shirt)
          col = kGreenDark;
        else if (front && shirt && u > 3)
          col = kGreenLight;
        c.Set(x, y, col);
      }
    if (!back) {
      // Messenger bag on the near hip, its strap over the chest.
      const Pt bag = along(1.8);
      const int x0 = static_cast<int>(std::lround(bag.x - 4.0)),
                y0 = static_cast<int>(std::lround(bag.y - 1));
      c.Line(x0 + 2, y0 - 1, static_cast<int>(std::lround(shoulder.x + 1.5)),
             static_cast<int>(std::lround(shoulder.y - 0.5)), kBrownDark);
      c.FillRect(x0, y0, x0 + 3, y0 + 3, kBrown);
      c.FillRect(x0, y0 + 3, x0 + 3, y0 + 3, kBrownDark);
    }
  });
  if (back) {
    layer([&] { leg(p.thighB, p.shinB, p.footB, false); });
    layer([&] { leg(p.thighF, p.shinF, p.footF, true); });
  } else {
    layer([&] { leg(p.thighF, p.shinF, p.footF, true); });
  }
  // Head on the neck.
  const auto& rows = p.face == Face::kBack   ? kHeadBack
                     : p.face == Face::kHurt ? kHeadHurt
                                             : kHeadNormal;
  Canvas head(14, 12);
  head.Pattern(0, 0, rows, MapChar);
  head = Rotate90(head, p.headTurns);
  // The neck joint (6, 12) of the upright head, turned with it.
  int nx = 6, ny = 12;
  for (int t = 0; t < ((p.headTurns % 4) + 4) % 4; ++t) {
    const int w = (t % 2 == 0) ? 14 : 12;
    const int ox = nx;
    nx = ny;
    ny = w - 1 - ox;
  }
  const Pt neck = along(6.8);
  layer([&] {
    c.Blit(head, static_cast<int>(std::lround(neck.x + p.headDx)) - nx,
           static_cast<int>(std::lround(neck.y + p.headDy)) - ny);
  });
  if (back) {
    layer([&] { arm(p.upperB, p.lowerB, false); });
    layer([&] { arm(p.upperF, p.lowerF, true); });
  } else {
    layer([&] { arm(p.upperF, p.lowerF, true); });
  }
  return out;
}

struct Box {
  int l, t, r, b;
};

// Moves the figure so that its bounding box is centred on the box (whole
// figure boxes) and reports how far it misses.
Canvas FitToBox(const Canvas& src, Box box, const char* what, int frame) {
  int minx = src.w, maxx = -1, miny = src.h, maxy = -1;
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      if (src.Get(x, y)) {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
      }
  const int ww = maxx - minx + 1, hh = maxy - miny + 1;
  int dx = box.l - minx + ((box.r - box.l + 1) - ww) / 2;
  dx = std::clamp(dx, -minx, src.w - 1 - maxx);
  int dy = box.b - maxy;
  dy = std::clamp(dy, -miny, src.h - 1 - maxy);
  Canvas out(src.w, src.h);
  out.Blit(src, dx, dy);
  if (ww > box.r - box.l + 2 || hh > box.b - box.t + 2 || std::getenv("SPRITEDRAW_VERBOSE"))
    std::fprintf(stderr, "  %s %d: figure %dx%d, box %dx%d%s\n", what, frame, ww, hh,
                 box.r - box.l + 1, box.b - box.t + 1,
                 ww > box.r - box.l + 2 || hh > box.b - box.t + 2 ? " (too big)" : "");
  return out;
}

Pose Standing() {
  Pose p;
  p.thighF = 8, p.shinF = 4, p.thighB = -8, p.shinB = -7;
  p.upperF = 8, p.lowerF = 18, p.upperB = -8, p.lowerB = 4;
  return p;
}

// s from -1 (near leg back) to 1 (near leg forward).
Pose Walking(double s) {
  Pose p = Standing();
  p.torso = 6;
  const double a = std::abs(s);
  p.hipY = 21 + (a > 0.9 ? 1 : 0);
  p.thighF = 28 * s, p.thighB = -28 * s;
  p.shinF = p.thighF - (s < 0 ? 30 * a : 6 * a);
  p.shinB = p.thighB - (s > 0 ? 30 * a : 6 * a);
  p.footF = s > 0 ? 14 * a : -10 * a;
  p.footB = s < 0 ? 14 * a : -10 * a;
  p.upperF = -30 * s, p.lowerF = p.upperF + 40;
  p.upperB = 30 * s, p.lowerB = p.upperB + 40;
  return p;
}

// k from 0 (standing) to 1 (ducked low).
Pose Ducking(double k) {
  Pose p = Standing();
  p.hipX = 28 - 3 * k;
  p.hipY = 21 + 6 * k;
  p.torso = 8 + 52 * k;
  p.thighF = 4 + 86 * k, p.shinF = 2 - 40 * k;
  p.thighB = -4 + 80 * k, p.shinB = -4 - 34 * k;
  p.footF = 40 * k, p.footB = 34 * k;
  p.upperF = 20 + 60 * k, p.lowerF = 50 + 60 * k;
  p.upperB = 10 + 50 * k, p.lowerB = 40 + 60 * k;
  p.headDy = 1.5 * k;
  return p;
}

// k from 0 (take-off) to 1 (top of the jump, knees drawn up).
Pose Jumping(double k) {
  Pose p = Standing();
  p.hipY = 21 - 1 * k;
  p.torso = 4 + 4 * k;
  p.thighF = 20 + 70 * k, p.shinF = -10 - 30 * k;
  p.thighB = -10 + 50 * k, p.shinB = -30 - 40 * k;
  p.footF = 10, p.footB = 10;
  p.upperF = -60 - 30 * k, p.lowerF = -30 - 30 * k;
  p.upperB = 60 + 30 * k, p.lowerB = 90 + 20 * k;
  return p;
}

// Back view on the ladder; s from -1 to 1 moves the right hand up and the left foot up.
Pose Climbing(double s) {
  Pose p;
  p.face = Face::kBack;
  p.hipX = 29.5;
  p.hipY = 21;
  p.thighF = 0, p.shinF = 0, p.thighB = 0, p.shinB = 0;
  const double a = std::max(s, 0.0), b = std::max(-s, 0.0);
  // Legs: raised knee bends outward-up.
  p.thighF = 50 * b, p.shinF = -10 * b;
  p.thighB = -50 * a, p.shinB = 10 * a;
  p.upperF = 125 + 25 * a - 15 * b, p.lowerF = 180 - 10 * b;
  p.upperB = -125 - 25 * b + 15 * a, p.lowerB = -180 + 10 * a;
  return p;
}

// The knock-back, facing right: 0 a flinch, rising to 10 flat on the back.
Pose Hurt(int k) {
  Pose p = Standing();
  p.face = Face::kHurt;
  struct H {
    double torso, tf, sf, tb, sb, uf, lf, ub, lb, hipY, turns;
  };
  static const H table[11] = {
      {-4, 2, 0, -4, -4, 150, 170, -150, -170, 21, 0},        // 0 flinch, arms up
      {-25, 30, 10, -10, -20, 160, 190, -140, -160, 21, 0},   // 1 thrown back
      {-40, 95, 85, 60, 50, 250, 265, 225, 245, 20, 0},       // 2 limbs flying
      {-55, 100, 95, 70, 60, 255, 270, 235, 255, 20, 0},      // 3
      {-75, 125, 125, 80, 60, 195, 205, 170, 185, 18, 1},     // 4 airborne
      {-90, 160, 150, 110, 90, 180, 190, 160, 170, 18, 1},    // 5
      {-100, 165, 160, 115, 100, 185, 195, 165, 175, 18, 1},  // 6
      {-95, 150, 165, 110, 110, 200, 210, 180, 190, 20, 1},   // 7 landing
      {-90, 145, 170, 115, 140, 215, 225, 195, 205, 24, 1},   // 8 on the ground, legs up
      {-90, 130, 160, 100, 120, 230, 245, 210, 225, 25, 1},   // 9
      {-90, 95, 95, 85, 85, 250, 260, 240, 250, 29, 1},       // 10 flat
  };
  const H& h = table[k];
  p.torso = h.torso;
  p.thighF = h.tf, p.shinF = h.sf, p.thighB = h.tb, p.shinB = h.sb;
  p.upperF = h.uf, p.lowerF = h.lf, p.upperB = h.ub, p.lowerB = h.lb;
  p.hipY = h.hipY;
  p.headTurns = static_cast<int>(h.turns);
  return p;
}

const Box kBoxes[55] = {
    {25, 6, 35, 25}, {23, 6, 36, 26}, {23, 5, 39, 26},  {22, 5, 39, 26},  {24, 5, 38, 25},
    {23, 6, 38, 25}, {25, 6, 37, 25}, {21, 18, 40, 30}, {24, 10, 35, 29}, {24, 6, 35, 28},
    {24, 4, 36, 27}, {24, 5, 36, 26}, {23, 5, 38, 25},  {23, 4, 39, 22},  {29, 5, 37, 27},
    {26, 6, 40, 26}, {19, 1, 50, 32}, {21, 1, 52, 32},  {21, 2, 52, 25},  {23, 0, 54, 26},
    {24, 2, 55, 27}, {25, 7, 56, 32}, {28, 13, 57, 32}, {26, 13, 57, 32}, {26, 19, 57, 32},
    {24, 6, 36, 26}, {25, 6, 36, 26}, {24, 5, 35, 27},  {24, 5, 35, 26},  {24, 5, 35, 27},
    {23, 6, 34, 27}, {20, 6, 33, 25}, {20, 5, 35, 25},  {18, 4, 34, 27},  {20, 4, 33, 26},
    {19, 4, 34, 27}, {17, 3, 34, 29}, {16, 17, 37, 32}, {21, 11, 34, 31}, {22, 9, 35, 31},
    {21, 6, 34, 31}, {20, 6, 34, 31}, {18, 6, 34, 28},  {18, 4, 34, 23},  {20, 3, 32, 29},
    {13, 1, 35, 32}, {7, 1, 38, 32},  {4, 1, 35, 32},   {4, 2, 35, 25},   {3, 0, 34, 26},
    {2, 2, 33, 27},  {1, 7, 32, 32},  {0, 13, 29, 32},  {0, 13, 31, 32},  {0, 19, 31, 32},
};

// A right-facing pose drawn for the left-facing frame: mirrored in the cell.
Canvas Left(Pose p, double hipXLeft) {
  p.hipX = kCellW - 1 - hipXLeft;
  return RenderPose(p).Mirrored();
}

}  // namespace

std::vector<Canvas> DrawHero() {
  std::vector<Canvas> f(55);
  const double walk[7] = {0, 1.0 / 3, 2.0 / 3, 1, -1.0 / 3, -2.0 / 3, -1};
  // Facing right: 30 standing, 31..36 walking, 37..39 ducking, 40..43 jumping.
  const double kHipRight = 27.5, kHipLeft = 30.5;
  for (int i = 0; i < 7; ++i) {
    Pose p = i == 0 ? Standing() : Walking(walk[i]);
    p.hipX = kHipRight;
    f[30 + i] = RenderPose(p);
    f[i] = Left(p, kHipLeft);
  }
  const double duck[3] = {1, 0.55, 0.2};
  for (int i = 0; i < 3; ++i) {
    Pose p = Ducking(duck[i]);
    p.hipX += kHipRight - 28;
    f[37 + i] = RenderPose(p);
    f[7 + i] = Left(p, p.hipX - kHipRight + kHipLeft);
  }
  const double jump[4] = {0, 0.35, 0.7, 1};
  for (int i = 0; i < 4; ++i) {
    Pose p = Jumping(jump[i]);
    p.hipX = kHipRight;
    f[40 + i] = RenderPose(p);
    f[10 + i] = Left(p, kHipLeft);
  }
  const double climb[5] = {0, 0.5, 1, -0.5, -1};
  for (int i = 0; i < 5; ++i) f[25 + i] = RenderPose(Climbing(climb[i]));
  // Hurt: the right-facing sequence is fitted to its boxes; the left-facing
  // one mirrors it (its boxes mirror those of frames 46..54).
  for (int k = 0; k < 11; ++k) {
    Pose p = Hurt(k);
    p.hipX = 28;
    const Canvas r = RenderPose(p);
    if (k == 0) {
      // The flinch keeps the figure where he stood.
      p.hipX = kHipRight - 2;
      f[44] = RenderPose(p);
    } else {
      f[44 + k] = FitToBox(r, kBoxes[44 + k], "hurt", 44 + k);
    }
    f[14 + k] = f[44 + k].Mirrored();
  }
  return f;
}

// The window's icon: the hero's head as the sprites draw it, on his neck and
// the collar of his shirt, outlined, on a 16 x 16 square. Drawn at the
// sprites' own scale so that it reads as the hero at 16 x 16; the window
// shows it scaled up by a whole number.
Canvas DrawHeroIcon() {
  Canvas c(16, 16);
  c.FillRect(6, 12, 8, 13, kSkin);    // the neck
  c.FillRect(3, 14, 11, 15, kGreen);  // the collar
  c.FillRect(3, 14, 4, 15, kGreenDark);
  c.FillRect(10, 14, 11, 15, kGreenLight);
  Canvas head(14, 12);
  head.Pattern(0, 0, kHeadNormal, MapChar);
  c.Blit(head, 1, 1);
  c.Outline(kInk);
  return c;
}

}  // namespace spritedraw
