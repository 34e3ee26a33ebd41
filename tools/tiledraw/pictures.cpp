/*
 * Renders the fixed pictures as indexed images. BackPicture is a 320 x 200 sky in back-palette
 * indices with shaded clouds. PanelPicture is a 320 x 32 metal panel with wells, rivets and glyphs
 * in panel-palette indices. BarImage is the lit or empty strip for the energy and health bars.
 * Each starts from Blank, which attaches the palette whose indices the drawing uses. Drawing goes
 * through the clipped Rect or through Well, Rivet and Glyph.
 */
#include "tools/tiledraw/pictures.h"

#include <algorithm>
#include <cmath>

#include "tools/tiledraw/palette.h"

namespace tiledraw {

namespace {

tools::IndexedImage Blank(int w, int h, const std::vector<Rgb>& palette) {
  tools::IndexedImage image;
  image.width = w;
  image.height = h;
  // Pixels start as index 0: kSky0 in the back palette, the glyph background in the panel palette.
  image.pixels.assign(static_cast<size_t>(w) * h, 0);
  image.palette = palette;
  return image;
}

void Rect(tools::IndexedImage& im, int x, int y, int w, int h, int c) {
  // Clips per pixel, so only the visible part of an off-image rectangle is drawn. A width or
  // height of zero or less draws nothing.
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (i >= 0 && j >= 0 && i < im.width && j < im.height) im.at(i, j) = static_cast<uint8_t>(c);
}

}  // namespace

int DitheredSkyIndex(int row, double curve) {
  // Twenty colours over 200 rows, blended by an ordered dither of whole rows
  // so that the bands melt into each other.
  static const double kThreshold[4] = {0.125, 0.625, 0.375, 0.875};
  // Maps rows 0..199 to 0..1 through a power curve, scales to 0..19, and rounds up when the
  // fraction beats this row's threshold in a repeating four-row pattern. Row 100: pos ≈ 10.23
  // against 0.125, giving 11. Row 101: pos ≈ 10.32 against 0.625, giving 10. So neighbouring bands
  // interleave.
  const double t = std::pow(row / 199.0, curve);
  const double pos = t * static_cast<int>(kSkyLast);
  int k = static_cast<int>(pos);
  if (pos - k > kThreshold[row % 4]) ++k;
  if (k > kSkyLast) k = kSkyLast;
  return kSky0 + k;
}

int SkyIndex(int row) { return DitheredSkyIndex(row, 0.9); }

tools::IndexedImage BackPicture() {
  tools::IndexedImage im = Blank(320, 200, BackPalette());
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) im.at(x, y) = static_cast<uint8_t>(SkyIndex(y));
  // A few flat evening clouds, lit warm from below by the low sun (away
  // from the left column, which gives the playfield its sky).
  struct Puff {
    double x, y, rx, ry;
  };
  struct Cloud {
    double x, y, scale;
  };
  const Puff shape[] = {{0, 0, 34, 5},   {-14, -3, 14, 5}, {6, -5, 16, 6},
                        {24, -2, 12, 4}, {-30, 1, 14, 3},  {40, 1, 16, 3}};
  const Cloud clouds[] = {
      {90, 60, 1.2}, {230, 78, 1.0}, {140, 104, 0.8}, {260, 122, 0.9}, {60, 134, 0.7}};
  // A pixel is cloud if it falls inside any of the six ellipses, each offset and sized by the
  // cloud's scale. The first cloud's main puff centres on (90, 60) with radii 40.8 by 6.
  auto inside = [&](const Cloud& c, int x, int y) {
    for (const Puff& p : shape) {
      const double dx = (x - (c.x + p.x * c.scale)) / (p.rx * c.scale);
      const double dy = (y - (c.y + p.y * c.scale)) / (p.ry * c.scale);
      if (dx * dx + dy * dy <= 1.0) return true;
    }
    return false;
  };
  for (const Cloud& c : clouds) {
    for (int y = 0; y < 200; ++y)
      for (int x = 8; x < 320; ++x) {
        if (!inside(c, x, y)) continue;
        // Later tests override earlier ones. The body is three sky steps paler than the sky
        // behind, the top rim two. The row two above the underside is the palest sky, and the
        // underside row is the warm glint.
        int v = std::min(SkyIndex(y) + 3, static_cast<int>(kSkyLast));
        if (!inside(c, x, y - 1)) v = std::min(SkyIndex(y) + 2, static_cast<int>(kSkyLast));
        if (!inside(c, x, y + 2)) v = kSkyLast;
        if (!inside(c, x, y + 1)) v = kGlint0;
        im.at(x, y) = static_cast<uint8_t>(v);
      }
  }
  return im;
}

