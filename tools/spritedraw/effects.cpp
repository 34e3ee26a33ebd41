// Effects and markers: the shot, the puff cloud, the star burst, the
// hourglass, the exclamation orb and the invisible frame.

#include <algorithm>
#include <cmath>

#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritedraw/shapes.h"

namespace spritedraw {
namespace {

struct Box {
  int l, t, r, b;
};

// A ball filling an ellipse, shaded with a three-colour ramp.
void Ball(Canvas& c, double cx, double cy, double rx, double ry, uint8_t dark, uint8_t mid,
          uint8_t light) {
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y)
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy > 1.0) continue;
      const int tone = BallTone(dx, dy, 1.0);
      c.Set(x, y, tone == 2 ? light : tone == 1 ? mid : dark);
    }
}

}  // namespace

// A glowing pellet with two glints circling it.
std::vector<Canvas> DrawShot() {
  std::vector<Canvas> f;
  for (int k = 0; k < 8; ++k) {
    Canvas c(11, 12);
    Ball(c, 5, 5, 2.3, 2.3, kOrange, kYellow, kWhite);
    c.Outline(kInk);
    const double a = k * kPiAsDrawn / 4;
    for (int g = 0; g < 2; ++g) {
      const double ga = a + g * kPiAsDrawn;
      const int gx = static_cast<int>(std::lround(5 + 4.2 * std::cos(ga)));
      const int gy = static_cast<int>(std::lround(5 + 4.2 * std::sin(ga)));
      c.Set(gx, gy, g == 0 ? kWhite : kCyanLight);
    }
    // A trailing spark below, flickering.
    if (k % 2 == 0) c.Set(5, 10, kYellow);
    f.push_back(c);
  }
  return f;
}

// A cloud that swells (frames 0..6) and breaks up (7..15); each frame's
// blobs are fitted into its box.
std::vector<Canvas> DrawPuff() {
  static const Box boxes[16] = {
      {12, 14, 16, 18}, {10, 10, 17, 22}, {9, 7, 21, 24}, {7, 3, 24, 26},
      {5, 3, 26, 26},   {1, 1, 28, 29},   {2, 0, 31, 31}, {3, 2, 29, 30},
      {4, 4, 29, 29},   {3, 3, 27, 31},   {1, 3, 26, 29}, {3, 5, 27, 28},
      {2, 5, 28, 29},   {0, 6, 26, 27},   {2, 6, 25, 25}, {5, 9, 23, 23},
  };
  // Blobs of the full cloud in a unit square: centre and radius.
  struct Blob {
    double x, y, r;
  };
  static const Blob blobs[] = {
      {0.50, 0.22, 0.20}, {0.26, 0.30, 0.19}, {0.75, 0.30, 0.19},
      {0.18, 0.55, 0.18}, {0.82, 0.55, 0.18}, {0.30, 0.78, 0.19},
      {0.70, 0.78, 0.19}, {0.50, 0.52, 0.26}, {0.50, 0.82, 0.17},
  };
  const int n = static_cast<int>(sizeof(blobs) / sizeof(blobs[0]));
  std::vector<Canvas> f;
  for (int k = 0; k < 16; ++k) {
    const Box& b = boxes[k];
    Canvas c(32, 32);
    const double w = b.r - b.l + 1, h = b.b - b.t + 1;
    // Breaking up: blobs shrink and part, the last ones thin out.
    const double part = k <= 6 ? 0.0 : (k - 6) / 9.0;
    const double shrink = 1.0 - 0.55 * part;
    for (int i = 0; i < n; ++i) {
      if (k >= 11 && i == 0) continue;
      if (k >= 13 && (i == 3 || i == 6)) continue;
      const Blob& o = blobs[i];
      const double spread = 1.0 + 0.25 * part;
      const double ux = 0.5 + (o.x - 0.5) * spread, uy = 0.5 + (o.y - 0.5) * spread;
      const double pad = 1.0;
      const double cx = b.l + pad + (w - 2 * pad) * (ux * 0.8 + 0.1);
      const double cy = b.t + pad + (h - 2 * pad) * (uy * 0.8 + 0.1);
      const double rx = std::max(0.8, o.r * (w - 2 * pad) * shrink * 0.85);
      const double ry = std::max(0.8, o.r * (h - 2 * pad) * shrink * 0.85);
      // Each puff lit on its upper-left rim, shaded on its lower-right one.
      auto in = [&](double x, double y) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
      };
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          if (!in(x, y)) continue;
          uint8_t col = kGreyLight;
          if (!in(x - 1.6, y - 1.6))
            col = kWhite;
          else if (!in(x + 1.4, y + 1.4))
            col = kGrey;
          c.Set(x, y, col);
        }
    }
    c.Outline(k <= 6 ? kGreyDark : kGrey);
    f.push_back(c);
  }
  return f;
}

