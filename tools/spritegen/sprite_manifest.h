// The text manifest of a sprite set (assets/sprites/<SetName>.txt):
//
//   name CoinSprites
//   cell 15 15              width height
//   hotspot 7 14            x y (may lie outside the cell)
//   frames 10
//   variants 4              for every frame, or: variants 0-13 2
//   box all 0 0 14 14       or: box 3 l t r b, box 0-11 l t r b
//   role 9B                 role code in hexadecimal (level sets: decimal, "role 12d")
//   idbyte HeroSetId        the set id byte's name (default <name>Id)
//   shared-erase no         every frame keeps an erase routine of its own
//   for level8 box all 0 0 14 11     a line that applies to one program only
//
// Comments are those of every text source (tools/common/text_source.h); blank
// lines are ignored. The build finds the programs a manifest has lines for
// by the same rule in CMake (sprite_manifest.cmake).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace spritegen {

struct Box {
  int16_t left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteManifest {
  std::string name;
  int width = 0;
  int height = 0;
  int hotSpotX = 0;
  int hotSpotY = 0;
  int frames = 0;
  std::vector<int> variants;  // per frame
  std::vector<Box> boxes;     // per frame
  std::vector<bool> boxSet;
  int role = 0;
  std::string idByte;
  bool sharedErase = true;
};

// Reads the manifest as `program` links the set ("" for none); false with
// one message naming the file and line on a fault.
bool ReadManifest(const std::string& path, const std::string& program, SpriteManifest& manifest,
                  std::string& error);

// The programs that the manifest's "for P" lines name; false with one
// message naming the file when it cannot be read.
bool ManifestPrograms(const std::string& path, std::set<std::string>& programs,
                      std::string& error);

}  // namespace spritegen