// Panel colours are indices 0..31 (DAC 64..95).
namespace p {
constexpr int kBg = 0;
constexpr int kMetal0 = 1;   // 1..6 dark to light
constexpr int kGreen0 = 7;   // 7..10
constexpr int kGold = 11;    // 75
constexpr int kLight0 = 20;  // 84..87
constexpr int kRed0 = 24;    // 88..92
constexpr int kBlue0 = 29;   // 93..95
constexpr int kDark = 18;    // 82
}  // namespace p

namespace {

// A recessed well: shadow on the upper left, light on the lower right.
void Well(tools::IndexedImage& im, int x0, int y0, int x1, int y1) {
  // (x0, y0)..(x1, y1) is the inclusive interior. The one-pixel frame lies just outside it: dark
  // on top and left, light on bottom and right. The light edges are drawn last, so they take the
  // shared corners.
  Rect(im, x0, y0, x1 - x0 + 1, y1 - y0 + 1, p::kBg);
  Rect(im, x0 - 1, y0 - 1, x1 - x0 + 3, 1, p::kMetal0);
  Rect(im, x0 - 1, y0 - 1, 1, y1 - y0 + 3, p::kMetal0);
  Rect(im, x0 - 1, y1 + 1, x1 - x0 + 3, 1, p::kMetal0 + 4);
  Rect(im, x1 + 1, y0 - 1, 1, y1 - y0 + 3, p::kMetal0 + 4);
}

void Rivet(tools::IndexedImage& im, int x, int y) {
  // Writes are unclipped, so the whole 2 x 2 block must lie inside the image.
  im.at(x, y) = p::kMetal0 + 5;
  im.at(x + 1, y) = p::kMetal0 + 4;
  im.at(x, y + 1) = p::kMetal0 + 4;
  im.at(x + 1, y + 1) = p::kMetal0;
}

// Small 11 x 11 pictures beside the counters; '.' keeps the plate.
void Glyph(tools::IndexedImage& im, int x, int y, const char* const* rows, int n) {
  // Walks each row string to its terminator, so rows may differ in length. Characters without a
  // case, such as '.', leave the pixel untouched, and writes are unclipped.
  for (int j = 0; j < n; ++j)
    for (int i = 0; rows[j][i] != 0; ++i) {
      int c = -1;
      switch (rows[j][i]) {
        case 'w':
          c = p::kLight0;
          break;
        case 'y':
          c = p::kLight0 + 2;
          break;
        case 'o':
          c = p::kLight0 + 3;
          break;
        case 'g':
          c = p::kGold;
          break;
        case 'c':
          c = p::kGold + 3;
          break;
        case 'r':
          c = p::kRed0 + 2;
          break;
        case 'R':
          c = p::kRed0 + 1;
          break;
        case 'p':
          c = p::kRed0 + 4;
          break;
        case 'k':
          c = p::kBg;
          break;
        case 'b':
          c = p::kBlue0 + 1;
          break;
        case 'B':
          c = p::kBlue0;
          break;
        case 'l':
          c = p::kBlue0 + 2;
          break;
        case 'G':
          c = p::kGreen0 + 2;
          break;
        case 'm':
          c = p::kMetal0 + 5;
          break;
        default:
          break;
      }
      if (c >= 0) im.at(x + i, y + j) = static_cast<uint8_t>(c);
    }
}

}  // namespace

