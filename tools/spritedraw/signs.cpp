// Signs: the shop's, the bus stop, the recipient's square sign and the sign
// that points to the bus stop.

#include <cmath>
#include <string>

#include "tools/spritedraw/glyphs.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritedraw/shapes.h"

namespace spritedraw {
namespace {

// Writes text in the 5 x 7 letters, one blank column between letters, with
// a one-pixel drop shadow.
void Letters(Canvas& c, int x, int y, const std::string& text, uint8_t colour, uint8_t shadow) {
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < text.size(); ++i) {
      const auto& g = Glyph(text[i]);
      for (int gy = 0; gy < static_cast<int>(g.size()); ++gy)
        for (int gx = 0; gx < 5; ++gx)
          if (g[gy][gx] == '#') {
            const int px = x + static_cast<int>(i) * 6 + gx, py = y + gy;
            if (pass == 0)
              c.Set(px + 1, py + 1, shadow);
            else
              c.Set(px, py, colour);
          }
    }
}

}  // namespace

// A shop board: gold frame, red field, SHOP in cream letters.
std::vector<Canvas> DrawShopSign() {
  Canvas c(32, 14);
  c.FillRect(0, 0, 31, 13, kInk);
  c.FillRect(1, 1, 30, 12, kGold);
  c.FillRect(1, 12, 30, 12, kGoldDark);
  c.FillRect(30, 1, 30, 12, kGoldDark);
  c.FillRect(1, 1, 29, 1, kYellow);
  c.FillRect(2, 2, 29, 11, kRed);
  c.FillRect(2, 2, 29, 2, kRedDark);
  Letters(c, 5, 3, "SHOP", kText, kRedDark);
  // Corner studs.
  c.Set(1, 1, kWhite), c.Set(30, 12, kBrownDark);
  return {c};
}

// A round bus-stop sign on a pole, with a timetable box.
std::vector<Canvas> DrawBusStop() {
  Canvas c(32, 39);
  // Pole.
  c.FillRect(15, 18, 16, 37, kGrey);
  c.FillRect(15, 18, 15, 37, kGreyLight);
  c.FillRect(13, 37, 18, 37, kGreyDark);
  // Timetable.
  c.FillRect(11, 24, 20, 31, kWhite);
  for (int y = 26; y <= 30; y += 2) c.FillRect(12, y, 19, y, kGreyLight);
  c.FillRect(12, 25, 16, 25, kBlue);
  // The disc: red ring, yellow field, BUS across it.
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 32; ++x) {
      const double dx = x - 15.5, dy = y - 10.5;
      const double r = std::sqrt(dx * dx + dy * dy);
      if (r > 10.6) continue;
      c.Set(x, y, r > 8.4 ? (dx + dy < -4 ? kRedLight : kRed) : (dx + dy > 6 ? kGold : kYellow));
    }
  c.FillRect(7, 7, 24, 15, kBlue);
  c.FillRect(7, 15, 24, 15, kBlueDark);
  Letters(c, 8, 8, "BUS", kWhite, kBlueDark);
  c.Outline(kInk);
  return {c};
}

// A small framed square sign with a letter on it.
std::vector<Canvas> DrawSquareSign() {
  Canvas c(15, 14);
  c.FillRect(0, 0, 14, 13, kInk);
  c.FillRect(1, 1, 13, 12, kBrown);
  c.FillRect(1, 1, 13, 1, kGold);
  c.FillRect(1, 1, 1, 12, kGold);
  c.FillRect(13, 2, 13, 12, kBrownDark);
  c.FillRect(2, 12, 13, 12, kBrownDark);
  c.FillRect(2, 2, 12, 11, kBlue);
  c.FillRect(2, 2, 12, 2, kBlueDark);
  // An envelope: the addressee of a delivery.
  Paint(c, 2, 3,
        {
            ".ddddddddd.",
            ".dwWWWWWwd.",
            ".dWwWWWwWd.",
            ".dWWwWwWRd.",
            ".dWWWwWWWd.",
            ".dWWWWWWWd.",
            ".ddddddddd.",
        });
  return {c};
}

// An arrow-shaped board pointing right to the bus stop, on a short post.
std::vector<Canvas> DrawToBusStopSign() {
  Canvas c(32, 17);
  c.FillRect(15, 11, 16, 16, kBrown);
  c.FillRect(15, 11, 15, 16, kBrownDark);
  for (int y = 1; y <= 11; ++y) {
    const int tip = 30 - std::abs(y - 6);
    for (int x = 1; x <= tip; ++x) c.Set(x, y, kBlue);
  }
  for (int x = 1; x <= 25; ++x) c.Set(x, 1, kBlueLight);
  for (int x = 1; x <= 25; ++x) c.Set(x, 11, kBlueDark);
  Letters(c, 5, 3, "BUS", kWhite, kBlueDark);
  c.Outline(kInk);
  return {c};
}

}  // namespace spritedraw
