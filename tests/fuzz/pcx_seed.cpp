// Writes a PCX seed for picshow's reader from one of the game's indexed PNG
// pictures, with its 256-colour palette: pcx_seed PICTURE.png OUT.PCX
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/picshow/pcx_writer.h"
#include "tools/common/png_image.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pcx_seed PICTURE.png OUT.PCX\n");
    return 2;
  }
  tools::IndexedImage image;
  std::string error;
  if (!tools::ReadIndexedPng(argv[1], image, error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  qbt::test::PcxPicture picture;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels = image.pixels;
  picture.palette256 = image.palette;
  picture.palette256.resize(256);
  for (int i = 0; i < 16 && i < static_cast<int>(image.palette.size()); ++i)
    picture.header_palette[i] = image.palette[i];
  const std::string bytes = qbt::test::EncodePcx(picture);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