tools::IndexedImage PanelPicture() {
  tools::IndexedImage im = Blank(320, 32, PanelPalette());
  // Brushed plate with a bevelled rim.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 320; ++x) {
      int c = p::kMetal0 + 2;
      // Two sparse modular patterns speckle the mid tone with darker and lighter pixels. Where
      // both hit, the lighter one wins.
      if ((x * 7 + y * 13) % 29 == 0) c = p::kMetal0 + 1;
      if ((x * 5 + y * 3) % 31 == 0) c = p::kMetal0 + 3;
      im.at(x, y) = static_cast<uint8_t>(c);
    }
  Rect(im, 0, 0, 320, 1, p::kMetal0 + 5);
  Rect(im, 0, 1, 320, 1, p::kMetal0 + 4);
  Rect(im, 0, 30, 320, 1, p::kMetal0);
  Rect(im, 0, 31, 320, 1, p::kBg);
  Rect(im, 0, 0, 1, 31, p::kMetal0 + 4);
  Rect(im, 319, 0, 1, 32, p::kMetal0);
  // Grooves between the sections.
  for (int x : {113, 189}) {
    Rect(im, x, 3, 1, 26, p::kMetal0);
    Rect(im, x + 1, 3, 1, 26, p::kMetal0 + 4);
  }
  for (int x : {4, 108, 117, 314})
    for (int y : {4, 26}) Rivet(im, x, y);
  // Bars: energy 24..107 x 5..15, health 23..106 x 17..26.
  Well(im, 23, 4, 108, 16);
  // This well touches the one above: its top rim lands on the energy well's row 16, and its
  // interior covers that well's bottom rim at row 17.
  Well(im, 22, 17, 107, 27);
  // Restores row 16 to background, so both bars share one recess with no rim between them.
  Rect(im, 22, 16, 86, 1, p::kBg);
  // Counters.
  Well(im, 131, 5, 188, 14);   // score, room for a seventh digit
  Well(im, 201, 5, 233, 14);   // money, room for a fourth digit
  Well(im, 139, 16, 180, 25);  // countdown
  Well(im, 209, 16, 226, 25);  // pickups
  for (int y : {19, 22}) Rect(im, 159, y, 2, 2, p::kLight0 + 3);
  // Inventory cells.
  for (int x : {237, 257, 277, 297}) {
    // Each cell gets an 18 x 18 well. A light line above its dark top rim and a dark line below
    // its light bottom rim make a raised lip around it.
    Well(im, x - 1, 8, x + 16, 25);
    Rect(im, x - 2, 6, 20, 1, p::kMetal0 + 4);
    Rect(im, x - 2, 27, 20, 1, p::kMetal0);
  }
  // Pictures: lightning (energy), heart (health), star (score), coin
  // (money), clock (time), bottle (pickups).
  static const char* const kBolt[] = {"....yyyy", "...yyyo.", "..yyyo..", ".yyyyyyo", "...yyyo.",
                                      "..yyo...", ".yyo....", ".yo.....", "yo......"};
  static const char* const kHeart[] = {".rr.rr.", "rppRrrR", "rprrrrR", "rrrrrrR",
                                       ".rrrrR.", "..rrR..", "...R..."};
  static const char* const kStar[] = {"....w....", "....y....", "...yyy...",
                                      "yyyyyyyyo", ".yyyyyyo.", "..yyyyo..",
                                      "..yyoyo..", ".yo...yo.", ".o.....o."};
  static const char* const kCoin[] = {"..gggg..", ".gwyyyg.", "gwyooyyc", "gyo..oyc",
                                      "gyo..oyc", "gyyooyyc", ".gyyyyc.", "..cccc.."};
  static const char* const kClock[] = {"..mmmmm..", ".mwwwwwm.", "mwwwkwwwm",
                                       "mwwwkwwwm", "mwwwkkkwm", "mwwwwwwwm",
                                       "mwwwwwwwm", ".mwwwwwm.", "..mmmmm.."};
  static const char* const kFlask[] = {"...ww...", "...lb...", "...lb...", "..lbbB..",
                                       ".lbbbbB.", "lbbbbbbB", "lbbbbbbB", ".BBBBBB."};
  Glyph(im, 10, 6, kBolt, 9);
  Glyph(im, 11, 19, kHeart, 7);
  Glyph(im, 120, 5, kStar, 9);
  Glyph(im, 192, 6, kCoin, 8);
  Glyph(im, 126, 16, kClock, 9);
  Glyph(im, 198, 17, kFlask, 8);
  return im;
}

// The bar images: `full` lit segments or the dark empty track.
tools::IndexedImage BarImage(int width, int height, bool energy, bool full) {
  tools::IndexedImage im = Blank(width, height, PanelPalette());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int c;
      // t runs 0..1 down the bar, so height must be at least 2. With height 11, rows step by 0.1
      // and only row 0 gets the palest band.
      const double t = y / static_cast<double>(height - 1);
      if (full) {
        if (energy) {
          c = t < 0.1    ? p::kGreen0 + 3
              : t < 0.45 ? p::kGreen0 + 2
              : t < 0.8  ? p::kGreen0 + 1
                         : p::kGreen0;
          if (y == 1 && x % 4 != 3) c = p::kLight0 + 1;
        } else {
          c = t < 0.1    ? p::kRed0 + 4
              : t < 0.4  ? p::kRed0 + 3
              : t < 0.75 ? p::kRed0 + 2
                         : p::kRed0 + 1;
          if (y == 1 && x % 4 != 3) c = p::kRed0 + 4;
        }
        // Every fourth column is a dark gap, cutting the bar into 3-pixel segments.
        if (x % 4 == 3) c = energy ? p::kGreen0 : p::kRed0;
      } else {
        c = t < 0.5 ? p::kMetal0 + 1 : p::kMetal0;
        if (x % 4 == 3) c = p::kBg;
      }
      // The last row is the bar's darkest colour when full and background when empty.
      if (y == height - 1) c = full ? (energy ? p::kGreen0 : p::kRed0) : p::kBg;
      im.at(x, y) = static_cast<uint8_t>(c);
    }
  (void)p::kDark;
  return im;
}

}  // namespace tiledraw
