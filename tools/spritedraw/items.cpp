// Pickups and turning objects: sparks, the five item pickups, the question
// mark, the health orb, the energy ball, the job capsule and the coin.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/spritedraw/glyphs.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritedraw/shapes.h"

namespace spritedraw {
namespace {

// A sparkle: five frames that flare and fade, in one colour ramp
// (brightest first).
std::vector<Canvas> Sparkle(uint8_t c0, uint8_t c1, uint8_t c2, uint8_t c3) {
  const std::vector<std::vector<std::string>> shapes = {
      {".....", ".....", "..1..", ".....", "....."}, {".....", "..2..", ".202.", "..2..", "....."},
      {"..3..", ".121.", "31013", ".121.", "..3.."}, {"3...3", "..2..", ".212.", "..2..", "3...3"},
      {".....", ".3.3.", "..2..", ".3.3.", "....."},
  };
  const uint8_t ramp[4] = {c0, c1, c2, c3};
  std::vector<Canvas> f;
  for (const auto& s : shapes) {
    Canvas c(5, 5);
    c.Pattern(0, 0, s, [&](char ch) { return ramp[ch - '0']; });
    f.push_back(c);
  }
  return f;
}

// Finds the turn whose drawing is target pixels wide (a search over the
// quarter turn that the frame lies in).
template <typename Draw>
Canvas TurnToWidth(Draw draw, double from, double to, int target) {
  Canvas best;
  int bestErr = 1 << 20;
  for (int i = 0; i <= 200; ++i) {
    const double t = from + (to - from) * i / 200.0;
    Canvas c = draw(t);
    const int err = std::abs(OpaqueWidth(c) - target);
    if (err < bestErr) {
      bestErr = err;
      best = c;
    }
    if (err == 0) break;
  }
  return best;
}

}  // namespace

std::vector<Canvas> DrawSparkA() { return Sparkle(kWhite, kYellow, kGold, kGoldDark); }
std::vector<Canvas> DrawSparkB() { return Sparkle(kWhite, kCyanLight, kCyan, kBlue); }
std::vector<Canvas> DrawSparkC() { return Sparkle(kWhite, kGreenLight, kGreen, kGreenDark); }
std::vector<Canvas> DrawSparkD() { return Sparkle(kWhite, kPink, kRedLight, kRed); }

// A wedge of cheese, holes on its cut face.
std::vector<Canvas> DrawStenchalizer() {
  Canvas c(16, 12);
  Paint(c, 0, 0,
        {
            "................",
            "..W.............",
            "..YWW...........",
            "..YYYWW.........",
            "..YgYYYWW.......",
            "..YggYYYYWW.....",
            "..YYYYYgYYYWW...",
            "..YYYYYggYYYYWW.",
            "..YYgYYYYYYgYYY.",
            "..GGggGGGGGggGG.",
            "..GGGGGGGGGGGGG.",
            "................",
        });
  c.Outline(kInk);
  // Three wisps of smell over the wedge.
  c.Set(13, 1, kGreenLight), c.Set(14, 2, kGreen), c.Set(13, 3, kGreenLight);
  c.Set(10, 0, kGreen), c.Set(11, 1, kGreenLight);
  return {c};
}

// An arrow curving up and over to the right.
std::vector<Canvas> DrawSuperjump() {
  Canvas c(15, 12);
  const double cx = 6.5, cy = 10.5;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 15; ++x) {
      const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      const double r = std::sqrt(dx * dx + dy * dy);
      const double a = std::atan2(-dy, dx);  // 0 right, pi/2 up, pi left
      if (r < 4.2 || r > 7.6 || a < 0.55 || y > 10) continue;
      c.Set(x, y, r > 6.6 ? kGreen : r < 5.2 ? kGreenDark : kGreenLight);
    }
  // Arrowhead pointing down and to the right.
  Paint(c, 8, 5, {"NNNNNN", ".MMMN.", "..MN..", "...N..", "......"});
  c.Set(1, 10, kGreenDark), c.Set(2, 10, kGreenDark);
  c.Outline(kInk);
  return {c};
}

