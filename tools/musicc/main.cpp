// musicc: compiles a text score into the music file the FM player reads.
//
//   musicc SCORE OUTPUT
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/text_source.h"
#include "tools/musicc/score_compiler.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: musicc SCORE OUTPUT\n");
    return 2;
  }
  std::string text, error;
  if (!tools::ReadTextFile(argv[1], text)) {
    std::fprintf(stderr, "musicc: %s: cannot open\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> file;
  if (!tools::CompileScore(text, argv[1], file, error)) {
    std::fprintf(stderr, "musicc: %s\n", error.c_str());
    return 1;
  }
  if (!tools::WriteFileBytes(argv[2], file)) {
    std::fprintf(stderr, "musicc: %s: cannot write\n", argv[2]);
    return 1;
  }
  return 0;
}
