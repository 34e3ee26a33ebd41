/*
 * Compiles a frame image into drawing and erasing data for one or more pixel phases, with
 * CompileFrame calling CompileVariant once per phase. Each call splits the shifted image into byte
 * cells of four pixels. Cells with three or more distinct colours get a latch content, shared
 * between identical cells, up to a per-variant cap. Every other cell becomes one literal write per
 * colour. The results are packed into latch-pass, literal-pass and erase streams, and the contents
 * are appended to the frame's latch block.
 */
#include "tools/spritegen/sprite_compiler.h"

#include <algorithm>
#include <bit>
#include <map>

namespace spritegen {
namespace {

// One byte cell of the shifted image: bit p of mask marks opaque pixel p, whose colour is
// colours[p]. Unset slots stay 0, so groups with equal masks compare fairly by colours.
// distinctColours counts a colour only at its first opaque slot, so colours 5,5,7 give 2.
struct Group {
  Cell cell;
  uint8_t mask = 0;
  std::array<uint8_t, 4> colours{};
  int distinctColours() const {
    int n = 0;
    for (int p = 0; p < 4; ++p) {
      if (!(mask & (1 << p))) continue;
      bool seen = false;
      for (int q = 0; q < p; ++q) seen = seen || ((mask & (1 << q)) && colours[q] == colours[p]);
      if (!seen) ++n;
    }
    return n;
  }
};

bool RowColumnLess(const Cell& a, const Cell& b) {
  return a.row != b.row ? a.row < b.row : a.column < b.column;
}

uint16_t Offset(const Cell& c) { return static_cast<uint16_t>(c.row * kRowBytes + c.column); }

CompiledVariant CompileVariant(const FrameImage& image, int base, int maxContents) {
  CompiledVariant v;
  v.base = base;
  // 1. Groups, row by row, column by column.
  std::vector<Group> groups;
  // Enough columns to reach the last pixel after shifting by base: width 15 at base 3 gives
  // (3+14)/4+1 = 5 columns, and column 0 holds only pixel 0, in slot 3.
  const int columns = image.width == 0 ? 0 : (base + image.width - 1) / 4 + 1;
  for (int row = 0; row < image.height; ++row) {
    for (int column = 0; column < columns; ++column) {
      Group g;
      g.cell = {row, column};
      for (int p = 0; p < 4; ++p) {
        const int x = 4 * column + p - base;
        if (x < 0 || x >= image.width) continue;
        const uint8_t colour = image.at(x, row);
        if (colour == 0) continue;
        g.mask = static_cast<uint8_t>(g.mask | (1 << p));
        g.colours[p] = colour;
      }
      if (g.mask != 0) groups.push_back(g);
    }
  }
  // 2, 3. Candidates by mask descending, then row, then column.
  std::vector<const Group*> candidates;
  for (const Group& g : groups) {
    if (g.distinctColours() >= 3) candidates.push_back(&g);
  }
  std::stable_sort(candidates.begin(), candidates.end(), [](const Group* a, const Group* b) {
    if (a->mask != b->mask) return a->mask > b->mask;
    return RowColumnLess(a->cell, b->cell);
  });
  std::vector<const Group*> literalGroups;
  // Pointers in candidates are turned back into indices by subtraction, which holds because groups
  // is not resized after step 1.
  std::vector<bool> latched(groups.size(), false);
  for (const Group* g : candidates) {
    auto same = std::find_if(v.contents.begin(), v.contents.end(), [&](const LatchContent& c) {
      return c.mask == g->mask && c.colours == g->colours;
    });
    if (same != v.contents.end()) {
      same->groups.push_back(g->cell);
    } else if (static_cast<int>(v.contents.size()) < maxContents) {
      v.contents.push_back({g->mask, g->colours, {g->cell}});
    } else {
      // Over the cap: this group stays unlatched and is drawn by literal writes instead.
      continue;
    }
    latched[g - groups.data()] = true;
  }
  // 4. Literal writes: one per colour of every group not latched.
  std::vector<LiteralWrite> writes;
  for (size_t i = 0; i < groups.size(); ++i) {
    if (latched[i]) continue;
    const Group& g = groups[i];
    uint8_t done = 0;
    for (int p = 0; p < 4; ++p) {
      if (!(g.mask & (1 << p)) || (done & (1 << p))) continue;
      // Gathers every slot that shares p's colour. For example, colours 5,5,7 give a write of 5
      // under mask 0b0011 and a write of 7 under mask 0b0100.
      uint8_t mask = 0;
      for (int q = p; q < 4; ++q) {
        if ((g.mask & (1 << q)) && g.colours[q] == g.colours[p])
          mask = static_cast<uint8_t>(mask | (1 << q));
      }
      done = static_cast<uint8_t>(done | mask);
      writes.push_back({mask, g.cell, g.colours[p]});
    }
  }
  // 6. Literal pass: masks descending, each in row-then-column order.
  std::stable_sort(writes.begin(), writes.end(), [](const LiteralWrite& a, const LiteralWrite& b) {
    if (a.mask != b.mask) return a.mask > b.mask;
    return RowColumnLess(a.cell, b.cell);
  });
  v.literals = writes;
  for (size_t i = 0; i < writes.size();) {
    size_t j = i;
    while (j < writes.size() && writes[j].mask == writes[i].mask) ++j;
    // Each run of equal masks is encoded as the mask, a count, and then an offset and colour for
    // each write.
    v.literalPass.push_back(writes[i].mask);
    v.literalPass.push_back(static_cast<uint16_t>(j - i));
    for (size_t k = i; k < j; ++k) {
      v.literalPass.push_back(Offset(writes[k].cell));
      v.literalPass.push_back(writes[k].colour);
    }
    i = j;
  }
  // 5. Latch pass: contents are already in mask, then first-group order.
  for (size_t i = 0; i < v.contents.size();) {
    size_t j = i;
    while (j < v.contents.size() && v.contents[j].mask == v.contents[i].mask) ++j;
    // Contents were appended in candidate order, so equal masks are adjacent. Each run is the mask
    // and a count, then for each content its group count and offsets. Content k lands at
    // latch-block byte latchFirst + k.
    v.latchPass.push_back(v.contents[i].mask);
    v.latchPass.push_back(static_cast<uint16_t>(j - i));
    for (size_t k = i; k < j; ++k) {
      v.latchPass.push_back(static_cast<uint16_t>(v.contents[k].groups.size()));
      for (const Cell& c : v.contents[k].groups) v.latchPass.push_back(Offset(c));
    }
    i = j;
  }
  // 8. Footprint, column by column, top down.
  for (const Group& g : groups) v.footprint.push_back(g.cell);
  std::sort(v.footprint.begin(), v.footprint.end(), [](const Cell& a, const Cell& b) {
    return a.column != b.column ? a.column < b.column : a.row < b.row;
  });
  for (size_t i = 0; i < v.footprint.size();) {
    size_t j = i;
    while (j < v.footprint.size() && v.footprint[j].column == v.footprint[i].column) ++j;
    // Each column is encoded as the column, its cell count and its rows, counting latched and
    // literal cells alike.
    v.erase.push_back(static_cast<int16_t>(v.footprint[i].column));
    v.erase.push_back(static_cast<int16_t>(j - i));
    for (size_t k = i; k < j; ++k) v.erase.push_back(static_cast<int16_t>(v.footprint[k].row));
    i = j;
  }
  return v;
}

}  // namespace

int CompiledFrame::literalWrites() const {
  int n = 0;
  for (const CompiledVariant& v : variant) n += static_cast<int>(v.literals.size());
  return n;
}

int CompiledFrame::footprintBytes() const {
  int n = 0;
  for (const CompiledVariant& v : variant) n += static_cast<int>(v.footprint.size());
  return n;
}

CompiledFrame CompileFrame(const FrameImage& image, int variants) {
  CompiledFrame frame;
  frame.variants = variants;
  // Splits the latch bytes among the variants so that a frame uses at most kMaxLatchBytes: 40, 20
  // or 10 per variant for 1, 2 or 4 variants.
  const int maxContents = kMaxLatchBytes / variants;
  for (int i = 0; i < variants; ++i) {
    // Four variants draw at phases 0 to 3 and two at phases 0 and 2; any other count puts every
    // variant at phase 0.
    const int base = variants == 4 ? i : variants == 2 ? 2 * i : 0;
    CompiledVariant v = CompileVariant(image, base, maxContents);
    v.latchFirst = static_cast<uint16_t>(frame.latchBlock.size());
    for (const LatchContent& c : v.contents) frame.latchBlock.push_back(c.colours);
    frame.variant.push_back(std::move(v));
  }
  return frame;
}

bool SameFootprints(const CompiledFrame& a, const CompiledFrame& b) {
  for (int phase = 0; phase < 4; ++phase) {
    // Maps each phase to the variant that serves it: with two variants, phases 0 and 1 use variant
    // 0 and phases 2 and 3 use variant 1.
    const int va = a.variants == 4 ? phase : a.variants == 2 ? phase / 2 : 0;
    const int vb = b.variants == 4 ? phase : b.variants == 2 ? phase / 2 : 0;
    if (!(a.variant[va].footprint == b.variant[vb].footprint)) return false;
  }
  return true;
}

}  // namespace spritegen