// A round bomb with a lit fuse.
std::vector<Canvas> DrawPowersneeze() {
  Canvas c(13, 15);
  const double cx = 6.0, cy = 9.2, r = 4.9;
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 13; ++x) {
      const double dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy > r * r) continue;
      const int tone = BallTone(dx, dy, r);
      c.Set(x, y, tone == 2 ? kGrey : tone == 1 ? kGreyDark : kBlueDark);
    }
  c.Set(4, 6, kWhite), c.Set(4, 7, kGreyLight), c.Set(5, 6, kGreyLight);
  c.FillRect(5, 3, 7, 4, kGrey);
  c.Set(7, 3, kGreyDark), c.Set(7, 4, kGreyDark);
  c.Outline(kInk);
  // Fuse and spark.
  c.Set(7, 2, kBrown), c.Set(8, 1, kBrown), c.Set(9, 1, kBrownDark);
  c.Set(10, 0, kYellow), c.Set(11, 1, kOrange), c.Set(10, 2, kOrange), c.Set(11, 0, kWhite);
  return {c};
}

// A horseshoe magnet, open to the right.
std::vector<Canvas> DrawMagnetofluct() {
  Canvas c(12, 9);
  Paint(c, 0, 0,
        {
            "............",
            "..RRRRRRwwW.",
            ".RLLRRRRwwe.",
            ".RR.........",
            ".RR.........",
            ".RR.........",
            ".RRRRRRRwwe.",
            "..rrrrrrwee.",
            "............",
        });
  c.Outline(kInk);
  return {c};
}

// A bulb horn: red rubber bulb, brass tube and bell.
std::vector<Canvas> DrawMegahonk() {
  Canvas c(15, 15);
  for (int y = 0; y < 15; ++y)
    for (int x = 6; x < 14; ++x) {
      const double half = 1.2 + (x - 6) * 0.78;
      const double dy = y - 7.5;
      if (std::abs(dy) > half) continue;
      c.Set(x, y, dy < -half + 1.2 ? kYellow : dy > half - 1.5 ? kGoldDark : kGold);
    }
  // The bell's mouth.
  for (int y = 2; y <= 13; ++y) c.Set(13, y, y < 5 ? kGold : kGoldDark);
  for (int y = 4; y <= 11; ++y) c.Set(13, y, kBrownDark);
  c.FillEllipse(3.0, 7.5, 2.6, 3.4, kRed);
  c.Set(2, 5, kRedLight), c.Set(1, 6, kRedLight), c.Set(2, 6, kRedLight);
  c.Set(3, 10, kRedDark), c.Set(4, 10, kRedDark), c.Set(4, 9, kRedDark);
  c.FillRect(5, 6, 6, 8, kGoldDark);
  c.Set(5, 6, kGold), c.Set(6, 6, kGold);
  c.Outline(kInk);
  return {c};
}

// A question mark turning about its vertical axis; the widths follow the
// frames' boxes.
std::vector<Canvas> DrawQuestionMark() {
  static const std::vector<std::string> glyph = {
      "...#######...", "..#########..", ".####...####.", ".###.....###.", ".###.....###.",
      ".........###.", "........####.", ".......####..", "......####...", ".....####....",
      ".....###.....", ".....###.....", ".....###.....", ".............", ".....###.....",
      ".....###.....", ".....###.....", ".............", ".............",
  };
  auto face = [](int u, int v, double ct) -> uint8_t {
    if (v < 1 || v > 19) return 0;
    const int gv = v - 1;
    if (gv >= static_cast<int>(glyph.size()) || glyph[gv][u] != '#') return 0;
    const bool light = std::abs(ct) > 0.55;
    // Highlight on the upper-left edges of the strokes.
    const bool edge = (u > 0 && glyph[gv][u - 1] != '#') || (gv > 0 && glyph[gv - 1][u] != '#');
    if (edge && light) return kCyanLight;
    return light ? kCyan : kBlue;
  };
  auto side = [](int, int) -> uint8_t { return kBlueDark; };
  const int left[20] = {0, 1, 2, 3, 4, 5, 4, 3, 2, 1, 0, 0, 1, 2, 3, 5, 4, 3, 2, 1};
  const int right[20] = {14, 13, 12, 11, 10, 9, 10, 11, 12, 13,
                         14, 13, 12, 11, 10, 9, 11, 12, 13, 14};
  std::vector<Canvas> f;
  for (int k = 0; k < 20; ++k) {
    const double base = k * kPiAsDrawn / 10;
    auto draw = [&](double t) {
      Canvas c = TurnSlab(15, 21, 7.5, 13, t, 3.0, face, side);
      c.Outline(kInk);
      return c;
    };
    Canvas c = TurnToWidth(draw, base - 0.15, base + 0.15, right[k] - left[k] + 1);
    f.push_back(AlignLeft(c, left[k]));
  }
  return f;
}

