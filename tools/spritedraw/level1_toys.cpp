// Toys and rolling things of the suburb street: the spinning club, the
// frisbee, the tyre, the shape-changing colour block and the jack-in-the-box.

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

// A juggler's club turning end over end, a quarter of a half turn a frame:
// white body, red bands, a red knob on the handle.
std::vector<Canvas> DrawSpinningClub() {
  const Box boxes[8] = {{3, 6, 18, 10}, {4, 3, 15, 15}, {7, 2, 11, 17}, {3, 3, 14, 15},
                        {0, 6, 15, 10}, {2, 2, 14, 13}, {7, 0, 11, 15}, {4, 2, 16, 13}};
  std::vector<Canvas> f;
  for (int k = 0; k < 8; ++k) {
    // Head to the right in frame 0, turning anticlockwise.
    const double a = -k * std::numbers::pi / 4;
    const double ux = std::cos(a), uy = std::sin(a);
    const double len = 13.0;
    Canvas c(19, 18);
    const double cx = 9.0, cy = 9.0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const double px = x + 0.5 - cx, py = y + 0.5 - cy;
        const double t = (px * ux + py * uy) / len + 0.5;  // 0 knob .. 1 head
        const double d = px * -uy + py * ux;               // across the club
        double r = 0.8;
        if (t > 0.35)
          r = 0.8 + 1.4 * std::sin(std::min(1.0, (t - 0.35) / 0.45) * std::numbers::pi / 2);
        if (t > 0.85) r = 2.2 * std::sqrt(std::max(0.0, 1 - std::pow((t - 0.85) / 0.17, 2)));
        if (t < 0.0) r = t > -0.08 ? 1.3 : 0;
        if (t < -0.08 || t > 1.02 || std::abs(d) > r) continue;
        uint8_t col = kWhite;
        if (t < 0.05 || (t > 0.45 && t < 0.55) || (t > 0.78 && t < 0.84)) col = kRed;
        // The side turned from the light in shade.
        const bool shade = (-uy * 1 + ux * 1) * d > 0.3 * r;
        if (shade) col = col == kRed ? kRedDark : kGreyLight;
        c.Set(x, y, col);
      }
    c.Outline(kInk);
    f.push_back(CentreIn(c, boxes[k]));
  }
  return f;
}

// A red flying disc seen from the side, its white ring and stripe turning.
std::vector<Canvas> DrawFrisbee() {
  const Box boxes[8] = {{0, 0, 15, 8}, {0, 0, 15, 8}, {1, 0, 16, 8}, {1, 0, 15, 8},
                        {2, 0, 13, 9}, {0, 0, 15, 8}, {0, 0, 15, 8}, {0, 0, 15, 8}};
  std::vector<Canvas> f;
  for (int k = 0; k < 8; ++k) {
    const Box b = boxes[k];
    Canvas c(17, 10);
    const double cx = (b.l + b.r + 1) / 2.0, cy = (b.t + b.b + 1) / 2.0;
    const double rx = (b.r - b.l + 1) / 2.0 - 1.0, ry = (b.b - b.t + 1) / 2.0 - 1.0;
    const double turn = k * std::numbers::pi / 4;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        const double d2 = dx * dx + dy * dy;
        if (d2 > 1.0) continue;
        uint8_t col = dy < -0.1 ? kRedLight : kRed;  // the top face and the rim
        if (dy > 0.45) col = kRedDark;
        const double ring = std::sqrt(d2);
        const double ang = std::atan2(dy, dx);
        if (dy < 0.3 && std::abs(ring - 0.6) < 0.14) col = kWhite;
        // A printed stripe that turns with the disc.
        if (dy < 0.3 && ring < 0.85 &&
            std::abs(std::remainder(ang - turn, std::numbers::pi)) < 0.22)
          col = kYellow;
        c.Set(x, y, col);
      }
    c.Outline(kInk);
    f.push_back(c);
  }
  return f;
}

// A rolling tyre that wobbles as it goes, so that its tread shows on one
// side and then the other: black rubber with a ribbed tread, a silver wheel
// with five bolts turning.
std::vector<Canvas> DrawTyre() {
  const Box boxes[7] = {{0, 2, 15, 15}, {0, 1, 15, 16}, {0, 0, 15, 15}, {0, 0, 15, 15},
                        {0, 1, 15, 16}, {0, 1, 15, 16}, {0, 1, 15, 16}};
  std::vector<Canvas> f;
  for (int k = 0; k < 7; ++k) {
    const Box b = boxes[k];
    Canvas c(16, 17);
    const double cx = (b.l + b.r + 1) / 2.0, cy = (b.t + b.b + 1) / 2.0;
    const double rx = (b.r - b.l + 1) / 2.0 - 1.0, ry = (b.b - b.t + 1) / 2.0 - 1.0;
    const double turn = k * 2 * std::numbers::pi / 7;
    // The face sits toward one side and the far rim toward the other; the
    // tread is the band swept between them.
    const double side = 3.0 * std::sin(turn);
    const double frx = rx - std::abs(side) / 2;  // the face's half width
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const double px = x + 0.5 - cx, py = y + 0.5 - cy;
        const double dy = py / ry;
        if (std::abs(dy) > 1.0) continue;
        const double reach = frx * std::sqrt(1 - dy * dy);
        if (px < -std::abs(side) / 2 - reach || px > std::abs(side) / 2 + reach) continue;
        const double fx = (px + side / 2) / frx;
        const double fd = std::sqrt(fx * fx + dy * dy);
        uint8_t col;
        if (fd > 1.0) {  // the tread, ribbed across
          col = std::fmod(py + 20 + k * 1.5, 3.0) < 1.0 ? kInk : kGreyDark;
        } else if (fd > 0.62) {
          col = fx + dy < -0.9 ? kGrey : kGreyDark;
        } else if (fd > 0.45) {
          col = fx + dy < -0.2 ? kWhite : kGreyLight;
        } else {
          col = fd < 0.16 ? kWhite : kGrey;
          for (int i = 0; i < 5; ++i) {  // the bolts
            const double ba = turn + i * 2 * std::numbers::pi / 5;
            if (std::abs(fx - 0.3 * std::cos(ba)) < 0.1 && std::abs(dy - 0.3 * std::sin(ba)) < 0.1)
              col = kGreyDark;
          }
        }
        c.Set(x, y, col);
      }
    c.Outline(kInk);
    f.push_back(c);
  }
  return f;
}

