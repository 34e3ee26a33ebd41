// spritedraw: draws the sprite palette, the sprite sheets of the hero and
// the engine sets, each sheet in the cells its manifest gives, and the
// window's icon (the hero's head). Run by hand when the art changes; the
// build uses the PNG files it writes, which are
// committed.
//
//   spritedraw <repository root> [set name ...]
//
// Prints, per sheet, the frames' count of distinct multi-colour 4-pixel
// groups (what the draw routines would copy through the latches), so that
// the art can be kept within the latch budget.

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "tools/common/png_image.h"
#include "tools/spritedraw/palette.h"
#include "tools/spritedraw/sets.h"
#include "tools/spritegen/sprite_manifest.h"

namespace spritedraw {
namespace {

tools::IndexedImage BlankImage(int w, int h) {
  tools::IndexedImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(static_cast<size_t>(w) * h, 0);
  const auto pal = SpritePalette();
  image.palette.assign(pal.begin(), pal.end());
  return image;
}

// Writes `image`, or says on stderr why it cannot.
bool WritePng(const std::string& path, const tools::IndexedImage& image) {
  std::string error;
  if (!tools::WriteIndexedPng(path, image, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  return true;
}

// A swatch sheet of the 64 colours, 8 by 8, never drawn by the game.
bool WritePaletteSheet(const std::string& path) {
  tools::IndexedImage image = BlankImage(8 * 18 + 2, 8 * 18 + 2);
  for (int i = 0; i < kPaletteSize; ++i) {
    const int x0 = 2 + (i % 8) * 18, y0 = 2 + (i / 8) * 18;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) image.at(x0 + x, y0 + y) = static_cast<uint8_t>(i);
  }
  return WritePng(path, image);
}

// The window's icon in the sprite palette, colour 0 see-through.
bool WriteIcon(const std::string& path) {
  const Canvas icon = DrawHeroIcon();
  tools::IndexedImage image = BlankImage(icon.w, icon.h);
  image.pixels = icon.px;
  return WritePng(path, image);
}

// Distinct latch contents (mask plus colours of groups with three or more
// colours) of one frame for a variant with base phase b.
int LatchContents(const Canvas& f, int b) {
  std::set<std::vector<int>> contents;
  for (int y = 0; y < f.h; ++y)
    for (int col = 0; col * 4 < f.w + b; ++col) {
      std::vector<int> key(4, -1);
      std::set<int> colours;
      for (int p = 0; p < 4; ++p) {
        const int x = col * 4 + p - b;
        const uint8_t c = (x >= 0 && x < f.w) ? f.Get(x, y) : 0;
        if (c) {
          key[p] = c;
          colours.insert(c);
        }
      }
      if (colours.size() >= 3) contents.insert(key);
    }
  return static_cast<int>(contents.size());
}

bool WriteSheet(const std::string& root, const SetArt& set) {
  const std::string path = root + "/assets/sprites/" + set.name + ".png";
  spritegen::SpriteManifest manifest;
  std::string error;
  if (!spritegen::ReadManifest(root + "/assets/sprites/" + set.name + ".txt", "", manifest,
                               error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  const int width = manifest.width, height = manifest.height, count = manifest.frames;
  const std::vector<Canvas> frames = set.draw();
  if (static_cast<int>(frames.size()) != count) {
    std::fprintf(stderr, "%s: %zu frames drawn, %d expected\n", set.name.c_str(), frames.size(),
                 count);
    return false;
  }
  tools::IndexedImage image = BlankImage(width * count, height);
  std::printf("%-22s", set.name.c_str());
  int total = 0;
  for (int i = 0; i < count; ++i) {
    const Canvas& f = frames[static_cast<size_t>(i)];
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const uint8_t c = f.Get(x, y);
        if (c > 31) {
          std::fprintf(stderr, "%s frame %d: colour %d\n", set.name.c_str(), i, c);
          return false;
        }
        image.at(i * width + x, y) = c;
      }
    // Latch bytes as the generator would take them: each variant's
    // contents, at most 40 / variants of them.
    const int v = manifest.variants[static_cast<size_t>(i)];
    int n = 0;
    for (int k = 0; k < v; ++k) n += std::min(LatchContents(f, k * 4 / v), 40 / v);
    total += n;
    std::printf(" %d", n);
  }
  std::printf("  (latch bytes %d)\n", total);
  return WritePng(path, image);
}

}  // namespace
}  // namespace spritedraw

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: spritedraw <repository root> [set name ...]\n");
    return 2;
  }
  const std::string root = argv[1];
  std::set<std::string> only(argv + 2, argv + argc);
  bool ok = spritedraw::WritePaletteSheet(root + "/assets/pictures/a.png");
  ok = spritedraw::WriteIcon(root + "/assets/pictures/windowicon.png") && ok;
  for (const spritedraw::SetArt& set : spritedraw::AllSets())
    if (only.empty() || only.count(set.name)) ok = spritedraw::WriteSheet(root, set) && ok;
  return ok ? 0 : 1;
}