// A clear orb with the letter H turning inside it.
std::vector<Canvas> DrawHealthOrb() {
  static const std::vector<std::string> h = {"##..##", "##..##", "##..##", "######",
                                             "##..##", "##..##", "##..##"};
  auto face = [&](int u, int v, double ct) -> uint8_t {
    const int gv = v - 4;
    if (gv < 0 || gv >= 7 || u < 0 || u >= 6 || h[gv][u] != '#') return 0;
    return std::abs(ct) > 0.5 ? kRed : kRedDark;
  };
  auto side = [](int, int) -> uint8_t { return kRedDark; };
  std::vector<Canvas> f;
  for (int k = 0; k < 20; ++k) {
    Canvas c(15, 15);
    // The glass: a dark rim, a light ring inside, a glint at the upper left.
    for (int y = 0; y < 15; ++y)
      for (int x = 0; x < 15; ++x) {
        const double dx = x - 7, dy = y - 7;
        const double r = std::sqrt(dx * dx + dy * dy);
        if (r > 7.4) continue;
        if (r > 6.4)
          c.Set(x, y, kInk);
        else if (r > 5.5)
          c.Set(x, y, dx + dy > 3 ? kBlue : kCyan);
      }
    Paint(c, 3, 3, {".WW", "Wc.", "W.."});
    c.Set(10, 11, kCyanLight);
    Canvas letter = TurnSlab(15, 15, 7.5, 6, k * kPiAsDrawn / 10, 0.8, face, side);
    c.Blit(letter, 0, 0);
    f.push_back(c);
  }
  return f;
}

// A shaded ball with two bright bands turning about its axis.
std::vector<Canvas> DrawEnergyBall() {
  std::vector<Canvas> f;
  for (int k = 0; k < 16; ++k) {
    Canvas c(16, 16);
    const double r = 6.9, cx = 7.5, cy = 7.5;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const double dx = (x - cx) / r, dy = (y - cy) / r;
        const double d2 = dx * dx + dy * dy;
        if (d2 > 1) continue;
        const double dz = std::sqrt(1 - d2);
        const double lon = std::atan2(dx, dz) + k * kPiAsDrawn / 16;
        const double band = std::abs(std::sin(lon));  // bands at 0 and pi
        // Lit from the upper left and front: a curved terminator.
        const double light = -0.45 * dx - 0.55 * dy + 0.70 * dz;
        uint8_t col = light < 0.18 ? kPurpleDark : kPurple;
        if (band < 0.28 && dz > 0.25) col = light < 0.18 ? kPurple : (light > 0.9 ? kWhite : kPink);
        c.Set(x, y, col);
      }
    c.Set(5, 4, kWhite), c.Set(4, 5, kPink);
    c.Outline(kInk);
    f.push_back(c);
  }
  return f;
}

