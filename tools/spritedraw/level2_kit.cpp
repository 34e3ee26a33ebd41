#include "tools/spritedraw/level2_kit.h"

#include <algorithm>
#include <cmath>

namespace spritedraw {

Canvas FitBox(const Canvas& src, Box box, bool top) {
  int minx = src.w, maxx = -1, miny = src.h, maxy = -1;
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      if (src.Get(x, y)) {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
        miny = std::min(miny, y);
        maxy = std::max(maxy, y);
      }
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

void Layer(Canvas& out, const std::function<void(Canvas&)>& draw, uint8_t ink) {
  Canvas c(out.w, out.h);
  draw(c);
  c.Outline(ink);
  out.Blit(c, 0, 0);
}

Pt Swing(Pt from, double deg, double len) {
  const double a = deg * 3.14159265358979 / 180;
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

}  // namespace spritedraw