// Small coloured stars flying apart from where the hero was hit.
std::vector<Canvas> DrawStarBurst() {
  static const std::vector<std::string> big = {"..Y..", "YYWYY", ".YYY.", ".Y.Y."};
  static const std::vector<std::string> small = {".Y.", "YWY", ".Y."};
  const uint8_t colours[5] = {kYellow, kCyanLight, kPink, kGreenLight, kOrange};
  const double angles[5] = {-90, -30, -150, 20, 160};
  std::vector<Canvas> f;
  for (int k = 0; k < 9; ++k) {
    Canvas c(31, 22);
    const double dist = 1.0 + k * 1.05;
    for (int s = 0; s < 5; ++s) {
      const double a = angles[s] * kPiAsDrawn / 180;
      const int x = static_cast<int>(std::lround(15 + dist * 1.4 * std::cos(a)));
      const int y = static_cast<int>(std::lround(11 + dist * std::sin(a)));
      Canvas star(7, 6);
      const auto& shape = (k >= 2 && k <= 6) ? big : small;
      star.Pattern(1, 1, shape,
                   [&](char ch) { return ch == 'W' ? static_cast<uint8_t>(kWhite) : colours[s]; });
      if (k == 0 || k == 8) {
        star = Canvas(7, 6);
        star.Set(2, 2, colours[s]);
      }
      star.Outline(kInk);
      c.Blit(star, x - 3, y - 3);
    }
    f.push_back(c);
  }
  return f;
}

