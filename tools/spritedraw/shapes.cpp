/*
 * Drawing helpers: Key and Paint turn rows of letters into palette colours on a Canvas, TurnSlab
 * renders a flat shape spun about its vertical axis through a depth buffer, and OpaqueWidth and
 * AlignLeft measure and shift a frame's opaque columns.
 */
#include "tools/spritedraw/shapes.h"

#include <cmath>

#include "tools/spritedraw/palette.h"

namespace spritedraw {

// Any character not listed, such as '.', gives kClear.
uint8_t Key(char c) {
  switch (c) {
    case 'K':
      return kInk;
    case 'Y':
      return kYellow;
    case 'G':
      return kGold;
    case 'g':
      return kGoldDark;
    case 'W':
      return kWhite;
    case 'w':
      return kGreyLight;
    case 'e':
      return kGrey;
    case 'd':
      return kGreyDark;
    case 'R':
      return kRed;
    case 'r':
      return kRedDark;
    case 'L':
      return kRedLight;
    case 'B':
      return kBlue;
    case 'b':
      return kBlueDark;
    case 'l':
      return kBlueLight;
    case 'C':
      return kCyan;
    case 'c':
      return kCyanLight;
    case 'N':
      return kGreen;
    case 'n':
      return kGreenDark;
    case 'M':
      return kGreenLight;
    case 'O':
      return kOrange;
    case 'P':
      return kPink;
    case 'U':
      return kPurple;
    case 'u':
      return kPurpleDark;
    case 'T':
      return kBrown;
    case 't':
      return kBrownDark;
    case 'S':
      return kSkin;
    case 'X':
      return kText;
    default:
      return kClear;
  }
}

void Paint(Canvas& c, int x, int y, const std::vector<std::string>& rows) {
  c.Pattern(x, y, rows, Key);
}

Canvas TurnSlab(int w, int h, double cx, int srcW, double theta, double thick,
                const std::function<uint8_t(int, int, double)>& face,
                const std::function<uint8_t(int, int)>& side) {
  Canvas out(w, h);
  // Every depth starts far below any real one, so the first sample landing on a pixel always wins;
  // larger d is nearer the viewer.
  std::vector<double> depth(static_cast<size_t>(w) * h, -1e9);
  const double ct = std::cos(theta), st = std::sin(theta);
  const double mid = srcW / 2.0;
  const int steps = 8;
  for (int v = 0; v < h; ++v)
    for (int u = 0; u < srcW; ++u) {
      // A zero from face at cosTheta 1.0 means there is no source pixel, so nothing is sampled for
      // it.
      if (!face(u, v, 1.0)) continue;
      for (int su = 0; su < steps; ++su) {
        const double uu = u + (su + 0.5) / steps - mid;
        // Each pixel is sampled at 8 sub-columns and 9 depth slices; only the two end slices take
        // the face colour. At theta 0, x = cx + uu and d = z, so the sz = steps slice wins and the
        // face shows; at theta pi/2, x = cx + z and d = -uu, so the leftmost column wins and the
        // slab is thick pixels wide.
        for (int sz = 0; sz <= steps; ++sz) {
          const double z = thick * (static_cast<double>(sz) / steps - 0.5);
          const double x = cx + uu * ct + z * st;
          const double d = -uu * st + z * ct;
          const int px = static_cast<int>(std::floor(x));
          if (px < 0 || px >= w) continue;
          double& best = depth[static_cast<size_t>(v) * w + px];
          if (d <= best) continue;
          best = d;
          const bool onFace = sz == 0 || sz == steps;
          out.Set(px, v, onFace ? face(u, v, ct) : side(u, v));
        }
      }
    }
  return out;
}

int OpaqueWidth(const Canvas& c) {
  int minx = c.w, maxx = -1;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.Get(x, y)) {
        minx = std::min(minx, x);
        maxx = std::max(maxx, x);
      }
  // An empty canvas gives 0; opaque pixels at columns 3 and 7 give 5, clear columns between them
  // included.
  return maxx < 0 ? 0 : maxx - minx + 1;
}

Canvas AlignLeft(const Canvas& c, int left) {
  int minx = c.w;
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x)
      if (c.Get(x, y)) minx = std::min(minx, x);
  Canvas out(c.w, c.h);
  // Shifts by left - minx: a first opaque column of 4 and a left of 1 move everything 3 columns
  // left.
  out.Blit(c, left - minx, 0);
  return out;
}

}  // namespace spritedraw