// A tall capsule with JOB down its front, turning; the last frame is three
// small orbs rising.
std::vector<Canvas> DrawJobCapsule() {
  std::vector<Canvas> f;
  const std::string word = "JOB";
  const double r = 6.5, cx = 8.0;
  const int top = 2, bottom = 61;
  for (int k = 0; k < 9; ++k) {
    Canvas c(16, 64);
    const double turn = k * 2 * kPiAsDrawn / 9;
    for (int y = top; y <= bottom; ++y) {
      // Rounded ends.
      double half = r;
      const double endR = r;
      if (y < top + endR)
        half = std::sqrt(std::max(0.0, endR * endR - std::pow(top + endR - y - 0.5, 2)));
      if (y > bottom - endR)
        half = std::sqrt(std::max(0.0, endR * endR - std::pow(y + 0.5 - (bottom - endR), 2)));
      for (int x = 0; x < 16; ++x) {
        const double dx = x + 0.5 - cx;
        if (std::abs(dx) > half) continue;
        const double s = dx / r;
        uint8_t col = s < -0.55 ? kWhite : s < 0.35 ? kGreyLight : kGrey;
        if (s > 0.8) col = kGreyDark;
        // Letters painted round the cylinder.
        const double lon = std::asin(std::clamp(s, -1.0, 1.0)) + turn;
        double a = std::remainder(lon, 2 * kPiAsDrawn);
        const int gy = y - 9;
        if (std::cos(std::asin(std::clamp(s, -1.0, 1.0))) > 0.2 && gy >= 0 && gy < 3 * 14 + 4) {
          const int letter = gy / 16, ly = (gy % 16) / 2;
          const double u = a / 0.3 + 2.85;  // letters over about 100 degrees
          if (letter < 3 && ly < 7 && (gy % 16) < 14 && u >= 0 && u < 5.7) {
            const auto& g = Glyph(word[letter]);
            const int u0 = std::min(4, static_cast<int>(u)),
                      u1 = static_cast<int>(std::max(0.0, u - 0.7));
            if (g[ly][u0] == '#' || g[ly][u1] == '#') col = s > 0.45 ? kRedDark : kRed;
          }
        }
        c.Set(x, y, col);
      }
    }
    c.Outline(kInk);
    f.push_back(c);
  }
  Canvas orbs(16, 64);
  const double pos[3][3] = {{5, 54, 3.2}, {10.5, 41, 2.7}, {6, 28, 2.2}};
  for (const auto& o : pos) {
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 16; ++x) {
        const double dx = x - o[0], dy = y - o[1];
        if (dx * dx + dy * dy > o[2] * o[2]) continue;
        const int tone = BallTone(dx, dy, o[2]);
        orbs.Set(x, y, tone == 2 ? kWhite : tone == 1 ? kCyanLight : kCyan);
      }
  }
  orbs.Outline(kInk);
  f.push_back(orbs);
  return f;
}

// A coin spinning about its vertical axis; its width follows the boxes.
std::vector<Canvas> DrawCoin() {
  static const std::vector<std::string> emboss = {"..#..", ".###.", "#####", ".###.", "..#.."};
  auto face = [](int u, int v, double ct) -> uint8_t {
    const double dx = u - 7, dy = v - 7;
    const double r = std::sqrt(dx * dx + dy * dy);
    if (r > 7.3) return 0;
    const bool lit = std::abs(ct) > 0.6;
    if (r > 6.3) return kGoldDark;
    if (r > 5.3) return lit ? kGold : kGoldDark;
    const int gx = u - 5, gy = v - 5;
    if (gx >= 0 && gx < 5 && gy >= 0 && gy < 5 && emboss[gy][gx] == '#')
      return lit ? kGoldDark : kGoldDark;
    if (lit && dx + dy < -3) return kWhite;
    if (dx + dy < 1) return kYellow;
    return lit ? kGold : kGoldDark;
  };
  auto side = [](int, int v) -> uint8_t { return v % 2 ? kGold : kYellow; };
  const int left[10] = {0, 0, 1, 2, 4, 6, 4, 3, 2, 1};
  const int right[10] = {14, 13, 12, 11, 10, 8, 10, 12, 13, 14};
  std::vector<Canvas> f;
  for (int k = 0; k < 10; ++k) {
    const double base = k * kPiAsDrawn / 10;
    auto draw = [&](double t) { return TurnSlab(15, 15, 7.5, 15, t, 3.0, face, side); };
    Canvas c = TurnToWidth(draw, base - 0.16, base + 0.16, right[k] - left[k] + 1);
    f.push_back(AlignLeft(c, left[k]));
  }
  return f;
}

}  // namespace spritedraw
