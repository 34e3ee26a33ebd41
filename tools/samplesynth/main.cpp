// samplesynth: renders a sound effect recipe into a sample file, and on
// request into a WAV file too, for listening.
//
//   samplesynth RECIPE OUTPUT.sbb [OUTPUT.wav]
#include <cstdio>
#include <string>
#include <vector>

#include "tools/common/text_source.h"
#include "tools/samplesynth/sample_synth.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: samplesynth RECIPE OUTPUT.sbb [OUTPUT.wav]\n");
    return 2;
  }
  std::string text, error;
  if (!tools::ReadTextFile(argv[1], text)) {
    std::fprintf(stderr, "samplesynth: %s: cannot open\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> file;
  if (!tools::SynthesizeSample(text, argv[1], file, error)) {
    std::fprintf(stderr, "samplesynth: %s\n", error.c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    if (!tools::WriteFileBytes(argv[i], i == 2 ? file : tools::SampleToWav(file))) {
      std::fprintf(stderr, "samplesynth: %s: cannot write\n", argv[i]);
      return 1;
    }
  }
  return 0;
}
