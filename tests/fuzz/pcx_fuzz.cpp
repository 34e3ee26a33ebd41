// picshow's PCX reader: header and palette, then the picture drawn on the
// 320x200 display.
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
  ReadPCX("PIC.PCX", nullptr);
  return 0;
}
