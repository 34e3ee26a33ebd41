// The high street's own furniture: crates hoisted on to the building site's
// scaffold, and the iron standard of the sign on the square.
#include "tools/tiledraw/painters.h"

namespace tiledraw {

void Load(World& w, int col, int cols, int row) {
  for (int c = 0; c < cols; ++c) {
    Crate(w, col + c, row);
    w.SetAttr(col + c, row, kSolid);
  }
  w.Carries(col * 16, row * 16, cols * 16);
}

void SignPost(World& w, int col, int top) {
  const int x = col * 16 + 8;  // the standard, 3 pixels wide, lit on the left
  for (int y = top + 2; y < 11 * 16; ++y) {
    w.Put(x, y, kIron0 + 2);
    w.Put(x + 1, y, kIron0 + 1);
    w.Put(x + 2, y, kIron0);
  }
  // The bracket plate and its two stays.
  w.Rect(x - 5, top, 13, 1, kIron0 + 2);
  w.Rect(x - 5, top + 1, 13, 1, kIron0);
  for (int k = 0; k < 4; ++k) {
    w.Put(x - 4 + k, top + 2 + k, kIron0 + 1);
    w.Put(x + 6 - k, top + 2 + k, kIron0 + 1);
  }
  // A collar halfway down and the foot on the pavement.
  w.Rect(x - 1, (top + 11 * 16) / 2, 5, 2, kIron0 + 1);
  w.Rect(x - 2, 11 * 16 - 3, 7, 3, kIron0);
  w.Rect(x - 2, 11 * 16 - 3, 1, 3, kIron0 + 2);
  w.Carries(x - 5, top, 13);  // the bracket plate
}

}  // namespace tiledraw