// A toy block of four plain colours that squashes and stretches: its box
// is its shape.
std::vector<Canvas> DrawColourBlock() {
  const Box boxes[5] = {
      {0, 0, 15, 15}, {0, 2, 15, 15}, {0, 6, 15, 13}, {0, 4, 15, 11}, {0, 1, 15, 14}};
  std::vector<Canvas> f;
  for (const Box& b : boxes) {
    Canvas c(16, 16);
    const int midY = (b.t + b.b + 1) / 2;
    for (int y = b.t; y <= b.b; ++y)
      for (int x = b.l; x <= b.r; ++x) {
        uint8_t col;
        if (y < midY)
          col = x < 8 ? kRed : kYellow;
        else
          col = x < 8 ? kBlue : kGreen;
        // A light top edge and a dark right edge on each face.
        if (y == b.t + 1 || y == midY)
          col = col == kRed      ? kRedLight
                : col == kYellow ? kWhite
                : col == kBlue   ? kBlueLight
                                 : kGreenLight;
        if (x == b.r - 1 || x == 6)
          col = col == kRed || col == kRedLight     ? kRedDark
                : col == kYellow || col == kWhite   ? kGold
                : col == kBlue || col == kBlueLight ? kBlueDark
                                                    : kGreenDark;
        if (x == b.l || x == b.r || y == b.t || y == b.b) col = kInk;
        c.Set(x, y, col);
      }
    f.push_back(c);
  }
  return f;
}

// A wooden box; its lid flies open and a grinning mouth on a spring pops out
// (1) and up to full stretch (2).
std::vector<Canvas> DrawJackInTheBox() {
  std::vector<Canvas> f;
  for (int k = 0; k < 3; ++k) {
    Canvas c(16, 30);
    const int boxTop = 19;
    if (k > 0) {
      const int mouthTop = k == 1 ? 3 : 0;
      const int springTop = mouthTop + 9;
      Layer(c, [&](Canvas& l) {  // the spring, a zigzag of wire
        for (int y = springTop; y <= boxTop; ++y) {
          const int phase = (y - springTop) % 4;
          const int x = phase == 0 ? 6 : phase == 1 ? 8 : phase == 2 ? 10 : 8;
          l.Set(x, y, kGreyLight);
          l.Set(x - 1, y, kGrey);
        }
      });
      Layer(c, [&](Canvas& l) {  // the mouth: big red lips, white teeth
        const double my = mouthTop + 4.5;
        l.FillEllipse(7.5, my, 6.8, 4.2, kRed);
        l.FillRect(2, R(my - 1), 13, R(my + 1), kWhite);
        l.FillRect(3, R(my), 12, R(my), kRedDark);
        for (int x = 4; x <= 11; x += 2)
          l.Set(x, R(my - 1), kGreyLight), l.Set(x, R(my + 1), kGreyLight);
        l.Set(4, R(my - 3), kRedLight), l.Set(5, R(my - 3), kRedLight),
            l.Set(6, R(my - 3), kRedLight);
        l.Set(12, R(my + 2), kRedDark), l.Set(11, R(my + 3), kRedDark);
      });
      Layer(c, [](Canvas& l) {  // the lid, flung open to the right
        l.FillRect(13, 12, 14, 19, kBrown);
        l.FillRect(14, 12, 14, 19, kBrownDark);
      });
    }
    Layer(c, [&](Canvas& l) {
      const int left = 5, right = 11;
      l.FillRect(left, boxTop, right, 28, kOrange);
      l.FillRect(left, boxTop, left, 28, kYellow);
      l.FillRect(right, boxTop, right, 28, kRedDark);
      l.FillRect(left, 23, right, 24, kBlue);  // a painted band with a star
      l.Set(8, 23, kYellow), l.Set(8, 24, kYellow);
      if (k == 0) l.FillRect(left, boxTop - 1, right, boxTop - 1, kBrown);  // the lid
    });
    f.push_back(c);
  }
  return f;
}

}  // namespace spritedraw
