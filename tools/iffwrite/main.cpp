// iffwrite: turns an indexed PNG into one of the IFF pictures the level
// programs read.
//
//   iffwrite back|panel|panel-image|sprite-palette SOURCE.png OUTPUT
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/png_image.h"
#include "tools/iffwrite/iff_writer.h"

int main(int argc, char** argv) {
  tools::PictureRole role;
  if (argc != 4 || !tools::ParsePictureRole(argv[1], role)) {
    std::fprintf(stderr,
                 "usage: iffwrite back|panel|panel-image|sprite-palette SOURCE.png OUTPUT\n");
    return 2;
  }
  const std::string source = argv[2];
  const std::string output = argv[3];
  tools::IndexedImage image;
  std::string error;
  if (!tools::ReadIndexedPng(source, image, error)) {
    std::fprintf(stderr, "iffwrite: %s\n", error.c_str());
    return 1;
  }
  std::vector<uint8_t> file;
  if (!tools::EncodeIffPicture(image, role, file, error)) {
    std::fprintf(stderr, "iffwrite: %s: %s\n", source.c_str(), error.c_str());
    return 1;
  }
  FILE* f = std::fopen(output.c_str(), "wb");
  if (f == nullptr || std::fwrite(file.data(), 1, file.size(), f) != file.size()) {
    std::fprintf(stderr, "iffwrite: %s: cannot write\n", output.c_str());
    if (f != nullptr) std::fclose(f);
    std::remove(output.c_str());
    return 1;
  }
  if (std::fclose(f) != 0) {
    std::fprintf(stderr, "iffwrite: %s: cannot write\n", output.c_str());
    std::remove(output.c_str());
    return 1;
  }
  return 0;
}
