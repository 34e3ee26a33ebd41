#include "tools/spritedraw/level2_kit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/spritedraw/palette.h"

namespace spritedraw {
namespace {

int R(double v) { return static_cast<int>(std::lround(v)); }

// The opaque pixels' extent; right < 0 for an empty canvas.
Box OpaqueBounds(const Canvas& src) {
  Box b{src.w, src.h, -1, -1};
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      if (src.Get(x, y)) {
        b.l = std::min(b.l, x);
        b.r = std::max(b.r, x);
        b.t = std::min(b.t, y);
        b.b = std::max(b.b, y);
      }
  return b;
}

}  // namespace

Canvas FitBox(const Canvas& src, Box box, bool top) {
  const Box o = OpaqueBounds(src);
  const int minx = o.l, maxx = o.r, miny = o.t, maxy = o.b;
  if (maxx < 0) return src;
  const int ww = maxx - minx + 1;
  int dx = box.l - minx + ((box.r - box.l + 1) - ww) / 2;
  dx = std::clamp(dx, -minx, src.w - 1 - maxx);
  int dy = top ? box.t - miny : box.b - maxy;
  dy = std::clamp(dy, -miny, src.h - 1 - maxy);
  Canvas out(src.w, src.h);
  out.Blit(src, dx, dy);
  return out;
}

Canvas CentreIn(const Canvas& src, Box box) {
  const Box o = OpaqueBounds(src);
  Canvas out(src.w, src.h);
  if (o.r < 0) return out;
  out.Blit(src, (box.l + box.r - o.l - o.r) / 2, (box.t + box.b - o.t - o.b) / 2);
  return out;
}

void ShadedEllipse(Canvas& l, double cx, double cy, double rx, double ry, uint8_t dark,
                   uint8_t base, uint8_t light) {
  for (int y = R(cy - ry) - 1; y <= R(cy + ry) + 1; ++y)
    for (int x = R(cx - rx) - 1; x <= R(cx + rx) + 1; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy > 1.0) continue;
      const int tone = BallTone(dx * 6, dy * 6, 6);
      l.Set(x, y, tone == 2 ? light : tone == 1 ? base : dark);
    }
}

void Layer(Canvas& out, const std::function<void(Canvas&)>& draw, uint8_t ink) {
  Canvas c(out.w, out.h);
  draw(c);
  c.Outline(ink);
  out.Blit(c, 0, 0);
}

Pt Swing(Pt from, double deg, double len) {
  const double a = deg * std::numbers::pi / 180;
  return {from.x + std::sin(a) * len, from.y + std::cos(a) * len};
}

Canvas Rotate90(const Canvas& c, int turns) {
  Canvas r = c;
  for (int t = 0; t < ((turns % 4) + 4) % 4; ++t) {
    Canvas n(r.h, r.w);
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) n.Set(y, r.w - 1 - x, r.Get(x, y));
    r = n;
  }
  return r;
}

void FillTri(Canvas& c, Pt a, Pt b, Pt d, uint8_t colour) {
  const int minx = static_cast<int>(std::floor(std::min({a.x, b.x, d.x})));
  const int maxx = static_cast<int>(std::ceil(std::max({a.x, b.x, d.x})));
  const int miny = static_cast<int>(std::floor(std::min({a.y, b.y, d.y})));
  const int maxy = static_cast<int>(std::ceil(std::max({a.y, b.y, d.y})));
  auto edge = [](Pt p, Pt q, double x, double y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
  };
  for (int y = miny; y <= maxy; ++y)
    for (int x = minx; x <= maxx; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const double e0 = edge(a, b, px, py), e1 = edge(b, d, px, py), e2 = edge(d, a, px, py);
      if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) c.Set(x, y, colour);
    }
}

// A head facing right with its top at (x - 3, top): skin, an eye, an ear
// and a nose; hair is drawn by the caller.
void Head(Canvas& l, double x, double top, uint8_t skin) {
  l.FillEllipse(x, top + 3.0, 2.9, 3.1, skin);
  l.Set(R(x + 3), R(top + 3.5), skin);  // nose
}

void Eye(Canvas& c, double x, double top) { c.Set(R(x + 1.2), R(top + 2.4), kInk); }

// A leg from hip to foot through a knee, trousers or skin, and a shoe.
void Leg(Canvas& l, Pt hip, Pt knee, Pt foot, double r, uint8_t cloth, uint8_t shoe, double toe) {
  l.Capsule(hip.x, hip.y, knee.x, knee.y, r, cloth);
  l.Capsule(knee.x, knee.y, foot.x, foot.y - 1, r * 0.9, cloth);
  l.Capsule(foot.x - 0.5, foot.y, foot.x + toe, foot.y, 0.8, shoe);
}

void Arm(Canvas& l, Pt shoulder, Pt elbow, Pt hand, uint8_t sleeve, uint8_t skin) {
  l.Capsule(shoulder.x, shoulder.y, elbow.x, elbow.y, 1.0, sleeve);
  l.Capsule(elbow.x, elbow.y, hand.x, hand.y, 0.8, sleeve);
  l.FillEllipse(hand.x, hand.y, 1.0, 1.0, skin);
}

// Turns colour from into to on the back of a garment: left of a line that
// starts at x0 on row y0 and moves slope pixels per row below it.
void ShadeBack(Canvas& l, uint8_t from, uint8_t to, double x0, double y0, double slope) {
  for (int y = 0; y < l.h; ++y)
    for (int x = 0; x < l.w; ++x)
      if (l.Get(x, y) == from && x + 0.5 < x0 + std::max(0.0, y - y0) * slope) l.Set(x, y, to);
}

// Walk cycle: leg angles (thigh, shin) for a phase 0..1.
void WalkLeg(double phase, double& thigh, double& shin) {
  const double s = std::sin(2 * std::numbers::pi * phase);
  thigh = 28 * s;
  // The knee bends while the leg swings forward.
  const double lift = std::max(0.0, std::cos(2 * std::numbers::pi * phase));
  shin = thigh - 40 * lift;
}

}  // namespace spritedraw
