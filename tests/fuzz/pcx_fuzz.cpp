// picshow's PCX reader: header and palette, then every row decoded and drawn
// into the display's bottom right corner, where all but a few pixels of each
// row are clipped: the decoding and the clipping run in full while the
// drawing through video memory stays small.
#include "picshow/readpcx.h"
#include "platform/graphics_kit.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    qbt::fuzz::FuzzMachine();
    return kit::InitGraphics(kit::kVga320x200x256) == 0;
  }();
  (void)ready;
  qbt::fuzz::WriteInput("PIC.PCX", data, size);
  pcxHead header{};
  kit::palData palette[256] = {};
  if (ReadPCXInfo("PIC.PCX", &header, palette) != 0) kit::WritePalette(0, 0, 255, palette);
  const kit::rect corner{316, 196, 319, 199};
  ReadPCX("PIC.PCX", &corner);
  return 0;
}