// An hourglass turning: two posts go round the glass.
std::vector<Canvas> DrawHourglass() {
  std::vector<Canvas> f;
  auto glassHalf = [](int y) {
    // Bulbs from row 3 to 21, waist at row 12.
    const double t = (y - 12) / 9.0;
    return 0.9 + 4.2 * std::pow(std::abs(t), 0.7) -
           (std::abs(t) > 0.85 ? (std::abs(t) - 0.85) * 12 : 0);
  };
  for (int k = 0; k < 6; ++k) {
    Canvas c(14, 25);
    const double phi = k * kPiAsDrawn / 6;
    auto post = [&](double a, uint8_t col) {
      const int x = static_cast<int>(std::lround(6.5 + 5.2 * std::sin(a)));
      c.FillRect(x, 2, x, 22, col);
    };
    // Posts behind the glass first.
    for (int p = 0; p < 2; ++p) {
      const double a = phi + p * kPiAsDrawn;
      if (std::cos(a) < 0) post(a, kBrownDark);
    }
    Canvas glass(14, 25);
    for (int y = 3; y <= 21; ++y) {
      const double half = glassHalf(y);
      for (int x = 0; x < 14; ++x) {
        const double dx = x + 0.5 - 7;
        if (std::abs(dx) > half) continue;
        uint8_t col = kCyanLight;
        // Sand: the last of it in the upper bulb, a pile below, a thin stream.
        if (y >= 8 && y <= 11) col = kGold;
        if (y >= 17 && std::abs(dx) < (y - 15) * 1.1) col = kGold;
        if (y >= 12 && y <= 20 && std::abs(dx) < 0.6) col = kYellow;
        if (col == kCyanLight && dx < -half + 1.2 && y < 12) col = kWhite;
        glass.Set(x, y, col);
      }
    }
    glass.Outline(kInk);
    c.Blit(glass, 0, 0);
    for (int p = 0; p < 2; ++p) {
      const double a = phi + p * kPiAsDrawn;
      if (std::cos(a) >= 0) post(a, kBrown);
    }
    // Caps.
    Paint(c, 0, 0, {".KKKKKKKKKKKK.", "KTTTTTTTTTTTTK", "KttttttttttttK"});
    Paint(c, 0, 22, {"KTTTTTTTTTTTTK", "KttttttttttttK", ".KKKKKKKKKKKK."});
    // Ink beside the posts where they stand clear of the glass.
    Canvas posts(14, 25);
    for (int y = 3; y <= 21; ++y)
      for (int x = 0; x < 14; ++x)
        if ((c.Get(x, y) == kBrown || c.Get(x, y) == kBrownDark) && !glass.Get(x, y))
          posts.Set(x, y, c.Get(x, y));
    posts.Outline(kInk);
    for (int y = 3; y <= 21; ++y)
      for (int x = 0; x < 14; ++x)
        if (posts.Get(x, y) == kInk && !c.Get(x, y)) c.Set(x, y, kInk);
    f.push_back(c);
  }
  return f;
}

// An orb that rises and grows into a bubble with an exclamation mark.
std::vector<Canvas> DrawExclamation() {
  static const Box boxes[14] = {
      {6, 28, 11, 33}, {5, 24, 11, 30}, {4, 18, 11, 25}, {4, 12, 12, 20}, {2, 8, 14, 19},
      {1, 5, 16, 19},  {1, 0, 16, 19},  {1, 2, 16, 19},  {0, 2, 15, 20},  {1, 2, 16, 20},
      {1, 2, 16, 19},  {3, 2, 15, 16},  {4, 3, 16, 14},  {5, 4, 16, 13},
  };
  std::vector<Canvas> f;
  for (int k = 0; k < 14; ++k) {
    const Box& b = boxes[k];
    Canvas c(17, 34);
    const double cx = (b.l + b.r) / 2.0, cy = (b.t + b.b) / 2.0;
    const double rx = (b.r - b.l) / 2.0 - 0.5, ry = (b.b - b.t) / 2.0 - 0.5;
    if (k <= 3) {
      Ball(c, cx, cy, rx, ry, kRedDark, kRed, kRedLight);
      c.Set(static_cast<int>(cx - rx * 0.4), static_cast<int>(cy - ry * 0.4), kWhite);
    } else {
      Ball(c, cx, cy, rx, ry, kGreyLight, kWhite, kWhite);
      // The mark: a bar and a dot, scaled to the bubble.
      const int top = static_cast<int>(std::lround(cy - ry * 0.7));
      const int dot = static_cast<int>(std::lround(cy + ry * 0.45));
      const int bar = dot - 2;
      const int x0 = static_cast<int>(std::lround(cx)) - 1;
      const bool wide = rx >= 6;
      for (int y = top; y <= bar; ++y) {
        const int tw = (wide && y < bar - 2) ? 3 : 2;
        for (int x = 0; x < tw; ++x) c.Set(x0 + x - (tw == 3 ? 0 : 0), y, kRed);
      }
      c.FillRect(x0, dot, x0 + 1, dot + 1, kRed);
      c.Set(x0, top, kRedLight);
    }
    c.Outline(kInk);
    f.push_back(c);
  }
  return f;
}

std::vector<Canvas> DrawInvisible() { return {Canvas(2, 2)}; }

}  // namespace spritedraw
